// The buy-item popup: what it shows of the item, the larger backpack it
// offers first when the item does not fit, the purchase and its report,
// the player who cannot pay, double taps and bad input.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BuyPopupFixture.h"
#include "GameTest.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kInfo = BuyItemPopup::kItemInfoScript;
constexpr const char* kBuy = Item::kBuyScript;
constexpr const char* kTotals = CurrencyManager::kUserCurrencyScript;
// A purchase went through only when "success" is true and "code" is 0. The tests below also send
// code 2, for a player who cannot pay, and code 5, which buys nothing and leaves the popup open.
constexpr const char* kDone = R"({"success":true,"code":0})";

// The scripted side of the tests: the handlers look up their reply at the moment of the call, so a
// test can change an item or the purchase result between two taps. The checks then read the
// popup's widgets, the posted calls and the result bundle.
class BuyItemPopupTest : public buy_popup::BuyPopupTest {
 protected:
  void SetUp() override {
    BuyPopupTest::SetUp();
    // These totals are what the popup measures against: 20 - 5 leaves room for 15, so an item of
    // the default size 1 fits and no backpack gets in the way unless a test changes the numbers.
    State().coins = 500;
    State().tickets = 50;
    State().backpackCapacity = 20;
    State().ownedItemsSize = 5;
    // The totals after a purchase keep the room.
    Answer(kTotals, R"({"success":true,"data":{"coins":500,"tickets":50,"backpack_capacity":20,)"
                    R"("owned_items_size":5}})");
    // The item info by "i"; an id not set here is refused.
    server().Handle(kInfo, [this](const backend::ScriptCall& call) {
      std::lock_guard lock(mutex_);
      const auto it = infos_.find(call.Field("i").value_or(""));
      if (it == infos_.end()) return backend::Reply::Json(backend::Envelope({}, false, 1));
      return backend::Reply::Text(it->second, backend::kJsonType);
    });
    // The reply is read again for each call, so SetBuyReply takes effect from the next purchase
    // and needs no new handler.
    server().Handle(kBuy, [this](const backend::ScriptCall&) {
      std::lock_guard lock(mutex_);
      return backend::Reply::Text(buyReply_, backend::kJsonType);
    });
    SetInfo(40, Info("Umbrella", "120", "0"));
  }

  // An item info reply; its picture is a missing file of the loopback
  // backend.
  std::string Info(const std::string& description, const std::string& coins,
                   const std::string& tickets, const std::string& size = "\"1\"") const {
    // Coins, tickets and size are pasted in as raw JSON, so the caller picks the type: 120 arrives
    // as a number, "\"7\"" as text, as the default size does. The description is pasted unescaped
    // into a string and into the picture's address, so keep it free of quotes and backslashes.
    return R"({"success":true,"data":{"name":"Thing","image_url":")" + ImageUrl(description) +
           R"(","description":")" + description + R"(","coins_price":)" + coins +
           R"(,"tickets_price":)" + tickets + R"(,"backpack_size":)" + size +
           R"(,"consumable":"0"}})";
  }
  std::string ImageUrl(const std::string& name) const {
    return BaseUrl() + "missing/" + name + ".png";
  }

  // The key is the id in decimal, the form in which the popup posts it in "i". A second call for
  // the same id replaces the first, and a popup already open shows the change only after a
  // refresh.
  void SetInfo(int64_t id, const std::string& body) {
    std::lock_guard lock(mutex_);
    infos_[std::to_string(id)] = body;
  }
  void SetBuyReply(const std::string& body) {
    std::lock_guard lock(mutex_);
    buyReply_ = body;
  }

  // Null when no such popup is open. The popup found may still be loading with its Container
  // hidden, which is why Open waits for more than this.
  static BuyItemPopup* ItemPopup() {
    GameObject* go = GameObject::Find(BuyItemPopup::kSceneName);
    return go ? go->GetComponent<BuyItemPopup>() : nullptr;
  }

  // Opens the popup and runs until it shows the item (or has closed).
  BuyItemPopup* Open(int64_t id, bool isBackpack = false, bool autoConsume = false,
                     bool touristCenter = false) {
    // The Container becomes active once the item's info is in, so the caller can check texts and
    // icons straight away. A popup that closed instead comes back as null, hence the null check
    // after each Open.
    OpenWith(
        [&] { BuyItemPopup::ShowBuyItemPopup(id, false, isBackpack, autoConsume, touristCenter); },
        [] { return ItemPopup() && ItemPopup()->Container->activeSelf(); });
    return ItemPopup();
  }

  // A tap on the buy button, and the purchase's half-second wait and reply.
  void TapBuy(BuyItemPopup* popup) {
    // The tap goes through the button object, so the button's link to the purchase is tested along
    // with the purchase itself. The clock must then pass the delay before settling, because the
    // request is posted only after it.
    popup->BuyButton->SendMessage("Clicked");
    RunFor(BuyItemPopup::kBuyDelaySeconds + 0.1);
    Settle();
  }

  // Guards the two fields below, which the backend handlers read and the tests write. Hold it for
  // any direct access, as the bad-input test does when it refills the map.
  std::mutex mutex_;
  std::map<std::string, std::string> infos_;
  std::string buyReply_ = kDone;
};

TEST_F(BuyItemPopupTest, ShowsTheItemWithItsPriceInTicketsBeforeCoins) {
  // With both prices set, 300 coins and 7 tickets, only the 7 is shown, under the tickets icon. A
  // price of -1 counts as no price, just like 0.
  const struct {
    const char* name;
    const char* coins;
    const char* tickets;
    const char* price;
    bool coinsIcon;
    bool ticketsIcon;
  } cases[] = {
      {"coins", "120", "0", "120", true, false},
      {"tickets as text", "0", "\"7\"", "7", false, true},
      {"both", "300", "7", "7", false, true},
      // Priced in neither: the template's price and icons stay.
      {"neither", "0", "-1", "", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetInfo(40, Info("Umbrella", c.coins, c.tickets));
    BuyItemPopup* popup = Open(40);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ItemDescriptionText->text, "Umbrella");
    EXPECT_EQ(popup->ItemPriceText->text, c.price);
    EXPECT_EQ(popup->CoinsIcon->activeSelf(), c.coinsIcon);
    EXPECT_EQ(popup->TicketsIcon->activeSelf(), c.ticketsIcon);
    EXPECT_TRUE(popup->BuyButton->activeSelf());
    EXPECT_TRUE(popup->GetComponent<game::Popup>()->AllowShow);
    EXPECT_EQ(popup->ItemImage->ImageUrl, ImageUrl("Umbrella"));
    // Without this the next case would meet the popup of the last one, which still shows the old
    // prices.
    engine::Destroy(popup->gameObject());
    Settle();
  }
  EXPECT_EQ(Calls(kInfo)[0].Field("i"), "40");
}

TEST_F(BuyItemPopupTest, AFullBackpackOffersTheLargerOneFirstThenTheItem) {
  // Room for 10 - 8 = 2 against an item of size 5, so the popup swaps itself to item 2, the next
  // backpack, and keeps 40 in oldItemId for the way back.
  State().backpackCapacity = 10;
  State().ownedItemsSize = 8;
  State().nextBackpackId = 2;
  SetInfo(40, Info("Umbrella", "120", "0", "5"));
  // The 900 is more than the 500 coins the player holds, yet the purchase is posted: the backend's
  // reply decides whether it can be paid, not the totals on the device.
  SetInfo(2, Info("Big backpack", "900", "0", "0"));
  BuyItemPopup* popup = Open(40);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ItemId, 2);
  EXPECT_EQ(popup->oldItemId, 40);
  EXPECT_TRUE(popup->IsBackPack);
  EXPECT_EQ(popup->ItemDescriptionText->text, BuyItemPopup::kNoSpaceTerm);
  EXPECT_EQ(popup->ItemPriceText->text, "900");
  EXPECT_TRUE(popup->BuyButton->activeSelf());

  // Bought, the backpack makes room; the item comes back with its own text.
  Answer(kTotals, R"({"success":true,"data":{"coins":400,"tickets":50,"backpack_capacity":20,)"
                  R"("owned_items_size":8,"next_backpack_id":0}})");
  // The reloaded totals give 20 - 8 = 12 free, enough for size 5. The same popup object therefore
  // stays open and turns back to item 40 instead of closing.
  TapBuy(popup);
  ASSERT_EQ(TimesPosted(kBuy), 1);
  EXPECT_EQ(Calls(kBuy)[0].Field("i"), "2");
  ASSERT_EQ(ItemPopup(), popup);
  EXPECT_EQ(popup->ItemId, 40);
  EXPECT_EQ(popup->oldItemId, 0);
  EXPECT_FALSE(popup->IsBackPack);
  EXPECT_EQ(popup->ItemDescriptionText->text, "Umbrella");
  EXPECT_EQ(popup->ItemPriceText->text, "120");
  EXPECT_FALSE(ParameterPassing::GetResultBundle()) << "nothing reported yet";

  // The popup is destroyed after this purchase. A Ref turns false then, while the raw pointer
  // would dangle, so the wait at the end goes through the Ref.
  engine::Ref<BuyItemPopup> ref(popup);
  TapBuy(popup);
  ASSERT_EQ(TimesPosted(kBuy), 2);
  EXPECT_EQ(Calls(kBuy)[1].Field("i"), "40");
  auto results = ParameterPassing::GetResultBundle();
  ASSERT_TRUE(results);
  EXPECT_EQ((*results)[BuyItemPopup::kItemBoughtResult], "1");
  EXPECT_EQ((*results)[BuyItemPopup::kItemIdResult], "40");
  EXPECT_EQ((*results)[BuyItemPopup::kRefreshAchievementsResult], "1");
  EXPECT_TRUE(RunUntil([ref] { return !ref; }, 5)) << "the popup closes";
}

TEST_F(BuyItemPopupTest, AFullBackpackWithoutALargerOneSaysSoAndOffersNoPurchase) {
  // 10 - 8 = 2 is too little for size 3, and a next backpack id of 0 means there is none to offer.
  // The popup stays on item 40 with its price and only loses the buy button.
  State().backpackCapacity = 10;
  State().ownedItemsSize = 8;
  State().nextBackpackId = 0;
  SetInfo(40, Info("Umbrella", "120", "0", "3"));
  BuyItemPopup* popup = Open(40);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ItemId, 40);
  EXPECT_EQ(popup->ItemDescriptionText->text, BuyItemPopup::kCantUpgradeTerm);
  EXPECT_FALSE(popup->BuyButton->activeSelf());
  EXPECT_EQ(popup->ItemPriceText->text, "120");

  // Exactly full fits; a backpack needs no room.
  State().ownedItemsSize = 7;
  // Now 10 - 7 = 3 equals the size. The refresh works on the open popup, so the hidden button and
  // the replaced description must both come back.
  popup->RefreshPopup();
  Settle();
  EXPECT_EQ(popup->ItemDescriptionText->text, "Umbrella");
  EXPECT_TRUE(popup->BuyButton->activeSelf());
  engine::Destroy(popup->gameObject());
  Settle();
  // No room at all is left and item 40 still has size 3, so only the backpack flag can keep the
  // button here.
  State().ownedItemsSize = 10;
  popup = Open(40, /*isBackpack=*/true);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->BuyButton->activeSelf());
}

// The amount offered is the price less what the player holds: 70 - 50 = 20 tickets, or 620 - 500 =
// 120 coins. In the tickets case the coin price of 300 plays no part, since tickets go first.
TEST_F(BuyItemPopupTest, APlayerWhoCannotPayIsOfferedTheMissingAmount) {
  const struct {
    const char* name;
    const char* coins;
    const char* tickets;
    const char* popup;
    const char* missing;
  } cases[] = {
      {"tickets", "300", "70", CurrencyManager::kNotEnoughTicketsPopup, "20"},
      {"coins", "620", "0", CurrencyManager::kNotEnoughCoinsPopup, "120"},
  };
  SetBuyReply(R"({"success":true,"code":2})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetInfo(40, Info("Umbrella", c.coins, c.tickets));
    BuyItemPopup* popup = Open(40);
    ASSERT_NE(popup, nullptr);
    engine::Ref<BuyItemPopup> ref(popup);
    TapBuy(popup);
    const char* name = c.popup;
    ASSERT_TRUE(RunUntil([name] { return GameObject::Find(name) != nullptr; }, 5));
    // The popup for the missing amount gets its number as text through the parameter bundle. The
    // result bundle must stay empty, because the opener would take a result for a finished
    // purchase.
    auto bundle = ParameterPassing::GetParameterBundle();
    EXPECT_EQ((*bundle)[CurrencyManager::kAmountParameter], c.missing);
    EXPECT_FALSE(ParameterPassing::GetResultBundle());
    engine::Destroy(GameObject::Find(name));
    Settle();
    ASSERT_TRUE(ref) << "the popup stays";
    // While this flag is set further taps are ignored, so it has to be cleared for the player to
    // try again after getting the missing currency.
    EXPECT_FALSE(ref->buying);
    engine::Destroy(ref->gameObject());
    Settle();
  }
}

TEST_F(BuyItemPopupTest, AnUnansweredOrRefusedPurchaseLeavesThePopupUsable) {
  // A reply that cannot be used is asked once more with its request id.
  const struct {
    const char* reply;
    int posts;
  } replies[] = {{R"({"code":0})", 2},
                 {R"({"success":false,"code":0})", 1},
                 {R"({"success":true,"code":5})", 1},
                 {"[]", 2}};
  BuyItemPopup* popup = Open(40);
  ASSERT_NE(popup, nullptr);
  engine::Ref<BuyItemPopup> ref(popup);
  int posted = 0;
  for (const auto& [reply, posts] : replies) {
    SCOPED_TRACE(reply);
    SetBuyReply(reply);
    TapBuy(ref.get());
    // The expected count grows inside the check: 2, 3, 4, then 6 posts. One popup goes through all
    // four replies, so each round also proves that the round before left it able to buy.
    EXPECT_EQ(TimesPosted(kBuy), posted += posts);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->buying);
    EXPECT_FALSE(ParameterPassing::GetResultBundle());
  }
}

TEST_F(BuyItemPopupTest, DoubleTapsBuyOnce) {
  BuyItemPopup* popup = Open(40);
  ASSERT_NE(popup, nullptr);
  engine::Ref<BuyItemPopup> ref(popup);
  popup->BuyButton->SendMessage("Clicked");
  // The second tap falls within the delay, before anything is posted. The call to Buy further down
  // comes after the delay, so both stages of a running purchase are covered.
  Frames(3);
  popup->BuyButton->SendMessage("Clicked");
  RunFor(BuyItemPopup::kBuyDelaySeconds + 0.1);
  // The reply may have come and closed the popup by now.
  if (ref) ref->Buy();
  Settle();
  EXPECT_EQ(TimesPosted(kBuy), 1);
}

TEST_F(BuyItemPopupTest, APurchaseSendsTheShownPricesAndFlagsAndRecordsTheBackpack) {
  SetInfo(1, Info("Backpack", "0", "15"));
  BuyItemPopup* popup = Open(1, /*isBackpack=*/true, /*autoConsume=*/true);
  ASSERT_NE(popup, nullptr);
  engine::Ref<BuyItemPopup> ref(popup);
  // Opening may already have loaded the totals, so the check compares with the count just before
  // the tap.
  const int reloads = TimesPosted(kTotals);
  TapBuy(popup);
  ASSERT_EQ(TimesPosted(kBuy), 1);
  const backend::ScriptCall call = Calls(kBuy)[0];
  EXPECT_EQ(call.Field("i"), "1");
  EXPECT_EQ(call.Field("cp"), "0");
  EXPECT_EQ(call.Field("tp"), "15");
  EXPECT_EQ(call.Field("ac"), "1");
  EXPECT_EQ(call.Field("it"), "1");
  EXPECT_GT(TimesPosted(kTotals), reloads) << "coins and tickets reload";
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Item::kMenuBackpackPref), 1);
  EXPECT_TRUE(RunUntil([ref] { return !ref; }, 5));
}

TEST_F(BuyItemPopupTest, ThePurchaseIsLoggedInTheCurrencyShown) {
  const struct {
    const char* name;
    const char* coins;
    const char* tickets;
    const char* event;
    const char* amount;
  } cases[] = {
      {"both currencies", "300", "7", "tickets_spent", "7"},
      {"coins", "120", "0", "coins_spent", "120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& events = platform::SocialNetworkStandIn::Current().AppEvents();
    // The list is shared and keeps growing through its reference. Starting at the old size leaves
    // out the events of earlier cases.
    const size_t before = events.size();
    SetInfo(40, Info("Umbrella", c.coins, c.tickets));
    BuyItemPopup* popup = Open(40);
    ASSERT_NE(popup, nullptr);
    TapBuy(popup);
    std::vector<std::map<std::string, std::string>> spent;
    for (size_t i = before; i < events.size(); ++i)
      if (events[i].name == "coins_spent" || events[i].name == "tickets_spent") {
        spent.emplace_back(events[i].params.begin(), events[i].params.end());
        // With the event name added to its parameters, one map comparison checks both, and an
        // unexpected extra parameter fails it too.
        spent.back()["event"] = events[i].name;
      }
    // Exactly one event: an item priced at 300 coins and 7 tickets must not log the coins as well.
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0], (std::map<std::string, std::string>{
                            {"event", c.event}, {"amount", c.amount}, {"reason", "item_shop"}}));
    Settle();
  }
}

TEST_F(BuyItemPopupTest, ClosingRunsTheWaitingCallbackOnce) {
  int runs = 0;
  // The callback is static and outlives the popup, so closing has to empty it as well as run it.
  // Otherwise the second close below would raise the count to 2.
  BuyItemPopup::Callback() = [&runs] { ++runs; };
  BuyItemPopup* popup = Open(40);
  ASSERT_NE(popup, nullptr);
  // The popup stack takes a close only after the opening is over.
  RunFor(0.5);
  PopupsManager::Instance()->ClosePopup(popup->gameObject());
  Settle();
  EXPECT_FALSE(ItemPopup());
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(BuyItemPopup::Callback());
  // The next popup closes without it.
  popup = Open(40);
  ASSERT_NE(popup, nullptr);
  RunFor(0.5);
  PopupsManager::Instance()->ClosePopup(popup->gameObject());
  Settle();
  EXPECT_EQ(runs, 1);
}

// A bad id must be caught before the info counts, so those cases supply a valid item as well. With
// a good id, each reply that carries no usable item ends in the other log line.
TEST_F(BuyItemPopupTest, BadInputClosesThePopupWithALogLineAndBuysNothing) {
  const struct {
    const char* name;
    std::optional<std::string> itemId;  // none: no "item_id" in the bundle
    std::optional<std::string> info;    // none: the item id has no info
    const char* log;
  } cases[] = {
      {"no item id", std::nullopt, Info("Umbrella", "120", "0"), BuyItemPopup::kNoItemLog},
      {"not a whole number", "40x", Info("Umbrella", "120", "0"), BuyItemPopup::kNoItemLog},
      {"zero", "0", Info("Umbrella", "120", "0"), BuyItemPopup::kNoItemLog},
      {"refused", "40", std::nullopt, BuyItemPopup::kNoInfoLog},
      {"no success", "40", R"({"data":{"coins_price":1}})", BuyItemPopup::kNoInfoLog},
      {"no data", "40", R"({"success":true})", BuyItemPopup::kNoInfoLog},
      {"not an object", "40", R"("yes")", BuyItemPopup::kNoInfoLog},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(mutex_);
      infos_.clear();
      if (c.info) infos_["40"] = *c.info;
      // The item is stored under the odd id in addition to "40". Reading "40x" as 40, or accepting
      // 0, would thus find a real item and fail the case.
      if (c.info && c.itemId && *c.itemId != "40") infos_[*c.itemId] = *c.info;
    }
    // Several cases wait for the same line, so one left from an earlier case would end the wait
    // too soon.
    world().log().Clear();
    // Parameters outlast a popup; the case without an id needs the key to be really gone.
    ParameterPassing::ClearParameter(BuyItemPopup::kItemIdKey);
    if (c.itemId) ParameterPassing::PutParameter(BuyItemPopup::kItemIdKey, *c.itemId);
    RunFor(0.5);
    // Opened by name, since ShowBuyItemPopup takes a number and could pass neither a missing id
    // nor "40x".
    PopupsManager::Instance()->ShowPopup(BuyItemPopup::kSceneName);
    const char* log = c.log;
    EXPECT_TRUE(RunUntil(
        [this, log] {
          // A tap while it lasts buys nothing either.
          if (BuyItemPopup* popup = ItemPopup()) popup->Buy();
          return Logged(engine::LogLevel::Warning, log);
        },
        10));
    EXPECT_TRUE(RunUntil([] { return ItemPopup() == nullptr; }, 5));
    // Runs past the delay even though the popup is gone, so that a purchase started by one of the
    // taps would be posted in time for the count at the end.
    RunFor(BuyItemPopup::kBuyDelaySeconds + 0.1);
    Settle();
  }
  EXPECT_EQ(TimesPosted(kBuy), 0);
}

}  // namespace

namespace {

// The popup against the backend's own catalogue, prices and backpack rule.
class BuyItemAgainstTheBackendTest : public buy_popup::BuyAgainstTheBackendTest {
 protected:
  // Sets both balances to the given amounts, adding nothing to what was there. The rows are
  // written behind the client's back, so the totals are reloaded before a test relies on them.
  void Give(int64_t coins, int64_t tickets) {
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account_, coins});
    server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {account_, tickets});
    bool loaded = false;
    CurrencyManager::RefreshCoinsAndTickets([&loaded] { loaded = true; });
    ASSERT_TRUE(RunUntil([&loaded] { return loaded; }, 20));
  }

  // Asks the backend's own table, so a purchase that only the client believes in does not count.
  bool Owns(int64_t item) {
    return !server()
                .Db()
                .Query("SELECT 1 FROM granted_items WHERE account_id = ? AND item_id = ?",
                       {account_, item})
                .empty();
  }

  // Null also while the popup is still loading, so a test can wait on this alone.
  static BuyItemPopup* Shown() {
    GameObject* go = GameObject::Find(BuyItemPopup::kSceneName);
    auto* popup = go ? go->GetComponent<BuyItemPopup>() : nullptr;
    return popup && popup->Container->activeSelf() ? popup : nullptr;
  }

  void TapBuy(BuyItemPopup* popup) {
    // Lets the popup stack finish opening, since the tests here may tap as soon as the item is
    // shown.
    RunFor(0.5);
    popup->BuyButton->SendMessage("Clicked");
    RunFor(BuyItemPopup::kBuyDelaySeconds + 0.1);
    Settle();
  }
};

TEST_F(BuyItemAgainstTheBackendTest, APlayerWithoutABackpackBuysOneFirstThenTheItemInTickets) {
  // The sun hat is priced in both currencies and takes room a player
  // without a backpack lacks.
  constexpr int64_t kSunHat = 17;
  Give(50, 10);
  // The test depends on the backend's starting state; these checks stop it early if a new player
  // already has room for the hat or has no backpack to buy.
  ASSERT_LT(CurrencyManager::Data().backpackCapacity, 2);
  ASSERT_NE(CurrencyManager::Data().nextBackpackId, 0);
  // Copied now, because the totals are reloaded after the purchase and may then name the next
  // backpack.
  const int64_t backpack = CurrencyManager::Data().nextBackpackId;

  BuyItemPopup::ShowBuyItemPopup(kSunHat, false);
  ASSERT_TRUE(RunUntil([] { return Shown() != nullptr; }, 10));
  Settle();
  engine::Ref<BuyItemPopup> popup(Shown());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->ItemId, backpack);
  EXPECT_EQ(popup->ItemDescriptionText->text, BuyItemPopup::kNoSpaceTerm);
  TapBuy(popup.get());
  ASSERT_TRUE(popup);
  EXPECT_TRUE(Owns(backpack));
  EXPECT_EQ(popup->ItemId, kSunHat);
  EXPECT_EQ(popup->ItemPriceText->text, "8");
  EXPECT_TRUE(popup->TicketsIcon->activeSelf());
  EXPECT_TRUE(popup->BuyButton->activeSelf());

  TapBuy(popup.get());
  EXPECT_TRUE(Owns(kSunHat));
  // 10 - 8 = 2: the hat was paid in tickets, and the backpack before it took none of them.
  EXPECT_EQ(Backend("SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?"), 2);
  auto results = ParameterPassing::GetResultBundle();
  ASSERT_TRUE(results);
  EXPECT_EQ((*results)[BuyItemPopup::kItemIdResult], std::to_string(kSunHat));
  EXPECT_TRUE(RunUntil([popup] { return !popup; }, 5));
}

TEST_F(BuyItemAgainstTheBackendTest, TooFewTicketsOfferTheMissingOnesAndBuyNothing) {
  constexpr int64_t kSnowBoots = 15;  // 10 tickets, room 4
  constexpr int64_t kDaypack = 1;
  Give(50, 0);
  // A backpack first, so the boots fit.
  bool bought = false;
  // Success alone is not enough here, since a player who cannot pay also gets success, with
  // another code.
  Item::Buy(kDaypack, [&bought](bool success, int code) { bought = success && code == 0; });
  ASSERT_TRUE(RunUntil([&bought] { return bought; }, 20));
  // Must follow the backpack, which needs the 50 coins. With 4 tickets against a price of 10, the
  // popup has to offer the missing 6.
  Give(0, 4);

  BuyItemPopup::ShowBuyItemPopup(kSnowBoots, false);
  ASSERT_TRUE(RunUntil([] { return Shown() != nullptr; }, 10));
  Settle();
  engine::Ref<BuyItemPopup> popup(Shown());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->ItemId, kSnowBoots);
  TapBuy(popup.get());
  ASSERT_TRUE(popup);
  auto bundle = ParameterPassing::GetParameterBundle();
  EXPECT_EQ((*bundle)[CurrencyManager::kAmountParameter], "6");
  EXPECT_FALSE(Owns(kSnowBoots));
  EXPECT_EQ(Backend("SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?"), 4);
}

}  // namespace
