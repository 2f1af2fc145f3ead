// The souvenir store's rows. A spoiled shelf is told and leaves the store
// empty but usable, and the next visit stocks it; a spoiled trade is told,
// puts the item back where it was and logs nothing as spent or earned, and
// the totals are the server's.
#include <gtest/gtest.h>

#include <optional>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/city/SouvenirStore.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/SouvenirStore3dItem.h"
#include "game/items/SouvenirStoreMyItems.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderScript.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr int64_t kRome = 6;

SouvenirStorePopup* OpenStore(BadReplyTest& test) {
  engine::PlayerPrefs::SetInt(SouvenirStorePopup::kSeenPref, 1);
  Player::Data().currentCityId = kRome;
  test.RunFor(0.5);
  PopupsManager::Instance()->ShowPopup(SouvenirStorePopup::kSceneName, true, false, false, true);
  SouvenirStorePopup* store = nullptr;
  test.RunUntil(
      [&] {
        engine::GameObject* o = engine::GameObject::Find(SouvenirStorePopup::kSceneName);
        store = o ? o->GetComponent<SouvenirStorePopup>() : nullptr;
        return store != nullptr;
      },
      5);
  test.Settle();
  test.RunFor(0.5);
  return store;
}

// A bag with room, and the bracelet (100 coins, shelf place 3) on the desk
// at its list price, which the salesman takes without a draw.
void Room(BadReplyTest& test, int64_t carried = 0) {
  test.server().Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, 1, 0, 1)",
      {test.account_});
  if (carried)
    test.server().Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 1)",
        {test.account_, carried});
  CurrencyState& c = CurrencyManager::Data();
  c.backpackCapacity = 6;
  c.ownedItemsSize = 0;
}

// Straight onto the desk, as a drop or a tap on the strip leaves it.
void ToDesk(BadReplyTest& test, SouvenirStorePopup* store, bool carried) {
  if (carried) {
    store->MyItemsContainer->Entries().at(0)->Clicked();
    test.RunFor(2);
  } else {
    store->ItemSelected(store->ShelfSlotOf(2));
  }
  store->CloseBubble();
  test.RunFor(1.5);
}

size_t Carried(SouvenirStorePopup* store) { return store->MyItemsContainer->Entries().size(); }

BAD_REPLY_DRIVER(SouvenirStorePopup::kStoreScript) {
  const char* script = SouvenirStorePopup::kStoreScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(script, kind, std::nullopt);
  SouvenirStorePopup* store = OpenStore(test);
  ASSERT_NE(store, nullptr);
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(store->StoreItems.empty());
  EXPECT_FALSE(store->Shelf->activeSelf()) << "the shelf stays out of view";
  test.ExpectTotalsAsTheServers();

  // The way on: leaving and coming back stocks the shelf.
  store->Close();
  test.RunFor(1);
  store = OpenStore(test);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->StoreItems.size(), 3u);
}

BAD_REPLY_DRIVER(SouvenirStorePopup::kBuyScript) {
  const char* script = SouvenirStorePopup::kBuyScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(150, 10, 20));
  Room(test);
  SouvenirStorePopup* store = OpenStore(test);
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->StoreItems.size(), 3u);
  ToDesk(test, store, false);
  test.Spoil(script, kind, std::nullopt);
  store->Buy();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(store->SelectedItem);
  EXPECT_EQ(store->StoreItems.size(), 3u) << "the bracelet is back on its shelf";
  EXPECT_EQ(Carried(store), 0u);
  test.RunFor(1);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(SouvenirStorePopup::kSellScript) {
  const char* script = SouvenirStorePopup::kSellScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  Room(test, 41);
  SouvenirStorePopup* store = OpenStore(test);
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(Carried(store), 1u);
  ToDesk(test, store, true);
  test.Spoil(script, kind, std::nullopt);
  store->Sell();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(store->SelectedItem);
  EXPECT_EQ(Carried(store), 1u) << "the coaster stays in the strip";
  test.RunFor(1);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
