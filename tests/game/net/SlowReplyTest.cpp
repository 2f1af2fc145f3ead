// A reply slower than the request client's time-out: the client sends the
// request again, and the backend still runs it once, so the coins the
// player sees are the coins the backend holds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "game/common/GameSettings.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

using namespace game;
using namespace std::chrono_literals;

namespace {

constexpr double kLimit = 30;

struct SlowCase {
  const char* name;
  double timeoutSeconds;
  // The first try's time on the server. Where no try may see its reply it
  // is far longer than four time-outs, so a loaded machine that sends the
  // last try late still finds the first running; where the retry must see
  // it, it ends a second after the first time-out and a second before the
  // retry's.
  std::chrono::milliseconds delay;
  bool replied;  // the retry waited long enough for the first try's reply
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

class SlowReplyTest : public testing_support::GameTest,
                      public ::testing::WithParamInterface<SlowCase> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
    // The earnings stand on what a right street answer credited.
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)});
    ASSERT_EQ(rows.size(), 1u);
    backend::RewardScripts::RecordCredit(server().Db(), rows[0]["account_id"].get<std::int64_t>(),
                                         backend::RewardScripts::kSourceEarnedCash, 100, "test", 0);
    // The real script, counted.
    auto rewards = std::make_shared<backend::RewardScripts>(server().Db(), server().accounts());
    server().Handle(backend::RewardScripts::kAddCoinsScript,
                    [rewards, this](const backend::ScriptCall& call) {
                      ++runs_;
                      return rewards->AddCoins(call);
                    });
  }

  std::int64_t Wallet() {
    const auto rows = server().Db().Query(
        "SELECT w.coins AS coins FROM wallets w JOIN devices d ON d.account_id = w.account_id "
        "WHERE d.uid = ?",
        {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0]["coins"].get<std::int64_t>();
  }

  std::string uid_;
  std::atomic<int> runs_{0};
};

TEST_P(SlowReplyTest, TheCoinsAreAddedOnceAndTheClientShowsTheBackendsTotal) {
  const SlowCase& c = GetParam();
  GameSettings::Current().requestTimeoutSeconds = c.timeoutSeconds;
  server().InjectFault(backend::RewardScripts::kAddCoinsScript, backend::Fault::Delay(c.delay), 1);
  ASSERT_EQ(CurrencyManager::Coins(), 0) << "a fresh world holds no coins";
  std::optional<bool> added;
  CurrencyManager::AddCoins(
      100, true, [&](bool ok) { added = ok; }, CurrencyManager::kSourceEarnedCash);
  ASSERT_TRUE(RunUntil([&] { return added.has_value(); }, kLimit));
  // The first try may still be in its delay on the server; let it end.
  ASSERT_TRUE(server().WaitUntilIdle(10s));

  // Sent with one request id, run once: twice by the request client's own
  // retry, and when both of those timed out twice more by the change's.
  std::vector<std::string> ids;
  for (const auto& call : server().Received())
    if (call.script == backend::RewardScripts::kAddCoinsScript)
      ids.push_back(call.Field("rid").value_or(""));
  ASSERT_EQ(ids.size(), c.replied ? 2u : 4u);
  for (const auto& id : ids) EXPECT_EQ(id, ids[0]);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(Wallet(), 100);

  EXPECT_EQ(*added, c.replied);
  if (c.replied) {
    EXPECT_EQ(CurrencyManager::Coins(), 100);
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  } else {
    // Every try timed out while the first still ran: the change is rolled
    // back, then the totals are read back from the backend.
    ASSERT_NE(SimplePopupHandler::SimplePopupInstance(), nullptr);
    CurrencyManager::Refresh();
    ASSERT_TRUE(RunUntil([] { return !CurrencyManager::Loading(); }, kLimit));
    EXPECT_EQ(CurrencyManager::Coins(), 100);
  }
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(Wallet(), 100);
}

INSTANTIATE_TEST_SUITE_P(TimeOuts, SlowReplyTest,
                         ::testing::Values(SlowCase{"BothTriesTimeOut", 0.2, 4000ms, false},
                                           SlowCase{"TheRetryGetsTheFirstReply", 2.0, 3000ms,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
