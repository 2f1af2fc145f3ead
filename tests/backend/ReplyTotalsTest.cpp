// Scripts that answer a running total report the total their own call made,
// even when calls of the same user arrive all at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ScriptTest.h"
#include "backend/RewardScripts.h"

namespace {

using backend::RewardScripts;
using raw_post::Answer;
using raw_post::Success;

struct TotalCase {
  const char* name;
  const char* script;
  const char* field;          // the amount the call adds
  const char* total;          // the member of "data" that answers the new total
  backend::Fields more = {};  // further fields of every call
};

void PrintTo(const TotalCase& c, std::ostream* out) { *out << c.name; }

class ReplyTotalsTest : public raw_post::ScriptTest,
                        public testing::WithParamInterface<TotalCase> {};

constexpr int kCalls = 32;

TEST_P(ReplyTotalsTest, MatchSomeOrderOfTheConcurrentCalls) {
  const TotalCase& c = GetParam();
  const std::string uid = NewDevice("device-A");
  struct Outcome {
    std::int64_t amount = 0;
    std::int64_t total = -1;
    std::string body;
  };
  std::vector<Outcome> outcomes(kCalls);
  std::vector<std::thread> callers;
  for (int i = 0; i < kCalls; ++i) {
    // Distinct amounts, so each reply shows which calls came before it.
    outcomes[i].amount = i + 1;
    callers.emplace_back([&, i] {
      backend::Fields fields = c.more;
      fields.emplace_back(c.field, std::to_string(outcomes[i].amount));
      const Answer a = Call(c.script, uid, fields);
      outcomes[i].body = a.body;
      if (Success(a) && a.json["data"][c.total].is_number_integer())
        outcomes[i].total = a.json["data"][c.total].get<std::int64_t>();
    });
  }
  for (auto& caller : callers) caller.join();

  // Ordered by their totals, each call's total is the one before plus its
  // own amount: the replies agree with the calls run one after another.
  std::sort(outcomes.begin(), outcomes.end(),
            [](const Outcome& a, const Outcome& b) { return a.total < b.total; });
  std::int64_t before = 0;
  for (const auto& outcome : outcomes) {
    ASSERT_GE(outcome.total, 0) << outcome.body;
    EXPECT_EQ(outcome.total, before + outcome.amount)
        << "the reply to +" << outcome.amount << " carries another call's total";
    before = outcome.total;
  }
  EXPECT_EQ(before, kCalls * (kCalls + 1) / 2);
}

const TotalCase kTotalCases[] = {
    {"Coins", RewardScripts::kAddCoinsScript, "c", "coins", {{"src", "offerwall"}}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, ReplyTotalsTest, testing::ValuesIn(kTotalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
