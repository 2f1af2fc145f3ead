#pragma once
// The daily-rewards popup of a login streak. For now only its opening: the
// day it is opened for and the popup itself.
#include "engine/Behaviour.h"

namespace game {

class DailyRewardsPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "DailyRewardsPopup";
  static constexpr const char* kDaysParameter = "days";

  static void Show(int days);
};

}  // namespace game
