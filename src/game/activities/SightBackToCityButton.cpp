/*
 * Watches for a press on its own object and loads the player's current city scene.
 */
#include "game/activities/SightBackToCityButton.h"

#include <string>

#include "engine/Debug.h"
#include "game/activities/SightController.h"
#include "game/common/Player.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {

void SightBackToCityButton::Update() {
  if (!isActive || !SightController::PressedOn(gameObject())) return;
  const std::string city = Player::Data().currentCitySceneName.value_or("");
  if (city.empty()) {
    // isActive stays true here, so a later press tries again.
    engine::Debug::LogError(kNoCityLog);
    return;
  }
  // One load: the scene goes with it.
  isActive = false;
  SceneLoadingScript::Load(city);
}

}  // namespace game
