// The items' rows. The item popup's price and description cannot be read:
// told, the popup does not open (a popup without a price would offer a
// purchase of nothing known), nothing is paid, and the next opening shows
// the item. The street guitar's shortened wait cannot be read: told, and
// the next video's shortening goes through.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/economy/BuyItemPopup.h"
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

int64_t MinutesRemoved(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT minutes_removed AS n FROM guitar_waits WHERE account_id = ?", {test.account_});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// The shortening a video paid for: spoiled for good it is told and nothing
// is taken off; spoiled once, it is asked again with its request id and
// taken off once. A yes, whatever its data, is all the client reads.
BAD_REPLY_DRIVER(GuitarPopupScript::kRemoveGuitarTimeScript) {
  const char* script = GuitarPopupScript::kRemoveGuitarTimeScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  FirebaseManager::EnsureCreated();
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

}  // namespace
