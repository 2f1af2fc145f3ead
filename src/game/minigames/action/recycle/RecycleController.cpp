/*
 * Runs a round from the intro to the end popup. Awake reads the job values, Start hands the
 * controller to the intro panel, and the panel's end calls StartGame. A countdown then leads to
 * AfterCountdown, which starts the clock and the loop that throws clones of the templates.
 * PauseGame stops that loop through isPaused and starts the end sequence, and ContinueGame opens
 * play again for extra seconds.
 */
#include "game/minigames/action/recycle/RecycleController.h"

#include <algorithm>
#include <random>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/recycle/RecycleIntroContainer.h"
#include "game/minigames/action/recycle/RecycleTrash.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

constexpr int kCountdownFrom = 3;
constexpr float kSoundFadeSeconds = 1;
constexpr const char* kNothingToThrowLog =
    "RecycleGame has no piece templates or start points; no waste is thrown";

// The count must be above 0: for 0, count - 1 wraps to the largest size_t. SpawnTrash checks both
// of its lists before it calls this.
size_t RandomIndex(size_t count) {
  return std::uniform_int_distribution<size_t>(0, count - 1)(engine::World::Current().random());
}

}  // namespace

// Shrinks in proportion to the time left. In a 60 second round, 45 seconds left give 1.5, 30 give
// 1, and from 18 down the shortest interval of 0.6 holds.
float RecycleController::SpawnInterval(float timeLeft, int32_t maxRoundTime) {
  if (maxRoundTime <= 0) return kShortestSpawnInterval;
  return std::clamp(2 * timeLeft / static_cast<float>(maxRoundTime), kShortestSpawnInterval,
                    kLongestSpawnInterval);
}

void RecycleController::Awake() {
  Handle(kStartGame, &RecycleController::StartGame);
  Handle(kPauseGame, &RecycleController::PauseGame);
  Handle(kContinueGame, &RecycleController::ContinueGame);
  ReadJobValues(*this);
  // Zero counts as not set. The defaults have to be in place before the success salary goes to the
  // counter below.
  if (MinSuccessSalary == 0) MinSuccessSalary = kDefaultSuccessSalary;
  if (SalaryPerItem == 0) SalaryPerItem = kDefaultSalaryPerItem;
  if (CashCounter) CashCounter->SetSuccessSalary(MinSuccessSalary, JobLevel, -1);
  FirebaseManager::LogScreen(kScreenPrefix + JobName);
}

void RecycleController::Start() {
  if (IntroContainerRecycle) {
    IntroContainerRecycle->gameObject()->SetActive(false);
    // Fills the panel and turns it on again, so the line above hides it only until it is ready.
    IntroContainerRecycle->SetIntroContainer(this);
  }
  ClearJobParameters();
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  // Sets the clock only; AfterCountdown starts it.
  SetGameTimer(*this, maxRoundTime);
}

void RecycleController::StartGame() {
  isPaused = false;
  if (IntroContainerRecycle) IntroContainerRecycle->gameObject()->SetActive(false);
  CountdownThen(*this, kCountdownFrom, &RecycleController::AfterCountdown);
}

void RecycleController::ContinueGame(int seconds) {
  isPaused = false;
  // Lets the next PauseGame start an end sequence again.
  ending_ = false;
  SetGameTimer(*this, seconds);
  CountdownThen(*this, kCountdownFrom, &RecycleController::AfterCountdown);
}

void RecycleController::AfterCountdown() {
  // A loop from before a pause may still be in its wait. With isPaused false again it would go on
  // beside the new one and double the throws.
  if (spawning_.running()) StopCoroutine(spawning_);
  spawning_ = StartCoroutine(SpawnLoop());
  StartGameTimer(*this);
  ShowJobExit(*this, true);
  FadeSound(kSoundLow, 1);
}

engine::Routine RecycleController::SpawnLoop() {
  co_await engine::WaitForSeconds(kFirstSpawnDelay);
  while (!isPaused) {
    SpawnTrash();
    // Without a counter or timer this is 0, which gives the shortest interval.
    const float left = CashCounter && CashCounter->GameTimer ? CashCounter->GameTimer->timeLeft : 0;
    co_await engine::WaitForSeconds(SpawnInterval(left, maxRoundTime));
  }
}

void RecycleController::SpawnTrash() {
  // Never the last template twice in a row, unless there is no other.
  std::vector<RecycleTrash*> pool;
  for (const auto& item : RecycleItems)
    if (item && item != LastRecycleItem) pool.push_back(item.get());
  if (pool.empty())
    for (const auto& item : RecycleItems)
      if (item) pool.push_back(item.get());
  if (pool.empty() || StartPositions.empty()) {
    // The loop keeps calling while there is nothing to throw, so the flag holds this to one
    // warning.
    if (!warnedEmpty_) engine::Debug::LogWarning(kNothingToThrowLog);
    warnedEmpty_ = true;
    return;
  }
  const engine::Vector3 at = StartPositions[RandomIndex(StartPositions.size())];
  RecycleTrash* from = pool[RandomIndex(pool.size())];
  // Remembers the template, not the clone, because the filter above compares against templates.
  LastRecycleItem = from;
  engine::GameObject* go = from->Clone(at, ItemsContainer ? ItemsContainer->transform() : nullptr);
  auto* piece = go->GetComponent<RecycleTrash>();
  piece->ControllerScript = this;
  // Toward the middle of the scene.
  if (auto* body = go->GetComponent<engine::Rigidbody2D>())
    body->set_velocity({at.x < 0 ? ItemsStartVelocityX : -ItemsStartVelocityX,
                        at.y < 0 ? ItemsStartVelocityY : -ItemsStartVelocityY});
  ++positionNumber;
  activeTrash = piece;
}

void RecycleController::AddCash(float scoreMuliplier) {
  // A salary of 5 times 1.5 is 7.5 and pays 7.
  const auto pay = static_cast<int32_t>(static_cast<float>(SalaryPerItem) * scoreMuliplier);
  if (CashCounter) CashCounter->AddCash(pay, false);
}

void RecycleController::RemoveCash() {
  if (!CashCounter) return;
  // Already negative: 10 gives -5, and 15 gives -7, as integer division drops the fraction. With 3
  // in cash and a penalty of -5 the sum is below 0, so the cash is set to 0.
  const int32_t penalty = SalaryPerItem / -2;
  if (CashCounter->CashAmount + penalty < 0)
    CashCounter->SetCash(0);
  else
    CashCounter->AddCash(penalty, false);
}

void RecycleController::PauseGame() {
  isPaused = true;
  // Out of play the end popup is the way out; a quit would write the job
  // a second time.
  ShowJobExit(*this, false);
  if (ItemsContainer) {
    engine::Transform* items = ItemsContainer->transform();
    for (int i = 1; i < items->childCount(); ++i) {
      auto* piece = items->GetChild(i)->gameObject()->GetComponent<RecycleTrash>();
      if (!piece) continue;
      piece->canBePickedUp = false;
      // A piece still in the player's hand is let go as if the button had been released, and the
      // end sequence waits one more delay for it.
      if (piece->isMouseDown) {
        piece->mouseUp();
        shouldWait = true;
      }
    }
  }
  // A repeated pause still locks the pieces, but does not start a second end sequence.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(PauseGameDelay());
}

// Waits 1 second, another if shouldWait is set, then checks every 0.1 seconds until the salary bar
// has stopped filling, and only then asks for the popup.
engine::Routine RecycleController::PauseGameDelay() {
  co_await engine::WaitForSeconds(kEndDelay);
  if (shouldWait) co_await engine::WaitForSeconds(kEndDelay);
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  // Not when the job was quit meanwhile: it is already on its way out.
  if (!ShowTimedEndPopup(*this, ExtraTime)) co_return;
  FadeSound(1, kSoundLow);
}

void RecycleController::FadeSound(float from, float to) {
  FadeVolume(soundTween_, BackgroundSound, from, to, kSoundFadeSeconds);
}

}  // namespace game
