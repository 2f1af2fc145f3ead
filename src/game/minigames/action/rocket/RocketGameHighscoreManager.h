#pragma once
// The time spent on the rocket level being played, against the best time
// kept on the device under "RocketGame" + the level's index.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class RocketGameController;

class RocketGameHighscoreManager : public engine::Behaviour {
 public:
  static constexpr const char* kKeyPrefix = "RocketGame";
  static constexpr const char* kNothingSavedLog = "Nothing saved";
  static constexpr const char* kNewHighscoreLog = "New Highscore is ";
  static constexpr const char* kNewBestText = "New personal best! \n";
  static constexpr const char* kBonusText = "10 Bonus Gold!";
  static constexpr const char* kWellDoneText = "Well done! \n";
  static constexpr const char* kFirstTimeText = "First time you beat this level!";
  static constexpr int kBonusGold = 10;
  static constexpr float kEndTextSeconds = 3;

  // The first manager; a second one destroys its own object.
  static RocketGameHighscoreManager* instance();
  // The best-time key of a level: "RocketGame0" for the first.
  static std::string Key(int level);

  engine::Ref<RocketGameHighscoreManager> scoreManager;
  float time = 0;
  engine::Ref<engine::TextLabel> highscoreText;
  engine::Ref<engine::TextLabel> currentLevelTime;
  engine::Ref<engine::TextLabel> levelCompleteText;
  float currentLevelHighScore = 0;
  // While set the running time is not redrawn.
  bool triggered = true;
  engine::Ref<RocketGameController> controller;

  void StartTimer(int currentLevel);
  void CheckIfHighScore(int currentLevel);
  // The message after a level: 2 a new best (with 10 bonus gold), 1 a
  // first clear, else plain praise. The game flow does not show it.
  void LevelEndText(int newHighscore, float newScore, float oldScore);
  void ClearLevelEndText();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
