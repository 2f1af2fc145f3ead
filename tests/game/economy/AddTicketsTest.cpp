// The ticket change against the loopback backend: the client changes its
// total at once and takes the change back on any answer but a plain yes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

using namespace game;

namespace {

constexpr double kLimit = 30;

class AddTicketsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const std::string uid = GiveDevice();
    // The grants a deciding script would have recorded.
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    ASSERT_FALSE(rows.empty());
    backend::RewardScripts::RecordCredit(server().Db(), rows[0]["account_id"].get<int64_t>(),
                                         backend::RewardScripts::kCreditTickets, 100, "test", 0);
  }

  // Adds the tickets and runs until the callback; none when it never came.
  std::optional<bool> Add(int64_t tickets) {
    std::optional<bool> result;
    CurrencyManager::AddTickets(tickets, true, [&](bool ok) { result = ok; });
    RunUntil([&] { return result.has_value(); }, kLimit);
    return result;
  }
};

TEST_F(AddTicketsTest, TheBackendsTotalIsWhatThePlayerSees) {
  // Outside a city the reply's total is taken; no reload is needed.
  CurrencyManager::Data().tickets = 40;
  ASSERT_EQ(Add(7), true);
  EXPECT_EQ(CurrencyManager::Tickets(), 7);
  EXPECT_TRUE(CurrencyManager::ShouldRefresh());
  EXPECT_EQ(Calls(backend::RewardScripts::kAddTicketsScript).at(0).Field("t"), "7");
  EXPECT_FALSE(Posted(backend::RewardScripts::kUserCurrencyScript));

  ASSERT_EQ(Add(-2), true);
  EXPECT_EQ(CurrencyManager::Tickets(), 5);
  // A gain beyond what the server granted is refused and taken back.
  EXPECT_EQ(Add(94), false);
  EXPECT_EQ(CurrencyManager::Tickets(), 5);
}

TEST_F(AddTicketsTest, SpendingMoreThanStoredIsTakenBackAndOffersTheMissingTickets) {
  ASSERT_EQ(Add(2), true);
  ParameterPassing::ClearParameter(CurrencyManager::kAmountParameter);
  EXPECT_EQ(Add(-5), false);
  EXPECT_EQ(CurrencyManager::Tickets(), 2);
  const auto bundle = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(bundle.has_value());
  EXPECT_EQ(bundle->at(CurrencyManager::kAmountParameter), "3");
}

TEST_F(AddTicketsTest, AnyOtherAnswerTakesTheChangeBackAndSaysNo) {
  struct Case {
    const char* name;
    const char* body;
  };
  const Case cases[] = {
      {"unknown code", R"({"success": true, "code": 7, "data": {}})"},
      {"refused", R"({"success": false, "code": 0})"},
      {"no success", R"({"code": 0, "data": {}})"},
      {"code as text", R"({"success": true, "code": "zero"})"},
      {"not enough without an amount", R"({"success": true, "code": 1, "data": "many"})"},
      {"not an object", R"([1, 2])"},
      {"malformed", R"({"success": tr)"},
  };
  for (const auto& c : cases) {
    Answer(backend::RewardScripts::kAddTicketsScript, c.body);
    const int64_t before = CurrencyManager::Tickets();
    EXPECT_EQ(Add(10), false) << c.name;
    // An answer that does not read is followed by a reload of the totals,
    // which the next case must not meet halfway.
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit);
    EXPECT_EQ(CurrencyManager::Tickets(), before) << c.name;
  }
}

TEST_F(AddTicketsTest, ZeroSendsNothingAndNeverCallsBack) {
  bool called = false;
  CurrencyManager::AddTickets(0, true, [&](bool) { called = true; });
  RunFor(1);
  EXPECT_FALSE(called);
  EXPECT_FALSE(Posted(backend::RewardScripts::kAddTicketsScript));
}

}  // namespace
