/*
 * Runs one level's queue of rockets from spawning to the verdict. Enabling fills `rockets` in the
 * order of the start prefabs, so the front entry is the next to fire, and launches shorten the
 * queue. TargetDestroyed decides nothing itself: it starts a coroutine that, at the end of the
 * frame, chooses between the next level, a restart and carrying on.
 */
#include "game/minigames/action/rocket/RocketGameLevel.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/SpriteRenderer.h"
#include "game/minigames/action/rocket/RocketGameController.h"
#include "game/minigames/action/rocket/RocketGameHighscoreManager.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"
#include "game/minigames/action/rocket/RocketGameRocketMovement.h"

namespace game {

void RocketGameLevel::OnEnable() {
  for (size_t i = 0; i < startRockets.size(); ++i) {
    // An unset prefab is skipped, yet later rockets keep their own index for delay and speeds:
    // with entry 1 unset, entry 2 still enters the path after 2 seconds.
    if (!startRockets[i]) continue;
    engine::GameObject* go = engine::Instantiate(startRockets[i], transform());
    go->transform()->set_position(transform()->position() + kSpawnAbove);
    go->transform()->set_eulerAngles({0, 0, 180});
    if (auto* rocket = go->GetComponent<RocketGameRocket>()) {
      rocket->delay = static_cast<int>(i);
      // Both speed lists must reach this index; if either is too short, neither value is applied.
      if (i < rocketMovementSpeed.size() && i < rocketRotationSpeed.size()) {
        if (auto* follower = go->GetComponent<RocketGameRocketMovement>())
          follower->duration = rocketMovementSpeed[i];
        rocket->rotateSpeed = rocketRotationSpeed[i];
      } else {
        engine::Debug::LogError(kMissingSpeedLog);
      }
    }
    rockets.emplace_back(go);
  }
  HighlightFirstRocket();
  if (controller) controller->activeLevelObject = gameObject();
  for (const auto& target : targets)
    if (target && !target->activeSelf()) target->SetActive(true);
  if (RocketGameHighscoreManager* best = RocketGameHighscoreManager::instance())
    best->StartTimer(controller ? controller->currentLevel : 0);
}

void RocketGameLevel::OnDisable() { ClearRockets(); }

void RocketGameLevel::ClearRockets() {
  for (const auto& rocket : rockets)
    if (rocket) engine::Destroy(rocket.get());
  rockets.clear();
}

void RocketGameLevel::HighlightFirstRocket() {
  // Gone entries leave first, because rockets[0] is dereferenced below without a check of its own.
  DropGoneRockets();
  if (rockets.empty()) return;
  for (engine::Transform* child : rockets[0]->transform()->children()) {
    if (auto* sprite = child->gameObject()->GetComponent<engine::SpriteRenderer>())
      sprite->set_color(engine::Color::white());
    for (engine::Transform* grandchild : child->children())
      if (auto* sprite = grandchild->gameObject()->GetComponent<engine::SpriteRenderer>())
        sprite->set_color(engine::Color::white());
  }
}

void RocketGameLevel::RemoveRocket(const engine::GameObject* rocket) {
  std::erase_if(rockets, [rocket](const engine::Ref<engine::GameObject>& r) {
    return !r || r.get() == rocket;
  });
}

void RocketGameLevel::DropGoneRockets() {
  std::erase_if(rockets, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

void RocketGameLevel::TargetDestroyed() {
  if (isActiveAndEnabled()) StartCoroutine(Wait());
}

engine::Routine RocketGameLevel::Wait() {
  // The wait lets the rest of the frame's changes land first: RocketGameTarget, for one, calls
  // TargetDestroyed before it switches itself off.
  co_await engine::WaitForEndOfFrame{};
  CheckLevelStatus();
}

void RocketGameLevel::CheckLevelStatus() {
  if (!controller || controller->isPaused) return;
  DropGoneRockets();
  // A target reference that is null counts as gone, just like an inactive one.
  levelComplete =
      std::none_of(targets.begin(), targets.end(),
                   [](const engine::Ref<engine::GameObject>& t) { return t && t->activeSelf(); });
  outOfRockets = rockets.empty();
  // Completion is tested first, so a last rocket that takes the last target wins the level instead
  // of restarting it.
  if (levelComplete)
    controller->NextLevel();
  else if (outOfRockets)
    controller->SetupLevel();
  levelComplete = outOfRockets = false;
}

}  // namespace game
