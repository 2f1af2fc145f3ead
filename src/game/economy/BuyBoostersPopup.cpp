#include "game/economy/BuyBoostersPopup.h"

#include "engine/Debug.h"

namespace game {

void BuyBoostersPopup::Show(const std::string& type, bool /*shouldSilenceCityMusic*/) {
  engine::Debug::Log(kNotBuiltLog + type);
}

}  // namespace game
