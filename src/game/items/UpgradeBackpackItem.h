#pragma once
// The upgrade button of the item popup: the picture of the item that
// replaces this one (the next bigger bag, the next wallet), offered through
// the buy-item popup. Armed anew, it takes no tap for a moment, so the tap
// that opened the popup does not buy.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class AsyncImageScript;

class UpgradeBackpackItem : public engine::Behaviour {
 public:
  static constexpr float kArmSeconds = 2.0f;

  engine::Ref<AsyncImageScript> ItemIcon;
  int64_t NextItemId = 0;
  // None until the button has been set up.
  std::optional<std::string> NextItemImageUrl;

  void Awake() override;
  void SetUpUpgradeButton(int64_t nextItemId, const std::string& imageUrl);
  void Clicked();

 private:
  engine::Routine EnableLater();
};

}  // namespace game
