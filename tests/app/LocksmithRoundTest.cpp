// Autoplay's locksmith round on the virtual clock against the loopback
// backend: the held locksmith job played from the city, however its pre-job
// screen comes up, tapping only while the dot is green, to the salary the
// backend saved and the coins; no held job, or a city at night, told and
// not failed; a refused start told as a failure.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "Clock.h"
#include "GameTest.h"
#include "LocksmithRound.h"
#include "backend/CityParts.h"
#include "backend/Server.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/economy/CurrencyManager.h"

using trekvale::LocksmithRound;

namespace {

// Noon UTC of an ordinary day: the city's day, when held jobs have places.
using testing_support::kNoon;
constexpr int64_t kLocksmithJob = 33;

class LocksmithRoundTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid_ = GiveLoggedInPlayer(kNoon, 40);
  }
  int64_t Account() {
    return server()
        .Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
        .at(0)["account_id"]
        .get<int64_t>();
  }
  // His starter jobs as the city's first ask hands them out, played but,
  // when `quizzesLeft`, their quizzes; and the locksmith job held after
  // them, which then has a game place.
  void HoldTheLocksmithJob(bool quizzesLeft) {
    const int64_t account = Account();
    backend::HeldJobs(server().Db(), server().accounts(), account, 6);
    server().Db().Execute(quizzesLeft ? "UPDATE user_jobs SET played = 1 WHERE account_id = ? AND "
                                        "job_id IN (SELECT id FROM jobs WHERE kind = 'minigame')"
                                      : "UPDATE user_jobs SET played = 1 WHERE account_id = ?",
                          {account});
    server().Db().Execute(
        "INSERT INTO user_jobs (account_id, job_id, city_id, hired_at) VALUES (?, ?, 6, ?)",
        {account, kLocksmithJob, kNoon});
  }
  // The starter locksmith job he was handed, played already.
  void PlayedTheLocksmithJob() {
    const int64_t account = Account();
    backend::HeldJobs(server().Db(), server().accounts(), account, 6);
    server().Db().Execute("UPDATE user_jobs SET played = 1 WHERE account_id = ? AND job_id = ?",
                          {account, kLocksmithJob});
  }
  void EnterRome(bool fromSplash) {
    game::CityController::FromSplash() = fromSplash;
    engine::SceneManager::LoadScene(game::CityScene::kRomeScene);
    ASSERT_TRUE(RunUntil(
        [] {
          return game::CityController::Instance() && game::CityController::Instance()->initiated &&
                 !game::CurrencyManager::Loading();
        },
        30));
  }
  // Runs the round to its end; its lines.
  std::string Play() {
    EXPECT_TRUE(RunUntil([this] { return round_.Update(); }, 200)) << out_.str();
    return out_.str();
  }
  int64_t Saved() {
    const auto rows = server().Db().Query(
        "SELECT earnings FROM job_starts WHERE account_id = ? AND job_id = ? AND state = 1",
        {Account(), kLocksmithJob});
    return rows.size() == 1 ? rows[0]["earnings"].get<int64_t>() : -1;
  }

  std::string uid_;
  std::ostringstream out_;
  LocksmithRound round_{out_};
};

// How the job's pre-job screen comes up: from a tap on its place, or opened
// by the city on its own, the locksmith job's or another's first.
struct Entry {
  const char* name;
  bool fromSplash;
  bool quizzesLeft;
  const char* first;
};

class LocksmithRoundEntryTest : public LocksmithRoundTest,
                                public testing::WithParamInterface<Entry> {};

TEST_P(LocksmithRoundEntryTest, TheHeldJobIsPickedOnlyWhileGreenToTheSavedSalaryAndTheCoins) {
  HoldTheLocksmithJob(GetParam().quizzesLeft);
  EnterRome(GetParam().fromSplash);
  const int64_t coins = game::CurrencyManager::Coins();
  const std::string out = Play();
  ASSERT_TRUE(round_.ok()) << out;

  const std::string lines[] = {
      GetParam().first,
      "Locksmith: the pre-job screen shows Locksmith; tapped its start\n",
      "Locksmith: the locksmith game began\n",
      "Locksmith: the intro shows Locksmith; tapped its start\n",
      "Locksmith: tap 1 while green: picked, paid 2\n",
      "Locksmith: the end popup: earned ",
      "Locksmith: earned ",
      "Locksmith: tapped to continue\n",
      "Locksmith: coins before ",
  };
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << out;
    at = found + line.size();
  }
  // Every tap came while the dot was green: each picked and paid 2.
  std::smatch end;
  ASSERT_TRUE(std::regex_search(
      out, end,
      std::regex("Locksmith: the end popup: earned ([0-9]+) in ([0-9]+) taps, ([0-9]+) picked, "
                 "([0-9]+) missed; diploma (not )?earned; tapped finish\n")))
      << out;
  const int64_t earned = std::stoll(end[1].str());
  EXPECT_EQ(end[2].str(), end[3].str()) << out;
  EXPECT_EQ(end[4].str(), "0") << out;
  EXPECT_EQ(out.find(" missed: "), std::string::npos) << out;
  EXPECT_EQ(earned, 2 * std::stoll(end[3].str())) << out;
  // Quick taps over 80 s earn the diploma.
  EXPECT_GE(earned, 150) << out;
  // What the popup told is what the backend saved and what the coins grew
  // by.
  EXPECT_EQ(Saved(), earned);
  EXPECT_NE(out.find("Locksmith: earned " + std::to_string(earned) + "\n"), std::string::npos)
      << out;
  const std::string after = std::to_string(coins + earned);
  EXPECT_NE(
      out.find("Locksmith: coins before " + std::to_string(coins) + ", after " + after + "\n"),
      std::string::npos)
      << out;
  EXPECT_EQ(round_.Summary(), "locksmith job Locksmith played, earned " + std::to_string(earned) +
                                  " in " + end[3].str() + " picks, coins " + std::to_string(coins) +
                                  " -> " + after);
  EXPECT_EQ(TimesPosted("start_job.php"), 1);
  EXPECT_EQ(TimesPosted("save_job_results.php"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LocksmithRoundEntryTest,
    testing::Values(Entry{"TappedPlace", true, true,
                          "Locksmith: tapped the locksmith job's place: "
                          "Locksmith\n"},
                    Entry{"OpenedByTheCity", false, false,
                          "Locksmith: the city opened the locksmith job's pre-job screen: "
                          "Locksmith\n"},
                    Entry{"AnotherOpenedFirst", false, true,
                          "Locksmith: closed the pre-job screen the city opened\n"}),
    [](const testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

// Without the job to play the round says why and is over well, having
// started nothing.
struct Missing {
  const char* name;
  int64_t clock;
  const char* line;
};

class LocksmithRoundMissingTest : public LocksmithRoundTest,
                                  public testing::WithParamInterface<Missing> {};

TEST_P(LocksmithRoundMissingTest, TheRoundSaysWhyAndIsNotFailed) {
  server().accounts().SetClock([clock = GetParam().clock] { return clock; });
  if (GetParam().clock != kNoon)
    HoldTheLocksmithJob(true);
  else
    PlayedTheLocksmithJob();
  EnterRome(true);
  const std::string out = Play();
  EXPECT_TRUE(round_.ok()) << out;
  EXPECT_NE(out.find(std::string("Locksmith: no locksmith job to play: ") + GetParam().line + "\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(round_.Summary(), std::string("locksmith job not played (") + GetParam().line + ")");
  EXPECT_EQ(TimesPosted("start_job.php"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocksmithRoundMissingTest,
    testing::Values(Missing{"NoneHeld", kNoon, "none held"},
                    // Held, but its place is a day's.
                    Missing{"ByNight", kNoon + 12 * 3600,
                            "night in Rome, and held jobs have no place by night"}),
    [](const testing::TestParamInfo<Missing>& info) { return std::string(info.param.name); });

// A start the backend refuses is no played job: the round stops, saying
// where, and is not over well.
TEST_F(LocksmithRoundTest, ARefusedStartStopsTheRoundAndSaysWhere) {
  HoldTheLocksmithJob(true);
  server().InjectFault("start_job.php", backend::Fault::Body(R"({"success":false,"code":3})"));
  EnterRome(true);
  const std::string out = Play();
  EXPECT_FALSE(round_.ok()) << out;
  EXPECT_NE(out.find("Locksmith: stopped at starting the locksmith job: the game did not begin\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(round_.Summary(),
            "locksmith job not played (at starting the locksmith job: the game did not begin)");
  EXPECT_EQ(TimesPosted("save_job_results.php"), 0);
}

}  // namespace
