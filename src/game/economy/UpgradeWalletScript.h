#pragma once
// The wallet upgrade button of the older result popup: the owned wallet's
// picture with a plus (no wallet yet), an upgrade mark (a better one is for
// sale) or the maximum mark (the best wallet; the button is then flat and
// off). A tap offers the next wallet in the buy-item popup. Armed, it
// takes no tap for a moment, so the tap that ended the job does not buy.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class AsyncImageScript;

class UpgradeWalletScript : public engine::Behaviour {
 public:
  static constexpr float kArmSeconds = 2.0f;

  int64_t NextWalletId = 0;
  engine::Ref<AsyncImageScript> WalletIcon;
  // The button's face, hidden once nothing is on offer.
  engine::Ref<engine::GameObject> ButtonActiveItems;
  engine::Ref<engine::GameObject> ButtonBackground;
  engine::Ref<engine::GameObject> PlusIcon;
  engine::Ref<engine::GameObject> UpgradeIcon;
  engine::Ref<engine::GameObject> HaveMaximumWalletIcon;

  void Awake() override;
  void SetUpWalletButton(bool haveWallet, bool haveMaxiumWallet, const std::string& imageUrl);
  void WalletUpgraded(const std::string& NextWalletImageUrl);
  void Clicked();
  // The button takes taps now.
  bool Tappable() const;

 private:
  void SetTappable(bool on);
  // The flat face of a button that offers nothing more.
  void ShowMaximum();
  engine::Routine EnableLater();
};

}  // namespace game
