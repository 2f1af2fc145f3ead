/*
 * Connects the season pass to the game by giving the scene manager a builder for the popup and the
 * city scene one for its button.
 */
#include "game/events/PassContent.h"

#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/events/PassHUDButton.h"
#include "game/events/TrekvalePassPopup.h"

namespace game {

void RegisterPassContent() {
  engine::SceneManager::Register(TrekvalePassPopup::kSceneName,
                                 [](engine::Scene&) { TrekvalePassPopup::BuildScene(); });
  CityScene::hooks().buildPassButton = [](engine::GameObject* slot) { PassHUDButton::Build(slot); };
}

}  // namespace game
