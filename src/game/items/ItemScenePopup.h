#pragma once
// The least popup for a popup an item opens when it is used, until that
// popup has content of its own: its title and a close button, so that using
// the item never opens nothing.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class ItemScenePopup : public engine::Behaviour {
 public:
  static constexpr const char* kLotteryTicketScene = "LotteryTicketPopup";
  static constexpr const char* kLotteryTicketTitleTerm = "Lottery/LOTTERY_TICKET_TITLE";

  engine::Ref<engine::TextLabel> Title;

  // Registers the popups items name that have no content yet.
  static void RegisterScenes();

 private:
  static void BuildScene(const char* name, const char* titleTerm);
};

}  // namespace game
