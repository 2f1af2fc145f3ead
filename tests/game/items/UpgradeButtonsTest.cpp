// The wallet button's three faces (plus, upgrade, flat at the largest
// wallet), the two seconds an armed button or successor button takes no
// tap, and a bought wallet that leaves the button offering nothing.
#include <gtest/gtest.h>

#include <optional>

#include "WorldTest.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/UpgradeWalletScript.h"
#include "game/items/UpgradeBackpackItem.h"

using namespace game;
using engine::GameObject;

namespace {

// Builds wallet buttons by hand and taps them through the Clicked message. What a tap did is read
// from the parameters it leaves for the buy popup, so no popup has to open.
class UpgradeButtonsTest : public testing_support::WorldTest {
 protected:
  UpgradeWalletScript* Wallet() {
    GameObject* go =
        scene::Button("Wallet", GameObject::Create("Host")->transform(), {0, 0, 0}, {1, 1});
    // Setting up the button switches this animator on or off along with the face, so the object
    // needs one.
    go->AddComponent<engine::Animator>();
    auto* wallet = go->AddComponent<UpgradeWalletScript>();
    wallet->ButtonActiveItems = scene::Child("Face", go);
    wallet->ButtonBackground = scene::Child("Background", go);
    wallet->PlusIcon = scene::Child("Plus", go, {0, 0, 0}, false);
    wallet->UpgradeIcon = scene::Child("Upgrade", go, {0, 0, 0}, false);
    wallet->HaveMaximumWalletIcon = scene::Child("Maximum", go, {0, 0, 0}, false);
    // The id a tap should hand to the buy popup, where it arrives as the text "61".
    wallet->NextWalletId = 61;
    return wallet;
  }
  // Whether a tap now asked the buy popup for the item.
  static bool Offered(GameObject* button, const char* item) {
    // The old id is removed first, or one left by an earlier tap would make a refused tap look
    // accepted. The bundle and its key are checked before at, which needs the key to exist.
    // Nothing is cleared afterwards, so a caller can still read the rest of the request.
    ParameterPassing::ClearParameter(BuyItemPopup::kItemIdKey);
    button->SendMessage("Clicked");
    const std::optional<Bundle> asked = ParameterPassing::GetParameterBundle();
    return asked && asked->count(BuyItemPopup::kItemIdKey) &&
           asked->at(BuyItemPopup::kItemIdKey) == item;
  }
};

TEST_F(UpgradeButtonsTest, TheWalletButtonShowsOneOfThreeFacesAndWaitsBeforeItTakesATap) {
  // The maximum flag decides first in effect: with it the button is flat, and without it a wallet
  // in hand gives the upgrade icon and none gives the plus.
  struct Case {
    const char* name;
    bool have, maximum;
    bool plus, upgrade, flat;
  } cases[] = {{"no wallet", false, false, true, false, false},
               {"a smaller wallet", true, false, false, true, false},
               {"the largest", true, true, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpgradeWalletScript* wallet = Wallet();
    wallet->SetUpWalletButton(c.have, c.maximum, "");
    EXPECT_EQ(wallet->PlusIcon->activeSelf(), c.plus);
    EXPECT_EQ(wallet->UpgradeIcon->activeSelf(), c.upgrade);
    EXPECT_EQ(wallet->HaveMaximumWalletIcon->activeSelf(), c.flat);
    EXPECT_EQ(wallet->ButtonActiveItems->activeSelf(), !c.flat);
    EXPECT_EQ(wallet->ButtonBackground->activeSelf(), !c.flat);
    EXPECT_EQ(wallet->GetComponent<engine::Animator>()->enabled(), !c.flat);
    EXPECT_FALSE(Offered(wallet->gameObject(), "61")) << "a tap at once";
    // The checks fall 0.1 s before and 0.1 s after the end of the wait. The refused taps in
    // between neither restart the wait nor use up the button, and the flat face takes no tap even
    // afterwards.
    RunFor(UpgradeWalletScript::kArmSeconds - 0.1);
    EXPECT_FALSE(Offered(wallet->gameObject(), "61")) << "a tap before two seconds";
    RunFor(0.2);
    EXPECT_EQ(Offered(wallet->gameObject(), "61"), !c.flat);
  }
}

TEST_F(UpgradeButtonsTest, ABoughtWalletShowsTheNewOneAndOffersNothingMore) {
  UpgradeWalletScript* wallet = Wallet();
  wallet->SetUpWalletButton(true, false, "");
  RunFor(UpgradeWalletScript::kArmSeconds + 0.1);
  // The button must be armed here, so that the refusal further down comes from the bought wallet
  // and not from the wait.
  ASSERT_TRUE(wallet->Tappable());
  wallet->WalletUpgraded("");
  EXPECT_TRUE(wallet->HaveMaximumWalletIcon->activeSelf());
  EXPECT_FALSE(wallet->UpgradeIcon->activeSelf());
  EXPECT_FALSE(wallet->ButtonActiveItems->activeSelf());
  EXPECT_FALSE(Offered(wallet->gameObject(), "61"));
  // A set-up's pending arming does not bring the tap back.
  wallet->SetUpWalletButton(true, false, "");
  wallet->WalletUpgraded("");
  // Runs past the moment at which the set-up just made would have armed the button, had the
  // upgrade not come in between.
  RunFor(UpgradeWalletScript::kArmSeconds + 0.1);
  EXPECT_FALSE(Offered(wallet->gameObject(), "61"));
}

TEST_F(UpgradeButtonsTest, TheSuccessorButtonTakesATapTwoSecondsAfterEachSetUp) {
  GameObject* go =
      scene::Button("Successor", GameObject::Create("Host")->transform(), {0, 0, 0}, {1, 1});
  auto* successor = go->AddComponent<UpgradeBackpackItem>();
  // The url is unset until the first set-up and then holds what was passed in.
  EXPECT_FALSE(successor->NextItemImageUrl);
  successor->SetUpUpgradeButton(6, "");
  EXPECT_EQ(successor->NextItemImageUrl, "");
  EXPECT_FALSE(Offered(go, "6"));
  RunFor(UpgradeBackpackItem::kArmSeconds + 0.1);
  EXPECT_TRUE(Offered(go, "6"));
  // This is still the request of the tap inside Offered. The successor goes out marked as neither
  // a consumable nor a backpack.
  const std::optional<Bundle> asked = ParameterPassing::GetParameterBundle();
  EXPECT_EQ(asked->at(BuyItemPopup::kConsumableKey), "0");
  EXPECT_EQ(asked->at(BuyItemPopup::kIsBackpackKey), "0");
  // Set up again for the next item: the wait starts anew.
  successor->SetUpUpgradeButton(12, "");
  // The button was armed for item 6 a moment ago, so this refusal shows that a new set-up disarms
  // it. After the full wait the tap asks for 12, not for the earlier item.
  EXPECT_FALSE(Offered(go, "12"));
  RunFor(UpgradeBackpackItem::kArmSeconds + 0.1);
  EXPECT_TRUE(Offered(go, "12"));
}

}  // namespace
