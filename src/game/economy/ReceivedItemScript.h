#pragma once
// The received-item presentation; for now the popup of one item.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

enum class ReceivedItemType { ITEM = 0, COINS = 1, TICKETS = 2, LOCATION = 3 };

class ReceivedItemScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/ReceivedItem";
  static constexpr const char* kObjectName = "ReceivedItem";

  int64_t itemId = 0;
  ReceivedItemType itemType = ReceivedItemType::ITEM;

  // Opens the received-item popup for an item and returns it; the other
  // types open nothing here yet and give null.
  static ReceivedItemScript* ReceivedItem(int64_t itemId, ReceivedItemType itemType = ReceivedItemType::ITEM);
  static engine::GameObject* BuildTemplate();
};

}  // namespace game
