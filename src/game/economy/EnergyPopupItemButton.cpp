/*
 * Shows one item in the energy popup as either buyable or owned, and opens the buy popup when a
 * buyable one is tapped. Build assembles the object, SetItem gives it an item and picture, and
 * SetItemOwned can be called again alone when only the ownership changes.
 */
#include "game/economy/EnergyPopupItemButton.h"

#include <utility>

#include "engine/Physics2D.h"
#include "game/common/Messages.h"
#include "game/economy/BuyItemPopup.h"
#include "game/ui/ButtonShine.h"

namespace game {

void EnergyPopupItemButton::Awake() { Handle(messages::kClicked, &EnergyPopupItemButton::Clicked); }

void EnergyPopupItemButton::SetItem(const std::string& imageUrl, int64_t itemId, bool owned) {
  ItemId = itemId;
  Owned = owned;
  if (ImageScript) ImageScript->LoadImage(imageUrl, {}, 1);
  SetItemOwned(owned);
}

void EnergyPopupItemButton::SetItemOwned(bool owned) {
  Owned = owned;
  if (BoughtSymbol) BoughtSymbol->SetActive(owned);
  if (BuySymbol) BuySymbol->SetActive(!owned);
  if (Button) Button->set_enabled(true);
  // The steps below are for an owned item only, and a later call with false does not undo them:
  // the green sprite, the stopped shine and the disabled collider stay.
  if (!owned) return;
  if (Button && GreenButton) Button->sprite = GreenButton;
  // The true argument is there to include inactive children, so a shine on a hidden child is
  // stopped too.
  if (auto* shine = gameObject()->GetComponentInChildren<ButtonShine>(true)) shine->Stop();
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->set_enabled(false);
}

void EnergyPopupItemButton::Clicked() {
  // Checked here as well as through the collider, so a click message that arrives by another route
  // opens nothing for an owned item.
  if (!Owned) BuyItemPopup::ShowBuyItemPopup(ItemId, false, false, false, false);
}

EnergyPopupItemButton* EnergyPopupItemButton::Build(const std::string& name,
                                                    engine::Transform* parent, engine::Vector3 at) {
  using engine::GameObject;
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  // SetItemOwned finds this box through its Collider2D base when it turns taps off.
  o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  auto* button = o->AddComponent<EnergyPopupItemButton>();
  button->Button = o->AddComponent<engine::SpriteRenderer>();
  button->Button->sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ItemButton", nullptr});
  button->GreenButton = std::make_shared<engine::Sprite>(engine::Sprite{"GreenButton", nullptr});
  GameObject* image = GameObject::Create("Image", o->transform());
  auto* picture = image->AddComponent<AsyncImageScript>();
  picture->Image = image->AddComponent<engine::SpriteRenderer>();
  button->ImageScript = picture;
  // Pairing member pointers with names lets one loop build both symbols and store each in its own
  // field.
  for (auto [field, symbol] : {std::pair{&EnergyPopupItemButton::BuySymbol, "BuySymbol"},
                               std::pair{&EnergyPopupItemButton::BoughtSymbol, "BoughtSymbol"}}) {
    GameObject* s = GameObject::Create(symbol, o->transform());
    s->transform()->set_localPosition({0.35f, -0.35f, -0.01f});
    s->AddComponent<engine::SpriteRenderer>()->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{symbol, nullptr});
    // Both symbols start hidden; SetItemOwned then shows exactly one of them.
    s->SetActive(false);
    button->*field = s;
  }
  return button;
}

}  // namespace game
