#pragma once
// The HUD's active-quest button: a tap hands the quest popup, which the
// button's HUD element opens, the quest the player carries.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class ActiveQuestButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kClickedPref = "ActiveQuestButtonClicked";
  static constexpr const char* kShouldViewKey = "quest_should_view";
  static constexpr const char* kQuestPopupIdKey = "quest_popup_id";

  int64_t QuestId = 0;
  // Open the popup on the active quest's view.
  bool PopupShouldView = true;

  void Clicked();
  void Awake() override;
};

}  // namespace game
