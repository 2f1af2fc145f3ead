#include "game/economy/UpgradeWalletScript.h"

#include "engine/Physics2D.h"
#include "game/common/Messages.h"
#include "game/economy/BuyItemPopup.h"
#include "game/net/AsyncImageScript.h"

namespace game {

void UpgradeWalletScript::Awake() { Handle(messages::kClicked, &UpgradeWalletScript::Clicked); }

void UpgradeWalletScript::ShowMarks(bool plus, bool upgrade, bool maximum) {
  if (PlusMark) PlusMark->SetActive(plus);
  if (UpgradeMark) UpgradeMark->SetActive(upgrade);
  if (MaximumMark) MaximumMark->SetActive(maximum);
}

void UpgradeWalletScript::SetUpWalletButton(bool haveWallet, bool haveMaxiumWallet,
                                            const std::string& imageUrl) {
  if (WalletImage && haveWallet && !imageUrl.empty()) WalletImage->LoadImage(imageUrl);
  ShowMarks(!haveWallet, haveWallet && !haveMaxiumWallet, haveWallet && haveMaxiumWallet);
  Active = !(haveWallet && haveMaxiumWallet);
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(Active);
}

void UpgradeWalletScript::WalletUpgraded(const std::string& NextWalletImageUrl) {
  if (WalletImage && !NextWalletImageUrl.empty()) WalletImage->LoadImage(NextWalletImageUrl);
  ShowMarks(false, false, true);
  Active = false;
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(false);
}

void UpgradeWalletScript::Clicked() {
  // The best wallet has nothing to upgrade to.
  if (!Active || NextWalletId <= 0) return;
  BuyItemPopup::ShowBuyItemPopup(NextWalletId, false);
}

}  // namespace game
