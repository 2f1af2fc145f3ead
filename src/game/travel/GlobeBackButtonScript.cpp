/*
 * Takes the player from the globe to his current city on the first tap, stopping the main theme
 * before the load; an unset scene name is passed on as empty text.
 */
#include "game/travel/GlobeBackButtonScript.h"

#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {

void GlobeBackButtonScript::Awake() { Handle(messages::kClicked, &GlobeBackButtonScript::Clicked); }

void GlobeBackButtonScript::Clicked() {
  if (clicked) return;
  clicked = true;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->StopMainThemeSound(0);
  SceneLoadingScript::Load(Player::Data().currentCitySceneName.value_or(""), true, false);
}

}  // namespace game
