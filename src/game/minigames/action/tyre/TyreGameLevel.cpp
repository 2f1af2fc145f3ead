/*
 * Keeps the index of the level being played and moves the track under the tyre. InitiateGame
 * starts or replays that level, NextLevel moves the index on, and an index past the list ends the
 * game through TyreGameController::EndGame. Scrolling shifts the whole level object left.
 */
#include "game/minigames/action/tyre/TyreGameLevel.h"

#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Time.h"
#include "game/minigames/action/tyre/TyreGameController.h"
#include "game/minigames/action/tyre/TyreGameTyre.h"

namespace game {

TyreGameLevelController* TyreGameLevelController::instance() {
  return engine::InstanceSlot<TyreGameLevelController>().get();
}

void TyreGameLevelController::Awake() { engine::InstanceSlot<TyreGameLevelController>() = this; }

void TyreGameLevelController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

TyreGameLevelMovement* TyreGameLevelController::Movement() const {
  return currentLevelObject ? currentLevelObject->GetComponent<TyreGameLevelMovement>() : nullptr;
}

void TyreGameLevelController::InitiateGame() {
  if (Cleared()) {
    Win();
    return;
  }
  currentLevelObject = levels[static_cast<size_t>(currentLevel)];
  // The tyre is shown first because its Awake fills the slot that TyreGameTyre::instance() reads
  // below; Movement() likewise needs currentLevelObject set.
  if (tyre) tyre->SetActive(true);
  if (TyreGameLevelMovement* track = Movement()) track->ResetPosition();
  if (TyreGameTyre* t = TyreGameTyre::instance()) t->ResetPosition();
  SetupLevel();
}

void TyreGameLevelController::SetupLevel() {
  if (Cleared()) {
    Win();
    return;
  }
  engine::GameObject* level = levels[static_cast<size_t>(currentLevel)].get();
  if (!level) {
    engine::Debug::LogError("The tyre game has no level at index " + std::to_string(currentLevel));
    return;
  }
  // Activation runs TyreGameLevel::OnEnable, which puts the tyre at the level's startPos; the
  // ResetPosition below then has the last word with kResetAt.
  level->SetActive(true);
  currentLevelObject = level;
  if (TyreGameTyre* t = TyreGameTyre::instance()) t->ResetPosition();
}

void TyreGameLevelController::NextLevel() {
  if (currentLevelObject) currentLevelObject->SetActive(false);
  ++currentLevel;
  SetupLevel();
}

void TyreGameLevelController::Win() {
  if (TyreGameController* game = TyreGameController::instance()) game->EndGame();
}

void TyreGameLevel::OnEnable() {
  TyreGameLevelController* levels = TyreGameLevelController::instance();
  if (levels && levels->tyre) {
    levels->tyre->SetActive(true);
    if (startPos) levels->tyre->transform()->set_position(startPos->position());
  }
  if (levels) levels->currentLevelObject = gameObject();
}

void TyreGameLevelMovement::Awake() {
  startPos = transform()->localPosition();
  started_ = true;
}

// At 5.5 a frame of 1/60 s moves the track about 0.09. A speed of 0 also stops it, and
// ResetPosition undoes that, whereas frozen lasts until UnFreeze.
void TyreGameLevelMovement::Update() {
  if (frozen) return;
  engine::Vector3 at = transform()->localPosition();
  at.x -= speed * static_cast<float>(engine::Time::deltaTime());
  transform()->set_localPosition(at);
}

void TyreGameLevelMovement::ResetPosition() {
  // Before Awake startPos does not yet hold the level's own place, so the position is left alone.
  if (started_) transform()->set_localPosition(startPos);
  speed = kResetSpeed;
}

}  // namespace game
