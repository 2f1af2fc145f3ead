/*
 * Switches the wallet button between its faces and decides when a tap on it counts. The collider's
 * enabled flag is the one record of whether the button is armed: setting the button up clears it,
 * a coroutine sets it after a wait, and Clicked reads it before opening the popup. Both ways to
 * the maximum face end in ShowMaximum, which cancels that coroutine.
 */
#include "game/economy/UpgradeWalletScript.h"

#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyItemPopup.h"
#include "game/net/AsyncImageScript.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void UpgradeWalletScript::Awake() { Handle(messages::kClicked, &UpgradeWalletScript::Clicked); }

bool UpgradeWalletScript::Tappable() const {
  const auto* area = GetComponent<engine::Collider2D>();
  return area && area->enabled();
}

void UpgradeWalletScript::SetTappable(bool on) {
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(on);
}

void UpgradeWalletScript::ShowMaximum() {
  SetActive(HaveMaximumWalletIcon, true);
  SetActive(ButtonActiveItems, false);
  SetActive(ButtonBackground, false);
  SetActive(UpgradeIcon, false);
  if (auto* animator = GetComponent<engine::Animator>()) animator->set_enabled(false);
  // A wait started by SetUpWalletButton may still be running when WalletUpgraded comes; left alone
  // it would arm the button again.
  StopAllCoroutines();
  SetTappable(false);
}

void UpgradeWalletScript::SetUpWalletButton(bool haveWallet, bool haveMaxiumWallet,
                                            const std::string& imageUrl) {
  SetTappable(false);
  // A wait from an earlier call must not arm the button before the new wait is over.
  StopAllCoroutines();
  SetActive(PlusIcon, false);
  SetActive(UpgradeIcon, false);
  SetActive(HaveMaximumWalletIcon, false);
  if (WalletIcon && !imageUrl.empty()) WalletIcon->LoadImage(imageUrl);
  // haveMaxiumWallet counts only together with haveWallet; without a wallet the plus is shown.
  if (haveWallet && haveMaxiumWallet) {
    ShowMaximum();
    return;
  }
  SetActive(haveWallet ? UpgradeIcon : PlusIcon, true);
  StartCoroutine(EnableLater());
}

engine::Routine UpgradeWalletScript::EnableLater() {
  co_await Yielders::Get(kArmSeconds);
  SetTappable(true);
}

void UpgradeWalletScript::WalletUpgraded(const std::string& NextWalletImageUrl) {
  if (WalletIcon && !NextWalletImageUrl.empty()) WalletIcon->LoadImage(NextWalletImageUrl);
  SetActive(PlusIcon, false);
  ShowMaximum();
}

void UpgradeWalletScript::Clicked() {
  // A message sent straight to the button is held to the collider's wait,
  // as a tap is.
  if (!Tappable() || NextWalletId <= 0) return;
  BuyItemPopup::ShowBuyItemPopup(NextWalletId, false);
}

}  // namespace game
