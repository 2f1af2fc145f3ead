#pragma once
// The wallet upgrade button of the older result popup: the owned wallet's
// picture with a plus (no wallet yet), an upgrade mark (a better one is for
// sale) or the maximum mark (the best wallet; the button is then off). A
// tap offers the next wallet in the buy-item popup.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class AsyncImageScript;

class UpgradeWalletScript : public engine::Behaviour {
 public:
  int64_t NextWalletId = 0;
  engine::Ref<AsyncImageScript> WalletImage;
  engine::Ref<engine::GameObject> PlusMark;
  engine::Ref<engine::GameObject> UpgradeMark;
  engine::Ref<engine::GameObject> MaximumMark;
  // The button takes taps.
  bool Active = true;

  void Awake() override;
  void SetUpWalletButton(bool haveWallet, bool haveMaxiumWallet, const std::string& imageUrl);
  void WalletUpgraded(const std::string& NextWalletImageUrl);
  void Clicked();

 private:
  void ShowMarks(bool plus, bool upgrade, bool maximum);
};

}  // namespace game
