#pragma once
// The paddle job game: the player's paddle on the left against the
// computer's on the right, first to 5. A point pays 10 and a win 50 more.
// It belongs to the older flow: no intro, timer or continue; it writes its
// result itself and shows the older after-game popup, whose collect sends
// "GoBack" and whose ticket try-again sends "ResetGame".
#include <array>
#include <cstdint>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class PongController : public engine::Behaviour {
 public:
  static constexpr const char* kStartGame = "StartGame";
  static constexpr const char* kResetGame = "ResetGame";
  static constexpr const char* kGoBack = "GoBack";
  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kOuterWallTag = "OuterWall";
  static constexpr const char* kScoreWallLeftTag = "ScoreWallLeft";
  static constexpr const char* kScoreWallRightTag = "ScoreWallRight";
  static constexpr const char* kEarnedCashKey = "earned_cash";
  static constexpr const char* kUserJobIdKey = "user_job_id";
  static constexpr const char* kNoCityLog = "Pong: no city to go back to";
  static constexpr float kPaddleInset = 1.25f;
  static constexpr float kWallInset = 0.1f;
  static constexpr float kServeWait = 0.75f;
  static constexpr float kFirstServeExtra = 1;

  engine::Ref<engine::GameObject> ball;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> opponent;
  engine::Ref<engine::GameObject> afterGameContainer;
  engine::Ref<engine::GameObject> introAnimationContainer;
  engine::Ref<engine::TextLabel> cashText;
  engine::Ref<engine::TextLabel> scoreLeftText;
  engine::Ref<engine::TextLabel> scoreRightText;
  std::array<float, 12> speeds{6, 7, 8, 9, 10, 11, 11.5f, 12, 12.5f, 13, 13.5f, 14};
  engine::Color visibleColor{1, 1, 1, 1};
  engine::Color invisibleColor{1, 1, 1, 0};
  float baseSpeed = 8;
  int32_t speedIndex = 0;
  float maxStartSpeedVertical = 6;
  int32_t cashGainForScore = 10;
  int32_t cashGainForWin = 50;
  int32_t scoreLeft = 0;
  int32_t scoreRight = 0;
  float cameraPositionX = 0;
  float cameraPositionY = 0;
  float cameraWidth = 0;
  float cameraHeight = 0;
  int32_t currentCash = 0;
  int32_t winScore = 5;
  bool hasEnded = false;
  engine::Ref<engine::AudioSource> soundCash;
  engine::Ref<engine::Camera> cam;
  int64_t userJobId = 0;

  void StartGame();
  void ResetGame() { StartGame(); }
  void GoBack();
  void Clicked() {}

  float getNextSpeed();
  void checkGameStatus(bool playerScore = false);
  void resetBall(float extraWaitTime = 0);
  void addCash(int32_t cash);
  void UpdateTexts();
  void EndGame();
  void hidePlayers();
  void showPlayers();
  // The lowest and highest height of a paddle's centre.
  float PaddleMinY() const { return cameraPositionY - cameraHeight / 2 + kPaddleInset; }
  float PaddleMaxY() const { return cameraPositionY + cameraHeight / 2 - kPaddleInset; }

  void Awake() override;
  void Start() override;

 private:
  engine::Routine ResetBall(float extraWaitTime);
  engine::Routine GoingBack();
  void Show(engine::GameObject* go, const engine::Color& color);

  engine::Coroutine serve_;
};

}  // namespace game
