// The item store's row. A spoiled list is told and closes the store, with
// nothing bought; opened again, the store shows the server's shelves.
#include <gtest/gtest.h>

#include <optional>

#include "BadReplies.h"
#include "backend/Server.h"
#include "game/items/ItemStore.h"
#include "game/items/StoreController.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

bool Open(BadReplyTest& test) {
  PopupsManager::Instance()->ShowPopup(StoreController::kSceneName, true, false, false, true);
  return test.RunUntil([] { return StoreController::Instance() != nullptr; }, 5);
}

BAD_REPLY_DRIVER(ItemStore::kStoreScript) {
  const char* script = ItemStore::kStoreScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(script, kind, std::nullopt);
  test.RunFor(0.5);
  ASSERT_TRUE(Open(test));
  test.Settle();
  test.RunFor(1);
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(StoreController::Instance(), nullptr) << "the store stayed without its shelves";
  test.ExpectTotalsAsTheServers();

  test.RunFor(1);
  ASSERT_TRUE(Open(test));
  ASSERT_TRUE(test.RunUntil(
      [] { return StoreController::Instance() && StoreController::Instance()->rendered; }, 10));
  EXPECT_FALSE(StoreController::Instance()->GridTiles().empty());
}

}  // namespace
