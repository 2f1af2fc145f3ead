// The item popup: its four layouts from the item info (use with or without
// energy, sell in the use button's place, upgrade with the purchase line),
// one request per button however often it is tapped, the item's own popup
// after a use, a malformed item info that removes the popup with a log
// line, and use, sale and upgrade from a backpack tile on the backend's own
// catalogue and records.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackItem.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/BackpackMenu.h"
#include "game/items/LotteryTicketPopup.h"
#include "game/items/UpgradeBackpackItem.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "tests/game/economy/BuyPopupFixture.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kInfo = Item::kInfoScript;

BackpackItemPopUp* ShownItem() {
  GameObject* go = GameObject::Find(BackpackItemPopUp::kSceneName);
  auto* popup = go ? go->GetComponent<BackpackItemPopUp>() : nullptr;
  auto* frame = go ? go->GetComponent<Popup>() : nullptr;
  return popup && frame && frame->AllowShow ? popup : nullptr;
}

bool Shows(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

class BackpackItemPopupTest : public buy_popup::BuyPopupTest {
 protected:
  // Opens the popup for the item as a tile does; null when it did not open.
  BackpackItemPopUp* Open(int64_t itemId) {
    OpenWith([itemId] { BackpackItemPopUp::ShowBackpackItemPopup(itemId); },
             [] { return ShownItem() != nullptr; });
    return ShownItem();
  }
  void CloseAll() {
    if (PopupsManager* stack = PopupsManager::Existing()) stack->CloseAllPopups();
    RunFor(1.5);
  }
  void Info(const std::string& data) {
    Answer(kInfo, R"({"success":true,"code":0,"data":{)" + data + "}}");
  }
};

TEST_F(BackpackItemPopupTest, TheLayoutFollowsWhatTheItemInfoSays) {
  ASSERT_TRUE(LoadSeededTexts());
  struct Case {
    const char* name;
    const char* data;
    bool use, energy, sell, upgrade, sellInUsePlace, useTextCentred;
    const char* price;
    const char* details;
  } cases[] = {
      {"energy drink", R"("name":"Drink","consumable":"1","consumable_energy":"20")", true, true,
       false, false, false, false, "0", ""},
      {"drink that also sells", R"("consumable":1,"consumable_energy":20,"sell_price":"10")", true,
       true, true, false, false, false, "10", ""},
      {"consumable without energy", R"("consumable":"1","consumable_energy":"0")", true, false,
       false, false, false, true, "0", ""},
      {"souvenir", R"("sell_price":"40","consumable":"0")", false, false, true, false, true, false,
       "40", ""},
      {"bag bought for coins",
       R"("next_item_id":"3","sell_price":"0","purchase_location_name":"Rome",)"
       R"("purchase_price":"50","purchase_price_tickets":"9")",
       false, false, false, true, false, false, "0", "Bought in Rome for 50 coins."},
      {"bought for tickets", R"("purchase_location_name":"Oslo","purchase_price_tickets":"9")",
       false, false, false, false, true, false, "0", "Bought in Oslo for 9 tickets."},
      {"price without a place", R"("purchase_price":"50")", false, false, false, false, true, false,
       "0", ""},
      {"unreadable numbers", R"("consumable":"abc","sell_price":"abc","next_item_id":"abc")", false,
       false, false, false, true, false, "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Info(c.data);
    BackpackItemPopUp* popup = Open(41);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shows(popup->UseButton), c.use);
    EXPECT_EQ(Shows(popup->EnergyAmountContainer), c.energy);
    if (c.energy) {
      EXPECT_EQ(popup->EnergyAmountText->text, "20");
    }
    EXPECT_EQ(Shows(popup->SellButton), c.sell);
    EXPECT_EQ(popup->UpgradeButton->gameObject()->activeSelf(), c.upgrade);
    EXPECT_EQ(popup->ItemPriceText->text, c.price);
    EXPECT_EQ(popup->SellButton->transform()->localPosition() ==
                  popup->UseButton->transform()->localPosition(),
              c.sellInUsePlace);
    EXPECT_EQ(popup->UseText->transform()->localPosition().x == 0, c.useTextCentred);
    EXPECT_EQ(popup->ItemDetailsText->text, c.details);
    if (c.upgrade) {
      EXPECT_EQ(popup->UpgradeButton->NextItemId, 3);
    }
    CloseAll();
  }
}

TEST_F(BackpackItemPopupTest, EachButtonSendsOneRequestHoweverOftenItIsTapped) {
  Info(R"("consumable":"1","consumable_energy":"20","sell_price":"10")");
  Answer(Item::kSellScript, R"({"success":true,"code":0})");
  BackpackItemPopUp* popup = Open(41);
  ASSERT_NE(popup, nullptr);
  engine::Ref<BackpackItemPopUp> alive(popup);
  for (int i = 0; i < 3; ++i) popup->SellButton->SendMessage("Clicked");
  popup->UseButton->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(TimesPosted(Item::kSellScript), 1);
  EXPECT_EQ(Calls(Item::kSellScript)[0].Field("i"), "41");
  EXPECT_EQ(ParameterPassing::GetResultBundle()->at(BackpackItemPopUp::kItemBoughtResult), "1");
  EXPECT_TRUE(RunUntil([&] { return !alive; }, 3)) << "the popup stays after the sale";
  // The use button's tap, made while the sale was on its way, was its one.
  EXPECT_EQ(TimesPosted(Item::kConsumeScript), 1);
}

TEST_F(BackpackItemPopupTest, ARefusedDrinkClosesThePopupWithItsSoundAndLeavesNoPurchase) {
  Info(R"("consumable":"1","consumable_energy":"50")");
  Answer(Item::kConsumeScript, R"({"success":false,"code":4})");
  BackpackItemPopUp* popup = Open(BackpackItemPopUp::kEnergyDrinkId);
  ASSERT_NE(popup, nullptr);
  engine::Ref<BackpackItemPopUp> alive(popup);
  ParameterPassing::ClearResults();
  popup->UseButton->SendMessage("Clicked");
  Settle();
  AudioHandler* audio = AudioHandler::Instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->energyDrink && audio->energyDrink->isPlaying());
  const auto results = ParameterPassing::GetResultBundle();
  EXPECT_FALSE(results && results->contains(BackpackItemPopUp::kItemBoughtResult));
  EXPECT_TRUE(RunUntil([&] { return !alive; }, 3));
}

TEST_F(BackpackItemPopupTest, UsingAnItemThatNamesAPopupOpensItAndGoesTwoSecondsLater) {
  Info(R"("consumable":"1","scene_name":"LotteryTicketPopup")");
  Answer(Item::kConsumeScript, R"({"success":true,"code":0})");
  BackpackItemPopUp* popup = Open(80);
  ASSERT_NE(popup, nullptr);
  engine::Ref<BackpackItemPopUp> alive(popup);
  popup->UseButton->SendMessage("Clicked");
  Settle();
  EXPECT_TRUE(
      RunUntil([] { return GameObject::Find(LotteryTicketPopup::kSceneName) != nullptr; }, 3));
  EXPECT_TRUE(alive) << "gone before the item's popup had its two seconds";
  RunFor(BackpackItemPopUp::kSceneOpenedSeconds);
  EXPECT_FALSE(alive);
  // The item's popup stays, and its close button works.
  GameObject* lottery = GameObject::Find(LotteryTicketPopup::kSceneName);
  ASSERT_NE(lottery, nullptr);
  engine::Ref<GameObject> shown(lottery);
  // No draw was paid for here, so the ticket fails to load and its close
  // button comes on to leave it.
  auto* ticket = lottery->GetComponent<TrissGameController>();
  ASSERT_NE(ticket, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ticket->CloseButton->On(); }, 5));
  ticket->CloseButton->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(RunUntil([&] { return !shown; }, 3));
  EXPECT_TRUE(RunUntil([] { return PopupsManager::Instance()->Popups.empty(); }, 3));
}

TEST_F(BackpackItemPopupTest, AnUnusableItemInfoOrItemIdRemovesThePopupWithALogLine) {
  struct Case {
    const char* name;
    const char* id;
    std::optional<const char*> reply;
    const char* log;
  } cases[] = {
      {"no data", "41", R"({"success":true})", BackpackItemPopUp::kNoInfoLog},
      {"refused", "41", R"({"success":false,"data":{"name":"x"}})", BackpackItemPopUp::kNoInfoLog},
      {"data not an object", "41", R"({"success":true,"data":"x"})", BackpackItemPopUp::kNoInfoLog},
      {"not JSON", "41", "{nope", BackpackItemPopUp::kNoInfoLog},
      {"id not a number", "abc", std::nullopt, BackpackItemPopUp::kNoItemLog},
      {"id past 32 bits", "4294967337", std::nullopt, BackpackItemPopUp::kNoItemLog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reply) Answer(kInfo, *c.reply);
    RunFor(0.5);
    const size_t warnings = world().log().Count(engine::LogLevel::Warning);
    ParameterPassing::PutParameter(BackpackItemPopUp::kItemIdKey, c.id);
    PopupsManager::Instance()->ShowPopup(BackpackItemPopUp::kSceneName);
    EXPECT_TRUE(
        RunUntil([&] { return world().log().Count(engine::LogLevel::Warning) > warnings; }, 10));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, c.log));
    Settle();
    EXPECT_EQ(GameObject::Find(BackpackItemPopUp::kSceneName), nullptr);
    EXPECT_TRUE(RunUntil([] { return PopupsManager::Instance()->Popups.empty(); }, 3))
        << "the stack keeps the removed popup";
    CloseAll();
  }
}

TEST_F(BackpackItemPopupTest, OnlyTheBoughtUpgradeTurnsThePopupIntoTheNewItem) {
  Info(R"("next_item_id":"6","next_item_image_url":"","sell_price":"0")");
  BackpackItemPopUp* popup = Open(1);
  ASSERT_NE(popup, nullptr);
  const int loads = TimesPosted(kInfo);
  struct Case {
    const char* name;
    const char* bought;
    const char* id;
    bool turns;
  } cases[] = {{"another item", "1", "17", false},
               {"not bought", "0", "6", false},
               {"the upgrade", "1", "6", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    ParameterPassing::PutResult(BuyItemPopup::kItemBoughtResult, c.bought);
    ParameterPassing::PutResult(BuyItemPopup::kItemIdResult, c.id);
    popup->gameObject()->SendMessage(Popup::kRefreshPopup);
    Settle();
    EXPECT_EQ(TimesPosted(kInfo), loads + (c.turns ? 1 : 0));
    EXPECT_EQ(popup->ItemId, c.turns ? 6 : 1);
    EXPECT_EQ(popup->UpgradedSuccessParticles->isPlaying(), c.turns);
  }
  EXPECT_EQ(Calls(kInfo).back().Field("i"), "6");
}

// The popup against the backend's own catalogue and the player's records.
class BackpackItemPopupOnTheBackendTest : public buy_popup::BuyAgainstTheBackendTest {
 protected:
  void Give(int64_t coins, int64_t tickets) {
    server().Db().Execute("UPDATE accounts SET current_city_id = 6 WHERE id = ?", {account_});
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account_, coins});
    server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {account_, tickets});
  }
  void Buy(int64_t item) {
    bool done = false, bought = false;
    Item::Buy(item, [&](bool success, int code) {
      done = true;
      bought = success && code == 0;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    ASSERT_TRUE(bought) << "item " << item;
  }
  void CloseAll() {
    if (PopupsManager* stack = PopupsManager::Existing()) stack->CloseAllPopups();
    RunFor(1.5);
  }
  std::string CityName() {
    const auto rows = server().Db().Query(
        "SELECT c.name AS name FROM accounts a JOIN cities c ON c.id = a.current_city_id "
        "WHERE a.id = ?",
        {account_});
    return rows.empty() ? "" : rows[0]["name"].get<std::string>();
  }
  int64_t Owned(int64_t item) {
    return Backend("SELECT amount AS n FROM granted_items WHERE account_id = ? AND item_id = " +
                       std::to_string(item),
                   0);
  }
  // Opens the backpack and taps the item's tile; the item popup once shown.
  BackpackItemPopUp* FromTile(int64_t item, BackpackSortingTypes tab) {
    RunFor(0.5);
    PopupsManager::Instance()->ShowPopup(BackpackController::kSceneName, true, false, false, true);
    EXPECT_TRUE(RunUntil(
        [] {
          BackpackController* pack = BackpackController::Instance();
          return pack && pack->Masker && pack->Masker->activeSelf() && !pack->loadingItems;
        },
        10));
    BackpackController* pack = BackpackController::Instance();
    if (!pack) return nullptr;
    RunFor(1.5);
    // The tab of the item, shown as a player taps it.
    for (const auto& menuTab : pack->Menu->MenuTabs)
      if (menuTab && menuTab->SortingType == tab && !menuTab->IsActive) {
        const int loads = TimesPosted(BackpackController::kBackpackScript);
        menuTab->gameObject()->SendMessage("Clicked");
        EXPECT_TRUE(RunUntil(
            [&] {
              return TimesPosted(BackpackController::kBackpackScript) > loads &&
                     !pack->loadingItems;
            },
            10));
        Settle();
      }
    bool tapped = false;
    for (GameObject* tile : pack->Tiles(tab))
      if (auto* entry = tile->GetComponent<BackpackItem>(); entry && entry->item.Id == item) {
        tile->SendMessage("Clicked");
        tapped = true;
      }
    EXPECT_TRUE(tapped) << "no tile of item " << item;
    RunUntil([] { return ShownItem() != nullptr; }, 10);
    Settle();
    RunFor(0.5);
    return ShownItem();
  }
};

TEST_F(BackpackItemPopupOnTheBackendTest, ATileSellsAndUsesItsItemOnTheServer) {
  constexpr int64_t kPurse = 60;    // sells for 40, replaced by the leather wallet
  constexpr int64_t kPadlock = 70;  // used up, gives no energy
  Give(500, 0);
  Buy(1);  // a daypack to carry them
  Buy(kPurse);
  Buy(kPadlock);
  const int64_t coins = Backend("SELECT coins AS n FROM wallets WHERE account_id = ?");

  BackpackItemPopUp* sale = FromTile(kPurse, BackpackSortingTypes::WeatherItems);
  ASSERT_NE(sale, nullptr);
  EXPECT_TRUE(sale->SellButton->activeSelf());
  EXPECT_EQ(sale->ItemPriceText->text, "40");
  EXPECT_TRUE(sale->UpgradeButton->gameObject()->activeSelf());
  EXPECT_EQ(sale->UpgradeButton->NextItemId, 61);
  sale->SellButton->SendMessage("Clicked");
  sale->SellButton->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(Owned(kPurse), 0);
  EXPECT_EQ(Backend("SELECT coins AS n FROM wallets WHERE account_id = ?"), coins + 40);
  RunFor(1.5);
  CloseAll();

  BackpackItemPopUp* use = FromTile(kPadlock, BackpackSortingTypes::WeatherItems);
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(use->UseButton->activeSelf());
  EXPECT_FALSE(use->EnergyAmountContainer->activeSelf());
  use->UseButton->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(Owned(kPadlock), 0);
}

TEST_F(BackpackItemPopupOnTheBackendTest, ABagTellsWhereItWasBoughtAndUpgradesToTheNextOne) {
  ASSERT_TRUE(LoadSeededTexts());
  Give(100, 20);
  Buy(1);  // the daypack, 50 coins, replaced by the trekking pack (item 6)
  RunFor(0.5);
  BackpackItemPopUp::ShowBackpackItemPopup(1);
  ASSERT_TRUE(RunUntil([] { return ShownItem() != nullptr; }, 10));
  Settle();
  engine::Ref<BackpackItemPopUp> popup(ShownItem());
  EXPECT_FALSE(popup->SellButton->activeSelf());
  ASSERT_TRUE(popup);
  const std::string city = CityName();
  ASSERT_FALSE(city.empty());
  EXPECT_EQ(popup->ItemDetailsText->text, "Bought in " + city + " for 50 coins.");
  ASSERT_TRUE(popup->UpgradeButton->gameObject()->activeSelf());
  EXPECT_EQ(popup->UpgradeButton->NextItemId, 6);

  // The successor takes no tap in its first two seconds.
  popup->UpgradeButton->gameObject()->SendMessage("Clicked");
  RunFor(0.5);
  EXPECT_EQ(GameObject::Find(BuyItemPopup::kSceneName), nullptr);
  RunFor(UpgradeBackpackItem::kArmSeconds);
  popup->UpgradeButton->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName) != nullptr; }, 10));
  Settle();
  RunFor(0.5);
  auto* buy = GameObject::Find(BuyItemPopup::kSceneName)->GetComponent<BuyItemPopup>();
  EXPECT_EQ(buy->ItemId, 6);
  buy->BuyButton->SendMessage("Clicked");
  RunFor(BuyItemPopup::kBuyDelaySeconds + 0.1);
  Settle();
  EXPECT_EQ(Owned(6), 1);
  ASSERT_TRUE(RunUntil([&] { return popup && popup->ItemId == 6; }, 5));
  Settle();
  EXPECT_TRUE(popup->UpgradedSuccessParticles->isPlaying());
  EXPECT_EQ(popup->ItemDetailsText->text, "Bought in " + city + " for 15 tickets.");
  EXPECT_EQ(popup->UpgradeButton->NextItemId, 12);
}

}  // namespace
