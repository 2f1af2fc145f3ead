/*
 * Runs the job from the introduction to the end popup. StartGame() and ContinueGame() arm a
 * countdown, AfterCountdown() lifts the pause and sets up the current level, and NextLevel() moves
 * on or ends the job. The steps are chained by delayed messages; isPaused holds back launches and
 * ended_ keeps the popup single.
 */
#include "game/minigames/action/rocket/RocketGameController.h"

#include <string>

#include "engine/Debug.h"
#include "game/common/Messages.h"
#include "game/minigames/action/rocket/RocketGameHighscoreManager.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/CountdownScript.h"

namespace game {

void RocketGameController::Awake() {
  Handle(kStartGame, &RocketGameController::StartGame);
  Handle(kPauseGame, &RocketGameController::PauseGame);
  Handle(kContinueGame, &RocketGameController::ContinueGame);
  // This step and "SetActive" are invoked by name, so the names here must match those given to
  // Invoke.
  Handle(messages::kAfterCountdown, &RocketGameController::AfterCountdown);
  Handle("SetActive", &RocketGameController::SetActive);
  PrepareJobGame(*this, kScreenName);
}

void RocketGameController::Start() {
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  // Has to come before Lives(), which asks the counter first.
  if (!CashCounter) CashCounter = GetComponent<CashCounterScript>();
  if (GameLivesScript* row = Lives()) row->SetLives(gameObject(), kLivesInRow, false);
  if (CashCounter) CashCounter->SetSuccessSalary(MinSuccessSalary, JobLevel, -1);
}

GameLivesScript* RocketGameController::Lives() const {
  if (CashCounter && CashCounter->GameLives) return CashCounter->GameLives.get();
  return GameLivesScript::Instance();
}

void RocketGameController::StartGame() {
  if (countdown) countdown->SetActive(true);
  HideIntro(*this);
  // This delay starts the level; the countdown object is only switched on for show.
  Invoke(messages::kAfterCountdown, kCountdownSeconds);
}

void RocketGameController::AfterCountdown() {
  isPaused = false;
  ShowJobExit(*this, true);
  SetupLevel();
}

// A bad index and an empty entry are both logged and give null, so callers simply skip the level.
engine::GameObject* RocketGameController::Level(int index) const {
  if (index >= 0 && index < static_cast<int>(levels.size()))
    if (engine::GameObject* level = levels[static_cast<size_t>(index)].get()) return level;
  engine::Debug::LogError(kNoSuchLevelLog + std::to_string(index));
  return nullptr;
}

void RocketGameController::SetupLevel() {
  engine::GameObject* level = Level(currentLevel);
  if (!level) return;
  // Switching off first makes the later SetActive() a real change from off to on, even when a
  // continue replays a level that was still active.
  if (level->activeSelf()) level->SetActive(false);
  Invoke("SetActive", kLevelGapSeconds);
}

void RocketGameController::SetActive() {
  if (engine::GameObject* level = Level(currentLevel)) level->SetActive(true);
}

void RocketGameController::NextLevel() {
  if (engine::GameObject* level = Level(currentLevel))
    if (level->activeSelf()) level->SetActive(false);
  // Must run before the index goes up, because the time is stored under the finished level's
  // index.
  if (RocketGameHighscoreManager* best = RocketGameHighscoreManager::instance())
    best->CheckIfHighScore(currentLevel);
  ++currentLevel;
  // Paid before EndGame() reads the earned cash.
  AddGold(SalaryPerItem);
  if (currentLevel < static_cast<int>(levels.size()))
    SetupLevel();
  else
    EndGame();
}

void RocketGameController::AddGold(int gold) {
  if (CashCounter) CashCounter->AddCash(gold, false);
}

// A pause ends the round through the popup, and ContinueGame() takes it up again.
void RocketGameController::PauseGame() { EndGame(); }

void RocketGameController::EndGame() {
  if (activeLevelObject)
    if (auto* level = activeLevelObject->GetComponent<RocketGameLevel>()) level->ClearRockets();
  // Stops RocketGameLaunch from firing while the popup is open.
  isPaused = true;
  if (activeLevelObject) activeLevelObject->SetActive(false);
  // The last life and the last target may go in one frame: one popup.
  if (ended_) return;
  ended_ = true;
  const int32_t earned = EarnedCash(*this);
  // Past the last level there is nothing to continue: a continue would set
  // up a level that does not exist.
  const bool cleared = currentLevel >= static_cast<int>(levels.size());
  ShowEndPopup(*this, earned, 0, cleared ? 0 : ExtraLives);
}

void RocketGameController::ContinueGame(int lives) {
  // Lets the next EndGame() show its popup. isPaused stays set until AfterCountdown(), so taps
  // during the countdown launch nothing.
  ended_ = false;
  if (GameLivesScript* row = Lives()) row->SetActiveLives(lives);
  CountdownScript::Start(
      kCountdownSeconds, transform(), [] {}, false);
  Invoke(messages::kAfterCountdown, kCountdownSeconds);
}

}  // namespace game
