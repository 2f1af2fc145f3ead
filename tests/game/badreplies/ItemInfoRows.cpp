// The item popup's row: the item's price and description cannot be read.
// Told, the popup does not open (a popup without a price would offer a
// purchase of nothing known), nothing is paid, and the next opening shows
// the item.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "engine/GameObject.h"
#include "game/economy/BuyItemPopup.h"
#include "game/net/SimplePopupHandler.h"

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

}  // namespace
