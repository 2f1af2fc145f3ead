// The items' rows. The item popup's price and description cannot be read:
// told, the popup does not open (a popup without a price would offer a
// purchase of nothing known), nothing is paid, and the next opening shows
// the item. The street guitar's shortened wait cannot be read: told, and
// the next video's shortening goes through. A sale spoiled on every try is
// told and sells nothing; spoiled once it is asked again with its request
// id and sold once. A catalogue that cannot be read is told and left
// empty, and the next load fills it.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/economy/ItemData.h"
#include "game/items/GuitarPopupScript.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

// Sold for coins, and fits a player without a backpack.
constexpr int64_t kDaypack = 1;
// Bought back for 60 coins.
constexpr int64_t kPoncho = 3;
constexpr int64_t kPonchoPrice = 60;

BuyItemPopup* ShownItem() {
  GameObject* go = GameObject::Find(BuyItemPopup::kSceneName);
  auto* popup = go ? go->GetComponent<BuyItemPopup>() : nullptr;
  return popup && popup->Container->activeSelf() ? popup : nullptr;
}

BuyItemPopup* OpenItem(BadReplyTest& test) {
  test.RunFor(0.5);
  BuyItemPopup::ShowBuyItemPopup(kDaypack, false);
  test.RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName) != nullptr; }, 10);
  test.Settle();
  test.RunFor(0.5);
  return ShownItem();
}

BAD_REPLY_DRIVER(BuyItemPopup::kItemInfoScript) {
  const char* script = BuyItemPopup::kItemInfoScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));

  test.Spoil(script, kind, std::nullopt);
  EXPECT_EQ(OpenItem(test), nullptr) << "an item popup without its item opens";
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(
      test.RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName) == nullptr; }, 5))
      << "the unopened popup stays";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100);

  // The way on: the next opening shows the item with its price.
  BuyItemPopup* popup = OpenItem(test);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ItemId, kDaypack);
  EXPECT_TRUE(popup->BuyButton->activeSelf());
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

// A wait that ends far beyond any test clock, so only videos shorten it.
constexpr int64_t kGuitarReadyAt = 4'102'444'800;

int64_t MinutesRemoved(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT ready_at AS n FROM guitar_cases WHERE account_id = ?", {test.account_});
  return rows.empty() ? 0 : (kGuitarReadyAt - rows[0]["n"].get<int64_t>()) / 60;
}

// The shortening a video paid for: spoiled for good it is told and nothing
// is taken off; spoiled once, it is asked again with its request id and
// taken off once. A yes, whatever its data, is all the client reads.
BAD_REPLY_DRIVER(GuitarPopupScript::kRemoveGuitarTimeScript) {
  const char* script = GuitarPopupScript::kRemoveGuitarTimeScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  FirebaseManager::EnsureCreated();
  test.server().Db().Execute(
      "INSERT INTO guitar_cases (account_id, started_at, ready_at) VALUES (?, 0, ?)",
      {test.account_, kGuitarReadyAt});
  engine::Ref<GuitarPopupScript> guitar(
      GameObject::Create("GuitarPopup")->AddComponent<GuitarPopupScript>());
  ASSERT_EQ(GuitarPopupScript::Instance(), guitar.get());

  const std::string name = kind.name;
  if (name == "DataNull" || name == "WrongType") {
    test.Spoil(script, kind, std::nullopt);
    guitar->Remove15MinDone();
    test.Settle();
    test.Heal();
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "a yes is told as a failure";
    EXPECT_EQ(test.TimesPosted(script), 1) << "a yes is asked again";
    return;
  }

  test.Spoil(script, kind, std::nullopt);
  guitar->Remove15MinDone();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(guitar);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(MinutesRemoved(test), 0);

  // Spoiled once: asked again with one request id, and taken off once.
  test.server().ClearReceived();
  test.Spoil(script, kind, kind.transport ? 2 : 1);
  guitar->Remove15MinDone();
  test.Settle();
  test.Heal();
  std::set<std::string> ids;
  for (const auto& call : test.Calls(script))
    ids.insert(call.Field(WwwManager::kRequestIdField).value_or(""));
  EXPECT_EQ(ids.size(), 1u) << "the retry took a new request id";
  EXPECT_EQ(MinutesRemoved(test), 15) << "taken off once";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

int64_t Ponchos(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT amount AS n FROM granted_items WHERE account_id = ? AND item_id = ?",
      {test.account_, kPoncho});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// Selling one of two ponchos, in a city whose totals reload after it.
BAD_REPLY_DRIVER(Item::kSellScript) {
  const char* script = Item::kSellScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.server().Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 2)",
      {test.account_, kPoncho});
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  test.Frames(1);
  Item poncho;
  poncho.Id = static_cast<int32_t>(kPoncho);
  poncho.SellPrice = static_cast<int32_t>(kPonchoPrice);
  auto sell = [&]() -> std::optional<bool> {
    std::optional<bool> sold;
    poncho.Sell([&sold](bool success, int) { sold = success; });
    if (!test.RunUntil([&sold] { return sold.has_value(); }, 30)) return std::nullopt;
    test.Settle();
    return sold;
  };
  auto oneRequestId = [&](size_t from) {
    std::set<std::string> ids;
    const auto calls = test.Calls(script);
    for (size_t i = from; i < calls.size(); ++i)
      ids.insert(calls[i].Field(WwwManager::kRequestIdField).value_or(""));
    return ids.size() == 1;
  };

  // Spoiled on every try: told, nothing sold, nothing paid.
  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  EXPECT_EQ(sell(), std::optional<bool>(false));
  test.Heal();
  EXPECT_TRUE(oneRequestId(from)) << "the retry took a new request id";
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(Ponchos(test), 2);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100);

  // Spoiled once: sold once, paid once, with one request id and no word.
  test.Spoil(script, kind, kind.transport ? 2 : 1);
  from = test.Calls(script).size();
  EXPECT_EQ(sell(), std::optional<bool>(true));
  test.Heal();
  EXPECT_TRUE(oneRequestId(from)) << "the retry took a new request id";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_EQ(Ponchos(test), 1);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100 + kPonchoPrice);
}

// Loading the item catalogue at start.
BAD_REPLY_DRIVER(ItemDataHandler::kItemDataScript) {
  const char* script = ItemDataHandler::kItemDataScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(script, kind, std::nullopt);
  ItemDataHandler::initiate(true);
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(ItemDataHandler::itemData().has_value()) << "the load has answered";
  EXPECT_TRUE(ItemDataHandler::itemData()->empty());
  test.ExpectTotalsAsTheServers();

  // The way on: the next load fills the catalogue, without a word.
  ItemDataHandler::initiate(true);
  test.Settle();
  EXPECT_NE(ItemDataHandler::getData(std::to_string(kPoncho)), nullptr);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

}  // namespace
