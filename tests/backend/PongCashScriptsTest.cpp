// The paddle game's coins: sent only as "earned_cash", taken once per
// started game of its scene and never above its 100.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"

namespace {

using backend::JobScripts;
using backend::RewardScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;

// Checks when the add-coins call pays out for a started paddle game, by playing a whole client
// session against the scripted server. The setup registers one account, reads its newspaper and
// keeps two mini game jobs, giving one of them the paddle scene. The tests then start those jobs
// in different orders, report earnings, and compare the currency reply with a balance read at the
// beginning. Nothing is credited by hand, so a start has to come before any report that is meant
// to pay.
class PongCashScriptsTest : public raw_post::ScriptTest {
 protected:
  PongCashScriptsTest() : ScriptTest(kStart) {}

  void SetUp() override {
    uid_ = NewDevice("device-A");
    ASSERT_TRUE(Success(Call("login_quickstart.php", uid_, {{"sc", "1"}, {"start_city", "6"}})));
    // Two mini games of his newspaper; the first becomes the paddle game.
    const Answer paper = Call(JobScripts::kNewspaperScript, uid_);
    ASSERT_TRUE(Success(paper)) << paper.body;
    for (const auto& job : paper.json["data"]) {
      const std::int64_t id = job["id"];
      // The paper's own rows are not trusted for the kind; it is read from the jobs table. The
      // first mini game found fills pong_, the second other_, and zero means not found yet.
      const auto kind = server_.Db().Query("SELECT kind FROM jobs WHERE id = ?", {id});
      if (kind.at(0)["kind"] != "minigame") continue;
      (pong_ ? other_ : pong_) = id;
      if (other_) break;
    }
    ASSERT_TRUE(pong_ && other_);
    // Written after the paper was read, so the job keeps the id already stored in pong_ and only
    // its scene changes.
    server_.Db().Execute("UPDATE jobs SET scene_name = ? WHERE id = ?",
                         {RewardScripts::kPongScene, pong_});
  }
  Answer Start(std::int64_t job) {
    return Call(JobScripts::kApplyAndStartScript, uid_, {{"j", std::to_string(job)}});
  }
  Answer Earned(std::int64_t coins, const char* source = RewardScripts::kSourceEarnedCash) {
    return Call(RewardScripts::kAddCoinsScript, uid_,
                {{"c", std::to_string(coins)}, {RewardScripts::kSourceField, source}});
  }
  std::int64_t Coins() {
    const Answer a = Call(RewardScripts::kUserCurrencyScript, uid_, {{"tbe", "0"}});
    return a.json["data"]["coins"];
  }

  std::string uid_;
  std::int64_t pong_ = 0;
  std::int64_t other_ = 0;
};

TEST_F(PongCashScriptsTest, EachStartedGamePaysOnceAndNeverAboveItsHundred) {
  const std::int64_t before = Coins();
  EXPECT_EQ(Code(Earned(40)), RewardScripts::kCodeNoCredit) << "no game started";

  ASSERT_TRUE(Success(Start(pong_)));
  // One coin over the 100 is refused whole, not cut down to 100, and the start stays usable: the
  // 40 below still goes through.
  EXPECT_EQ(Code(Earned(101)), RewardScripts::kCodeNoCredit) << "above the game's pay";
  EXPECT_EQ(Code(Earned(40, "pong")), backend::AccountScripts::kCodeBadFields)
      << "only as earned cash";
  EXPECT_EQ(Coins(), before) << "refusals write nothing";
  ASSERT_TRUE(Success(Earned(40)));
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_EQ(Code(Earned(40)), RewardScripts::kCodeNoCredit) << "once per game";
  // 40 of the 100 were taken, yet not even 1 of the other 60 can follow. A payment closes the game
  // instead of lowering a remainder.
  EXPECT_EQ(Code(Earned(1)), RewardScripts::kCodeNoCredit) << "the rest is gone";

  // A start retried while it is open is the same game.
  ASSERT_TRUE(Success(Start(pong_)));
  EXPECT_EQ(Code(Earned(40)), RewardScripts::kCodeNoCredit);

  // Another job's start earns nothing here; a new start of the game does.
  ASSERT_TRUE(Success(Start(other_)));
  EXPECT_EQ(Code(Earned(10)), RewardScripts::kCodeNoCredit);
  ASSERT_TRUE(Success(Start(pong_)));
  ASSERT_TRUE(Success(Earned(100)));
  // The first game's 40 and the second game's 100.
  EXPECT_EQ(Coins(), before + 140);
}

TEST_F(PongCashScriptsTest, AStartLeftUnpaidIsReplacedNotAddedTo) {
  const std::int64_t before = Coins();
  ASSERT_TRUE(Success(Start(pong_)));
  ASSERT_TRUE(Success(Start(other_)));
  ASSERT_TRUE(Success(Start(pong_)));
  // 150 lies between one game's 100 and the 200 that two added starts would allow, so it would
  // pass only if starts piled up.
  EXPECT_EQ(Code(Earned(150)), RewardScripts::kCodeNoCredit) << "two starts do not make 200";
  ASSERT_TRUE(Success(Earned(100)));
  EXPECT_EQ(Code(Earned(100)), RewardScripts::kCodeNoCredit);
  EXPECT_EQ(Coins(), before + 100);
}

}  // namespace
