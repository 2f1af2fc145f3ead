// The item store: its shelves from "get_store.php" for the player's
// weather, tiles with their price labels and the grid's places, a store
// without grid items or with a spoiled reply closing itself, the purchase
// through one confirmed tap with the spinner turning while it runs, and
// what each purchase code shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/items/ItemStore.h"
#include "game/items/StoreController.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"
#include "platform/ActivitySpinnerStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kStore = ItemStore::kStoreScript;
constexpr const char* kBuy = Item::kBuyScript;

// The id and the price are sent as text. The extra part goes in just before the closing brace, so
// it must start with its own comma.
std::string Entry(int id, int price, const std::string& extra = "") {
  return R"({"id":")" + std::to_string(id) + R"(","local_name":"Thing )" + std::to_string(id) +
         R"(","local_description":"About )" + std::to_string(id) + R"(","coins_price":")" +
         std::to_string(price) + R"(","item_type":"WEATHER")" + extra + "}";
}
// Each argument is a run of entries already joined by commas, and an empty one gives an empty
// list, not a missing key. The last one fills the grid.
std::string Shelves(const std::string& recommended, const std::string& popular,
                    const std::string& premium, const std::string& items) {
  return R"({"success":true,"code":0,"data":{"items_recommended":[)" + recommended +
         R"(],"items_popular":[)" + popular + R"(],"items_premium":[)" + premium +
         R"(],"items":[)" + items + "]}}";
}

class ItemStoreTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The price labels come from the translated texts, so these are loaded before a store opens.
    LoadSeededTexts();
  }

  // Opens the store as the city's menu does; returns it once it has laid
  // out its tiles, or null when it closed.
  StoreController* Open() {
    RunFor(0.5);
    PopupsManager::Instance()->ShowPopup(StoreController::kSceneName, true, false, false, true);
    if (!RunUntil([] { return StoreController::Instance() != nullptr; }, 5)) return nullptr;
    // The store can close itself while it lays out. The reference then turns empty, which ends the
    // wait and makes the result null, where a plain pointer would be left dangling.
    engine::Ref<StoreController> store(StoreController::Instance());
    RunUntil([&] { return !store || store->rendered; }, 10);
    return store.get();
  }
  // Null is accepted, so a store that has already gone can be passed. The object is destroyed
  // directly, and the second that follows lets the popup system settle before the next opening.
  void Close(StoreController* store) {
    if (store) engine::Destroy(store->gameObject());
    RunFor(1);
  }
  // The selected tile's confirmed purchase, the final button tapped twice
  // within a frame.
  void Buy(StoreController* store, StoreItemScript* tile) {
    // The tile has to be selected first, since the buy button is inactive until then. The buy
    // button opens the confirmation, and only that one's button starts the purchase.
    tile->gameObject()->SendMessage("Clicked");
    store->BuyButtonActive->gameObject()->SendMessage("Clicked");
    GameObject* final = store->popUpBuyConfirmation->buyButton->gameObject();
    final->SendMessage("Clicked");
    // No frame runs between the two taps, so the second arrives before the first purchase could
    // have been answered.
    final->SendMessage("Clicked");
    RunFor(2);
  }
};

TEST_F(ItemStoreTest, ShelvesFillTheirSlotsAndTheGridGoesDownInFourColumns) {
  Player::Data().weather = WeatherTypes::Snow;
  std::string grid;
  // Nine entries fill two rows of four and put one tile in a third row, with ids from 100 to 108.
  for (int i = 0; i < 9; ++i) grid += (i ? "," : "") + Entry(100 + i, 10 + i);
  Answer(kStore,
         Shelves(Entry(1, 50) + R"(,{"id":"x"},)" + Entry(2, 0), R"({"id":3,"coins_price":"7"})",
                 Entry(4, 1) + "," + Entry(5, 1) + "," + Entry(6, 1) + "," + Entry(7, 1), grid));
  StoreController* store = Open();
  ASSERT_NE(store, nullptr);
  const auto calls = Calls(kStore);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Field("weather"), "3");
  // The field is sent only while the player has no backpack; the end of this test opens the store
  // again with the preference set and expects it gone.
  EXPECT_EQ(calls[0].Field("it"), "1") << "no backpack yet";
  EXPECT_TRUE(store->Content->activeSelf());

  // The entry with an unreadable id is skipped; a row shows what its slots hold.
  ASSERT_EQ(store->store->itemsRecommended.size(), 2u);
  // Two of the three recommended entries are readable, so the second slot shows and the third is
  // hidden.
  EXPECT_TRUE(store->RecommendedItems[1]->gameObject()->activeSelf());
  EXPECT_FALSE(store->RecommendedItems[2]->gameObject()->activeSelf());
  EXPECT_EQ(store->store->itemsPremium.size(), 4u);
  for (const auto& slot : store->PremiumItems) EXPECT_TRUE(slot->gameObject()->activeSelf());

  // The bare entry: amount 1, the kind "OTHER" and its icon.
  const StoreItemScript* bare = store->PopularItems[0].get();
  // This entry came with nothing but an id and a price, so the amount and the kind are the store
  // builder's defaults.
  EXPECT_EQ(bare->item.Amount, 1);
  EXPECT_EQ(bare->item.ItemTypeString, "OTHER");
  ASSERT_NE(bare->ItemTypeImageObject->sprite, nullptr);
  EXPECT_EQ(bare->ItemTypeImageObject->sprite->name, "ItemType_OTHER");
  EXPECT_EQ(bare->ItemCostText->text, "7");

  const std::vector<StoreItemScript*> tiles = store->GridTiles();
  ASSERT_EQ(tiles.size(), 9u);
  const engine::Vector3 ninth = tiles[8]->transform()->localPosition();
  // The ninth tile is back in the first column, two rows down: -9.43 - 2 * 2.77 = -14.97. The
  // second tile differs from the first only by the column's width of 3.06.
  EXPECT_NEAR(ninth.x, -4.62f, 1e-4);
  EXPECT_NEAR(ninth.y, -14.97f, 1e-4);
  const engine::Vector3 second = tiles[1]->transform()->localPosition();
  EXPECT_NEAR(second.x, -4.62f + 3.06f, 1e-4);
  EXPECT_NEAR(second.y, -9.43f, 1e-4);
  EXPECT_EQ(tiles[8]->item.Id, 108);
  Close(store);

  engine::PlayerPrefs::SetInt(Item::kMenuBackpackPref, 1);
  Close(Open());
  EXPECT_FALSE(Calls(kStore).back().Field("it").has_value()) << "sent with a backpack";
}

TEST_F(ItemStoreTest, AFreeItemReadsFreeOnItsTileThePanelAndTheConfirmation) {
  Answer(kStore, Shelves(Entry(2, 0), "", "", Entry(9, 25)));
  StoreController* store = Open();
  ASSERT_NE(store, nullptr);
  const std::string free = TrekvaleManager::GetTranslatedTerm(StoreController::kFreeTerm);
  // The word itself is checked first. Otherwise a term that failed to translate would be compared
  // with itself in the checks below and pass.
  ASSERT_EQ(free, "Free");
  StoreItemScript* tile = store->RecommendedItems[0].get();
  EXPECT_EQ(tile->ItemCostText->text, free);
  // Nothing is selected when the store opens, so the purchase is not offered until a tile has been
  // tapped.
  EXPECT_FALSE(store->BuyButtonActive->gameObject()->activeSelf());
  tile->gameObject()->SendMessage("Clicked");
  EXPECT_EQ(store->SelectedItemPrice->text, free);
  EXPECT_EQ(store->SelectedItemName->text, "Thing 2");
  EXPECT_EQ(store->SelectedItemDescription->text, "About 2");
  EXPECT_TRUE(store->BuyButtonActive->gameObject()->activeSelf());
  EXPECT_FALSE(store->BuyButtonInactive->activeSelf());
  store->BuyButtonActive->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(store->popUpBuyConfirmation->gameObject()->activeSelf());
  EXPECT_EQ(store->popUpBuyConfirmation->ItemPriceText->text, free);
  // A priced tile beside the free one shows the number, so the word appears only for a price of 0.
  EXPECT_EQ(store->GridTiles()[0]->ItemCostText->text, "25");
}

TEST_F(ItemStoreTest, AStoreWithoutGridItemsOrWithASpoiledReplyCloses) {
  // told says whether the log must name the store's script. A reply that is well formed but has no
  // grid items closes the store quietly, even with its three shelves filled; a refused or
  // malformed one is logged.
  const struct {
    const char* name;
    std::string reply;
    bool told;
  } cases[] = {
      {"empty items", Shelves(Entry(1, 5), Entry(2, 5), Entry(3, 5), ""), false},
      {"no data", R"({"success":true,"code":0})", true},
      {"refused", R"({"success":false,"code":20})", true},
      {"popular missing",
       R"({"success":true,"data":{"items_recommended":[],"items_premium":[],"items":[)" +
           Entry(1, 5) + "]}}",
       true},
      {"items a text",
       R"({"success":true,"data":{"items_recommended":[],"items_popular":[],)"
       R"("items_premium":[],"items":"many"}})",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(kStore, c.reply);
    // The log is emptied for each case, or the script's name from an earlier failure would count
    // for this one.
    world().log().Clear();
    RunFor(0.5);
    PopupsManager::Instance()->ShowPopup(StoreController::kSceneName, true, false, false, true);
    // The popup must be seen before its absence is waited for; otherwise the second wait would
    // pass before the store had opened.
    ASSERT_TRUE(RunUntil([] { return GameObject::Find(StoreController::kSceneName); }, 5));
    EXPECT_TRUE(RunUntil([] { return !GameObject::Find(StoreController::kSceneName); }, 5));
    EXPECT_EQ(StoreController::Instance(), nullptr);
    EXPECT_EQ(world().log().Contains(kStore), c.told);
    // Whatever popup told it goes before the next case.
    for (int k = 0; k < 3 && !PopupsManager::Instance()->Popups.empty(); ++k) {
      PopupsManager::Instance()->ClosePopup();
      RunFor(1);
    }
  }
}

TEST_F(ItemStoreTest, EachPurchaseCodeShowsItsOwnOutcome) {
  Answer(CurrencyManager::kUserCurrencyScript, R"({"success":true,"data":{"coins":30}})");
  Answer(kStore, Shelves(Entry(3, 150), "", "", Entry(9, 25)));
  // None of these replies is a purchase. Code 1 shows the lack of space, and code 2 leads to the
  // popup for missing coins, but only in a successful reply. A refusal with the same code, or the
  // unknown code 9, still has to close the confirmation and stop the spinner.
  const struct {
    const char* reply;
    bool spaceShown;
    const char* popup;
    const char* missing;
  } cases[] = {
      {R"({"success":true,"code":1})", true, nullptr, nullptr},
      {R"({"success":true,"code":2})", false, CurrencyManager::kNotEnoughCoinsPopup, "120"},
      {R"({"success":false,"code":2})", false, nullptr, nullptr},
      {R"({"success":true,"code":9})", false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    Answer(kBuy, c.reply);
    // Results from an earlier store would otherwise be found by the check that no result was left.
    ParameterPassing::ClearResults();
    StoreController* store = Open();
    ASSERT_NE(store, nullptr);
    // The reference shows whether the store outlived the purchase, which has to be known before
    // its panels are read.
    engine::Ref<StoreController> ref(store);
    Buy(store, store->RecommendedItems[0].get());
    ASSERT_TRUE(ref);
    EXPECT_EQ(store->popUpInsufficientSpace->activeSelf(), c.spaceShown);
    EXPECT_FALSE(store->popUpBuyConfirmation->gameObject()->activeSelf());
    EXPECT_FALSE(platform::ActivitySpinnerStandIn::Current().spinning());
    if (c.popup) {
      // The shortfall against the coins the client read after the reply.
      EXPECT_EQ(ParameterPassing::GetParameterBundle()->at(CurrencyManager::kAmountParameter),
                std::to_string(150 - CurrencyManager::Coins()));
    }
    EXPECT_FALSE(ParameterPassing::GetResultBundle()) << "a result without a purchase";
    for (int k = 0; k < 3 && !PopupsManager::Instance()->Popups.empty(); ++k) {
      PopupsManager::Instance()->ClosePopup();
      RunFor(1);
    }
    Close(ref.get());
  }
}

// The real backend: the first bag, bought with a double tap, is bought
// once at the server's price; the store then no longer sends "it" and no
// longer offers it.
TEST_F(ItemStoreTest, TheFirstBagIsBoughtOnceOnTheRealBackend) {
  const std::string uid = GiveDevice();
  ASSERT_TRUE(RegisterInStartCity());
  // The wallet is inserted or, if registering has already made one, overwritten, so the player has
  // exactly 500 coins in both cases.
  server().Db().Execute(
      "INSERT INTO wallets (account_id, coins) VALUES ((SELECT account_id FROM devices WHERE "
      "uid = ?), 500) ON CONFLICT(account_id) DO UPDATE SET coins = 500",
      {std::stoll(uid)});
  // The preference stands for owning a backpack. It is removed so that the store opens as it does
  // for a player without one.
  engine::PlayerPrefs::DeleteKey(Item::kMenuBackpackPref);
  Player::Data().weather = WeatherTypes::Rain;
  StoreController* store = Open();
  ASSERT_NE(store, nullptr);
  StoreItemScript* bag = store->RecommendedItems[0].get();
  ASSERT_EQ(bag->item.Id, Item::kFirstBackpackId);
  EXPECT_EQ(bag->item.CoinsPrice, 50);

  auto& spinner = platform::ActivitySpinnerStandIn::Current();
  Buy(store, bag);
  EXPECT_EQ(TimesPosted(kBuy), 1);
  // One start of the spinner for two taps shows that the second was stopped on the client and not
  // just turned down by the server.
  EXPECT_EQ(spinner.calls().Count(platform::ActivitySpinnerStandIn::kStartCall), 1u);
  EXPECT_FALSE(spinner.spinning());
  const auto wallet = server().Db().Query(
      "SELECT coins FROM wallets WHERE account_id = (SELECT account_id FROM devices WHERE uid = "
      "?)",
      {std::stoll(uid)});
  ASSERT_EQ(wallet.size(), 1u);
  // The bag costs 50, so 450 is left of 500; a second purchase would have left 400.
  EXPECT_EQ(wallet[0]["coins"], 450);
  // The purchase itself sets the preference, and this is why the next opening no longer sends the
  // field.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Item::kMenuBackpackPref), 1);
  const auto results = ParameterPassing::GetResultBundle();
  ASSERT_TRUE(results);
  EXPECT_EQ(results->at(StoreController::kRefreshAchievementsResult), "1");
  for (int k = 0; k < 3 && !PopupsManager::Instance()->Popups.empty(); ++k) {
    PopupsManager::Instance()->ClosePopup();
    RunFor(1);
  }
  // The instance is asked for anew, as the store may have closed after the purchase; Close takes
  // null.
  Close(StoreController::Instance());

  store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(Calls(kStore).back().Field("it").has_value());
  EXPECT_EQ(store->RecommendedItems[0]->item.Id, 3) << "the rain's poncho leads now";
}

TEST_F(ItemStoreTest, TheCityMenusStoreEntryOpensTheStore) {
  GiveDevice();
  engine::PlayerPrefs::SetInt("MENU_STORE", 1);
  // The grid needs at least one item here, since a store without any closes itself before it is
  // rendered.
  Answer(kStore, Shelves("", "", "", Entry(9, 25)));
  // The scene's builder must be registered under its name before the scene is loaded by that name.
  engine::SceneManager::Register("Lisbon", [](engine::Scene&) { CityScene::Build("Lisbon", 1); });
  engine::SceneManager::LoadScene("Lisbon");
  Frames(2);
  GameObject* entry = GameObject::Find("StoreButton");
  ASSERT_NE(entry, nullptr);
  RunFor(1);
  entry->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return StoreController::Instance() != nullptr; }, 5));
  EXPECT_TRUE(RunUntil([] { return StoreController::Instance()->rendered; }, 5));
}

}  // namespace
