// The souvenir store: when its door is shut, the salesman's bargains as a
// table of draws, the slider of each desk item, trades that go by the
// server's answer, the full bag, and the third refusal of a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "WorldTest.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "game/city/SouvenirStore.h"
#include "game/city/SouvenirStorePinpoint.h"
#include "game/common/CameraHandler.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/SouvenirStore3dItem.h"
#include "game/items/SouvenirStoreButtons.h"
#include "game/items/SouvenirStoreDeskHighlight.h"
#include "game/items/SouvenirStoreMyItems.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/net/WwwManager.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

using Store = SouvenirStorePopup;

// ---- the door ------------------------------------------------------------------

class SouvenirStoreLockTest : public testing_support::WorldTest {};

// The door depends on two prefs and the current day. Without a postcard it is shut whatever the
// day; with one it is shut while the day is not past the stored one, so 12 against 12 is shut and
// 13 against 12 is open.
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
  // Every round writes all three inputs, so no case inherits anything from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(SouvenirStore::kPostcardPref, c.postcard);
    PlayerPrefs::SetInt(SouvenirStore::kLockedUntilPref, c.lockedUntil);
    CurrencyManager::SetTrekvaleDay(c.day);
    EXPECT_EQ(Store::StoreLocked(), c.locked);
  }
}

// LockStore stores the last shut day, not the first open one: day 10 plus 2 gives 12, which makes
// three shut days with the day of the kick-out.
TEST_F(SouvenirStoreLockTest, AKickOutOnDayTenShutsDaysTenToTwelve) {
  PlayerPrefs::SetInt(SouvenirStore::kPostcardPref, 1);
  CurrencyManager::SetTrekvaleDay(10);
  Store::LockStore();
  EXPECT_EQ(PlayerPrefs::GetInt(SouvenirStore::kLockedUntilPref), 12);
  // Only the day moves here; the stored pref stays at 12, so the store opens again without
  // anything clearing it.
  for (int64_t day : {10, 11, 12, 13}) {
    CurrencyManager::SetTrekvaleDay(day);
    EXPECT_EQ(Store::StoreLocked(), day <= 12) << "day " << day;
  }
}

// ---- the salesman's draws ------------------------------------------------------

TEST(SouvenirStoreBargainTest, TheSliderBoundsTruncateInSinglePrecision) {
  // The products are cut off, not rounded: 0.8 * 7 = 5.6 gives 5 and 1.2 * 4 = 4.8 gives 4. A
  // cheap item can thus end up with a slider of a single value.
  EXPECT_EQ(Store::Bargained(0.8f, 100), 80);
  EXPECT_EQ(Store::Bargained(0.8f, 7), 5);
  EXPECT_EQ(Store::Bargained(1.2f, 4), 4);
  EXPECT_EQ(Store::Bargained(1.2f, 40), 48);
}

// The chance runs in a straight line along the slider. For an offer it is minPct at the low end
// and maxPct at the high end, so 90 on 80-100 gives 30 + 10 / 20 * 30 = 45. For an ask it is the
// other way round, because a higher ask is the worse one for the salesman. A draw passes when it
// is below the chance.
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
    // All hundred draws are tried, so the result does not hang on luck. The count and the highest
    // passing draw together pin the set: 45 passes with 44 as the highest can only be 0 to 44.
    // With no pass the highest stays -1, which fits the same formula.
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

// The limits are tested on both sides: 19 and 20 part Happy from Normal, 69 and 70 part Normal
// from Mad. The flag of the first visit overrides the draw, even at 99.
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
// These two are places on the shelf, as ShelfSlotOf takes them. Carry and Owned take item ids
// instead, where the coaster is 41 and the bracelet 43.
constexpr size_t kBracelet = 2;
constexpr int64_t kRome = 6;
// With day 10 a lock runs through day 12, and the day's refusals are kept under a key ending in
// 10.
constexpr int64_t kDay = 10;

// SetUp gives the server's database and the client's state the same 150 coins. A test then goes
// through Carry, Open, Desk, Buy or Sell, and Settle, and checks the server with Owned and the
// client with Strip, Events and the store's fields. Carry comes before Open, because it writes
// only to the database and the strip is filled when the shop opens.
class SouvenirStoreTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The device has to exist before the registration, and the account id is then read from the
    // devices row with its uid; at(0) throws if there is no such row.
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
    // The insert falls back to an update, so the balance is 150 whether or not the registration
    // already made a wallet.
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, 150) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = 150",
        {account_});
    // The camera the finger is read through, and taps.
    CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    // Marks the first visit as done, so the shop opens without the intro talk; the first-visit
    // test sets it back to 0.
    PlayerPrefs::SetInt(Store::kSeenPref, 1);
    PlayerPrefs::SetInt(SouvenirStore::kPostcardPref, 1);
    Player::Data().currentCityId = kRome;
    Player::Data().currentCitySceneName = "Rome";
    CurrencyState& c = CurrencyManager::Data();
    c.coins = 150;
    c.tickets = 20;
    // Six places with none taken leave room for a purchase; the full-bag test fills them by
    // raising the owned size to 6.
    c.backpackCapacity = 6;
    c.ownedItemsSize = 0;
    c.nextBackpackId = 6;
    CurrencyManager::SetTrekvaleDay(kDay);
    // Both are the process's: put back in TearDown.
    savedPass_ = Item::hooks().collectPassMissionScores;
    savedLoad_ = SceneLoadingScript::Handlers().load;
    // The hook holds a pointer to this fixture and records the amount of each call, so a test can
    // check both how often it ran and with what.
    Item::hooks().collectPassMissionScores = [this](UserPassMissionType, int64_t amount) {
      passCoins_.push_back(amount);
    };
  }

  void TearDown() override {
    // The hooks outlive the test, and the ones set here capture the fixture, so they must be
    // replaced before it is destroyed.
    Item::hooks().collectPassMissionScores = savedPass_;
    SceneLoadingScript::Handlers().load = savedLoad_;
    GameTest::TearDown();
  }

  void Carry(int64_t item) {
    server().Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 1)",
        {account_, item});
  }
  // A missing row counts as 0, so the check holds whether a sale deletes the row or sets its
  // amount to zero.
  int64_t Owned(int64_t item) {
    const auto rows = server().Db().Query(
        "SELECT amount FROM granted_items WHERE account_id = ? AND item_id = ?", {account_, item});
    return rows.empty() ? 0 : rows[0]["amount"].get<int64_t>();
  }

  Store* Open() {
    RunFor(0.5);
    PopupsManager::Instance()->ShowPopup(Store::kSceneName, true, false, false, true);
    Store* store = nullptr;
    // The popup's object appears some time after ShowPopup and its shelf is filled later still, so
    // the component is looked up anew at each poll.
    RunUntil(
        [&] {
          engine::GameObject* o = engine::GameObject::Find(Store::kSceneName);
          store = o ? o->GetComponent<Store>() : nullptr;
          return store && store->shelfLoaded;
        },
        10);
    // The hint over the shop, shown a second in, is tapped away.
    RunFor(1.2);
    if (store && store->IntroOverlay2->activeSelf()) store->IntroOverlay2->SetActive(false);
    return store;
  }
  // Goes through the main camera, so the rig built in SetUp must exist before anything is pressed
  // or dragged.
  static glm::vec2 Screen(const engine::Vector3& world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Presses at `from`, moves the finger to `to` over a few frames and lets go.
  void Drag(engine::Vector3 from, engine::Vector3 to) {
    auto& input = world().input();
    input.PointerDown(Screen(from));
    // The press gets a frame of its own, so the item is picked up before the finger starts to
    // move.
    Frames(1);
    for (int step = 1; step <= 4; ++step) {
      // The four stops lie at 0.25, 0.5, 0.75 and 1 of the way. The cast matters: in whole numbers
      // step / 4 would be 0 until the last step.
      input.PointerMove(Screen(from + (to - from) * (static_cast<float>(step) / 4)));
      Frames(1);
    }
    input.PointerUp(Screen(to));
    Frames(2);
  }
  // The container is what travels between shelf and desk, so its position is the item's, not that
  // of the slot object.
  static engine::Vector3 At(SouvenirStore3dItem* item) {
    return item->ItemContainer->transform()->position();
  }
  static engine::Vector3 DeskAt(Store* store) {
    return store->DeskHighlight->transform()->position();
  }
  // Fetched afresh at each call, since trades and removals change the entries.
  static std::vector<SouvenirStoreMyItem*> Strip(Store* store) {
    return store->MyItemsContainer->Entries();
  }
  // Puts a shelf item (dragged there) or a carried one (tapped) on the desk
  // and closes the talk, which opens the bidding.
  void Desk(Store* store, size_t index, bool carried = false) {
    // The index counts strip entries when carried and shelf places otherwise. A tapped entry
    // reaches the desk only after a while, hence the wait, whereas a dragged one is selected when
    // it is dropped.
    if (carried) {
      Strip(store).at(index)->Clicked();
      RunUntil([&] { return static_cast<bool>(store->SelectedItem); }, 5);
    } else {
      SouvenirStore3dItem* slot = store->ShelfSlotOf(index);
      ASSERT_NE(slot, nullptr);
      Drag(At(slot), DeskAt(store));
    }
    // A failed assertion here leaves only this helper; the calling test goes on with its next
    // line.
    ASSERT_TRUE(store->SelectedItem);
    // The bidding stays closed while the salesman talks, so the bubble has to go before the slider
    // is read or a trade is started.
    store->CloseBubble();
    RunFor(1.5);  // the knob travels once the slider knows its ends
  }
  // The desk's Close button, and the flight home.
  void PutBack(Store* store) {
    store->CloseButton->GetComponent<SouvenirStoreCloseButton>()->Clicked();
    RunFor(1);
  }
  void Settle() {
    // First the calls in flight have to end, then half a second passes for what their replies set
    // off.
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, 30);
    RunFor(0.5);
  }
  // The spending, earning and popups the trade set off.
  size_t Events(const std::string& name) const {
    // Counts all events logged so far, so tests take the number before a trade and compare the
    // difference.
    size_t n = 0;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      if (e.name == name) ++n;
    return n;
  }
  static bool Shown(const char* popup) { return engine::GameObject::Find(popup) != nullptr; }

  int64_t account_ = 0;
  std::vector<int64_t> passCoins_;
  // Scene names asked of the replaced loader; only the throw-out test fills it.
  std::vector<std::string> loaded_;
  decltype(Item::Hooks::collectPassMissionScores) savedPass_;
  decltype(SceneLoadingScript::Loaders::load) savedLoad_;
};

// Buying spans 0.8 of the price up to the price: 80-100 for the bracelet and, cut off from 5.6,
// 5-7 for the coaster. Selling spans the sell price up to 1.2 times it, and 4.8 cut off leaves
// 4-4.
TEST_F(SouvenirStoreTest, TheSliderSpansTheBargainOfTheDeskItem) {
  Carry(41);
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->StoreItems.size(), 3u);
  ASSERT_EQ(Strip(store).size(), 1u);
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
    // The desk has to be empty before the next case, since a tap on the strip does nothing while
    // an item lies there.
    PutBack(store);
    EXPECT_FALSE(store->SelectedItem);
  }
}

TEST_F(SouvenirStoreTest, AnAcceptedPurchaseLandsInTheBagAndIsLoggedOnce) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  const size_t spent = Events(CurrencyManager::kCoinsSpentEvent);
  Desk(store, kBracelet);
  // The knob still rests at the top, 100, and an offer at the list price is taken without a draw,
  // so the result is certain.
  store->Buy();  // the list price: no draw
  Settle();
  EXPECT_EQ(Owned(43), 1);
  EXPECT_EQ(Events(CurrencyManager::kCoinsSpentEvent), spent + 1);
  ASSERT_EQ(Strip(store).size(), 1u);
  EXPECT_EQ(Strip(store)[0]->StoreItem->ItemId, 43);
  // Three items less the one sold; the rest do not move up.
  EXPECT_EQ(store->StoreItems.size(), 2u) << "its shelf place stays empty";
  EXPECT_TRUE(Shown(BackpackItemPopUp::kSceneName));
  EXPECT_EQ(CurrencyManager::Coins(), 50) << "the totals are the server's";
}

// Each answer that is no purchase: the bracelet goes back to its shelf place,
// and nothing flies into the bag, opens or is logged as spent.
TEST_F(SouvenirStoreTest, ARefusedOrFailedPurchaseLeavesEverythingAsItWas) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  // The second reply claims success but has a nonzero code and no data, so the success flag alone
  // must not count as a purchase.
  const char* replies[] = {
      R"({"success":false,"code":2})",
      R"({"success":true,"code":3,"data":{}})",
  };
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    Answer(Store::kBuyScript, reply);
    const size_t spent = Events(CurrencyManager::kCoinsSpentEvent);
    Desk(store, kBracelet);
    // Kept aside because the store clears its own selection. That the Ref still holds afterwards
    // shows the item was not destroyed on its way back.
    engine::Ref<SouvenirStore3dItem> slot = store->SelectedItem;
    store->Buy();
    Settle();
    EXPECT_FALSE(store->SelectedItem) << "the desk is cleared";
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->Locked) << "back on the shelf";
    // An exact comparison: the item is put back on its stored place, not just near it.
    EXPECT_EQ(slot->ItemContainer->transform()->localPosition(), slot->originalPos);
    EXPECT_EQ(store->StoreItems.size(), 3u);
    EXPECT_TRUE(Strip(store).empty());
    EXPECT_FALSE(Shown(BackpackItemPopUp::kSceneName));
    EXPECT_EQ(Events(CurrencyManager::kCoinsSpentEvent), spent);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, Store::kTradeFailedLog));
    // The failure has the salesman talking again, so his bubble is closed before the next round.
    store->CloseBubble();
  }
  EXPECT_EQ(Owned(43), 0);
}

TEST_F(SouvenirStoreTest, OnlyAMadeSaleLeavesTheStripAndCountsForThePass) {
  Carry(41);
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(Strip(store).size(), 1u);
  const size_t got = Events(CurrencyManager::kCoinsGotEvent);

  // The reply is set before Sell; in the sale test below none is set, and the server itself
  // handles the trade.
  Answer(Store::kSellScript, R"({"success":false,"code":4})");
  Desk(store, 0, true);
  store->Sell();
  Settle();
  EXPECT_EQ(Strip(store).size(), 1u) << "a failed sale keeps the item in the strip";
  EXPECT_FALSE(store->SelectedItem);
  // The pass is credited only once the server has agreed, so a refused sale must not reach the
  // hook.
  EXPECT_TRUE(passCoins_.empty());
  EXPECT_EQ(Events(CurrencyManager::kCoinsGotEvent), got);
  store->CloseBubble();
}

TEST_F(SouvenirStoreTest, AMadeSalePaysTheAskAndCountsItForThePass) {
  Carry(41);
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  Desk(store, 0, true);
  // The knob starts at the bottom, 4, which is the sell price and therefore accepted without a
  // draw.
  store->Sell();
  Settle();
  EXPECT_TRUE(Strip(store).empty());
  // One entry of 4 shows that the hook ran once and got the ask itself.
  EXPECT_EQ(passCoins_, std::vector<int64_t>{4});
  EXPECT_EQ(Owned(41), 0);
  // 150 coins and the 4 of the sale; the coaster's row is empty on the server as well.
  EXPECT_EQ(CurrencyManager::Coins(), 154);
}

TEST_F(SouvenirStoreTest, AFullBagOffersTheNextBagOrSaysThereIsNone) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  // Six owned in a bag of six: no room for the coaster on the desk.
  CurrencyManager::Data().ownedItemsSize = 6;
  Desk(store, kCoaster);

  // An id of 0 means that there is no larger bag, so the salesman says so instead of opening a
  // popup for an item that does not exist.
  CurrencyManager::Data().nextBackpackId = 0;
  store->Buy();
  RunFor(1);
  EXPECT_FALSE(Shown(BuyItemPopup::kSceneName)) << "no buy popup for item 0";
  EXPECT_TRUE(store->Bubble->activeSelf());
  EXPECT_EQ(store->BubbleText->text, TrekvaleManager::GetTranslatedTerm(Store::kLargestBagTerm));
  // The stopped try must not count as a purchase under way, since the same item is bought again
  // below without being put back on the desk.
  EXPECT_FALSE(store->isBuying);
  store->CloseBubble();

  CurrencyManager::Data().nextBackpackId = 6;
  store->Buy();
  RunFor(1);
  EXPECT_TRUE(Shown(BuyItemPopup::kSceneName));
  EXPECT_TRUE(store->SelectedItem) << "the item stays on the desk";
  // The bag is checked before anything is sent, so neither try reached the server.
  EXPECT_FALSE(Posted(Store::kBuyScript));
}

TEST_F(SouvenirStoreTest, TheThirdRefusalOfADayThrowsHimOutAndShutsTheStore) {
  // Replaces the loader, so leaving the shop records the scene's name instead of loading it, and
  // the store stays there for the checks that follow.
  SceneLoadingScript::Handlers().load = [this](const std::string& scene, bool) {
    loaded_.push_back(scene);
  };
  // One refusal earlier today, in another visit.
  PlayerPrefs::SetInt(std::string(SouvenirStore::kFailedPrefix) + std::to_string(kDay), 1);
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  const auto refuse = [&] {
    Desk(store, kBracelet);
    // With both ends at 0 the chance is 0 along the whole slider. The knob must also leave the
    // top, because an offer at the list price would be accepted without a draw.
    store->minPercent = store->maxPercent = 0;  // every offer below the list price fails
    store->Slider->NewPosition(store->Slider->LeftMost);
    ASSERT_EQ(store->Slider->GetValue(), 80);
    store->Buy();
  };

  // The count goes from the stored 1 to 2, which makes him mad but does not yet throw the player
  // out.
  refuse();
  EXPECT_EQ(store->mood, Store::Mood::Mad);
  EXPECT_EQ(store->BubbleText->text, TrekvaleManager::GetTranslatedTerm(Store::kBuyFailedTerm));
  store->Buy();
  EXPECT_EQ(PlayerPrefs::GetInt(std::string(SouvenirStore::kFailedPrefix) + "10"), 2)
      << "a second tap while the refusal shows counts nothing";
  store->CloseBubble();
  EXPECT_FALSE(store->SelectedItem);
  EXPECT_FALSE(Store::StoreLocked());
  RunFor(1);

  // The third refusal writes the lock at once, 10 + 2 = 12, but the city is loaded only when the
  // bubble is closed, so the text can be read first.
  refuse();
  EXPECT_EQ(store->BubbleText->text, TrekvaleManager::GetTranslatedTerm(Store::kKickedOutTerm));
  EXPECT_EQ(PlayerPrefs::GetInt(SouvenirStore::kLockedUntilPref), 12);
  EXPECT_TRUE(Store::StoreLocked());
  EXPECT_TRUE(loaded_.empty());
  store->CloseBubble();
  EXPECT_EQ(loaded_, std::vector<std::string>{"Rome"});
  EXPECT_FALSE(Posted(Store::kBuyScript));

  // The day is part of the pref's key, so day 11 has no count yet and the three of day 10 do not
  // carry over.
  CurrencyManager::SetTrekvaleDay(kDay + 1);
  EXPECT_EQ(store->incFails(), 1) << "a new day counts from 1";
}

// The popup is opened by hand and not through Open, which waits for shelfLoaded and turns off the
// second overlay, while this test needs to see the intro before any of that.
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
  // Closing the bubble moves on to the next text, so each round expects its own term. The shelf
  // comes on after the first one and stays on through the rest.
  for (const char* term : Store::kIntroTerms) {
    SCOPED_TRACE(term);
    EXPECT_EQ(store->BubbleText->text, TrekvaleManager::GetTranslatedTerm(term));
    // With the bubble out of the way, only the intro keeps the shelf shut.
    store->Bubble->SetActive(false);
    if (SouvenirStore3dItem* slot = store->ShelfSlotOf(kCoaster)) Drag(At(slot), DeskAt(store));
    EXPECT_FALSE(store->SelectedItem) << "no pick during the intro";
    // The bubble was hidden only for the drag; it is shown again before CloseBubble, which moves
    // the intro on.
    store->Bubble->SetActive(true);
    store->CloseBubble();
    RunUntil([&] { return store->Shelf->activeSelf(); }, 5);
    EXPECT_TRUE(store->Shelf->activeSelf());
  }
  EXPECT_TRUE(store->IntroOverlay1->activeSelf());
  EXPECT_FALSE(store->IntroOverlay2->activeSelf());
  store->IntroOverlay1->SetActive(false);
  // The same drag that failed in each round now works, so it was the intro that held it back and
  // not the aim.
  Drag(At(store->ShelfSlotOf(kCoaster)), DeskAt(store));
  EXPECT_TRUE(store->SelectedItem);
}

// ---- the shelf, the desk and the strip -------------------------------------------

// A shelf item dropped over the desk stays there, centred on the highlight,
// and the salesman talks; dropped anywhere else it goes back to its place
// at scale 1.
TEST_F(SouvenirStoreTest, ADroppedItemStaysOnTheDeskOnlyWhenItIsOverIt) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  struct Case {
    const char* name;
    engine::Vector3 shift;  // from the desk's centre
    bool onDesk;
  } cases[] = {
      {"over the desk's middle", {0, 0, 0}, true},
      {"over its corner", {1.1f, 0.4f, 0}, true},
      {"beside it", {2.5f, -1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SouvenirStore3dItem* slot = store->ShelfSlotOf(kCoaster);
    ASSERT_NE(slot, nullptr);
    // Read again in each round, from the slot's resting place, before the finger goes down.
    const engine::Vector3 home = At(slot);
    auto& input = world().input();
    input.PointerDown(Screen(home));
    Frames(1);
    EXPECT_TRUE(store->HoldingItem);
    input.PointerMove(Screen(DeskAt(store) + c.shift));
    Frames(2);
    // Checked while the finger is still down: lighting up and snapping belong to the hovering, the
    // selection to the release.
    EXPECT_EQ(store->DeskHighlight->hovering, c.onDesk);
    if (c.onDesk) {
      EXPECT_FLOAT_EQ(store->DeskHighlight->Flash->alpha(), 1) << "lit while over it";
      // In the corner case the finger is 1.1 and 0.4 off the centre, yet the item has to sit on
      // the centre, so it no longer follows the finger.
      EXPECT_NEAR(At(slot).x, DeskAt(store).x, 1e-4) << "snapped onto the highlight";
      EXPECT_NEAR(At(slot).y, DeskAt(store).y, 1e-4);
    }
    input.PointerUp(Screen(DeskAt(store) + c.shift));
    Frames(2);
    EXPECT_FALSE(store->HoldingItem);
    EXPECT_FALSE(store->DeskHighlight->hovering);
    EXPECT_EQ(store->SelectedItem.get(), c.onDesk ? slot : nullptr);
    EXPECT_EQ(store->Bubble->activeSelf(), c.onDesk) << "the salesman talks of a desk item";
    // Long enough for an item dropped beside the desk to get back to its place; one on the desk
    // must not have moved in that time.
    RunFor(1);
    if (c.onDesk) {
      EXPECT_NEAR(At(slot).x, DeskAt(store).x, 1e-4);
      store->CloseBubble();
      PutBack(store);
    }
    // Holds for all the cases: the dropped item returned by itself, the desk ones through the
    // Close button.
    EXPECT_EQ(slot->ItemContainer->transform()->localPosition(), slot->originalPos);
    EXPECT_EQ(slot->ItemContainer->transform()->localScale(), engine::Vector3(1, 1, 1));
  }
}

TEST_F(SouvenirStoreTest, TheDeskPulsesWhileAnItemIsDraggedElsewhere) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  SouvenirStore3dItem* slot = store->ShelfSlotOf(kCoaster);
  auto& input = world().input();
  input.PointerDown(Screen(At(slot)));
  Frames(1);
  float brightest = 0;
  // The pulse rises and falls, so a single reading could hit a dark moment; the highest alpha over
  // 40 frames is taken instead.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    brightest = std::max(brightest, store->DeskHighlight->Flash->alpha());
  }
  EXPECT_GT(brightest, 0.9f);
  // Pressed and released on the same spot this amounts to a tap, which must put the item down and
  // not close the popup.
  input.PointerUp(Screen(At(slot)));
  RunFor(1);
  ASSERT_NE(engine::GameObject::Find(Store::kSceneName), nullptr)
      << "a tap on the shelf leaves the shop open";
  EXPECT_FLOAT_EQ(store->DeskHighlight->Flash->alpha(), 0) << "dark once nothing is dragged";
}

// The Close button sends a shelf item to its place and a carried one's desk
// copy into the bag, where it stays in the strip; while one is on the desk
// a tap on the strip brings nothing.
TEST_F(SouvenirStoreTest, TheCloseButtonSendsEachDeskItemBackWhereItCameFrom) {
  Carry(41);
  Store* store = Open();
  ASSERT_NE(store, nullptr);

  Desk(store, kBracelet);
  engine::Ref<SouvenirStore3dItem> shelfItem = store->SelectedItem;
  Strip(store)[0]->Clicked();
  // A tap on the strip takes effect only after a delay, so the test waits well past it before it
  // concludes that nothing came.
  RunFor(2);
  EXPECT_EQ(store->SelectedItem.get(), shelfItem.get()) << "the tap on the strip did nothing";
  EXPECT_FALSE(store->slowSelecting);
  PutBack(store);
  ASSERT_TRUE(shelfItem) << "a shelf item is not destroyed on its way back";
  EXPECT_FALSE(store->SelectedItem);
  EXPECT_FALSE(store->Bidding->activeSelf());
  EXPECT_EQ(shelfItem->ItemContainer->transform()->localPosition(), shelfItem->originalPos);

  Desk(store, 0, true);
  engine::Ref<SouvenirStore3dItem> copy = store->SelectedItem;
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->SellItem);
  EXPECT_TRUE(store->Selling);
  PutBack(store);
  // The desk item of a sale is only a copy, destroyed at the end of its flight; the Ref turning
  // false shows that, while the strip's own entry remains.
  EXPECT_FALSE(copy) << "the desk copy flew into the bag";
  EXPECT_EQ(Strip(store).size(), 1u) << "the item stays in the strip";
  EXPECT_FALSE(store->SelectedItem);
}

// Entries lie diffY apart; removing the middle one of three closes the gap
// and takes one step off the scroll range.
TEST_F(SouvenirStoreTest, RemovingTheMiddleOfThreeStripEntriesClosesTheGap) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  SouvenirStoreMyItemsContainer& strip = *store->MyItemsContainer;
  // Kept here so that the entries can be compared by identity later and RemoveItem can be given
  // the record's own pointer.
  std::vector<std::shared_ptr<SouvenirStoreItem>> records;
  for (int64_t id : {1, 2, 3}) {
    auto record = std::make_shared<SouvenirStoreItem>();
    record->Id = id;
    record->Name = "souvenir " + std::to_string(id);
    strip.AddItem(record);
    records.push_back(record);
  }
  // The range is set after the last entry is in. It covers the steps between entries, (3 - 1) *
  // 1.7 = 3.4, is negative because the strip scrolls to the left, and is scaled to world units.
  strip.EnableScroll();
  const float scale = strip.ItemsContainer->transform()->lossyScale().x;
  EXPECT_FLOAT_EQ(strip.ItemsContainer->MaxScroll, -3.4f * scale);
  auto xs = [&] {
    std::vector<float> out;
    for (SouvenirStoreMyItem* e : Strip(store)) out.push_back(e->transform()->localPosition().x);
    return out;
  };
  EXPECT_EQ(xs(), (std::vector<float>{0, 1.7f, 3.4f}));

  strip.RemoveItem(records[1].get());
  // The remaining entry slides into the gap, so its position is read only after the movement has
  // ended.
  RunFor(1.5);
  ASSERT_EQ(Strip(store).size(), 2u);
  EXPECT_EQ(Strip(store)[0]->StoreItem, records[0]);
  EXPECT_EQ(Strip(store)[1]->StoreItem, records[2]);
  const std::vector<float> after = xs();
  EXPECT_FLOAT_EQ(after[0], 0);
  // The third entry moved from 3.4 to 1.7, one step, while the first stayed where it was.
  EXPECT_FLOAT_EQ(after[1], 1.7f);
  EXPECT_FLOAT_EQ(strip.ItemsContainer->MaxScroll,
                  -1.7f * strip.ItemsContainer->transform()->lossyScale().x);
  EXPECT_FLOAT_EQ(strip.currentX, 3.4f) << "the next entry goes after the last";
}

// A flick on a vertically turning model keeps it spinning once the finger
// is up; a second finger on the screen stops a turn.
TEST_F(SouvenirStoreTest, AFlickedModelSpinsOnAndASecondFingerStopsTheTurn) {
  Store* store = Open();
  ASSERT_NE(store, nullptr);
  SouvenirStore3dItem* slot = store->ShelfSlotOf(kCoaster);
  auto* rotator = slot->gameObject()->GetComponentInChildren<SouvenirStore3dItemRotator>();
  ASSERT_NE(rotator, nullptr);
  ASSERT_TRUE(rotator->body);
  // The press has to hit the model itself, because the same slot can also be dragged when pressed
  // at its container.
  const engine::Vector3 model = rotator->transform()->position();
  auto& input = world().input();

  input.PointerDown(Screen(model));
  Frames(1);
  ASSERT_TRUE(rotator->IsRotating);
  EXPECT_FALSE(store->HoldingItem) << "turning the model does not drag the item";
  input.PointerMove(Screen(model + engine::Vector3(0.1f, 0, 0)));
  // The finger is lifted further along with no frame in between, so the release comes in
  // mid-movement and counts as a flick.
  input.PointerUp(Screen(model + engine::Vector3(0.3f, 0, 0)));
  Frames(1);
  EXPECT_FALSE(rotator->IsRotating);
  RunFor(0.1);
  // Both angles are read with the finger up, so a difference between them can only come from the
  // spin.
  const float before = rotator->transform()->localEulerAngles().y;
  RunFor(0.1);
  EXPECT_GT(std::abs(rotator->body->angularVelocity().y), 0.1f) << "it spins on";
  EXPECT_NE(rotator->transform()->localEulerAngles().y, before);
  const engine::Vector3 angles = rotator->transform()->localEulerAngles();
  EXPECT_NEAR(angles.x, 0, 1e-3) << "only about the vertical";
  EXPECT_NEAR(angles.z, 0, 1e-3);

  // The model may still be turning from the flick; a new press takes hold of it again.
  input.PointerDown(Screen(model));
  Frames(1);
  ASSERT_TRUE(rotator->IsRotating);
  // The pointer stays down while two touches begin, so it is the second finger that ends the turn,
  // not a release.
  input.TouchBegin(0, Screen(model));
  input.TouchBegin(1, Screen(model + engine::Vector3(1, 0, 0)));
  Frames(1);
  EXPECT_FALSE(rotator->IsRotating);
  input.PointerUp(Screen(model));
  Frames(1);
}

// Before the first trip the shut store's place says it opens after
// travelling; afterwards that it is closed.
TEST_F(SouvenirStoreTest, TheShutStoresPlaceSaysWhyItIsShut) {
  struct Case {
    int postcard;
    const char* term;
  } cases[] = {
      {0, SouvenirStorePinpoint::kAfterTravelTerm},
      {1, SouvenirStorePinpoint::kClosedTerm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    // Only this pref differs between the cases, and it decides which text is shown.
    PlayerPrefs::SetInt(SouvenirStore::kPostcardPref, c.postcard);
    ASSERT_TRUE(LoadSeededTexts());
    engine::GameObject* place = engine::GameObject::Create("ShutStore");
    auto* pin = place->AddComponent<SouvenirStorePinpoint>();
    pin->Clicked();
    RunFor(0.5);
    auto* popup = engine::FindObjectOfType<TextPopupScript>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MessageText->text, TrekvaleManager::GetTranslatedTerm(c.term));
    EXPECT_EQ(popup->TitleText->text,
              TrekvaleManager::GetTranslatedTerm(SouvenirStorePinpoint::kTitleTerm));
    // If the texts were not loaded, both sides of the comparison above could be the bare key and
    // still match; this check rules that out.
    EXPECT_NE(popup->MessageText->text, c.term) << "a text, not its key";
    // The popup and the place are removed before the next case, so the search by type finds the
    // new popup and not this one.
    popup->YesClicked();
    RunFor(0.5);
    engine::Destroy(place);
  }
}

}  // namespace
