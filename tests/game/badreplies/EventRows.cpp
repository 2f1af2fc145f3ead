// The city event's rows: the save of a finished event game's result and
// the reward of a watched film. A save or reward spoiled once is asked again with its request id
// and stored once; spoiled on every try it is told, the caller hears it was not saved, and the
// totals shown are the server's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/CityEventReward.h"
#include "game/events/MoviesManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 30;
// A mission of the seeded event.
constexpr int64_t kMission = 11;

std::optional<int64_t> StoredResult(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT result FROM user_event_rewards WHERE account_id = ? AND reward_id = ?",
      {test.account_, kMission});
  if (rows.empty()) return std::nullopt;
  return rows[0]["result"].get<int64_t>();
}

std::optional<bool> Save(BadReplyTest& test, int64_t result) {
  // A save closes the start the page's Play opened.
  test.server().Db().Execute(
      "INSERT INTO user_event_rewards (account_id, reward_id, result, started, open) "
      "VALUES (?, ?, 0, 1, 1) ON CONFLICT(account_id, reward_id) DO UPDATE SET open = 1",
      {test.account_, kMission});
  std::optional<bool> saved;
  CityEventReward::Save(kMission, result, [&saved](bool ok) { saved = ok; });
  if (!test.RunUntil([&saved] { return saved.has_value(); }, kLimit)) return std::nullopt;
  test.Settle();
  return saved;
}

BAD_REPLY_DRIVER(CityEventReward::kSaveScript) {
  const char* script = CityEventReward::kSaveScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));

  // Spoiled on every try: told, not saved, and the caller hears so.
  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  EXPECT_EQ(Save(test, 6), std::optional<bool>(false));
  test.Heal();
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  for (size_t i = from; i < calls.size(); ++i)
    EXPECT_EQ(calls[i].Field(WwwManager::kRequestIdField),
              calls[from].Field(WwwManager::kRequestIdField))
        << "one request id for the save";
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(StoredResult(test), std::optional<int64_t>(0));
  test.ExpectTotalsAsTheServers();

  // Spoiled once: stored on its retry, with no word.
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  EXPECT_EQ(Save(test, 6), std::optional<bool>(true));
  EXPECT_EQ(test.Calls(script).back().Field(WwwManager::kRequestIdField),
            test.Calls(script)[from].Field(WwwManager::kRequestIdField));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_EQ(StoredResult(test), std::optional<int64_t>(6));
  test.ExpectTotalsAsTheServers();
}

int64_t FilmRewards(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT COUNT(*) AS n FROM video_rewards WHERE account_id = ?", {test.account_});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

BAD_REPLY_DRIVER(MoviesManager::kVideoRewardScript) {
  const char* script = MoviesManager::kVideoRewardScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  engine::Ref<MoviesManager> movies(
      engine::GameObject::Create("Movies")->AddComponent<MoviesManager>());

  // Spoiled on every try: told, the after-movie page still shown.
  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  movies->ShowAfterMovie();
  test.Settle();
  test.Heal();
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  EXPECT_EQ(calls.back().Field(WwwManager::kRequestIdField),
            calls[from].Field(WwwManager::kRequestIdField));
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(movies->afterMovieShown);
  EXPECT_EQ(FilmRewards(test), 0);

  // Spoiled once: the reward recorded on its retry, once, with no word.
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  movies->ShowAfterMovie();
  test.Settle();
  EXPECT_EQ(test.Calls(script).back().Field(WwwManager::kRequestIdField),
            test.Calls(script)[from].Field(WwwManager::kRequestIdField));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_EQ(FilmRewards(test), 1);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
