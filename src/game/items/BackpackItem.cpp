/*
 * Fills one backpack tile and decides when its picture loads and when its content is drawn.
 * SetItem writes the texts and the new mark, waits by position, then loads the picture for the
 * lowest positions; Update watches the tile's world height and starts LoadWhenNear for the others.
 * Both paths end in StartLoading, and the shared flag imageLoaded lets one of them claim the tile
 * before the other. The item field has to be filled before SetItem runs.
 */
#include "game/items/BackpackItem.h"

#include <random>
#include <string>

#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/net/AsyncImageScript.h"

namespace game {
namespace {
constexpr engine::Vector2 kTileSize{2.6f, 2.4f};
}  // namespace

void BackpackItem::Awake() { Handle(messages::kClicked, &BackpackItem::Clicked); }

engine::Routine BackpackItem::SetItem(int position) {
  orderPosition = position;
  if (ItemName) ItemName->text = item.LocalName;
  if (ItemAmountText) ItemAmountText->text = std::to_string(item.Amount);
  if (ItemAmountContainer) ItemAmountContainer->SetActive(item.Amount > 1);

  // Marked until shown once after each new acquisition.
  const std::string seenKey = kSeenPrefPrefix + std::to_string(item.Id);
  // The preference holds the UserItemId last shown for this Id, or 0. With 40 stored, acquisition
  // 41 is marked; shown again, 41 is not.
  const bool unseen = engine::PlayerPrefs::GetInt(seenKey, 0) < item.UserItemId;
  if (ExclamationMark) ExclamationMark->SetActive(unseen);
  // Stored after the comparison: the other way round, no item would ever count as unseen.
  engine::PlayerPrefs::SetInt(seenKey, item.UserItemId);

  co_await engine::WaitForSeconds(static_cast<double>(position) * kStaggerSeconds);
  // Position 8 gets here after 0.8 seconds. Both fields are read after the wait because Update may
  // have claimed the tile meanwhile.
  if (orderPosition <= kLastSelfLoading && !imageLoaded) StartLoading();
}

void BackpackItem::StartLoading() {
  // Means that a load was claimed, not that the picture has come; imageLoading covers the time
  // until then.
  imageLoaded = true;
  // A tile without a picture address stays without picture.
  if (!ItemImage || item.ImageUrl.empty()) {
    // Update sets this flag before LoadWhenNear runs; left true, it would keep Content active at
    // any height.
    imageLoading = false;
    return;
  }
  imageLoading = true;
  engine::Ref<BackpackItem> self(this);
  ItemImage->LoadImage(item.ImageUrl, [self] {
    if (self) self->imageLoading = false;
  });
}

engine::Routine BackpackItem::LoadWhenNear() {
  std::uniform_int_distribution<int> steps(1, 2);
  co_await engine::WaitForSeconds(kNearWaitStep *
                                  static_cast<float>(steps(engine::World::Current().random())));
  // No wait lies between this line and StartLoading setting the flag again, so Update cannot claim
  // the tile twice.
  imageLoaded = false;
  StartLoading();
}

void BackpackItem::Update() {
  const float y = transform()->position().y;
  // Content is a child of the tile, so switching it off leaves this Update running to switch it on
  // again.
  if (Content) Content->SetActive(imageLoading || (y <= kVisibleBand && y >= -kVisibleBand));
  if (!imageLoaded && y > kNearHeight) {
    // Taken at once, so the staggered start does not load it too.
    imageLoaded = true;
    imageLoading = true;
    StartCoroutine(LoadWhenNear());
  }
}

void BackpackItem::Clicked() {
  if (ExclamationMark && ExclamationMark->activeSelf()) ExclamationMark->SetActive(false);
  BackpackItemPopUp::ShowBackpackItemPopup(item.Id);
}

BackpackItem* BackpackItem::BuildTemplate(engine::Transform* parent) {
  using scene::Child;
  engine::GameObject* tile = Child("BackpackItemTemplate", parent, {0, 0, 0}, false);
  tile->AddComponent<engine::BoxCollider2D>()->size = kTileSize;
  tile->AddComponent<engine::SpriteRenderer>()->size = kTileSize;
  auto* script = tile->AddComponent<BackpackItem>();
  engine::GameObject* content = Child("Content", tile->transform());
  script->Content = content;
  engine::Transform* c = content->transform();
  engine::GameObject* image = Child("ItemImage", c, {0, 0.2f, -0.05f});
  auto* picture = image->AddComponent<engine::SpriteRenderer>();
  script->ItemImage = image->AddComponent<AsyncImageScript>();
  script->ItemImage->Image = picture;
  script->ItemName = scene::Label("ItemName", c, {0, -0.9f, -0.05f}, "");
  engine::GameObject* amount = Child("ItemAmountContainer", c, {0.9f, 0.8f, -0.1f}, false);
  amount->AddComponent<engine::SpriteRenderer>();
  script->ItemAmountContainer = amount;
  script->ItemAmountText = scene::Label("ItemAmountText", amount->transform(), {0, 0, -0.05f}, "");
  engine::GameObject* mark = Child("ExclamationMark", c, {-0.9f, 0.8f, -0.1f}, false);
  mark->AddComponent<engine::SpriteRenderer>();
  script->ExclamationMark = mark;
  return script;
}

}  // namespace game
