#include "game/minigames/action/milkshake/MilkshakeController.h"

#include <limits>
#include <random>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/minigames/action/milkshake/MilkshakeGenerator.h"
#include "game/minigames/action/milkshake/MilkshakeGlass.h"
#include "game/minigames/action/milkshake/MilkshakePiece.h"
#include "game/minigames/action/milkshake/MilkshakePile.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/CountdownScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/GameTimerScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/startup/ParameterPassing.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

constexpr int kCountdownFrom = 3;

}  // namespace

void MilkshakeController::Awake() {
  Handle(kStartGame, &MilkshakeController::StartGame);
  Handle(kPauseGame, &MilkshakeController::PauseGame);
  Handle(kContinueGame, &MilkshakeController::ContinueGame);
}

void MilkshakeController::Start() {
  PrepareJobGame(*this, kScreenName);
  // Read once: a later scene must not play this job again.
  for (const char* key : {"job_id", "user_job_id", "salary_per_item", "min_success_salary",
                          "job_level", "job_name", "description"})
    ParameterPassing::ClearParameter(key);
  if (CashCounter && CashCounter->GameTimer)
    CashCounter->GameTimer->SetTimer(gameObject(), MaxTime);
  if (MiniGameIntroContainer) {
    MiniGameIntroContainer->gameObject()->SetActive(false);
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  }
  if (generator) generator->SetRandomModule();
  if (musicSource && !musicClips.empty()) {
    const size_t pick = std::uniform_int_distribution<size_t>(
        0, musicClips.size() - 1)(engine::World::Current().random());
    musicSource->clip = musicClips[pick];
    musicSource->set_enabled(true);
  }
}

void MilkshakeController::StartGame() {
  if (MiniGameIntroContainer) MiniGameIntroContainer->gameObject()->SetActive(false);
  Countdown();
}

void MilkshakeController::ContinueGame(int seconds) {
  if (CashCounter && CashCounter->GameTimer)
    CashCounter->GameTimer->SetTimer(gameObject(), seconds);
  Countdown();
}

void MilkshakeController::Countdown() {
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<MilkshakeController>(this)] {
        if (self) self->Begin();
      },
      false);
}

void MilkshakeController::Begin() {
  ending_ = false;
  canClick = true;
  if (CashCounter && CashCounter->GameTimer) CashCounter->GameTimer->StartTimer();
  for (int i = 0; i < kStreams; ++i) StartPouring();
  if (JobExitButton) JobExitButton->gameObject()->SetActive(true);
  FadeMusic(kMusicLow, 1);
}

void MilkshakeController::FadeMusic(float from, float to) {
  if (!musicSource) return;
  musicTween_.Kill();
  engine::Ref<engine::AudioSource> source = musicSource;
  source->set_volume(from);
  musicTween_ = engine::Tweens::Value(from, to, kMusicFadeSeconds, [source](float v) {
    if (source) source->set_volume(v);
  });
}

void MilkshakeController::StartPouring() {
  if (generator) generator->StartCoroutine(generator->StartPouring());
}

void MilkshakeController::StopPouring() {
  if (!generator) return;
  generator->StopPouring();
  for (MilkshakePiece* piece : generator->gameObject()->GetComponentsInChildren<MilkshakePiece>())
    piece->Clear();
}

void MilkshakeController::PauseGame() { EndGame(); }

void MilkshakeController::EndGame() {
  canClick = false;
  StopPouring();
  if (CashCounter && CashCounter->GameTimer) CashCounter->GameTimer->StopTimer();
  // Out of play the end popup is the way out; a quit would write the job a
  // second time.
  if (JobExitButton) JobExitButton->gameObject()->SetActive(false);
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

engine::Routine MilkshakeController::EndGameDelay() {
  while (CashCounter && CashCounter->ProgressBar && CashCounter->ProgressBar->isAnimating)
    co_await engine::WaitForSeconds(kEndCheckSeconds);
  if (JobExitButton && JobExitButton->Leaving()) co_return;
  const int32_t earned = CashCounter ? CashCounter->CashAmount : 0;
  MiniGameEndedPopup::ShowPopup(gameObject(), true, JobLevel, JobId, UserJobId, earned,
                                earned >= MinSuccessSalary, ExtraTime, 0);
  if (musicSource) FadeMusic(musicSource->volume(), kMusicLow);
}

void MilkshakeController::AddCash() {
  if (CashCounter) CashCounter->AddCash(SalaryPerItem, false);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound(1);
}

void MilkshakeController::AddPile(engine::Vector3 pos, engine::Color color) {
  MilkshakePile* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& pile : piles) {
    if (!pile) continue;
    const float d = glm::distance(pile->transform()->position(), pos);
    if (d < best) {
      best = d;
      nearest = pile.get();
    }
  }
  if (nearest && best < kPileReach) {
    nearest->IncreaseSize();
    return;
  }
  if (!pilePrefab) return;
  engine::GameObject* made = engine::Instantiate(pilePrefab, transform());
  made->SetActive(true);
  auto* pile = made->GetComponent<MilkshakePile>();
  if (!pile) {
    if (!warnedPile_) engine::Debug::LogWarning(kNoPileLog);
    warnedPile_ = true;
    engine::Destroy(made);
    return;
  }
  pile->Initiate(pos, color);
  piles.emplace_back(pile);
}

}  // namespace game
