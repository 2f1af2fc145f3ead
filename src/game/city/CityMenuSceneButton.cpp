/*
 * Turns the click message into one scene load; the flag is raised first, so a repeated click
 * returns early.
 */
#include "game/city/CityMenuSceneButton.h"

#include "game/common/Messages.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {

void CityMenuSceneButton::Awake() { Handle(messages::kClicked, &CityMenuSceneButton::Clicked); }

void CityMenuSceneButton::Clicked() {
  if (clicked) return;
  clicked = true;
  SceneLoadingScript::Load(SceneName, Fast, false);
}

}  // namespace game
