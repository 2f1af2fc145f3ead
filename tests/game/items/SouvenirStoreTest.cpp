// The souvenir store: when its door is shut, the salesman's bargains as a
// table of draws, the slider of each desk item, trades that go by the
// server's answer, the full bag, and the third refusal of a day.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "WorldTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/city/SouvenirStore.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/SliderScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

using Store = SouvenirStorePopup;

// ---- the door ------------------------------------------------------------------

class SouvenirStoreLockTest : public testing_support::WorldTest {};

TEST_F(SouvenirStoreLockTest, TheStoreIsShutBeforeTheFirstTripAndThroughALocksLastDay) {
  struct Case {
    const char* name;
    int postcard;
    int lockedUntil;
    int64_t day;
    bool locked;
  } cases[] = {
      {"before the first trip", 0, 0, 5, true},
      {"before the first trip, long after a lock", 0, 3, 9, true},
      {"never locked", 1, 0, 5, false},
      {"on the stored day", 1, 12, 12, true},
      {"the day after it", 1, 12, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(SouvenirStore::kPostcardPref, c.postcard);
    PlayerPrefs::SetInt(SouvenirStore::kLockedUntilPref, c.lockedUntil);
    CurrencyManager::SetTrekvaleDay(c.day);
    EXPECT_EQ(Store::StoreLocked(), c.locked);
  }
}

TEST_F(SouvenirStoreLockTest, AKickOutOnDayTenShutsDaysTenToTwelve) {
  PlayerPrefs::SetInt(SouvenirStore::kPostcardPref, 1);
  CurrencyManager::SetTrekvaleDay(10);
  Store::LockStore();
  EXPECT_EQ(PlayerPrefs::GetInt(SouvenirStore::kLockedUntilPref), 12);
  for (int64_t day : {10, 11, 12, 13}) {
    CurrencyManager::SetTrekvaleDay(day);
    EXPECT_EQ(Store::StoreLocked(), day <= 12) << "day " << day;
  }
}

// ---- the salesman's draws ------------------------------------------------------

TEST(SouvenirStoreBargainTest, TheSliderBoundsTruncateInSinglePrecision) {
  EXPECT_EQ(Store::Bargained(0.8f, 100), 80);
  EXPECT_EQ(Store::Bargained(0.8f, 7), 5);
  EXPECT_EQ(Store::Bargained(1.2f, 4), 4);
  EXPECT_EQ(Store::Bargained(1.2f, 40), 48);
}

TEST(SouvenirStoreBargainTest, AcceptanceAsATableOfDraws) {
  struct Case {
    const char* name;
    bool selling;
    int64_t value, price, low, high;
    float minPct, maxPct;
    int passes;  // of the draws 0 to 99
  } cases[] = {
      {"an offer of 90 on 80-100 at 30-60: chance 45", false, 90, 100, 80, 100, 30, 60, 45},
      {"the lowest offer passes with minPercent", false, 80, 100, 80, 100, 30, 60, 30},
      {"an offer at the list price needs no draw", false, 100, 100, 80, 100, 0, 0, 100},
      {"a chance above 99 always passes", false, 80, 100, 80, 100, 150, 150, 100},
      {"a chance of 0 never does", false, 99, 100, 80, 100, 0, 0, 0},
      {"a chance below 0 never does", false, 90, 100, 80, 100, -10, -10, 0},
      {"an ask at the sell price needs no draw", true, 40, 40, 40, 48, 0, 0, 100},
      {"the highest ask passes with minPercent", true, 48, 40, 40, 48, 5, 60, 5},
      {"an ask halfway passes with the mean", true, 44, 40, 40, 48, 10, 50, 30},
      {"4 on a slider of 4-4 always passes", true, 4, 4, 4, 4, 0, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int passes = 0;
    int highestPassing = -1;
    for (int r = 0; r < 100; ++r) {
      const bool ok =
          c.selling ? Store::AskAccepted(c.value, c.price, c.low, c.high, c.minPct, c.maxPct, r)
                    : Store::OfferAccepted(c.value, c.price, c.low, c.high, c.minPct, c.maxPct, r);
      if (ok) {
        ++passes;
        highestPassing = r;
      }
    }
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(highestPassing, c.passes - 1) << "the low draws pass";
  }
}

TEST(SouvenirStoreBargainTest, TheMoodOfADraw) {
  EXPECT_EQ(Store::MoodOf(0, false), Store::Mood::Happy);
  EXPECT_EQ(Store::MoodOf(19, false), Store::Mood::Happy);
  EXPECT_EQ(Store::MoodOf(20, false), Store::Mood::Normal);
  EXPECT_EQ(Store::MoodOf(69, false), Store::Mood::Normal);
  EXPECT_EQ(Store::MoodOf(70, false), Store::Mood::Mad);
  EXPECT_EQ(Store::MoodOf(99, true), Store::Mood::Happy) << "the first visit";
}

// ---- the visit -----------------------------------------------------------------

// Rome's shelf: the coaster for 7 coins, the fan for 4 tickets, the bracelet
// for 100 coins; outside Lisbon a carried coaster sells for 4.
constexpr size_t kCoaster = 0;
constexpr size_t kBracelet = 2;
constexpr int64_t kRome = 6;
constexpr int64_t kDay = 10;

class SouvenirStoreTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const std::string uid = GiveDevice();
    ASSERT_TRUE(RegisterInStartCity());
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
                   .at(0)["account_id"]
                   .get<int64_t>();
    server().Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, 1, 0, 1)",
        {account_});
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, 150) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = 150",
        {account_});
    PlayerPrefs::SetInt(Store::kSeenPref, 1);
    PlayerPrefs::SetInt(SouvenirStore::kPostcardPref, 1);
    Player::Data().currentCityId = kRome;
    Player::Data().currentCitySceneName = "Rome";
    CurrencyState& c = CurrencyManager::Data();
    c.coins = 150;
    c.tickets = 20;
    c.backpackCapacity = 6;
    c.ownedItemsSize = 0;
    c.nextBackpackId = 6;
    CurrencyManager::SetTrekvaleDay(kDay);
    // Both are the process's: put back in TearDown.
    savedPass_ = Item::hooks().collectPassMissionScores;
    savedLoad_ = SceneLoadingScript::Handlers().load;
    Item::hooks().collectPassMissionScores = [this](UserPassMissionType, int64_t amount) {
      passCoins_.push_back(amount);
    };
  }

  void TearDown() override {
    Item::hooks().collectPassMissionScores = savedPass_;
    SceneLoadingScript::Handlers().load = savedLoad_;
    GameTest::TearDown();
  }

  void Carry(int64_t item) {
    server().Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 1)",
        {account_, item});
  }
  int64_t Owned(int64_t item) {
    const auto rows = server().Db().Query(
        "SELECT amount FROM granted_items WHERE account_id = ? AND item_id = ?", {account_, item});
    return rows.empty() ? 0 : rows[0]["amount"].get<int64_t>();
  }

  Store* Open() {
    RunFor(0.5);
    PopupsManager::Instance()->ShowPopup(Store::kSceneName, true, false, false, true);
    Store* store = nullptr;
    RunUntil(
        [&] {
          engine::GameObject* o = engine::GameObject::Find(Store::kSceneName);
          store = o ? o->GetComponent<Store>() : nullptr;
          return store && store->shelfLoaded;
        },
        10);
    return store;
  }
  // Puts a shelf item (or a carried one) on the desk and closes the talk,
  // which opens the bidding.
  void Desk(Store* store, size_t index, bool carried = false) {
    if (carried)
      store->ShowBackpackItem(index);
    else
      store->ShowShelfItem(index);
    ASSERT_TRUE(store->SelectedItem.has_value());
    store->CloseBubble();
    RunFor(1.5);  // the knob travels once the slider knows its ends
  }
  void Settle() {
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30);
    RunFor(0.5);
  }
  // The spending, earning and popups the trade set off.
  size_t Events(const std::string& name) const {
    size_t n = 0;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      if (e.name == name) ++n;
    return n;
  }
  static bool Shown(const char* popup) { return engine::GameObject::Find(popup) != nullptr; }

  int64_t account_ = 0;
  std::vector<int64_t> passCoins_;
  std::vector<std::string> loaded_;
  decltype(Item::Hooks::collectPassMissionScores) savedPass_;
  decltype(SceneLoadingScript::Loaders::load) savedLoad_;
};

TEST_F(SouvenirStoreTest, TheSliderSpansTheBargainOfTheDeskItem) {
  Carry(41);
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->StoreItems.size(), 3u);
  ASSERT_EQ(store->MyItems.size(), 1u);
  struct Case {
    const char* name;
    size_t index;
    bool carried;
    int64_t low, high, knob;
  } cases[] = {
      {"the bracelet for 100", kBracelet, false, 80, 100, 100},
      {"the coaster for 7", kCoaster, false, 5, 7, 7},
      {"a carried coaster sold at 4", 0, true, 4, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk(store, c.index, c.carried);
    EXPECT_EQ(store->Slider->MinValue, c.low);
    EXPECT_EQ(store->Slider->MaxValue, c.high);
    EXPECT_EQ(store->Slider->GetValue(), c.knob)
        << "buying starts at the top, selling at the bottom";
    EXPECT_EQ(store->SellButton->activeSelf(), c.carried);
    EXPECT_EQ(store->BuyButton->activeSelf(), !c.carried);
    store->ItemSelected(std::nullopt);
  }
}

TEST_F(SouvenirStoreTest, AnAcceptedPurchaseLandsInTheBagAndIsLoggedOnce) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  const size_t spent = Events(CurrencyManager::kCoinsSpentEvent);
  Desk(store, kBracelet);
  store->Buy();  // the list price: no draw
  Settle();
  EXPECT_EQ(Owned(43), 1);
  EXPECT_EQ(Events(CurrencyManager::kCoinsSpentEvent), spent + 1);
  ASSERT_EQ(store->MyItems.size(), 1u);
  EXPECT_EQ(store->MyItems[0].ItemId, 43);
  EXPECT_EQ(store->StoreItems.size(), 2u) << "its shelf place stays empty";
  EXPECT_TRUE(Shown(BackpackItemPopUp::kSceneName));
  EXPECT_EQ(CurrencyManager::Coins(), 50) << "the totals are the server's";
}

// Each answer that is no purchase: the bracelet goes back to its shelf place,
// and nothing flies into the bag, opens or is logged as spent.
TEST_F(SouvenirStoreTest, ARefusedOrFailedPurchaseLeavesEverythingAsItWas) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  const char* replies[] = {
      R"({"success":false,"code":2})",
      R"({"success":true,"code":3,"data":{}})",
  };
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    Answer(Store::kBuyScript, reply);
    const size_t spent = Events(CurrencyManager::kCoinsSpentEvent);
    Desk(store, kBracelet);
    engine::Ref<engine::GameObject> slot = store->SelectedObject;
    store->Buy();
    Settle();
    EXPECT_FALSE(store->SelectedItem.has_value()) << "the desk is cleared";
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->activeSelf()) << "back on the shelf";
    EXPECT_EQ(store->StoreItems.size(), 3u);
    EXPECT_TRUE(store->MyItems.empty());
    EXPECT_FALSE(Shown(BackpackItemPopUp::kSceneName));
    EXPECT_EQ(Events(CurrencyManager::kCoinsSpentEvent), spent);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, Store::kTradeFailedLog));
    store->CloseBubble();
  }
  EXPECT_EQ(Owned(43), 0);
}

TEST_F(SouvenirStoreTest, OnlyAMadeSaleLeavesTheStripAndCountsForThePass) {
  Carry(41);
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->MyItems.size(), 1u);
  const size_t got = Events(CurrencyManager::kCoinsGotEvent);

  Answer(Store::kSellScript, R"({"success":false,"code":4})");
  Desk(store, 0, true);
  store->Sell();
  Settle();
  EXPECT_EQ(store->MyItems.size(), 1u) << "a failed sale keeps the item in the strip";
  EXPECT_TRUE(store->MyItemObjects[0]->activeSelf());
  EXPECT_TRUE(passCoins_.empty());
  EXPECT_EQ(Events(CurrencyManager::kCoinsGotEvent), got);
  store->CloseBubble();
}

TEST_F(SouvenirStoreTest, AMadeSalePaysTheAskAndCountsItForThePass) {
  Carry(41);
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  Desk(store, 0, true);
  store->Sell();
  Settle();
  EXPECT_TRUE(store->MyItems.empty());
  EXPECT_EQ(passCoins_, std::vector<int64_t>{4});
  EXPECT_EQ(Owned(41), 0);
  EXPECT_EQ(CurrencyManager::Coins(), 154);
}

TEST_F(SouvenirStoreTest, AFullBagOffersTheNextBagOrSaysThereIsNone) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  CurrencyManager::Data().ownedItemsSize = 6;
  Desk(store, kCoaster);

  CurrencyManager::Data().nextBackpackId = 0;
  store->Buy();
  RunFor(1);
  EXPECT_FALSE(Shown(BuyItemPopup::kSceneName)) << "no buy popup for item 0";
  EXPECT_TRUE(store->Bubble->activeSelf());
  EXPECT_EQ(store->BubbleText->text, TrekvaleManager::GetTranslatedTerm(Store::kLargestBagTerm));
  EXPECT_FALSE(store->isBuying);
  store->CloseBubble();

  CurrencyManager::Data().nextBackpackId = 6;
  store->Buy();
  RunFor(1);
  EXPECT_TRUE(Shown(BuyItemPopup::kSceneName));
  EXPECT_TRUE(store->SelectedItem.has_value()) << "the item stays on the desk";
  EXPECT_FALSE(Posted(Store::kBuyScript));
}

TEST_F(SouvenirStoreTest, TheThirdRefusalOfADayThrowsHimOutAndShutsTheStore) {
  SceneLoadingScript::Handlers().load = [this](const std::string& scene, bool) {
    loaded_.push_back(scene);
  };
  // One refusal earlier today, in another visit.
  PlayerPrefs::SetInt(std::string(SouvenirStore::kFailedPrefix) + std::to_string(kDay), 1);
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  const auto refuse = [&] {
    Desk(store, kBracelet);
    store->minPercent = store->maxPercent = 0;  // every offer below the list price fails
    store->Slider->NewPosition(store->Slider->LeftMost);
    ASSERT_EQ(store->Slider->GetValue(), 80);
    store->Buy();
  };

  refuse();
  EXPECT_EQ(store->mood, Store::Mood::Mad);
  EXPECT_EQ(store->BubbleText->text, TrekvaleManager::GetTranslatedTerm(Store::kBuyFailedTerm));
  store->Buy();
  EXPECT_EQ(PlayerPrefs::GetInt(std::string(SouvenirStore::kFailedPrefix) + "10"), 2)
      << "a second tap while the refusal shows counts nothing";
  store->CloseBubble();
  EXPECT_FALSE(store->SelectedItem.has_value());
  EXPECT_FALSE(Store::StoreLocked());

  refuse();
  EXPECT_EQ(store->BubbleText->text, TrekvaleManager::GetTranslatedTerm(Store::kKickedOutTerm));
  EXPECT_EQ(PlayerPrefs::GetInt(SouvenirStore::kLockedUntilPref), 12);
  EXPECT_TRUE(Store::StoreLocked());
  EXPECT_TRUE(loaded_.empty());
  store->CloseBubble();
  EXPECT_EQ(loaded_, std::vector<std::string>{"Rome"});
  EXPECT_FALSE(Posted(Store::kBuyScript));

  CurrencyManager::SetTrekvaleDay(kDay + 1);
  EXPECT_EQ(store->incFails(), 1) << "a new day counts from 1";
}

TEST_F(SouvenirStoreTest, TheFirstVisitTalksThreeTimesBeforeTheShelfCanBeUsed) {
  PlayerPrefs::SetInt(Store::kSeenPref, 0);
  RunFor(0.5);
  PopupsManager::Instance()->ShowPopup(Store::kSceneName, true, false, false, true);
  Store* store = nullptr;
  RunUntil(
      [&] {
        engine::GameObject* o = engine::GameObject::Find(Store::kSceneName);
        store = o ? o->GetComponent<Store>() : nullptr;
        return store && !store->StoreItems.empty();
      },
      10);
  ASSERT_NE(store, nullptr);
  RunFor(1);
  EXPECT_EQ(store->mood, Store::Mood::Happy);
  EXPECT_FALSE(store->Shelf->activeSelf()) << "the shelf waits for the first text";
  for (const char* term : Store::kIntroTerms) {
    SCOPED_TRACE(term);
    EXPECT_EQ(store->BubbleText->text, TrekvaleManager::GetTranslatedTerm(term));
    store->ShowShelfItem(kCoaster);
    EXPECT_FALSE(store->SelectedItem.has_value()) << "no pick during the intro";
    store->CloseBubble();
    RunFor(0.3);
    EXPECT_TRUE(store->Shelf->activeSelf());
  }
  EXPECT_TRUE(store->IntroOverlay1->activeSelf());
  EXPECT_FALSE(store->IntroOverlay2->activeSelf());
  store->ShowShelfItem(kCoaster);
  EXPECT_TRUE(store->SelectedItem.has_value());
}

}  // namespace
