#pragma once
// The shared popup that buys one booster or a pack of five. Until the shop
// is built, asking for it only says so in the log.
#include <string>

namespace game {

class BuyBoostersPopup {
 public:
  static constexpr const char* kNotBuiltLog = "The booster shop is not open yet: ";

  static void Show(const std::string& type, bool shouldSilenceCityMusic = false);
};

}  // namespace game
