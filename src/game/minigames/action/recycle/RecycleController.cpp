#include "game/minigames/action/recycle/RecycleController.h"

#include <algorithm>
#include <random>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/recycle/RecycleIntroContainer.h"
#include "game/minigames/action/recycle/RecycleTrash.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/CountdownScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/GameTimerScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/ParameterPassing.h"

namespace game {
namespace {

constexpr int kCountdownFrom = 3;
constexpr float kSoundFadeSeconds = 1;
constexpr const char* kNothingToThrowLog =
    "RecycleGame has no piece templates or start points; no waste is thrown";

size_t RandomIndex(size_t count) {
  return std::uniform_int_distribution<size_t>(0, count - 1)(engine::World::Current().random());
}

}  // namespace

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
  if (MinSuccessSalary == 0) MinSuccessSalary = kDefaultSuccessSalary;
  if (SalaryPerItem == 0) SalaryPerItem = kDefaultSalaryPerItem;
  if (CashCounter) CashCounter->SetSuccessSalary(MinSuccessSalary, JobLevel, -1);
  FirebaseManager::LogScreen(kScreenPrefix + JobName);
}

void RecycleController::Start() {
  if (IntroContainerRecycle) {
    IntroContainerRecycle->gameObject()->SetActive(false);
    IntroContainerRecycle->SetIntroContainer(this);
  }
  for (const char* key : {"job_id", "user_job_id", "salary_per_item", "min_success_salary",
                          "job_level", "job_name", "description"})
    ParameterPassing::ClearParameter(key);
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  if (CashCounter && CashCounter->GameTimer)
    CashCounter->GameTimer->SetTimer(gameObject(), maxRoundTime);
}

void RecycleController::StartGame() {
  isPaused = false;
  if (IntroContainerRecycle) IntroContainerRecycle->gameObject()->SetActive(false);
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<RecycleController>(this)] {
        if (self) self->AfterCountdown();
      },
      false);
}

void RecycleController::ContinueGame(int seconds) {
  isPaused = false;
  ending_ = false;
  if (CashCounter && CashCounter->GameTimer)
    CashCounter->GameTimer->SetTimer(gameObject(), seconds);
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<RecycleController>(this)] {
        if (self) self->AfterCountdown();
      },
      false);
}

void RecycleController::AfterCountdown() {
  if (spawning_.running()) StopCoroutine(spawning_);
  spawning_ = StartCoroutine(SpawnLoop());
  if (CashCounter && CashCounter->GameTimer) CashCounter->GameTimer->StartTimer();
  if (JobExitButton) JobExitButton->gameObject()->SetActive(true);
  FadeSound(kSoundLow, 1);
}

engine::Routine RecycleController::SpawnLoop() {
  co_await engine::WaitForSeconds(kFirstSpawnDelay);
  while (!isPaused) {
    SpawnTrash();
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
    if (!warnedEmpty_) engine::Debug::LogWarning(kNothingToThrowLog);
    warnedEmpty_ = true;
    return;
  }
  const engine::Vector3 at = StartPositions[RandomIndex(StartPositions.size())];
  RecycleTrash* from = pool[RandomIndex(pool.size())];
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
  const auto pay = static_cast<int32_t>(static_cast<float>(SalaryPerItem) * scoreMuliplier);
  if (CashCounter) CashCounter->AddCash(pay, false);
}

void RecycleController::RemoveCash() {
  if (!CashCounter) return;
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
  if (JobExitButton) JobExitButton->gameObject()->SetActive(false);
  if (ItemsContainer) {
    engine::Transform* items = ItemsContainer->transform();
    for (int i = 1; i < items->childCount(); ++i) {
      auto* piece = items->GetChild(i)->gameObject()->GetComponent<RecycleTrash>();
      if (!piece) continue;
      piece->canBePickedUp = false;
      if (piece->isMouseDown) {
        piece->mouseUp();
        shouldWait = true;
      }
    }
  }
  if (ending_) return;
  ending_ = true;
  StartCoroutine(PauseGameDelay());
}

engine::Routine RecycleController::PauseGameDelay() {
  co_await engine::WaitForSeconds(kEndDelay);
  if (shouldWait) co_await engine::WaitForSeconds(kEndDelay);
  while (CashCounter && CashCounter->ProgressBar && CashCounter->ProgressBar->isAnimating)
    co_await engine::WaitForSeconds(kEndCheckSeconds);
  // The job was quit meanwhile: it is already on its way out.
  if (JobExitButton && JobExitButton->Leaving()) co_return;
  const int32_t earned = CashCounter ? CashCounter->CashAmount : 0;
  MiniGameEndedPopup::ShowPopup(gameObject(), true, JobLevel, JobId, UserJobId, earned,
                                earned >= MinSuccessSalary, ExtraTime, 0);
  FadeSound(1, kSoundLow);
}

void RecycleController::FadeSound(float from, float to) {
  if (!BackgroundSound) return;
  soundTween_.Kill();
  engine::Ref<engine::AudioSource> source = BackgroundSound;
  source->set_volume(from);
  soundTween_ = engine::Tweens::Value(from, to, kSoundFadeSeconds, [source](float v) {
    if (source) source->set_volume(v);
  });
}

}  // namespace game
