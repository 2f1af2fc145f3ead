// The chest rows: a found key's report and a full chest's claim. A spoiled
// report keeps the keys the client had and a later report goes through; a
// spoiled claim takes its overlay away, keeps the chest full on both sides
// and a later claim opens it once.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/ChestsManager.h"
#include "game/common/JsonReader.h"
#include "game/ui/FullScreenClaimController.h"

using namespace game;
using bad_replies::BadReplyTest;

namespace {

void Collecting(BadReplyTest& test, int keys, int chances) {
  ASSERT_TRUE(test.RegisterInStartCity());
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  test.server().Db().Execute(
      "INSERT INTO chests (account_id, found_keys, chances) VALUES (?, ?, ?)",
      {test.account_, keys, chances});
  ChestsManager::Init();
  ChestsManager::ParseResults(true,
                              Json{{"current_keys", keys}, {"keys", 3}, {"next_start_seconds", 0}});
}

int64_t ServerKeys(BadReplyTest& test) {
  const auto rows = test.server().Db().Query("SELECT found_keys FROM chests WHERE account_id = ?",
                                             {test.account_});
  return rows.empty() ? 0 : rows[0]["found_keys"].get<int64_t>();
}

}  // namespace

BAD_REPLY_DRIVER(ChestsManager::kEarnedKeyScript) {
  const char* script = ChestsManager::kEarnedKeyScript;
  ASSERT_NO_FATAL_FAILURE(Collecting(test, 1, 1));
  test.Spoil(script, kind, std::nullopt);
  ChestsManager::EarnedKey();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(ChestsManager::CurrentKeys(), 1) << "the keys it had";
  EXPECT_FALSE(ChestsManager::EarnedLoading());
  ChestsManager::EarnedKey();
  test.Settle();
  EXPECT_EQ(ChestsManager::CurrentKeys(), 2) << "the next report goes through";
  EXPECT_EQ(ServerKeys(test), 2);
}

BAD_REPLY_DRIVER(ChestsManager::kClaimScript) {
  const char* script = ChestsManager::kClaimScript;
  ASSERT_NO_FATAL_FAILURE(Collecting(test, 3, 0));
  test.Spoil(script, kind, std::nullopt);
  ChestsManager::ClaimChest();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  test.Frames(1);
  EXPECT_EQ(engine::FindObjectOfType<FullScreenClaimController>(), nullptr) << "the overlay goes";
  EXPECT_FALSE(ChestsManager::ClaimingLoading());
  EXPECT_EQ(ServerKeys(test), 3) << "still full";
  test.ExpectTotalsAsTheServers();
  ChestsManager::ClaimChest();
  test.Settle();
  EXPECT_EQ(ServerKeys(test), 0) << "the healed claim opens it";
}
