/*
 * Builds the rows of the language list and scales each one on every update by its vertical
 * distance from the selection overlay. Build makes a bare row, CopyOf makes one and carries over a
 * pattern's settings, and a tap goes to the popup, which records the row and scrolls to it.
 */
#include "game/services/SettingsLanguageItem.h"

#include <algorithm>
#include <cmath>

#include "game/common/Messages.h"
#include "game/services/SettingsLanguagePopup.h"

namespace game {

SettingsLanguageItem* SettingsLanguageItem::Build(const char* name, engine::Transform* parent) {
  engine::GameObject* row = engine::GameObject::Create(name, parent);
  auto* collider = row->AddComponent<engine::BoxCollider2D>();
  collider->size = {3, 1};
  collider->set_enabled(false);
  auto* item = row->AddComponent<SettingsLanguageItem>();
  item->Text = row->AddComponent<engine::TextLabel>();
  item->tapCollider = collider;
  return item;
}

SettingsLanguageItem* SettingsLanguageItem::CopyOf(const SettingsLanguageItem& pattern,
                                                   engine::Transform* parent) {
  SettingsLanguageItem* item = Build(pattern.gameObject()->name().c_str(), parent);
  item->gameObject()->set_name(pattern.gameObject()->name() + "(Clone)");
  // Text and tapCollider are left out: Build has given the new row its own, and the pattern's
  // would tie it to another object.
  item->SelectPopup = pattern.SelectPopup;
  item->SelectedOverlay = pattern.SelectedOverlay;
  item->minScale = pattern.minScale;
  if (auto* box = pattern.gameObject()->GetComponent<engine::BoxCollider2D>())
    item->gameObject()->GetComponent<engine::BoxCollider2D>()->size = box->size;
  return item;
}

void SettingsLanguageItem::Awake() { Handle(messages::kClicked, &SettingsLanguageItem::Clicked); }

void SettingsLanguageItem::Update() {
  if (!SelectedOverlay) return;
  const float d = std::abs(transform()->position().y - SelectedOverlay->transform()->position().y);
  // Falls evenly from 1 to minScale, where min stops it: with minScale 0.7 and d = 0.65 the scale
  // is 1 - 0.3 * 0.5 = 0.85.
  const float scale = 1 + (minScale - 1) * std::min(1.0f, d / kShrinkDistance);
  engine::Vector3 local = transform()->localScale();
  transform()->set_localScale({scale, scale, local.z});
  // Switched on for good: a row that once left the centre stays tappable.
  if (d > kTapDistance && tapCollider) tapCollider->set_enabled(true);
}

void SettingsLanguageItem::Clicked() {
  if (SelectPopup) SelectPopup->Select(this);
}

}  // namespace game
