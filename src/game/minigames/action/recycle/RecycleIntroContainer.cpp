/*
 * Fills the intro panel from the controller and carries its closing through to the start of the
 * game. SetIntroContainer picks an example bin and a piece of the same kind, puts their sprites on
 * the example objects and lays out the icon rows. Close sets the animator's hide flag, and the
 * hidden event later runs Hidden, which starts the game and destroys the panel.
 */
#include "game/minigames/action/recycle/RecycleIntroContainer.h"

#include <optional>

#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "game/minigames/action/recycle/RecycleCollector.h"
#include "game/minigames/action/recycle/RecycleController.h"
#include "game/minigames/action/recycle/RecycleTrash.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// A null component, or one without a renderer, gives a null sprite.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::Component* c) {
  auto* renderer = c ? c->GetComponent<engine::SpriteRenderer>() : nullptr;
  return renderer ? renderer->sprite : nullptr;
}

// Gives the object the sprite scaled to `measure` (a world size), by its
// height when the sprite is narrower than high, else by its width.
void Fit(engine::GameObject* go, std::optional<engine::Vector3> measure,
         const std::shared_ptr<engine::Sprite>& sprite) {
  if (!go) return;
  auto* renderer = go->GetComponent<engine::SpriteRenderer>();
  if (!renderer) renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  // Starts from scale 1, so a second call does not build on the first; it also stays 1 when there
  // is no measure or sprite.
  go->transform()->set_localScale({1, 1, 1});
  if (!measure || !sprite) return;
  const engine::Vector2 own = sprite->size();
  // Keeps the division below from dividing by zero.
  if (own.x <= 0 || own.y <= 0) return;
  // For a measure of 0.6 by 0.6, a sprite 2 wide and 4 high gets 0.6 / 4 = 0.15 and is drawn 0.3
  // by 0.6. A square sprite goes by its width.
  const float scale = own.x < own.y ? measure->y / own.y : measure->x / own.x;
  go->transform()->set_localScale({scale, scale, 1});
}

// The example objects keep the size the scene gave them.
void FitInPlace(engine::GameObject* go, const std::shared_ptr<engine::Sprite>& sprite) {
  if (!go) return;
  const auto* own = go->GetComponent<engine::SpriteRenderer>();
  // The size is read before Fit changes the sprite and the scale, after which the scene's size
  // would be lost.
  Fit(go, own ? std::optional(own->boundsSize()) : std::nullopt, sprite);
}

}  // namespace

void RecycleIntroContainer::Awake() { Handle(kHiddenEvent, &RecycleIntroContainer::Hidden); }

void RecycleIntroContainer::SetIntroContainer(RecycleController* controller) {
  Controller = controller;
  if (!controller) return;
  RecycleCollector* example = nullptr;
  for (const auto& bin : controller->collectors)
    if (bin && bin->collectName != RecycleCollector::kGeneralKind) {
      example = bin.get();
      break;
    }
  // Stays null when no template has the example bin's kind; the example piece then keeps the
  // sprite it has.
  RecycleTrash* item = nullptr;
  if (example)
    for (const auto& piece : controller->RecycleItems)
      if (piece && piece->collectName == example->collectName) {
        item = piece.get();
        break;
      }
  if (IntroTitle) IntroTitle->text = controller->JobName;
  if (IntroText) IntroText->text = controller->JobDescription;
  if (example) setCollectContainerSprite(SpriteOf(example));
  if (item) setCollectItemSprite(SpriteOf(item));
  setCollectItems(controller->RecycleItems);
  // Shown last, once the texts, sprites and icons are in place.
  gameObject()->SetActive(true);
}

void RecycleIntroContainer::setCollectContainerSprite(
    const std::shared_ptr<engine::Sprite>& containerSprite) {
  FitInPlace(AnimationCollectContainer.get(), containerSprite);
}

void RecycleIntroContainer::setCollectItemSprite(
    const std::shared_ptr<engine::Sprite>& itemSprite) {
  FitInPlace(AnimationCollectItem.get(), itemSprite);
}

void RecycleIntroContainer::setCollectItems(
    const std::vector<engine::Ref<RecycleTrash>>& collectItems) {
  int collect = 0;
  int avoid = 0;
  for (const auto& item : collectItems) {
    if (!item) continue;
    const bool bomb = item->collectName == RecycleTrash::kBombKind;
    // Skips rather than stops, since a bomb further down the list still needs its icon in the
    // other row.
    if (!bomb && collect >= kMostCollectIcons) continue;
    engine::GameObject* row = bomb ? AvoidObjectsContainer.get() : CollectObjectsContainer.get();
    const engine::SpriteRenderer* measure =
        bomb ? AvoidMeasureItem.get() : CollectMeasureItem.get();
    if (!row || !measure) continue;
    // Each row counts its own slots, and only for icons that are really made, so skipped items
    // leave no gaps.
    const int k = bomb ? avoid++ : collect++;
    engine::GameObject* icon =
        engine::GameObject::Create(item->gameObject()->name(), row->transform());
    const int layer = engine::LayerMask::NameToLayer(PopupsManager::kTopLayer);
    // A negative index means that the layer name is not known, so the fixed index is used instead.
    icon->set_layer(layer >= 0 ? layer : PopupsManager::kTopLayerIndex);
    const engine::Vector3 at = measure->transform()->localPosition();
    const float width = measure->boundsSize().x;
    // With a slot 0.6 wide at x 0, the icons stand at 0, 0.6 and 1.2. Their z drops by 0.1 each
    // time, so no two icons in a row share a depth.
    icon->transform()->set_localPosition(
        {at.x + static_cast<float>(k) * width, at.y, at.z - 0.01f - 0.1f * static_cast<float>(k)});
    fitImage(icon, measure, SpriteOf(item.get()));
  }
}

void RecycleIntroContainer::fitImage(engine::GameObject* imageObject,
                                     const engine::SpriteRenderer* measureObject,
                                     const std::shared_ptr<engine::Sprite>& sprite) {
  Fit(imageObject, measureObject ? std::optional(measureObject->boundsSize()) : std::nullopt,
      sprite);
}

void RecycleIntroContainer::Close() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kHideParameter, true);
}

void RecycleIntroContainer::Hidden() {
  // Has to run before the destruction, because StartGame still reaches for this panel's object to
  // turn it off.
  if (Controller) Controller->StartGame();
  engine::Destroy(gameObject());
}

}  // namespace game
