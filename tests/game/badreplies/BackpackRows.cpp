// The backpack's row. A spoiled list is told, draws no tile and leaves the
// popup open to be closed; the next tab tap lists the player's items.
#include <gtest/gtest.h>

#include <optional>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackMenu.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr int64_t kCoaster = 41;

BAD_REPLY_DRIVER(BackpackController::kBackpackScript) {
  const char* script = BackpackController::kBackpackScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.server().Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 1)",
      {test.account_, kCoaster});

  test.Spoil(script, kind, std::nullopt);
  test.RunFor(0.5);
  PopupsManager::Instance()->ShowPopup(BackpackController::kSceneName, true, false, false, true);
  test.RunUntil([] { return BackpackController::Instance() != nullptr; }, 5);
  BackpackController* pack = BackpackController::Instance();
  ASSERT_NE(pack, nullptr);
  test.Settle();
  test.RunFor(1);
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_EQ(BackpackController::Instance(), pack) << "the popup went";
  EXPECT_TRUE(pack->Tiles(BackpackSortingTypes::Souvenirs).empty());
  EXPECT_FALSE(pack->loadingItems) << "the failed load left the popup loading";
  test.ExpectTotalsAsTheServers();

  // The way on: another tab, then the souvenirs again, lists the coaster.
  pack->Menu->MenuTabs[1]->gameObject()->SendMessage("Clicked");
  test.Settle();
  test.RunFor(0.5);
  pack->Menu->MenuTabs[0]->gameObject()->SendMessage("Clicked");
  test.Settle();
  test.RunFor(0.5);
  EXPECT_EQ(pack->Tiles(BackpackSortingTypes::Souvenirs).size(), 1u);
}

}  // namespace
