/*
 * Runs the job from intro to end popup and keeps the multiplier. StartGame places goal and cannon
 * and waits out the countdown, AfterCountdown opens play, and EndGame closes it and leaves the
 * popup to EndRoutine. During play Score and ClearBoard both go through Reset, which moves the
 * targets and has the cannon work out its force anew. ContinueGame leads back to AfterCountdown,
 * so a round can end more than once.
 */
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"

#include <cstdio>
#include <random>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallPinPlacement.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

float Uniform(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(engine::World::Current().random());
}

// Both ends can come up: -35 to -21 gives 15 possible angles.
int UniformInt(int from, int toInclusive) {
  return std::uniform_int_distribution<int>(from, toInclusive)(engine::World::Current().random());
}

constexpr int kCountdownFrom = 3;

}  // namespace

BouncingBallGameController* BouncingBallGameController::instance() {
  return engine::InstanceSlot<BouncingBallGameController>().get();
}

void BouncingBallGameController::Awake() {
  // A second controller removes itself and returns before it registers handlers, so the first
  // keeps the slot.
  if (BouncingBallGameController* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  engine::InstanceSlot<BouncingBallGameController>() = this;
  Handle(kStartGame, &BouncingBallGameController::StartGame);
  Handle(kPauseGame, &BouncingBallGameController::PauseGame);
  Handle(kContinueGame, &BouncingBallGameController::ContinueGame);
  PrepareJobGame(*this, kScreenName);
}

void BouncingBallGameController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void BouncingBallGameController::Start() {
  pinner = GetComponent<BouncingBallPinPlacement>();
  if (engine::Transform* label = transform()->Find(kMultiplierChild))
    GoldMultiplierText = label->gameObject()->GetComponent<engine::TextLabel>();
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  if (!CashCounter) CashCounter = GetComponent<CashCounterScript>();
  SetGameTimer(*this, MaxTime);
  // Comes after the label lookup so that the text is written at once.
  set_GoldMultiplier(1);
}

void BouncingBallGameController::set_GoldMultiplier(float value) {
  goldMultiplier = value;
  UpdateGoldMultiplierText();
}

void BouncingBallGameController::UpdateGoldMultiplierText() {
  if (!GoldMultiplierText) return;
  char text[32];
  std::snprintf(text, sizeof text, "x %.1f", static_cast<double>(goldMultiplier));
  GoldMultiplierText->text = text;
}

BouncingBallCannon* BouncingBallGameController::Cannon() const {
  return cannon ? cannon->gameObject()->GetComponent<BouncingBallCannon>() : nullptr;
}

void BouncingBallGameController::StartGame() {
  if (countdown) countdown->SetActive(true);
  HideIntro(*this);
  // Runs during the countdown, so the player already sees the board and the aiming path while
  // canShoot is still false.
  Reset();
  Invoke(
      "AfterCountdown", [this] { AfterCountdown(); }, kStartSeconds);
}

void BouncingBallGameController::AfterCountdown() {
  isPaused = false;
  // Lets the next EndGame start a new EndRoutine after a continue.
  ending_ = false;
  ShowJobExit(*this, true);
  StartGameTimer(*this);
  if (BouncingBallCannon* c = Cannon()) c->canShoot = true;
  if (pinner) pinner->canPlace = true;
}

void BouncingBallGameController::Reset() {
  if (goal) goal->set_position({Uniform(kGoalMinX, kGoalMaxX), Uniform(kGoalMinY, kGoalMaxY), 0});
  if (cannon) {
    cannon->set_position({kCannonX, Uniform(kCannonMinY, kCannonMaxY), 0});
    // Negative angles tip the upright barrel to the right, towards the board.
    cannon->set_eulerAngles(
        {0, 0, static_cast<float>(UniformInt(kCannonMinAngle, kCannonMaxAngle))});
  }
  // Has to be last: NewPos reads the new places of goal and cannon.
  if (BouncingBallCannon* c = Cannon()) c->NewPos();
}

void BouncingBallGameController::Score() {
  // Uses the multiplier from before the raise and drops the fraction. With a salary of 15, the
  // first goal pays 15 and the second, at 1.1, pays 16 of 16.5.
  const int pay = static_cast<int>(goldMultiplier * static_cast<float>(SalaryPerItem));
  AddGold(pay);
  Reset();
  set_GoldMultiplier(goldMultiplier + kMultiplierStep);
}

void BouncingBallGameController::AddGold(int gold) {
  if (CashCounter) CashCounter->AddCash(gold, false);
}

void BouncingBallGameController::ClearBoard() {
  if (pinParent)
    for (engine::Transform* pin : pinParent->children()) engine::Destroy(pin->gameObject());
  engine::Debug::Log(kClearBoardLog);
  Reset();
  set_GoldMultiplier(1);
}

void BouncingBallGameController::PauseGame() { EndGame(); }

void BouncingBallGameController::EndGame() {
  isPaused = true;
  if (pinner) pinner->canPlace = false;
  // Out of play the end popup is the way out; a quit would write the job
  // a second time.
  ShowJobExit(*this, false);
  StopGameTimer(*this);
  // A repeated call stops the timer again but starts no second routine, so only one popup is
  // waited for.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndRoutine());
}

engine::Routine BouncingBallGameController::EndRoutine() {
  // A ball still in flight may score; the popup waits for it and the bar.
  for (;;) {
    const bool barMoving =
        CashCounter && CashCounter->ProgressBar && CashCounter->ProgressBar->isAnimating;
    BouncingBallCannon* c = Cannon();
    // canShoot turns true again once the ball is gone, and a missing cannon counts as ready. The
    // first check has no wait; if the ball is back at 1.0 s, the check at about 1.2 s ends the
    // loop.
    if (!barMoving && (!c || c->canShoot)) break;
    co_await engine::WaitForSeconds(kEndCheckSeconds);
  }
  // Not when the job was quit meanwhile: it is already on its way out.
  ShowTimedEndPopup(*this, extraTime);
}

// Does not call Reset, so pins, goal, cannon and multiplier carry over. A new countdown is started
// here instead of the scene's own, which is gone after its first run.
void BouncingBallGameController::ContinueGame(int seconds) {
  SetGameTimer(*this, seconds);
  CountdownScript::Start(kCountdownFrom, transform(), nullptr, false);
  Invoke(
      "AfterCountdown", [this] { AfterCountdown(); }, kStartSeconds);
}

}  // namespace game
