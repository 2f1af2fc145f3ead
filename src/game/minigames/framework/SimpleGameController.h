#pragma once
// The simple-game kit's controller on the game's root object: it runs the
// job (job values, timer, score, end through the time-only end popup)
// while the scene's event lists wire the kit's components together. It has no
// intro panel: 1 s after its first frame the countdown runs, then play.
//
// Operations for event lists: "StartGame", "FinishGame", "IncreaseScore"
// and "DecreaseScore" (without an argument by the score per item, with an
// int32 by that much), "PrintDebugMessage" (a string); it answers
// "PauseGame" and "ContinueGame" (seconds) by name too.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/EventList.h"
#include "engine/GameObject.h"

namespace game {

class SimpleGameAudio;
class SimpleGameScoreCounter;

class SimpleGameController : public engine::Behaviour {
 public:
  static constexpr const char* kStartGame = "StartGame";
  static constexpr const char* kFinishGame = "FinishGame";
  static constexpr const char* kIncreaseScore = "IncreaseScore";
  static constexpr const char* kDecreaseScore = "DecreaseScore";
  static constexpr const char* kPrintDebugMessage = "PrintDebugMessage";
  static constexpr int32_t kCountdownSeconds = 3;
  static constexpr float kCountdownDelay = 1;
  static constexpr float kMusicLow = 0.2f;
  static constexpr float kMusicFadeSeconds = 1;

  engine::Ref<SimpleGameScoreCounter> counter;
  engine::EventList onStart;
  engine::EventList onEnd;
  // May be absent.
  engine::Ref<SimpleGameAudio> gameMusic;
  int64_t JobId = 0;
  int64_t UserJobId = 0;
  int32_t JobLevel = 0;
  int32_t gameTime = 30;
  int32_t successScore = 200;
  int32_t scorePerItem = 10;
  std::string gameName;
  int32_t maxScore = 10000;
  std::string JobName;
  std::string JobDescription;

  bool CanClick() const { return canClick_; }
  void SetCanClick(bool on) { canClick_ = on; }
  bool Started() const { return started_; }
  void SetStarted(bool on) { started_ = on; }
  int32_t Score() const { return score_; }
  // Clamped to 0..maxScore; the display is not redrawn.
  void SetScore(int32_t value);

  void StartGame();
  void ContinueGame(int32_t seconds);
  // The game timer's zero: the same as FinishGame.
  void PauseGame();
  void FinishGame();
  void IncreaseScore();
  void IncreaseScore(int32_t scoreAmount);
  void DecreaseScore();
  void DecreaseScore(int32_t scoreAmount);
  void PrintDebugMessage(const std::string& message);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine FirstFrame();
  void ReadJobValues();
  void RunCountdown();
  void FadeMusic(float to);
  void Redraw();

  bool started_ = false;
  bool finished_ = false;
  bool canClick_ = false;
  int32_t score_ = 0;
};

}  // namespace game
