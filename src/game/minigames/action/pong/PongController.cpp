/*
 * Runs the paddle match: layout, serves, score, pay and the way out. Start places the pieces by
 * the camera's view and hides paddles and ball until StartGame arrives; from then on PongBall
 * drives the match, asking for a speed at each paddle hit and reporting each point. hasEnded ties
 * these together: set at the winning score, it blocks further points and a serve still waiting.
 * EndGame stores the result and shows the popup, and GoBack loads the city scene.
 */
#include "game/minigames/action/pong/PongController.h"

#include <random>
#include <string>

#include "engine/Debug.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/minigames/action/pong/PongInput.h"
#include "game/minigames/framework/AfterMiniGamePopUp.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

int RandomInt(int from, int to) {
  return std::uniform_int_distribution<int>(from, to)(engine::World::Current().random());
}

}  // namespace

void PongController::Awake() {
  Handle(kStartGame, &PongController::StartGame);
  Handle(kResetGame, &PongController::ResetGame);
  Handle(kGoBack, &PongController::GoBack);
  Handle(messages::kClicked, &PongController::Clicked);
}

void PongController::Start() {
  engine::Time::set_timeScale(1);
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  if (!cam) cam = engine::Camera::main();
  if (cam) {
    // orthographicSize is half the view's height. With size 5 and a 16:9 aspect the view is 10
    // high and about 17.8 wide, so with the camera at 0 the paddles stand at about x = -7.6 and
    // 7.6.
    cameraHeight = 2 * cam->orthographicSize;
    cameraWidth = cameraHeight * cam->aspect();
    const engine::Vector3 at = cam->transform()->position();
    cameraPositionX = at.x;
    cameraPositionY = at.y;
  }
  const float top = cameraPositionY + cameraHeight / 2;
  const float bottom = cameraPositionY - cameraHeight / 2;
  const float left = cameraPositionX - cameraWidth / 2;
  const float right = cameraPositionX + cameraWidth / 2;
  // Each wall on the edge it stood nearer to, just inside.
  for (engine::GameObject* wall : engine::GameObject::FindGameObjectsWithTag(kOuterWallTag)) {
    const bool above = wall->transform()->position().y > 0;
    wall->transform()->set_position({0, above ? bottom + kWallInset : top - kWallInset, 0});
  }
  for (engine::GameObject* goal : engine::GameObject::FindGameObjectsWithTag(kScoreWallLeftTag))
    goal->transform()->set_position({left + kWallInset, 0, 0});
  for (engine::GameObject* goal : engine::GameObject::FindGameObjectsWithTag(kScoreWallRightTag))
    goal->transform()->set_position({right - kWallInset, 0, 0});
  for (engine::GameObject* paddle : engine::GameObject::FindGameObjectsWithTag(kPlayerTag)) {
    const bool leftSide = paddle->transform()->position().x < 0;
    paddle->transform()->set_position(
        {leftSide ? left + kPaddleInset : right - kPaddleInset, 0, -0.1f});
  }
  hidePlayers();
  if (afterGameContainer) afterGameContainer->SetActive(false);
  if (introAnimationContainer) introAnimationContainer->SetActive(false);
  if (const auto bundle = ParameterPassing::GetParameterBundle()) {
    if (const auto it = bundle->find(kUserJobIdKey); it != bundle->end()) {
      // stoll throws on text that does not start with a number and on one out of range; userJobId
      // then keeps its 0.
      try {
        userJobId = std::stoll(it->second);
      } catch (const std::exception&) {
        engine::Debug::LogWarning("Pong: user_job_id is no number");
      }
      // Cleared even when it did not parse, so the old id is not read again later.
      ParameterPassing::ClearParameter(kUserJobIdKey);
    }
  }
  UpdateTexts();
}

// Changes the colour alone: a hidden piece stays active, with its colliders and scripts at work.
void PongController::Show(engine::GameObject* go, const engine::Color& color) {
  if (!go) return;
  if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) sprite->set_color(color);
}

void PongController::hidePlayers() {
  Show(player, invisibleColor);
  Show(opponent, invisibleColor);
  Show(ball, invisibleColor);
}

void PongController::showPlayers() {
  Show(player, visibleColor);
  Show(opponent, visibleColor);
  Show(ball, visibleColor);
}

void PongController::StartGame() {
  scoreLeft = 0;
  scoreRight = 0;
  currentCash = 0;
  showPlayers();
  UpdateTexts();
  // The serve tests hasEnded only after its wait of 1 + 0.75 s, so on a restart it is early enough
  // to clear the flag just after this call.
  resetBall(kFirstServeExtra);
  hasEnded = false;
}

void PongController::resetBall(float extraWaitTime) {
  // Drops a serve still waiting, so that two never launch the ball one after the other.
  if (serve_.running()) StopCoroutine(serve_);
  serve_ = StartCoroutine(ResetBall(extraWaitTime));
}

engine::Routine PongController::ResetBall(float extraWaitTime) {
  if (!ball) co_return;
  ball->transform()->set_position({0, 0, -0.2f});
  auto* body = ball->GetComponent<engine::Rigidbody2D>();
  if (body) {
    body->set_position({0, 0});
    body->set_velocity({0, 0});
  }
  co_await engine::WaitForSeconds(extraWaitTime + kServeWait);
  // The match may have ended, or the ball gone, during the wait. After the winning point the ball
  // has been centred above and stays there.
  if (hasEnded || !ball) co_return;
  const bool toLeft = RandomInt(1, 99) <= 50;
  // With at most 6 vertically against 8 sideways, a serve leaves no more than about 37 degrees off
  // level.
  const float vertical = std::uniform_real_distribution<float>(
      -maxStartSpeedVertical, maxStartSpeedVertical)(engine::World::Current().random());
  if (body) body->set_velocity({toLeft ? -baseSpeed : baseSpeed, vertical});
}

// Returns the current entry and then steps on, so a second call for the same hit would skip a
// speed. The last entry, 14, repeats.
float PongController::getNextSpeed() {
  const float speed = speeds[speedIndex];
  if (speedIndex < static_cast<int32_t>(speeds.size()) - 1) ++speedIndex;
  return speed;
}

// Points pay even in a lost match: 3 to 5 earns 3 * 10 = 30, while a win earns 5 * 10 + 50 = 100.
void PongController::checkGameStatus(bool playerScore) {
  if (playerScore) addCash(cashGainForScore);
  UpdateTexts();
  if (scoreLeft >= winScore) {
    hasEnded = true;
    addCash(cashGainForWin);
    UpdateTexts();
  } else if (scoreRight >= winScore) {
    hasEnded = true;
  }
  if (hasEnded) EndGame();
}

void PongController::addCash(int32_t cash) {
  currentCash += cash;
  if (cash > 0 && soundCash) soundCash->Play();
}

void PongController::UpdateTexts() {
  if (cashText) cashText->text = std::to_string(currentCash);
  if (scoreLeftText) scoreLeftText->text = std::to_string(scoreLeft);
  if (scoreRightText) scoreRightText->text = std::to_string(scoreRight);
}

void PongController::EndGame() {
  if (player)
    if (auto* input = player->GetComponent<PongInput>()) input->isSelected = false;
  ParameterPassing::PutResult(kEarnedCashKey, std::to_string(currentCash));
  ParameterPassing::PutResult(kUserJobIdKey, std::to_string(userJobId));
  // The result is already stored by now, so it does not depend on the popup being there.
  if (!afterGameContainer) return;
  if (auto* popup = afterGameContainer->GetComponent<AfterMiniGamePopUp>())
    popup->SetNumberOfCoins(currentCash);
  afterGameContainer->SetActive(true);
}

void PongController::GoBack() { StartCoroutine(GoingBack()); }

engine::Routine PongController::GoingBack() {
  // A missing and an empty city name are treated alike: an error is logged and this scene stays.
  const std::string city = Player::Data().currentCitySceneName.value_or("");
  if (city.empty()) {
    engine::Debug::LogError(kNoCityLog);
    co_return;
  }
  SceneLoadingScript::Load(city, false, false);
  co_return;
}

}  // namespace game
