// The souvenir shop played from the terminal: `drag` carries a shelf item
// by the distance its line tells onto the desk, a tap closes the
// salesman's bubble, Buy trades, and the carried items are listed to tap.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "GameTextViewSupport.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/city/SouvenirStore.h"
#include "game/common/CameraHandler.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/SouvenirStoreMyItems.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/net/WwwManager.h"
#include "game/startup/GameContent.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"

namespace {

using game::SouvenirStorePopup;

class SouvenirShopTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  // The order matters: the account must exist before rows can be added for it, and the items,
  // coins and preferences must be in place before the shop opens and loads them. A fatal failure
  // in here keeps the test body from running.
  void SetUp() override {
    GameTextViewTest::SetUp();
    const std::string uid = GiveDevice();
    ASSERT_TRUE(RegisterInStartCity());
    const int64_t account =
        server()
            .Db()
            .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
            .at(0)["account_id"]
            .get<int64_t>();
    // A bag, a carried coaster, and coins for the bracelet.
    for (int64_t item : {1, 41})
      server().Db().Execute(
          "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 1)",
          {account, item});
    // The account may already have a wallet row, so the insert turns into an update on conflict,
    // and the balance is 150 either way.
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, 150) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = 150",
        {account});
    engine::PlayerPrefs::SetInt(SouvenirStorePopup::kSeenPref, 1);
    engine::PlayerPrefs::SetInt(game::SouvenirStore::kPostcardPref, 1);
    game::Player::Data().currentCityId = 6;
    // The client's copy gets the same 150 coins as the wallet row, so both sides agree on the
    // balance when a trade is made.
    game::CurrencyState& c = game::CurrencyManager::Data();
    c.coins = 150;
    c.backpackCapacity = 6;
    game::CameraHandler::BuildRig()->AddComponent<game::RaycastHandler>();
    RunFor(0.5);
    game::PopupsManager::Instance()->ShowPopup(SouvenirStorePopup::kSceneName, true, false, false,
                                               true);
    ASSERT_TRUE(RunUntil(
        [this] {
          // The popup is looked up anew on each try and kept in store_ for the tests. Existing is
          // not enough; its shelf must have loaded too, or there would be nothing to drag.
          store_ = engine::FindObjectOfType<SouvenirStorePopup>();
          return store_ && store_->shelfLoaded;
        },
        10));
    RunFor(1.5);
  }
  // Waits until no network call is pending, then one more second for the popup to take in the
  // result. A timeout is not reported here; it would show in the checks that follow.
  void Settle() {
    RunUntil([] { return game::WwwManager::PendingCalls().empty(); }, 30);
    RunFor(1);
  }

  SouvenirStorePopup* store_ = nullptr;
};

TEST_F(SouvenirShopTextViewTest, DragCarriesAShelfItemToTheDeskAndBuyTradesIt) {
  // The hint over the shop goes with a tap.
  Screen();
  // The overlay may or may not be up, so it is tapped only when active.
  if (store_->IntroOverlay2->activeSelf()) commands.Run(NumberOf("IntroOverlay2"));

  std::string screen = Screen();
  EXPECT_TRUE(Has(screen, "(yours: tap to offer it)")) << screen;
  std::smatch drag;
  // The groups take the item's number and the distance its own line tells. A line "[7] ... (drag
  // 1.5 -2 onto the desk)" becomes the command "drag 7 1.5 -2", so the test follows the printed
  // hint and holds no coordinates itself.
  ASSERT_TRUE(std::regex_search(
      screen, drag,
      std::regex("\\[([0-9]+)\\] ItemContainer \"Beaded bracelet[^\n]*\\(drag (\\S+) (\\S+) "
                 "onto the desk\\)")))
      << screen;
  commands.Run("drag " + drag[1].str() + " " + drag[2].str() + " " + drag[3].str());
  ASSERT_TRUE(store_->SelectedItem) << out.str();
  screen = Screen();
  EXPECT_TRUE(Has(screen, "on the desk: Beaded bracelet")) << screen;

  // The bubble is closed before Buy is tapped, and the wait lets the desk settle.
  commands.Run(NumberOf("SpeechBubble"));
  commands.Run("wait 2");
  screen = Screen();
  EXPECT_TRUE(Has(screen, "your price: 100 (from 80 to 100")) << screen;
  commands.Run(NumberOf("BuyButton"));
  Settle();
  EXPECT_FALSE(store_->SelectedItem);
  // The strip began with the coaster alone, so the bracelet makes two; the bag is not counted
  // among them. At a price of 100, the 150 coins drop to 50.
  EXPECT_EQ(store_->MyItemsContainer->Entries().size(), 2u) << "the bracelet joined the strip";
  EXPECT_EQ(game::CurrencyManager::Coins(), 50);
}

// The way back: the coaster goes from the strip to the desk, and Selling tells this trade from a
// purchase.
TEST_F(SouvenirShopTextViewTest, ATapOnACarriedItemBringsItToTheDeskToSell) {
  Screen();
  if (store_->IntroOverlay2->activeSelf()) commands.Run(NumberOf("IntroOverlay2"));
  Screen();
  commands.Run(NumberOf("yours: tap to offer it"));
  commands.Run("wait 2");
  ASSERT_TRUE(store_->SelectedItem) << out.str();
  EXPECT_TRUE(store_->Selling);
  commands.Run(NumberOf("SpeechBubble"));
  commands.Run("wait 1");
  commands.Run(NumberOf("SellButton"));
  Settle();
  // The coaster was the strip's only entry, so selling it leaves none, and its 4 coins raise 150
  // to 154.
  EXPECT_TRUE(store_->MyItemsContainer->Entries().empty()) << "sold";
  EXPECT_EQ(game::CurrencyManager::Coins(), 154);
}

}  // namespace
