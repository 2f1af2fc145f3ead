#pragma once
// The received-item presentation; for now the popup of one item, and a log
// line where coins and tickets will fly to the HUD.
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
  // Written for a coin or ticket reveal, followed by the amount and the kind.
  static constexpr const char* kCurrencyRevealLog = "Received currency: ";

  int64_t itemId = 0;
  ReceivedItemType itemType = ReceivedItemType::ITEM;

  // Opens the received-item popup for an item and returns it. For coins and
  // tickets itemId is the amount; they open no popup and give null (their
  // fly-in to the HUD is not built yet, so only the log line tells).
  static ReceivedItemScript* ReceivedItem(int64_t itemId,
                                          ReceivedItemType itemType = ReceivedItemType::ITEM);
  static engine::GameObject* BuildTemplate();
};

}  // namespace game
