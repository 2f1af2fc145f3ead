// The job records as the job sources fill them, and the small job fetches:
// today's job of a category through its per-day cache, a category's job
// list, the older listing and the weather roll.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/NewspaperScripts.h"
#include "backend/Server.h"
#include "engine/PlayerPrefs.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/City.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobCategoryModel.h"
#include "game/jobs/JobModel.h"
#include "game/net/WwwManager.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

// Upper bound in seconds for the RunUntil waits of this file. It is a limit and not a delay: a
// test goes on as soon as its callback has come, and a callback that never comes fails the wait.
constexpr double kLimit = 10;

Json J(const char* text) { return Json::parse(text); }

// A listing job with every required number.
Json ListingJob() {
  // Numbers and quoted numbers are mixed on purpose of the data: "id", "search_preassure" and
  // "played" are strings, the others plain numbers. The tests built on this item therefore cover
  // both spellings, and an override should keep some of each.
  return J(R"({"id": "7", "job_level": 2, "search_preassure": "3", "applied": 1, "played": "0",
               "success": 0, "name": "porter", "local_name": "Porter", "scene_name": "PorterGame"})");
}

TEST(JobRecordTest, AListingJobTakesItsDefaultsAndTellsItsDiplomaAndChain) {
  Json item = ListingJob();
  item["job_chain_id"] = 4;
  item["diploma_success"] = 0;
  // For the jobs of a chain the key's presence tells that the job was played and its value whether
  // it succeeded. So "1" gives played and success, 0 gives played without success, and job 3,
  // which has no key, gives neither.
  item["job1_success"] = "1";
  item["job2_success"] = 0;
  item["job1_name"] = "Porter";
  const auto job = Job::FromListing(item);
  ASSERT_TRUE(job);
  EXPECT_EQ(job->JobId, 7);
  EXPECT_EQ(job->JobLevel, 2);
  EXPECT_EQ(job->SearchPreassure, 3);
  EXPECT_EQ(job->JobChainId, 4);
  // The item has no salary and no energy, so both values here can come only from the listing's own
  // defaults.
  EXPECT_EQ(job->MaxSalary, Job::kListingMaxSalary);
  EXPECT_EQ(job->Energy, Job::kListingEnergy);
  EXPECT_TRUE(job->Applied);
  EXPECT_FALSE(job->Played);
  EXPECT_FALSE(job->Golden);
  // True although "played" is "0" in the same item: Played and JobPlayedBefore are separate flags
  // and must not be read for one another.
  EXPECT_TRUE(job->JobPlayedBefore);
  EXPECT_FALSE(job->DiplomaSuccess);
  EXPECT_TRUE(job->JobChainJob1Played);
  EXPECT_TRUE(job->JobChainJob1Success);
  EXPECT_TRUE(job->JobChainJob2Played);
  EXPECT_FALSE(job->JobChainJob2Success);
  EXPECT_FALSE(job->JobChainJob3Played);
  EXPECT_EQ(job->JobChainJob1Name, "Porter");
  // A chain name left out reads as an empty text, while a missing achievement key stays null, as
  // the next check shows. Callers have to test the two differently.
  EXPECT_EQ(job->JobChainJob3Name, "");
  EXPECT_EQ(job->AchievementKey, std::nullopt);

  // Texts the listing leaves out stay null; the name then falls back.
  Json bare = ListingJob();
  bare.erase("local_name");
  bare.erase("scene_name");
  const auto plain = Job::FromListing(bare);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->LocalName, std::nullopt);
  EXPECT_EQ(plain->SceneName, std::nullopt);
  EXPECT_EQ(plain->getName(), "porter");
  // Unlike the two texts above, a missing description is empty and not null.
  EXPECT_EQ(plain->Description, "");
}

TEST(JobRecordTest, AListingJobWithoutARequiredNumberIsNoJob) {
  // Both variants start from a new full item and spoil one key, so a refusal can be put down to
  // that key. A missing number and the unreadable "many" count the same: neither falls back to 0.
  for (const char* key : {"id", "job_level", "search_preassure", "applied", "played", "success"}) {
    Json missing = ListingJob();
    missing.erase(key);
    EXPECT_FALSE(Job::FromListing(missing)) << "without " << key;
    Json unreadable = ListingJob();
    unreadable[key] = "many";
    EXPECT_FALSE(Job::FromListing(unreadable)) << key << " unreadable";
  }
  // A list in place of an object gives no job either, instead of an exception.
  EXPECT_FALSE(Job::FromListing(J("[1]")));
}

// The id may be a number or a quoted number but must be whole: 12.0 passes as 12, while 12.5 is
// refused and not cut down to 12. Booleans, null, lists and a missing key are refused as well.
TEST(JobRecordTest, AHeldJobNeedsAWholeUserJobId) {
  const struct {
    const char* id;  // JSON text of "user_job_id"; null pointer leaves it out
    std::optional<int64_t> expected;
  } cases[] = {
      {"12", 12},
      {"\"12\"", 12},
      {"12.0", 12},
      {"12.5", std::nullopt},
      {"\"12.5\"", std::nullopt},
      {"\"abc\"", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[12]", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    Json item = J(R"({"job_id": "5", "name": "guide", "energy": "x", "max_salary": 40})");
    // The text is parsed as JSON, so "null" puts a null value under the key, whereas the null
    // pointer leaves the key out. Both cases have to end without a job.
    if (c.id) item["user_job_id"] = Json::parse(c.id);
    const auto job = Job::FromHeldJob(item);
    SCOPED_TRACE(c.id ? c.id : "absent");
    ASSERT_EQ(job.has_value(), c.expected.has_value());
    // The checks below read the job and the expected id, which are both empty in the refused
    // cases.
    if (!job) continue;
    EXPECT_EQ(job->UserJobId, *c.expected);
    EXPECT_EQ(job->JobId, 5);
    EXPECT_EQ(job->MaxSalary, 40);
    EXPECT_EQ(job->Energy, 0);  // unreadable numbers read as 0
    // A held job has an empty local name where a listing job has null, and getName falls back to
    // the plain name in both cases.
    EXPECT_EQ(job->LocalName, "");
    EXPECT_EQ(job->getName(), "guide");
  }
}

TEST(JobRecordTest, TheSingleJobOfThePreJobScreenCostsNoEnergyHere) {
  // This source names the job's id "id", where a held job has "job_id", and it returns a job
  // directly, with no empty result to test for.
  const Job job = Job::FromSingleJob(
      J(R"({"user_job_id": "40", "id": 5, "job_level": "2", "name": "guide", "energy": 5,
            "salary_per_item": "8", "min_success_salary": 24, "scene_name": "Question"})"));
  EXPECT_EQ(job.UserJobId, 40);
  EXPECT_EQ(job.JobId, 5);
  EXPECT_EQ(job.JobLevel, 2);
  EXPECT_EQ(job.SalaryPerItem, 8);
  EXPECT_EQ(job.MinSuccessSalary, 24);
  // The reply says 5, but the record keeps 0: the energy of this source is not taken over.
  EXPECT_EQ(job.Energy, 0);
  EXPECT_EQ(job.SceneName, "Question");
  EXPECT_EQ(job.LocalName, "");
  EXPECT_EQ(job.getName(), "guide");
}

// Nothing is required here: "six" reads as energy 0 and an object with just an id still makes a
// model. The ratio is successes over all tries, so 3 successes and 1 fail give 3 / 4 = 0.75.
TEST(JobRecordTest, AJobModelReadsLenientlyAndDerivesItsSuccessRatio) {
  const JobModel played = JobModel::Parse(
      J(R"({"id": "3", "category_id": 2, "local_name": "Guide", "job_total_success": "3",
            "job_total_fails": 1, "diploma_success": 0, "energy": "six"})"));
  EXPECT_EQ(played.Id, 3);
  EXPECT_EQ(played.CategoryId, 2);
  EXPECT_EQ(played.Name, "Guide");
  EXPECT_EQ(played.Energy, 0);
  EXPECT_TRUE(played.Played);
  EXPECT_FALSE(played.DiplomaSuccess);
  EXPECT_EQ(played.JobTotalTries(), 4);
  EXPECT_FLOAT_EQ(played.JobSuccessRatio(), 0.75f);

  const JobModel fresh = JobModel::Parse(J(R"({"id": 4})"));
  EXPECT_FALSE(fresh.Played);
  EXPECT_FALSE(fresh.DiplomaSuccess);
  EXPECT_EQ(fresh.JobTotalTries(), 0);
  // With no tries the ratio has to be 0. A plain 0 / 0 would give NaN, which compares equal to
  // nothing.
  EXPECT_EQ(fresh.JobSuccessRatio(), 0.0f);
}

// Eight digits carry the alpha last, so 80 is 128 / 255, and without it alpha is 1. Three digits
// are doubled, so #abc equals #aabbcc. Names match in any case, as "Red" shows, but must match
// whole; five digits, letters beyond F and the empty text give no colour.
TEST(JobRecordTest, ACategoryReadsItsWebColour) {
  const struct {
    const char* color;
    std::optional<engine::Color> expected;
  } cases[] = {
      {"#FF000080", engine::Color(1, 0, 0, 128.f / 255)},
      {"#00ff00", engine::Color(0, 1, 0, 1)},
      {"#abc", engine::Color(0xaa / 255.f, 0xbb / 255.f, 0xcc / 255.f, 1)},
      {"Red", engine::Color(1, 0, 0, 1)},
      {"#12345", std::nullopt},
      {"#GG0000", std::nullopt},
      {"reddish", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(JobCategoryModel::ParseHtmlColor(c.color), c.expected);
  }
  const auto category = JobCategoryModel::Parse(J(R"({"id": "2", "name": "Food", "color": "x"})"));
  EXPECT_EQ(category->Id, 2);
  EXPECT_EQ(category->Name, "Food");
  // The unreadable colour "x" does not spoil the category; it leaves the default colour.
  EXPECT_EQ(category->Color, engine::Color());
  EXPECT_EQ(category->ImageUrl, std::nullopt);
  EXPECT_FALSE(category->Playable);
  // No list at all means the jobs were never fetched. An empty list is a different state, which a
  // fetch without data leaves.
  EXPECT_FALSE(category->Jobs);
}

// Fetches against the test backend with a device and a fixed game day. The day is set before any
// fetch because the cache key of today's job is built from it.
class JobFetchTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    CurrencyManager::SetTrekvaleDay(3);
  }
  // Today's job of the category, or none; "no callback" fails the test.
  std::optional<JobModel> JobInCategory(int64_t category) {
    // Kept apart from the job, because a callback without a job and no callback at all would
    // otherwise look the same to the caller.
    bool called = false;
    std::optional<JobModel> job;
    JobCategoryModel::GetJobInCategory(category, [&](const std::optional<JobModel>& j) {
      called = true;
      job = j;
    });
    EXPECT_TRUE(RunUntil([&] { return called; }, kLimit)) << "no callback";
    return job;
  }
};

TEST_F(JobFetchTest, TodaysJobIsCachedForTheGameDayOnlyWhenTheReplyIsUsable) {
  ASSERT_TRUE(RegisterInStartCity());
  const auto job = JobInCategory(3);
  ASSERT_TRUE(job);
  EXPECT_EQ(job->Id, 8);
  EXPECT_EQ(job->CategoryName, "Culture");
  EXPECT_EQ(Calls(JobCategoryModel::kJobInCategoryScript).at(0).Field("c"), "3");
  EXPECT_FALSE(PlayerPrefs::GetString(JobCategoryModel::CacheKey(3)).empty());
  // The key holds the category and the game day, here both 3. Changing its form would orphan the
  // replies players already have stored.
  EXPECT_EQ(JobCategoryModel::CacheKey(3), "CACHED_JOB_CATEGORY_3_3");

  // The same game day answers from the cache without asking.
  const auto again = JobInCategory(3);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Id, 8);
  EXPECT_EQ(TimesPosted(JobCategoryModel::kJobInCategoryScript), 1);

  // The next game day has its own key and asks again.
  CurrencyManager::SetTrekvaleDay(4);
  // Same category, new day: the second post shows that the day is part of the key, since the reply
  // stored for day 3 is still there.
  EXPECT_TRUE(JobInCategory(3));
  EXPECT_EQ(TimesPosted(JobCategoryModel::kJobInCategoryScript), 2);
}

// A usable reply needs success true, code 0 and an object as data. The table breaks one of these
// at a time, then the whole body, then the connection.
TEST_F(JobFetchTest, ARefusedOrMissingJobCallsBackWithoutOneAndIsAskedAgain) {
  const struct {
    const char* name;
    std::optional<std::string> body;  // none drops the connection
  } cases[] = {
      {"refused", R"({"success": false, "code": 1, "data": null})"},
      {"other code", R"({"success": true, "code": 3, "data": {"id": 8}})"},
      {"code missing", R"({"success": true, "data": {"id": 8}})"},
      {"data null", R"({"success": true, "code": 0, "data": null})"},
      {"data a list", R"({"success": true, "code": 0, "data": [8]})"},
      {"no success", R"({"code": 0, "data": {"id": 8}})"},
      {"not an object", R"([1])"},
      {"no reply", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    if (c.body) {
      Answer(JobCategoryModel::kJobInCategoryScript, *c.body);
    } else {
      server().InjectFault(JobCategoryModel::kJobInCategoryScript, backend::Fault::Drop());
    }
    const int before = TimesPosted(JobCategoryModel::kJobInCategoryScript);
    EXPECT_FALSE(JobInCategory(5));
    EXPECT_FALSE(PlayerPrefs::HasKey(JobCategoryModel::CacheKey(5)));
    // Nothing was kept: the next call asks again.
    EXPECT_FALSE(JobInCategory(5));
    // Two calls must post at least twice. The count is a lower bound because the client silently
    // retries a dropped connection, so that case can post more often.
    EXPECT_GT(TimesPosted(JobCategoryModel::kJobInCategoryScript), before + 1);
  }
  // A refusal an older client cached is asked again, and the answer replaces it.
  server().ClearFaults();
  // Written straight into the store, so the check for a usable reply has to run on reading the
  // cache too, and not just before writing it. The answer that follows has its code and id as
  // strings, which count as 0 and 9.
  PlayerPrefs::SetString(JobCategoryModel::CacheKey(5), R"({"success": false, "code": 1})");
  Answer(JobCategoryModel::kJobInCategoryScript,
         R"({"success": true, "code": "0", "data": {"id": "9", "local_name": "Guide"}})");
  const auto job = JobInCategory(5);
  ASSERT_TRUE(job);
  EXPECT_EQ(job->Id, 9);
  EXPECT_NE(PlayerPrefs::GetString(JobCategoryModel::CacheKey(5)).find("Guide"), std::string::npos);
}

TEST_F(JobFetchTest, AFilledJobListAnswersAtOnceAndIsRefreshed) {
  ASSERT_TRUE(RegisterInStartCity());
  auto category = JobCategoryModel::Parse(J(R"({"id": 1, "name": "Guides"})"));
  // One entry per callback, in order; an empty entry stands for a null list. The ids are copied
  // out, so that a later refresh of the category cannot change an answer already recorded.
  std::vector<std::optional<std::vector<int64_t>>> answers;
  auto record = [&](const std::vector<JobModel>* jobs) {
    if (!jobs) {
      answers.emplace_back();
      return;
    }
    std::vector<int64_t> ids;
    for (const auto& j : *jobs) ids.push_back(j.Id);
    answers.emplace_back(ids);
  };
  category->GetJobs(record);
  // A second call while the first is on its way does nothing.
  category->GetJobs(record);
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, kLimit));
  // Extra frames give a second answer the time to show up; without them the count of 1 could be
  // checked too early.
  Frames(3);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (std::vector<int64_t>{5, 9, 15}));
  EXPECT_EQ(Calls(JobCategoryModel::kJobsScript).at(0).Field("c"), "1");

  category->GetJobs(record);
  ASSERT_EQ(answers.size(), 2u) << "the filled list answers at once";
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 3; }, kLimit));
  EXPECT_EQ(answers[2], answers[0]);

  // Code 0 without data empties the list and answers null; a refusal keeps it.
  Answer(JobCategoryModel::kJobsScript, R"({"success": true, "code": 0})");
  // Two answers come from this one call: the fourth at once from the list still held, the fifth,
  // null, from the reply.
  category->GetJobs(record);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 5; }, kLimit));
  EXPECT_EQ(answers[4], std::nullopt);
  ASSERT_TRUE(category->Jobs);
  EXPECT_TRUE(category->Jobs->empty());
  // The flag has to be cleared after a reply without data too, or later calls would be taken for
  // repeats of a running fetch and ignored.
  EXPECT_FALSE(category->fetchingJobs);

  // A reply that arrives after the category was let go fills nothing.
  bool called = false;
  category->GetJobs([&](const std::vector<JobModel>*) { called = true; });
  // The list is empty but present, so it answers at once. The flag is then cleared before the
  // category goes, so that only the late reply could set it again.
  ASSERT_TRUE(called);
  called = false;
  category.reset();
  RunFor(1);
  EXPECT_FALSE(called);
}

TEST_F(JobFetchTest, TheListingSendsThePaperKeyOnceAndTellsAnActiveGoldenJob) {
  ASSERT_TRUE(RegisterInStartCity());
  PlayerPrefs::SetInt(City::kNewspaperKeyPref, 1);
  std::optional<NewspaperResults> results;
  bool called = false;
  auto fetch = [&] {
    // Reset on each fetch, or the next wait would end at once on the callback of the fetch before.
    called = false;
    City::GetJobs(6, [&](const std::optional<NewspaperResults>& r) {
      results = r;
      called = true;
    });
    EXPECT_TRUE(RunUntil([&] { return called; }, kLimit));
  };
  fetch();
  ASSERT_TRUE(results);
  EXPECT_EQ(results->LocationName, "Rome");
  EXPECT_EQ(results->Prices[0], backend::NewspaperScripts::kCallAgainPrice);
  EXPECT_EQ(results->Prices[1], backend::NewspaperScripts::kNewPaperPrice);
  // A paper of the day; a new player has applied for none of it, and game
  // day 1 has no golden job.
  EXPECT_EQ(results->Jobs.size(), backend::NewspaperScripts::kPaperAds);
  EXPECT_FALSE(results->HasActiveJob);
  EXPECT_FALSE(results->GoldenJob);
  EXPECT_EQ(Calls(City::kJobsForCityScript).at(0).Field("nk"), "1");
  // The key is removed once it has been sent, which is why the second request carries no "nk"
  // field.
  EXPECT_FALSE(PlayerPrefs::HasKey(City::kNewspaperKeyPref));
  fetch();
  EXPECT_EQ(Calls(City::kJobsForCityScript).at(1).Field("nk"), std::nullopt);

  Answer(City::kJobsForCityScript,
         R"({"location_name": "Rome", "data": [{"id": 1, "job_level": 1, "search_preassure": 1,
              "applied": 0, "played": 0, "success": 0}],
             "golden_job": {"id": 2, "job_level": 3, "search_preassure": 3, "applied": "1",
              "played": 0, "success": 0},
             "next_golden_job_seconds": "600", "golden_tickets_price": 4})");
  fetch();
  ASSERT_TRUE(results);
  ASSERT_TRUE(results->GoldenJob);
  // The reply has no such flag: the job is golden because it stands under "golden_job". It is also
  // the one with "applied" set, so the active job below is found there and not in the ordinary
  // list.
  EXPECT_TRUE(results->GoldenJob->Golden);
  EXPECT_TRUE(results->HasActiveJob);
  EXPECT_EQ(results->NextGoldenJob, 600);
  EXPECT_EQ(results->NextGoldenPrice, 4);

  // A job without its required numbers makes the whole reply unusable.
  Answer(City::kJobsForCityScript,
         R"({"data": [{"id": 1, "job_level": 1, "search_preassure": 1, "applied": 0,
              "played": 0, "success": 0}, {"id": 2}]})");
  fetch();
  // The fetch before left results filled, so finding none proves that the callback delivered none.
  // The first job was complete, yet it is not handed over alone.
  EXPECT_FALSE(results);
  // One job object in place of the list is refused as well, even though the object is there.
  Answer(City::kJobsForCityScript, R"({"data": {"id": 1}})");
  fetch();
  EXPECT_FALSE(results);
}

// Day 14 is settled without a request: cloud, no item (-1) and the factor back to 1. Day 15 is the
// first that posts.
TEST_F(JobFetchTest, TheWeatherRollAsksTheBackendFromDayFifteen) {
  ASSERT_TRUE(RegisterInStartCity());
  PlayerRecord& player = Player::Data();
  std::optional<std::pair<WeatherTypes, int64_t>> rolled;
  auto roll = [&] {
    rolled.reset();
    City::RollForWeather(6, [&](WeatherTypes w, int64_t item) { rolled.emplace(w, item); });
    EXPECT_TRUE(RunUntil([&] { return rolled.has_value(); }, kLimit));
  };
  CurrencyManager::SetTrekvaleDay(14);
  // Any value other than 1 would do; it makes the reset to 1 visible.
  player.weatherEnergyFactor = 3;
  roll();
  EXPECT_EQ(*rolled, std::make_pair(WeatherTypes::Cloud, int64_t{-1}));
  EXPECT_EQ(player.weather, WeatherTypes::Cloud);
  EXPECT_EQ(player.weatherEnergyFactor, 1);
  EXPECT_FALSE(Posted(City::kWeatherScript));

  CurrencyManager::SetTrekvaleDay(15);
  roll();
  ASSERT_TRUE(Posted(City::kWeatherScript));
  const auto call = Calls(City::kWeatherScript).at(0);
  EXPECT_EQ(call.Field("c"), "6");
  EXPECT_EQ(call.Field("weather"), "2");

  const struct {
    const char* name;
    std::optional<std::string> body;
    WeatherTypes weather;
    int64_t item;
    float factor;  // the factor before the roll is 2.5
  } cases[] = {
      {"rain", R"({"weather": "rain", "weather_item": "3", "weather_energy_factor": "1.5"})",
       WeatherTypes::Rain, 3, 1.5f},
      {"capital letter", R"({"weather": "Rain", "weather_item": 3, "weather_energy_factor": 2})",
       WeatherTypes::Sun, 3, 2},
      {"unknown", R"({"weather": "fog", "weather_energy_factor": 1.25})", WeatherTypes::Sun, -1,
       1.25f},
      {"snow", R"({"weather": "snow", "weather_item": "x", "weather_energy_factor": 2})",
       WeatherTypes::Snow, -1, 2},
      {"no factor", R"({"weather": "snow", "weather_item": 15})", WeatherTypes::Sun, -1, 2.5f},
      {"no reply", std::nullopt, WeatherTypes::Sun, -1, 2.5f},
  };
  // The factor decides whether a reply counts: without it, snow and item 15 are both dropped,
  // giving sun, -1 and the old 2.5. With it, an unknown or capitalised weather turns to sun while
  // item and factor are still taken, and an unreadable item becomes -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    if (c.body) {
      Answer(City::kWeatherScript, *c.body);
    } else {
      server().InjectFault(City::kWeatherScript, backend::Fault::Drop());
    }
    player.weatherEnergyFactor = 2.5f;
    // No case expects cloud, so a roll that failed to write the player's weather would be noticed.
    player.weather = WeatherTypes::Cloud;
    roll();
    EXPECT_EQ(rolled->first, c.weather);
    EXPECT_EQ(rolled->second, c.item);
    EXPECT_EQ(player.weather, c.weather);
    EXPECT_FLOAT_EQ(player.weatherEnergyFactor, c.factor);
  }
}

}  // namespace
