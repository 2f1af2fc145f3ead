#pragma once
// The item popup a backpack tile opens. Its own content (use, sell,
// upgrade) comes later; for now it names the item it was opened for and
// closes.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class BackpackItemPopUp : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "BackpackItemPopup";
  static constexpr const char* kItemIdKey = "item_id";
  static constexpr const char* kTitleTerm = "Backpack/BACKPACK_ITEM_TITLE";
  static constexpr const char* kItemTerm = "Backpack/BACKPACK_ITEM_NUMBER";

  engine::Ref<engine::TextLabel> Title;
  engine::Ref<engine::TextLabel> ItemText;

  // Puts "item_id" into the parameter bundle and opens the popup.
  static void ShowBackpackItemPopup(int64_t itemId);
  static void BuildScene();

  void Awake() override;
};

}  // namespace game
