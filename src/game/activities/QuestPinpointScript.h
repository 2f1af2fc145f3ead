#pragma once
// The quest character who stands in the city: a template placed under the
// city's "PinPoints" where the quest object says, whose picture comes from
// the backend and whose clickable place opens the quest popup. Its content
// shows once the picture is in; the shadow copies the picture.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/net/AsyncImageScript.h"

namespace game {

class QuestPinpointScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Quests/QuestPinPointContainer";
  // The engine's clone name, by which the tutorial finds the character.
  static constexpr const char* kCloneName = "QuestPinPointContainer(Clone)";
  static constexpr const char* kGlobeScript = "get_globe.php";
  static constexpr const char* kShadowSprite = "QuestCharacterShadow";
  static constexpr const char* kNoLocationsLog =
      "QuestPinpointScript: get_globe.php gave no locations; no quest character cached";

  // What the loading screen above does for this area: downloads a picture
  // into the disk cache.
  struct Hooks {
    std::function<void(const std::string& url)> cacheImage;
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> Content;
  engine::Ref<AsyncImageScript> Image;
  engine::Ref<engine::SpriteRenderer> ShadowImage;

  // Loads the character, bottom-centred; the callback runs once it is in
  // (also after a failed download, with the placeholder shown).
  void SetCharacterResource(const std::string& imageUrl, std::function<void()> callback);
  // Warms the disk cache with every city's quest character.
  static void CacheQuestSprites();

  static engine::GameObject* BuildTemplate();
};

}  // namespace game
