/*
 * Runs a round from the intro to the end popup and answers a goal with pay, texts and a camera
 * move. StartGame and ContinueGame count down to Begin, which opens play; EndGame closes it, and
 * EndGameDelay holds the popup back until the last kick has settled. AddCash and ActivateAndShow
 * share scored, which the ball's Reset clears, so that a goal isn't followed by a miss or save
 * text for the same kick.
 */
#include "game/minigames/action/soccer/SoccerGameController.h"

#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/LookRotation.h"
#include "engine/World.h"
#include "game/minigames/action/soccer/SoccerGameBall.h"
#include "game/minigames/action/soccer/SoccerGameGradient.h"
#include "game/minigames/action/soccer/SoccerGameZones.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {
constexpr int kCountdownFrom = 3;
constexpr engine::Vector3 kTextShown{1.5f, 1.5f, 1};
constexpr engine::Vector3 kTextHidden{0, 0, 1};
constexpr float kTextGrowSeconds = 1;
constexpr float kTextHoldSeconds = 1;
constexpr float kTextShrinkSeconds = 0.25f;
constexpr float kZoomBackFaster = 3;
}  // namespace

void SoccerGameController::Awake() {
  Handle(kStartGame, &SoccerGameController::StartGame);
  Handle(kPauseGame, &SoccerGameController::PauseGame);
  Handle(kContinueGame, &SoccerGameController::ContinueGame);
  PrepareJobGame(*this, kScreenName);
}

void SoccerGameController::Start() {
  // The clock is set here but started in Begin, after the intro and the countdown.
  SetGameTimer(*this, MaxTime);
  PrepareIntro(*this);
}

void SoccerGameController::StartGame() {
  HideIntro(*this);
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<SoccerGameController>(this)] {
        if (!self) return;
        self->Begin();
        if (self->MiniGameHelp) self->MiniGameHelp->ShowDrag(kHintFrom, kHintTo);
      },
      false);
}

void SoccerGameController::Begin() {
  ending_ = false;
  canClick = true;
  StartGameTimer(*this);
  ShowJobExit(*this, true);
}

// The given seconds replace MaxTime on the clock. Begin clears ending_, so the next time-out can
// bring up the popup again.
void SoccerGameController::ContinueGame(int seconds) {
  SetGameTimer(*this, seconds);
  CountdownThen(*this, kCountdownFrom, &SoccerGameController::Begin);
}

void SoccerGameController::PauseGame() { EndGame(); }

void SoccerGameController::EndGame() {
  canClick = false;
  // Out of play the end popup is the way out; a quit would write the job
  // a second time.
  ShowJobExit(*this, false);
  StopGameTimer(*this);
  if (ball) ball->aiming = false;
  if (gradient) gradient->StopMoving();
  // A second call while the popup is pending stops here, or two routines would each show one.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

// Only speed towards the goal counts: a ball thrown back by a save has a negative z and holds
// nothing up, while a shot at z = 8 keeps the popup waiting until a later check, one every 0.3 s.
engine::Routine SoccerGameController::EndGameDelay() {
  // A kick made before the time-out finishes, and may still score.
  while ((CashCounter && CashCounter->ProgressBar && CashCounter->ProgressBar->isAnimating) ||
         (ball && ball->body && ball->body->velocity().z > kStillDepthSpeed))
    co_await engine::WaitForSeconds(kEndCheckSeconds);
  ShowTimedEndPopup(*this, ExtraTime);
}

void SoccerGameController::AddCash() {
  if (CashCounter) CashCounter->AddCash(SalaryPerItem * multiplier, false);
  if (saveText) saveText->SetActive(false);
  ShowGoalText();
  if (multiplier == 2) ShowTimesTwoText();
  // Set after the texts, since ActivateAndShow returns at once when scored is true.
  scored = true;
  if (scoreMultiplier) scoreMultiplier->newPos = true;
  if (cheersSource) cheersSource->Play();
  if (ball) ZoomCamera(ball->transform()->localPosition(), kZoomSpeed);
}

void SoccerGameController::ZoomCamera(engine::Vector3 towards, float speed) {
  if (!gameCamera || speed <= 0) return;
  engine::Transform* cam = gameCamera->transform();
  // An earlier zoom still running would pull the camera against the new one.
  zoom_.Kill();
  const engine::Vector3 near{towards.x, kZoomHeight, kZoomDepth};
  const engine::Vector3 rest{0, kZoomHeight, kRestDepth};
  // The durations follow from the distances: from rest, with the ball at x = 0 and a speed of 5,
  // the way in is 3 units and takes 0.6 s, and the way back takes 3 / 15 = 0.2 s. A speed of 0 is
  // turned away above because of these divisions.
  const float in = glm::distance(cam->localPosition(), near) / speed;
  const float out = glm::distance(near, rest) / (kZoomBackFaster * speed);
  zoom_ = engine::Tweens::NewSequence()
              .Append(engine::Tweens::MoveLocal(cam, near, in).SetEase(engine::Ease::InOutSine))
              .Append(engine::Tweens::MoveLocal(cam, rest, out).SetEase(engine::Ease::InOutSine));
}

void SoccerGameController::ActivateAndShow(engine::GameObject* text, bool missed) {
  if (scored || !text) return;
  engine::Tweens::Kill(text);
  // A save and a miss in the same kick play the sound once; the ball's Reset allows it again.
  if (missed && canPlayMissed) {
    if (missedSource) missedSource->Play();
    canPlayMissed = false;
  }
  engine::Transform* t = text->transform();
  t->set_localScale(kTextHidden);
  text->SetActive(true);
  engine::Ref<engine::GameObject> shown = text;
  // The text is up for 1 + 1 + 0.25 = 2.25 s before it is switched off.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(t, kTextShown, kTextGrowSeconds).SetEase(engine::Ease::OutBack))
      .AppendInterval(kTextHoldSeconds)
      .Append(
          engine::Tweens::Scale(t, kTextHidden, kTextShrinkSeconds).SetEase(engine::Ease::InSine))
      .AppendCallback([shown] {
        if (shown) shown->SetActive(false);
      });
}

void SoccerGameController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) ChangePenaltyPosition(0);
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) ChangePenaltyPosition(1);
}

void SoccerGameController::ChangePenaltyPosition(int index) {
  if (!shootLocationsParent || index < 0 || index >= shootLocationsParent->childCount()) return;
  engine::Transform* spot = shootLocationsParent->GetChild(index);
  if (perspectiveCamera && spot->childCount() > 0) {
    engine::Transform* cam = perspectiveCamera->transform();
    cam->set_position(spot->GetChild(0)->position());
    if (goalTransform) engine::LookAt(*cam, goalTransform->position());
  }
  if (gradient) {
    engine::Transform* g = gradient->transform();
    g->set_position(spot->position() - engine::Vector3{0, 0, 1});
    if (goalTransform) {
      engine::Vector3 towards = goalTransform->position() - g->position();
      // With the height difference removed the gauge turns about the vertical axis only and stays
      // upright. A zero direction gives no rotation, hence the length check.
      towards.y = 0;
      if (glm::length(towards) > 0) g->set_rotation(engine::LookRotation(towards));
    }
  }
  // Taken in local space because PositionBall sets the ball's local position from it.
  ballSpawnPos = spot->localPosition();
  if (ball) ball->PositionBall();
}

}  // namespace game
