/*
 * Runs a job from intro to end popup. Start readies the screen, timer and pipe layout; StartGame
 * and ContinueGame both go through the countdown to Begin, which lets input in and starts the
 * streams. From then on the pieces and the glass call back: a drained chain asks for a new stream
 * through StartPouring, a full glass for its pay through AddCash, a spill for a puddle through
 * AddPile. canClick gates the glass, while ending_ tells a finished game from a glass swap, which
 * also turns canClick off.
 */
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
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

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
  ClearJobParameters();
  SetGameTimer(*this, MaxTime);
  PrepareIntro(*this);
  if (generator) generator->SetRandomModule();
  if (musicSource && !musicClips.empty()) {
    PickMusicClip(*musicSource, musicClips);
    musicSource->set_enabled(true);
  }
}

void MilkshakeController::StartGame() {
  HideIntro(*this);
  Countdown();
}

void MilkshakeController::ContinueGame(int seconds) {
  SetGameTimer(*this, seconds);
  Countdown();
}

void MilkshakeController::Countdown() {
  CountdownThen(*this, kCountdownFrom, &MilkshakeController::Begin);
}

void MilkshakeController::Begin() {
  ending_ = false;
  canClick = true;
  StartGameTimer(*this);
  // Each call steps the generator on to its next start piece, so with three chains the first game
  // pours from chains 0 and 1. A chain that runs dry later asks for its own replacement.
  for (int i = 0; i < kStreams; ++i) StartPouring();
  ShowJobExit(*this, true);
  FadeMusic(kMusicLow, 1);
}

void MilkshakeController::FadeMusic(float from, float to) {
  FadeVolume(musicTween_, musicSource, from, to, kMusicFadeSeconds);
}

void MilkshakeController::StartPouring() {
  if (generator) generator->StartCoroutine(generator->StartPouring());
}

void MilkshakeController::StopPouring() {
  // A stream may still be waiting on the generator or already be flowing as tweens and coroutines
  // on the pieces. Both have to stop, or liquid would keep running after the end.
  if (!generator) return;
  generator->StopPouring();
  for (MilkshakePiece* piece : generator->gameObject()->GetComponentsInChildren<MilkshakePiece>())
    piece->Clear();
}

void MilkshakeController::PauseGame() { EndGame(); }

void MilkshakeController::EndGame() {
  canClick = false;
  StopPouring();
  StopGameTimer(*this);
  // Out of play the end popup is the way out; a quit would write the job a
  // second time.
  ShowJobExit(*this, false);
  // A second call, such as a pause after the time ran out, stops everything again but starts no
  // second wait for the popup. Begin clears the flag.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

engine::Routine MilkshakeController::EndGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  if (!ShowTimedEndPopup(*this, ExtraTime)) co_return;
  if (musicSource) FadeMusic(musicSource->volume(), kMusicLow);
}

void MilkshakeController::AddCash() {
  if (CashCounter) CashCounter->AddCash(SalaryPerItem, false);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound(1);
}

// An End piece calls this on every frame that it misses the glass, so a long spill can found a
// puddle on one frame and grow it on the next.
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
    // Spills come frame after frame, so the flag keeps this warning from flooding the log.
    if (!warnedPile_) engine::Debug::LogWarning(kNoPileLog);
    warnedPile_ = true;
    engine::Destroy(made);
    return;
  }
  pile->Initiate(pos, color);
  piles.emplace_back(pile);
}

}  // namespace game
