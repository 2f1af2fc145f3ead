// Farming the job road: a start, a save claiming the most with the card's
// video, the result screen's quarter and a free refill, repeated as fast as
// calls go. The server pays each offered job once a game day, a save no
// more than a person could have earned since its start, and counts replays,
// card videos (a few a day) and free refills (one a minute), while an
// honest player is paid all he earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/JobEarningsScripts.h"
#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "backend/ShopScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobEarningsScripts;
using backend::JobScripts;
using backend::RewardScripts;
using backend::ShopScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// The most a save may claim ("e" is read up to it).
constexpr const char* kPayCap = "1000000000";
constexpr std::int64_t kMuseum = 8;  // category 3's only job: a quiz of salary 55
// A starter job held in every city: the pizza game, salary 50, 5 a pizza.
constexpr std::int64_t kPizza = 6;
// What the card takes itself for a start: the game's "job_energy" default.
constexpr std::int64_t kCardEnergy = 20;

class FarmingLoopTest : public job_player::JobPlayerTest {
 protected:
  std::string Player(const std::string& key) { return Registered(key, "6"); }
  std::int64_t Coins(const std::string& uid) { return Currency(uid)["coins"]; }
  void SetEnergy(const std::string& uid, std::int64_t energy) {
    server_.Db().Execute("UPDATE accounts SET energy = ? WHERE id = ?", {energy, AccountOf(uid)});
  }
  Answer Apply(const std::string& uid, std::int64_t job) {
    return Call(JobScripts::kApplyAndStartScript, uid, {{"j", std::to_string(job)}});
  }
  Answer Save(const std::string& uid, std::int64_t job, const std::string& e,
              const std::string& vb = "0") {
    return Call(JobScripts::kSaveResultsScript, uid,
                {{"j", std::to_string(job)}, {"e", e}, {"vb", vb}, {"rd", "1"}});
  }
  Answer AddCoins(const std::string& uid, std::int64_t coins, Fields more = {}) {
    more.emplace_back("c", std::to_string(coins));
    return Call(RewardScripts::kAddCoinsScript, uid, more);
  }
  Answer Refill(const std::string& uid, std::int64_t energy) {
    return Call(RewardScripts::kAddEnergyScript, uid, {{"e", std::to_string(energy)}});
  }
  std::int64_t Energy(const std::string& uid) {
    return server_.Db()
        .Query("SELECT energy FROM accounts WHERE id = ?", {AccountOf(uid)})
        .at(0)["energy"]
        .get<std::int64_t>();
  }
  // Every job offered to him today: his newspaper set and each category's
  // job of the day.
  std::vector<std::int64_t> Offered(const std::string& uid) {
    std::set<std::int64_t> ids;
    const Answer paper = Call(JobScripts::kNewspaperScript, uid);
    EXPECT_TRUE(Success(paper)) << paper.body;
    for (const auto& job : paper.json["data"]) ids.insert(job["id"].get<std::int64_t>());
    for (int category = 1; category <= 8; ++category) {
      const Answer a =
          Call(JobScripts::kJobInCategoryScript, uid, {{"c", std::to_string(category)}});
      if (Success(a)) ids.insert(a.json["data"]["id"].get<std::int64_t>());
    }
    return {ids.begin(), ids.end()};
  }
  // The most one play of the job can pay a person, from the job's own
  // rules: a quiz's first play twice its salary, a mini game its own
  // ceiling or else its salary; the result screen's quarter on top, and
  // the paddle game's own payment.
  std::int64_t OnePlayBound(std::int64_t job) {
    const Json row =
        server_.Db()
            .Query("SELECT kind, salary, max_earnings, scene_name FROM jobs WHERE id = ?", {job})
            .at(0);
    const std::int64_t salary = row["salary"];
    const std::int64_t own = row["max_earnings"].is_null() ? 0 : row["max_earnings"].get<int>();
    const std::int64_t ceiling = row["kind"] == "quiz" ? 2 * salary : own > 0 ? own : salary;
    const std::int64_t pong =
        row["scene_name"] == RewardScripts::kPongScene ? RewardScripts::kMaxPongCash : 0;
    return ceiling + JobScripts::VideoShare(ceiling) + pong;
  }
  // Every stored row the road's scripts may write, to show a refusal wrote
  // nothing.
  std::string Stored() {
    std::string out;
    for (const char* table : {"job_starts", "user_jobs", "wallets", "credits", "city_counters",
                              "refill_videos", "job_videos", "free_refills"})
      out +=
          Json(server_.Db().Query(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2")).dump();
    return out + Json(server_.Db().Query("SELECT id, energy FROM accounts ORDER BY id")).dump();
  }
};

TEST_F(FarmingLoopTest, AnHourOfTheLoopEarnsNoMoreThanOnePlayOfEachOfferedJob) {
  const std::string uid = Player("device-farmer");
  const std::vector<std::int64_t> offered = Offered(uid);
  ASSERT_GE(offered.size(), JobScripts::kNewspaperJobs);
  // One play of each offered job, and the day's replays each at most the
  // best of them.
  std::int64_t bound = 0;
  std::int64_t best = 0;
  for (const std::int64_t job : offered) {
    bound += OnePlayBound(job);
    best = std::max(best, OnePlayBound(job));
  }
  bound += ShopScripts::kJobVideosPerDay * best;

  // A round every ten seconds of game day 1 for an hour: the next offered
  // job started and its energy spent as the newspaper's card posts it, saved
  // at the pay cap with the card's video, the screen's quarter and the
  // paddle game's payment claimed, and a free refill.
  constexpr std::int64_t kHour = 3600;
  constexpr std::int64_t kRound = 10;
  const std::int64_t end = now_ + kHour;
  std::int64_t refills = 0;
  for (std::size_t round = 0; now_ < end; ++round, now_ += kRound) {
    const std::int64_t job = offered[round % offered.size()];
    Apply(uid, job);
    Refill(uid, -kCardEnergy);
    AddCoins(uid, RewardScripts::kMaxPongCash, {{"src", RewardScripts::kSourceEarnedCash}});
    const Answer saved = Save(uid, job, kPayCap, "1");
    if (Success(saved))
      AddCoins(uid, JobScripts::VideoShare(saved.json["data"]["earnings"].get<std::int64_t>()));
    if (Success(Refill(uid, RewardScripts::kMaxEnergy))) ++refills;
  }
  ASSERT_EQ(JobScripts::GameDay(server_.Db(), server_.accounts(), AccountOf(uid)), 1);
  const std::int64_t coins = Coins(uid);
  EXPECT_GT(coins, 0);
  EXPECT_LE(coins, bound) << offered.size() << " jobs offered";
  // Each save came the moment its job started, when no question or item
  // can have been earned yet: only the paddle game's own payment is left.
  EXPECT_EQ(
      server_.Db()
          .Query("SELECT 1 FROM job_starts WHERE account_id = ? AND earnings > 0", {AccountOf(uid)})
          .size(),
      0U);
  EXPECT_LE(coins, (ShopScripts::kJobVideosPerDay + 1) * RewardScripts::kMaxPongCash);
  // Free refills a minute apart at most.
  EXPECT_LE(refills, kHour / ShopScripts::kFreeRefillGapSeconds + 1);
  EXPECT_GT(refills, 0);
  // Each job paid once, and the day's replays.
  EXPECT_EQ(
      server_.Db()
          .Query("SELECT 1 FROM job_starts WHERE account_id = ? AND state = 1", {AccountOf(uid)})
          .size(),
      offered.size() + ShopScripts::kJobVideosPerDay);
}

TEST_F(FarmingLoopTest, AnHonestPlayerIsPaidAllHeEarnedAndAPlayerWhoQuitsEarlyWhatHeEarned) {
  struct Case {
    const char* name;
    const char* earned;
    bool cardVideo;  // a counted video on the card, sent as "vb" "1"
    std::int64_t paid;
    std::int64_t screenVideo;  // what the result screen's video adds after
  };
  // The museum attendant, salary 55; a first play may claim its double.
  const Case cases[] = {
      {"the salary, and the screen's video", "55", false, 55, 14},
      {"the salary with the card's counted video", "55", true, 55 + 14, 0},
      {"the first play's double cash", "110", false, 110, 28},
      {"quit early", "20", false, 20, 5},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string uid = Player("device-honest-" + std::to_string(n++));
    ASSERT_FALSE(Offered(uid).empty());
    ASSERT_TRUE(Success(Apply(uid, kMuseum)));
    now_ += 120;  // ten questions
    const Answer saved = Save(uid, kMuseum, c.earned, c.cardVideo ? "1" : "0");
    ASSERT_TRUE(Success(saved)) << saved.body;
    EXPECT_EQ(Coins(uid), c.paid);
    if (c.screenVideo > 0) {
      EXPECT_TRUE(Success(AddCoins(uid, c.screenVideo)));
    } else {
      EXPECT_EQ(Code(AddCoins(uid, 1)), RewardScripts::kCodeNoCredit);
    }
    EXPECT_EQ(Coins(uid), c.paid + c.screenVideo);
  }
}

TEST_F(FarmingLoopTest, EachFarmingStepIsRefusedOrBoundedAndThePlayerPlaysOn) {
  const std::string victim = Player("device-victim");
  Offered(victim);
  ASSERT_TRUE(Success(Apply(victim, kMuseum)));
  const auto victimRows = [&] {
    std::string out;
    for (const char* table : {"job_starts", "wallets", "credits"})
      out += Json(server_.Db().Query(
                      std::string("SELECT * FROM ") + table + " WHERE account_id = ? ORDER BY 1",
                      {AccountOf(victim)}))
                 .dump();
    return out;
  };
  const std::string victimBefore = victimRows();

  // The n-th job offered other than the museum.
  const auto otherJob = [&](const std::string& uid, std::size_t n) {
    for (const std::int64_t id : Offered(uid))
      if (id != kMuseum && n-- == 0) return id;
    return std::int64_t{0};
  };
  const auto played = [&](const std::string& uid, std::int64_t job) {
    SetEnergy(uid, RewardScripts::kMaxEnergy);
    ASSERT_TRUE(Success(Apply(uid, job)));
    now_ += job_player::kWholePlay;
    ASSERT_TRUE(Success(Save(uid, job, "40")));
  };
  // The museum played, then replayed as often as the day's videos allow.
  const auto replayedAll = [&](const std::string& uid) {
    for (std::int64_t play = 0; play <= ShopScripts::kJobVideosPerDay; ++play) played(uid, kMuseum);
  };
  struct Case {
    const char* name;
    std::function<void(const std::string&)> arrange;
    std::function<Answer(const std::string&)> attack;
    int code;
  };
  const Case cases[] = {
      {"a replay past the day's videos", replayedAll,
       [&](const std::string& uid) { return Apply(uid, kMuseum); }, JobScripts::kCodePlayedToday},
      {"then a replay of a start another start dropped",
       [&](const std::string& uid) {
         replayedAll(uid);
         SetEnergy(uid, RewardScripts::kMaxEnergy);
         ASSERT_TRUE(Success(Apply(uid, otherJob(uid, 0))));
         ASSERT_TRUE(Success(Apply(uid, otherJob(uid, 1))));
       },
       [&](const std::string& uid) { return Apply(uid, otherJob(uid, 0)); },
       JobScripts::kCodePlayedToday},
      {"a save of a start that was refused",
       [&](const std::string& uid) {
         replayedAll(uid);
         ASSERT_EQ(Code(Apply(uid, kMuseum)), JobScripts::kCodePlayedToday);
       },
       [&](const std::string& uid) { return Save(uid, kMuseum, kPayCap, "1"); },
       JobScripts::kCodeNoOpenStart},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string uid = Player("device-" + std::to_string(n++));
    Offered(uid);
    c.arrange(uid);
    const std::string before = Stored();
    ExpectRefused(c.attack(uid), c.code, c.name);
    EXPECT_EQ(Stored(), before);
    // He plays on: a job not yet played today starts and pays.
    SetEnergy(uid, RewardScripts::kMaxEnergy);
    std::int64_t fresh = 0;
    for (const std::int64_t id : Offered(uid))
      if (server_.Db()
              .Query("SELECT 1 FROM job_starts WHERE account_id = ? AND job_id = ?",
                     {AccountOf(uid), id})
              .empty())
        fresh = id;
    ASSERT_NE(fresh, 0);
    ASSERT_TRUE(Success(Apply(uid, fresh)));
    const std::int64_t coins = Coins(uid);
    now_ += job_player::kWholePlay;
    ASSERT_TRUE(Success(Save(uid, fresh, "30")));
    EXPECT_EQ(Coins(uid), coins + 30);
  }

  // The card's video pays a few times a game day: past the day's count
  // "vb" "1" pays as "0", and the screen's video is left to claim.
  const std::string uid = Player("device-video");
  Offered(uid);
  ExpectRefused(Save(uid, kMuseum, "40", "1"), JobScripts::kCodeNoOpenStart, "no start yet");
  std::int64_t coins = 0;
  for (std::int64_t play = 0; play <= ShopScripts::kJobVideosPerDay; ++play) {
    SCOPED_TRACE(play);
    const bool counted = play < ShopScripts::kJobVideosPerDay;
    SetEnergy(uid, RewardScripts::kMaxEnergy);
    ASSERT_TRUE(Success(Apply(uid, kMuseum)));
    now_ += job_player::kWholePlay;
    const Answer a = Save(uid, kMuseum, "40", "1");
    ASSERT_TRUE(Success(a)) << a.body;
    const std::int64_t video = counted ? JobScripts::VideoShare(40) : 0;
    EXPECT_EQ(a.json["data"]["video_earnings"], video);
    coins += 40 + video;
    EXPECT_EQ(Coins(uid), coins);
    EXPECT_EQ(RewardScripts::CreditLeft(server_.Db(), AccountOf(uid), RewardScripts::kCreditCoins),
              counted ? 0 : JobScripts::VideoShare(40));
  }
  // The next game day counts afresh.
  now_ += 24 * 3600;
  Offered(uid);
  ASSERT_TRUE(Success(Apply(uid, kMuseum)));
  now_ += job_player::kWholePlay;
  const Answer nextDay = Save(uid, kMuseum, "40", "1");
  ASSERT_TRUE(Success(nextDay)) << nextDay.body;
  EXPECT_EQ(nextDay.json["data"]["video_earnings"], JobScripts::VideoShare(40));
  EXPECT_EQ(victimRows(), victimBefore);
  // And the victim finishes his own start (long since begun).
  EXPECT_TRUE(Success(Save(victim, kMuseum, "55")));
  EXPECT_EQ(Coins(victim), 55);
}

TEST_F(FarmingLoopTest, ANewGameDayOffersEveryJobAndItsReplaysAgain) {
  const std::string uid = Player("device-days");
  Offered(uid);
  for (std::int64_t day = 1; day <= 2; ++day) {
    SCOPED_TRACE(day);
    ASSERT_EQ(JobScripts::GameDay(server_.Db(), server_.accounts(), AccountOf(uid)), day);
    for (std::int64_t play = 0; play <= ShopScripts::kJobVideosPerDay; ++play) {
      SetEnergy(uid, RewardScripts::kMaxEnergy);
      ASSERT_TRUE(Success(Apply(uid, kMuseum))) << play;
      // A start retried under a new request id counts no video.
      ASSERT_TRUE(Success(Apply(uid, kMuseum))) << play;
      now_ += job_player::kWholePlay;
      ASSERT_TRUE(Success(Save(uid, kMuseum, "55")));
    }
    EXPECT_EQ(Code(Apply(uid, kMuseum)), JobScripts::kCodePlayedToday);
    now_ += 24 * 3600;
    Offered(uid);
  }
}

TEST_F(FarmingLoopTest, ASaveIsPaidNoMoreThanAPersonCouldHaveEarnedSinceItsStart) {
  // At the fastest pace the server pays, a quiz answer a second at twice
  // its pay per answer (the museum: 10, so 20 a second, up to its first
  // play's 110) and a mini game four items a second (the pizza: 5 a pizza,
  // so 20 a second, up to its salary of 50).
  struct Case {
    const char* name;
    bool held;  // the pizza started as a held job, saved by its own script
    std::int64_t seconds;
    const char* earned;
    std::int64_t paid;
  };
  const Case cases[] = {
      {"a quiz saved the moment it starts", false, 0, kPayCap, 0},
      {"a quiz saved after one answer's time", false, 1, kPayCap, 20},
      {"a quiz quit early after three answers", false, 3, "30", 30},
      {"a quiz claiming more than three answers pay", false, 3, kPayCap, 60},
      {"a quiz played through", false, 120, kPayCap, 110},
      {"a mini game saved the moment it starts", true, 0, kPayCap, 0},
      {"a mini game saved after two seconds", true, 2, kPayCap, 40},
      {"a mini game quit early", true, 2, "15", 15},
      {"a mini game played through", true, 60, kPayCap, 50},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string uid = Player("device-pace-" + std::to_string(n++));
    ASSERT_FALSE(Offered(uid).empty());
    Answer saved;
    if (c.held) {
      const Answer jobs = Call(JobScripts::kUserJobsScript, uid, {{"c", "6"}});
      std::int64_t userJob = 0;
      for (const auto& held : jobs.json["data"]["jobs"])
        if (held["job_id"] == kPizza) userJob = held["user_job_id"];
      ASSERT_NE(userJob, 0);
      ASSERT_TRUE(
          Success(Call(JobScripts::kStartJobScript, uid, {{"j", std::to_string(userJob)}})));
      now_ += c.seconds;
      saved = Call(JobEarningsScripts::kSaveEarningsScript, uid,
                   {{"j", std::to_string(userJob)}, {"e", c.earned}});
    } else {
      ASSERT_TRUE(Success(Apply(uid, kMuseum)));
      now_ += c.seconds;
      saved = Save(uid, kMuseum, c.earned);
    }
    ASSERT_TRUE(Success(saved)) << saved.body;
    EXPECT_EQ(saved.json["data"]["earnings"], c.paid);
    EXPECT_EQ(Coins(uid), c.paid);
  }
}

TEST_F(FarmingLoopTest, FreeRefillsComeAMinuteApartAndARefusedOneWritesNothing) {
  const std::string uid = Player("device-refills");
  ASSERT_LE(JobScripts::GameDay(server_.Db(), server_.accounts(), AccountOf(uid)),
            ShopScripts::kFreeRefillDays);
  struct Step {
    std::int64_t after;  // seconds after the step before
    bool granted;
  };
  const Step steps[] = {
      {0, true},
      {1, false},
      {ShopScripts::kFreeRefillGapSeconds - 2, false},
      {1, true},
      {ShopScripts::kFreeRefillGapSeconds - 1, false},
      {ShopScripts::kFreeRefillGapSeconds, true},
  };
  for (const auto& step : steps) {
    now_ += step.after;
    SCOPED_TRACE(now_);
    SetEnergy(uid, 1);
    const std::string before = Stored();
    const Answer a = Refill(uid, RewardScripts::kMaxEnergy);
    if (step.granted) {
      EXPECT_TRUE(Success(a)) << a.body;
      EXPECT_EQ(Energy(uid), RewardScripts::kMaxEnergy);
    } else {
      ExpectRefused(a, RewardScripts::kCodeNoCredit, "a free refill too soon");
      EXPECT_EQ(Stored(), before);
    }
  }
  // A refill he was given a ground for is no free one: a video still
  // refills within the minute.
  SetEnergy(uid, 1);
  EXPECT_TRUE(Success(Refill(uid, RewardScripts::kMaxEnergy / 2)));
}

}  // namespace
