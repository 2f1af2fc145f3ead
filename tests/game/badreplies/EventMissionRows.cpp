// The city event's mission calls: a start and a claim spoiled once are
// asked again with their request id and run once; spoiled on every try
// they are told, the caller hears they failed, and nothing is paid.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "game/city/CityEventReward.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 30;
// A coins mission of the seeded event.
constexpr int64_t kMission = 11;

std::optional<bool> Await(BadReplyTest& test,
                          const std::function<void(std::function<void(bool)>)>& call) {
  std::optional<bool> answer;
  call([&answer](bool ok) { answer = ok; });
  if (!test.RunUntil([&answer] { return answer.has_value(); }, kLimit)) return std::nullopt;
  test.Settle();
  return answer;
}

std::optional<int64_t> Column(BadReplyTest& test, const char* column) {
  const auto rows = test.server().Db().Query(
      std::string("SELECT ") + column +
          " AS v FROM user_event_rewards WHERE account_id = ? AND reward_id = ?",
      {test.account_, kMission});
  if (rows.empty()) return std::nullopt;
  return rows[0]["v"].get<int64_t>();
}

void ExpectOneRequestId(BadReplyTest& test, const char* script, size_t from) {
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  for (size_t i = from; i < calls.size(); ++i)
    EXPECT_EQ(calls[i].Field(WwwManager::kRequestIdField),
              calls[from].Field(WwwManager::kRequestIdField))
        << "one request id for the action";
}

BAD_REPLY_DRIVER(CityEventReward::kStartScript) {
  const char* script = CityEventReward::kStartScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  auto mission = std::make_shared<CityEventReward>();
  mission->Id = kMission;
  auto start = [mission](std::function<void(bool)> done) { mission->Start(std::move(done)); };

  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  EXPECT_EQ(Await(test, start), std::optional<bool>(false));
  test.Heal();
  ExpectOneRequestId(test, script, from);
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(mission->Started);
  EXPECT_EQ(Column(test, "open"), std::nullopt);
  test.ExpectTotalsAsTheServers();

  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  EXPECT_EQ(Await(test, start), std::optional<bool>(true));
  ExpectOneRequestId(test, script, from);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_TRUE(mission->Started);
  EXPECT_EQ(Column(test, "open"), std::optional<int64_t>(1));
}

BAD_REPLY_DRIVER(CityEventReward::kClaimScript) {
  const char* script = CityEventReward::kClaimScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  // A game that reached the mission's minimum.
  test.server().Db().Execute(
      "INSERT INTO user_event_rewards (account_id, reward_id, result, started) VALUES (?, ?, "
      "100, 1)",
      {test.account_, kMission});
  auto claim = [](std::function<void(bool)> done) {
    CityEventReward::Claim(kMission, std::move(done));
  };
  const int64_t coins = test.ServerTotals().coins;

  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  EXPECT_EQ(Await(test, claim), std::optional<bool>(false));
  test.Heal();
  ExpectOneRequestId(test, script, from);
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(Column(test, "claimed"), std::optional<int64_t>(0));
  EXPECT_EQ(test.ServerTotals().coins, coins);

  // Spoiled once: paid on its retry, once, with no word.
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  EXPECT_EQ(Await(test, claim), std::optional<bool>(true));
  ExpectOneRequestId(test, script, from);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  EXPECT_EQ(Column(test, "claimed"), std::optional<int64_t>(1));
  EXPECT_EQ(test.ServerTotals().coins, coins + 150);
}

}  // namespace
