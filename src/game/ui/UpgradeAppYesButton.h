#pragma once
// The upgrade popup's yes button: opens the app's store page.
#include "engine/Behaviour.h"

namespace game {

class UpgradeAppYesButton : public engine::Behaviour {
 public:
  static constexpr const char* kRefusedAddressLog =
      "Store address is not a web address; not opened";
  static constexpr const char* kNotOpenedLog = "No app took the store address";

  void Awake() override;
  void Clicked();
};

}  // namespace game
