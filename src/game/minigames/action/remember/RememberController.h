#pragma once
// The memory job: a grid of 8 x 4 cells; each round lights some cells green
// for two seconds, then the player taps the cells that were lit. A round
// found whole pays the salary per item and, every second time, lights one
// more cell next round (16 at most); a wrong tap costs a salary per item,
// shows the missed cells and plays the round again with the same count.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class RememberArea;

class RememberController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "RememberGame";
  static constexpr const char* kGoodWorkTerm = "Remember game/REMEMBER_GAME_GOOD_WORK";
  static constexpr const char* kRememberTerm = "Remember game/REMEMBER_GAME_REMEMBER";
  static constexpr const char* kError = "ERROR";
  static constexpr const char* kStar = "*";
  static constexpr int kColumns = 8;
  static constexpr int kRows = 4;
  static constexpr int kFirstCount = 3;
  static constexpr int kMostCount = 16;
  static constexpr float kLitSeconds = 2;
  static constexpr float kNextRoundSeconds = 1;
  static constexpr float kEndCheckSeconds = 0.3f;
  static constexpr float kMusicLow = 0.2f;
  // Each right tap's tone is a little higher or lower.
  static constexpr float kToneLowestPitch = 0.95f;
  static constexpr float kToneHighestPitch = 1.05f;

  engine::Ref<engine::GameObject> nextLevelButton;
  // The cell template.
  engine::Prefab rememberAreaLink;
  // The board: the cells are its children, centred by its renderer's size.
  engine::Ref<engine::GameObject> codeUnit;
  engine::Ref<engine::TextLabel> displayText;
  engine::Ref<engine::AudioSource> soundFlash;
  engine::Ref<engine::AudioSource> soundCorrectTone;
  int32_t MaxTime = 60;
  int32_t ExtraTime = 10;
  // [column][row], and the same cells at column * 4 + row.
  std::vector<std::vector<engine::Ref<RememberArea>>> rememberAreas;
  std::vector<engine::Ref<RememberArea>> areas;
  engine::Ref<engine::AudioSource> musicSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  engine::Coroutine flashAreas;
  bool mayClick2 = false;
  bool isFlashing = false;
  int countCrossed = 0;
  bool addMaxCrossed = false;
  int maxCrossed = kFirstCount;

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);
  void InitiateAreas();
  void CancelFlash();
  void ClickedChosen();
  void Correct();
  void Wrong();
  void AddCash();
  void SubtractCash();
  // A new round with the same count: the cells blank, lit anew.
  void ResumeGame();
  void EndGame();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine FlashAreas();
  engine::Routine continueDelay();
  engine::Routine EndGameDelay();
  void AfterCountdown(bool firstRound);
  void FadeMusic(float from, float to);
  void Show(const std::string& text);

  engine::Coroutine nextRound_;
  engine::Tweener musicTween_;
  bool ending_ = false;
  // Between the countdown's end and the time running out.
  bool playing_ = false;
};

}  // namespace game
