/*
 * Runs the memory job as a chain of coroutines. StartGame counts down, builds the grid once and
 * lights the first cells; taps then arrive through ClickedChosen and Wrong, and either result
 * leads over continueDelay to ResumeGame and the next lighting. mayClick2 is the gate for taps and
 * playing_ the gate for new rounds. EndGame closes both and brings up the end popup, after which
 * ContinueGame can reopen play on the same grid.
 */
#include "game/minigames/action/remember/RememberController.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/Debug.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/minigames/action/remember/RememberArea.h"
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
constexpr float kMusicFadeSeconds = 1;
constexpr float kFirstColumnX = 1.5f;
constexpr float kFirstRowY = 1.7f;
constexpr const char* kNoGridLog = "RememberGame has no board or cell template; no grid is built";

// Needs a count of at least 1: with 0, count - 1 wraps round to the largest size_t. Both callers
// make sure of that.
size_t RandomIndex(size_t count) {
  return std::uniform_int_distribution<size_t>(0, count - 1)(engine::World::Current().random());
}

float Width(const engine::GameObject* go) {
  auto* sprite = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite ? sprite->boundsSize().x : 0;
}

}  // namespace

void RememberController::Awake() {
  Handle(kStartGame, &RememberController::StartGame);
  Handle(kPauseGame, &RememberController::PauseGame);
  Handle(kContinueGame, &RememberController::ContinueGame);
}

void RememberController::Start() {
  Player::Data().isLoadingNewSceneASync = false;
  PrepareJobGame(*this, kScreenName);
  // Only sets the time; the timer is started in AfterCountdown, so the intro and the countdown
  // cost no play time.
  SetGameTimer(*this, MaxTime);
  if (nextLevelButton) nextLevelButton->SetActive(false);
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  if (musicSource) {
    // The clip is chosen before the source is enabled, because enabling starts the music.
    if (!musicClips.empty()) musicSource->clip = musicClips[RandomIndex(musicClips.size())];
    musicSource->set_enabled(true);
  }
}

void RememberController::StartGame() {
  HideIntro(*this);
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<RememberController>(this)] {
        // The controller may be gone when the countdown ends, so the reference is tested first.
        if (self) self->AfterCountdown(true);
      },
      false);
}

void RememberController::ContinueGame(int seconds) {
  // Lets the next EndGame show its popup again; still set, it would return before that.
  ending_ = false;
  SetGameTimer(*this, seconds);
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<RememberController>(this)] {
        if (self) self->AfterCountdown(false);
      },
      false);
}

// The grid is built only for the first round. After a continue the cells are still there, and the
// new round comes through continueDelay, which clears them first.
void RememberController::AfterCountdown(bool firstRound) {
  playing_ = true;
  StartGameTimer(*this);
  ShowJobExit(*this, true);
  FadeMusic(kMusicLow, 1);
  if (firstRound) {
    InitiateAreas();
    flashAreas = StartCoroutine(FlashAreas());
  } else {
    nextRound_ = StartCoroutine(continueDelay());
  }
}

void RememberController::InitiateAreas() {
  if (!rememberAreaLink || !codeUnit) {
    engine::Debug::LogWarning(kNoGridLog);
    return;
  }
  const auto* board = codeUnit->GetComponent<engine::SpriteRenderer>();
  const engine::Vector3 size = board ? board->boundsSize() : engine::Vector3{0, 0, 0};
  // Both lists start with empty references, and a cell that could not be made stays empty, so
  // loops over them test each entry.
  rememberAreas.assign(kColumns, std::vector<engine::Ref<RememberArea>>(kRows));
  areas.assign(kColumns * kRows, {});
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      engine::GameObject* go = engine::Instantiate(rememberAreaLink, codeUnit->transform());
      auto* cell = go ? go->GetComponent<RememberArea>() : nullptr;
      if (!cell) continue;
      cell->xCoord = c;
      cell->yCoord = r;
      rememberAreas[c][r] = cell;
      // Column 2, row 3 is stored at 2 * 4 + 3 = 11.
      areas[c * kRows + r] = cell;
      const float w = Width(go);
      engine::Transform* t = go->transform();
      t->set_localPosition(t->localPosition() +
                           engine::Vector3{-size.x / 2 + kFirstColumnX + w * static_cast<float>(c),
                                           -size.y / 2 + kFirstRowY + w * static_cast<float>(r),
                                           0});
    }
}

// Lights cells until the round's count is reached, waits, then whitens them and opens the taps.
// hasBeenChosen stays set after the whitening; it is what a tap is judged by.
engine::Routine RememberController::FlashAreas() {
  isFlashing = true;
  std::vector<RememberArea*> cells;
  for (const auto& cell : areas)
    if (cell) cells.push_back(cell.get());
  // Never more than the grid holds, or the draw would not end.
  const auto want = static_cast<size_t>(std::min<int>(maxCrossed, static_cast<int>(cells.size())));
  auto chosen = static_cast<size_t>(
      std::count_if(cells.begin(), cells.end(), [](RememberArea* a) { return a->hasBeenChosen; }));
  while (chosen < want) {
    RememberArea* cell = cells[RandomIndex(cells.size())];
    // A cell already lit is drawn again rather than counted. With at most 16 of 32 lit, a free one
    // turns up soon.
    if (cell->hasBeenChosen) continue;
    cell->Choose();
    ++chosen;
  }
  if (soundFlash) soundFlash->Play();
  co_await engine::WaitForSeconds(kLitSeconds);
  for (RememberArea* cell : cells) cell->Normalize();
  mayClick2 = true;
  isFlashing = false;
}

void RememberController::CancelFlash() {
  // If it went on, the routine would whiten the cells at its end and wipe the colour of those
  // tapped since.
  if (flashAreas.running()) StopCoroutine(flashAreas);
  mayClick2 = true;
  isFlashing = false;
  for (const auto& cell : areas)
    if (cell) cell->Normalize();
}

void RememberController::ClickedChosen() {
  ++countCrossed;
  // Written before Correct, whose praise then replaces the stars after the last cell.
  Show(std::string(static_cast<size_t>(countCrossed), kStar[0]));
  if (countCrossed == maxCrossed) Correct();
  if (!soundCorrectTone) return;
  soundCorrectTone->set_pitch(std::uniform_real_distribution<float>(
      kToneLowestPitch, kToneHighestPitch)(engine::World::Current().random()));
  soundCorrectTone->Play();
}

void RememberController::Correct() {
  // Closed at once, so no tap counts between a finished round and the next.
  mayClick2 = false;
  nextRound_ = StartCoroutine(continueDelay());
  Show(TrekvaleManager::GetTranslatedTerm(kGoodWorkTerm));
  AddCash();
  // The flag starts false, so the count grows on every second success: 3, 3, 4, 4, 5. It reaches
  // 16 after 26 whole rounds and is held there.
  if (addMaxCrossed) ++maxCrossed;
  addMaxCrossed = !addMaxCrossed;
  maxCrossed = std::min(maxCrossed, kMostCount);
}

void RememberController::Wrong() {
  mayClick2 = false;
  // Stars appear only from two right taps on: one gives "ERROR", three give "***ERROR".
  Show(countCrossed < 2 ? std::string(kError)
                        : std::string(static_cast<size_t>(countCrossed), kStar[0]) + kError);
  for (const auto& cell : areas)
    if (cell && cell->hasBeenChosen && !cell->isChecked) cell->Blink();
  SubtractCash();
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayWrongSound();
  nextRound_ = StartCoroutine(continueDelay());
}

void RememberController::AddCash() {
  if (CashCounter) CashCounter->AddCash(SalaryPerItem, false);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound();
}

void RememberController::SubtractCash() {
  if (CashCounter) CashCounter->SubtractCash(SalaryPerItem);
}

engine::Routine RememberController::continueDelay() {
  co_await engine::WaitForSeconds(kNextRoundSeconds);
  ResumeGame();
}

void RememberController::ResumeGame() {
  // Out of play no round starts: its taps would count after the end.
  if (!playing_) return;
  // The old lighting is stopped before the cells are reset; otherwise it would open the taps in
  // the middle of the new one.
  if (flashAreas.running()) StopCoroutine(flashAreas);
  Show(TrekvaleManager::GetTranslatedTerm(kRememberTerm));
  countCrossed = 0;
  for (const auto& cell : areas)
    if (cell) cell->Reset();
  mayClick2 = false;
  flashAreas = StartCoroutine(FlashAreas());
}

void RememberController::PauseGame() { EndGame(); }

void RememberController::EndGame() {
  mayClick2 = false;
  playing_ = false;
  // A round due or still lit would open the taps again under the end popup.
  if (nextRound_.running()) StopCoroutine(nextRound_);
  if (flashAreas.running()) CancelFlash();
  // CancelFlash has just opened the taps, so they are closed once more.
  mayClick2 = false;
  StopGameTimer(*this);
  // Out of play the end popup is the way out; a quit would write the job
  // a second time.
  ShowJobExit(*this, false);
  // A repeated call still closes everything above but does not start a second popup.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

// Looks every 0.3 seconds until the salary bar has stopped filling, and only then asks for the
// popup.
engine::Routine RememberController::EndGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  // Not when the job was quit meanwhile: it is already on its way out.
  if (!ShowTimedEndPopup(*this, ExtraTime)) co_return;
  if (musicSource) FadeMusic(musicSource->volume(), kMusicLow);
}

void RememberController::FadeMusic(float from, float to) {
  FadeVolume(musicTween_, musicSource, from, to, kMusicFadeSeconds);
}

void RememberController::Show(const std::string& text) {
  if (displayText) displayText->text = text;
}

}  // namespace game
