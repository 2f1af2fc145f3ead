/*
 * Makes the tabbed travel center available in two ways from one builder: as a prefab under the
 * popups folder and as a scene of the same name. It also registers a named sprite for each listed
 * city, under the folder and prefix that the ticket cards declare.
 */
#include "game/travel/TravelCenterTabbedContent.h"

#include <memory>
#include <string>

#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/travel/TravelCenterScript.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// The cities with a picture of their own; the others show Rome's.
constexpr const char* kPictured[] = {"Rome", "Lisbon", "Kyoto", "Washington"};

}  // namespace

void RegisterTravelCenterTabbedContent() {
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + TravelCenterScript::kTemplate,
      &TravelCenterScript::BuildTemplate);
  engine::SceneManager::Register(TravelCenterScript::kTemplate,
                                 [](engine::Scene&) { TravelCenterScript::BuildTemplate(); });
  // "Rome" is registered as "Ticket_City_Rome", which is also the cards' kFallbackPicture, so that
  // entry has to stay in the list.
  for (const char* city : kPictured) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::string(TravelCenterPopUpTicket::kPicturePrefix) + city;
    engine::Resources::RegisterSprite(
        std::string(TravelCenterPopUpTicket::kPictureFolder) + sprite->name, sprite);
  }
}

}  // namespace game
