#pragma once
// One item of the energy overview: its picture, whether the player owns it,
// and on a tap the buy-item popup for an item not yet owned.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/net/AsyncImageScript.h"

namespace game {

class EnergyPopupItemButton : public engine::Behaviour {
 public:
  engine::Ref<AsyncImageScript> ImageScript;
  int64_t ItemId = 0;
  bool Owned = false;
  // The button's face, and the face it takes once the item is owned.
  engine::Ref<engine::SpriteRenderer> Button;
  std::shared_ptr<engine::Sprite> GreenButton;
  engine::Ref<engine::GameObject> BuySymbol;
  engine::Ref<engine::GameObject> BoughtSymbol;

  void Awake() override;
  void SetItem(const std::string& imageUrl, int64_t itemId, bool owned);
  void SetItemOwned(bool owned);
  void Clicked();

  // A button of the overview under parent.
  static EnergyPopupItemButton* Build(const std::string& name, engine::Transform* parent,
                                      engine::Vector3 at);
};

}  // namespace game
