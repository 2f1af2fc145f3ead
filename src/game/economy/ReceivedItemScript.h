#pragma once
// The received-item presentation: the popup of one item, or coins and
// tickets flying to their HUD icon.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

enum class ReceivedItemType { ITEM = 0, COINS = 1, TICKETS = 2, LOCATION = 3 };

class ReceivedItemScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/ReceivedItem";
  static constexpr const char* kObjectName = "ReceivedItem";
  // Where received coins and tickets set off from, below the middle of the
  // screen.
  static constexpr engine::Vector3 kCurrencyStart{0, -3, 0};

  int64_t itemId = 0;
  ReceivedItemType itemType = ReceivedItemType::ITEM;

  // Opens the received-item popup for an item and returns it. For coins and
  // tickets itemId is the amount, which flies to the HUD's coin or ticket
  // icon (to the world origin outside a city); they open no popup and give
  // null.
  static ReceivedItemScript* ReceivedItem(int64_t itemId,
                                          ReceivedItemType itemType = ReceivedItemType::ITEM);
  static engine::GameObject* BuildTemplate();
};

}  // namespace game
