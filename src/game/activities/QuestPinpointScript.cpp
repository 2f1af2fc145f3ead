/*
 * Dresses the quest character's template and keeps its content hidden until the picture has been
 * handled. SetCharacterResource starts the load, and the load's end copies the picture to the
 * shadow, shows the content and then tells the caller. BuildTemplate makes the object those steps
 * work on, and CacheQuestSprites fetches pictures ahead of time through a hook set from outside.
 */
#include "game/activities/QuestPinpointScript.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/activities/QuestHighlightScript.h"
#include "game/activities/QuestPopupScript.h"
#include "game/city/CityPlaces.h"
#include "game/common/JsonReader.h"
#include "game/common/SceneKit.h"
#include "game/net/WWWCache.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr engine::Vector2 kBottomCentre{0.5f, 0};
// The box the character's picture is fitted into, standing on the place.
constexpr engine::Vector2 kCharacterBox{0.7f, 1.1f};
constexpr engine::Vector3 kCharacterAt{0, -0.4f, -0.01f};
// The shadow falls a little to the right, behind the character.
constexpr engine::Vector3 kShadowAt{0.12f, -0.4f, 0.01f};
const engine::Color kShadowColor{0, 0, 0, 0.35f};
constexpr int kCharacterOrder = 6;
constexpr int kShadowOrder = 4;

}  // namespace

// One set of hooks serves the whole process. cacheImage is empty until something fills it, so it
// is tested before use.
QuestPinpointScript::Hooks& QuestPinpointScript::hooks() {
  static Hooks h;
  return h;
}

void QuestPinpointScript::SetCharacterResource(const std::string& imageUrl,
                                               std::function<void()> callback) {
  engine::Ref<QuestPinpointScript> self = this;
  auto loaded = [self, callback = std::move(callback)] {
    if (!self) return;
    // The shadow is dressed before the content is switched on, so both appear together. The scale
    // is copied along with the sprite, because the picture is fitted to its box by scaling.
    if (self->ShadowImage && self->Image && self->Image->Image) {
      engine::SpriteRenderer* picture = self->Image->Image.get();
      self->ShadowImage->sprite = picture->sprite;
      self->ShadowImage->transform()->set_localScale(picture->transform()->localScale());
    }
    if (self->Content) self->Content->SetActive(true);
    // Last, so the caller finds the content already shown.
    if (callback) callback();
  };
  // Without an image there is nothing to wait for. The callback still runs, or the quest manager
  // would never make this character the active one.
  if (!Image) {
    loaded();
    return;
  }
  Image->SetPivot(kBottomCentre);
  Image->LoadImage(imageUrl, std::move(loaded), 1);
}

void QuestPinpointScript::CacheQuestSprites() {
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kGlobeScript, FormFields{}, [](const std::optional<Json>& reply) {
        const Json* data = reply ? JsonReader::Object(*reply, "data") : nullptr;
        const Json* locations = data ? JsonReader::Array(*data, "locations") : nullptr;
        // Only a warm-up: a reply without cities is logged, never shown.
        if (reply && !locations) engine::Debug::LogWarning(kNoLocationsLog);
        if (!locations || !hooks().cacheImage) return;
        for (const Json& location : *locations) {
          if (!location.is_object()) continue;
          const std::string url = JsonReader::String(location, "quest_character");
          // Pictures already on disk are not fetched again.
          if (!url.empty() && !WWWCache::HasCache(url)) hooks().cacheImage(url);
        }
      });
}

engine::GameObject* QuestPinpointScript::BuildTemplate() {
  engine::BuildScope scope;
  engine::GameObject* root = engine::GameObject::Create("QuestPinPointContainer");
  auto* script = root->AddComponent<QuestPinpointScript>();
  root->AddComponent<QuestHighlightScript>();

  // The picture and its shadow wait until the character is in.
  engine::GameObject* content = scene::Child("Content", root, {0, 0, 0}, false);
  script->Content = content;
  engine::GameObject* shadow = scene::Child("Shadow", content, kShadowAt);
  script->ShadowImage = scene::Sprite(shadow, kShadowSprite, kShadowOrder);
  script->ShadowImage->set_color(kShadowColor);
  engine::GameObject* character = scene::Child("Character", content, kCharacterAt);
  auto* image = character->AddComponent<AsyncImageScript>();
  image->Image = scene::SpriteOrBlank(character, "", kCharacterOrder);
  auto* box = scene::SpriteOrBlank(scene::Child("Box", content, kCharacterAt), "", 0);
  box->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  box->size = kCharacterBox;
  // The box is never drawn; only its size counts, as the measure the picture is fitted to. It is
  // the picture's sibling, so scaling the picture leaves the measure alone.
  box->set_enabled(false);
  image->MeasureImage = box;
  image->customPivot = kBottomCentre;
  script->Image = image;

  // The clickable place: the quest's own kind, opening the quest popup.
  CityPlaces::MakePinPoint(root->transform(), PinPointTypes::QUEST, "Quest", {0, 0, 0}, false,
                           QuestPopupScript::kPopupName);
  return root;
}

}  // namespace game
