// The job scripts as the game client calls them: signed form posts over real
// HTTP, on a clock the test sets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/CityParts.h"
#include "backend/JobScripts.h"
#include "backend/NewspaperScripts.h"
#include "backend/Seed.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobScripts;
using backend::NewspaperScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

constexpr std::int64_t kDay = 86400;
// Form fields travel as text, so the city is a string here, while the SQL conditions below and the
// direct backend calls write it as the number 6. The forms have to change together.
constexpr const char* kStartCity = "6";

// How many jobs of a fresh seeded world match the condition.
size_t Seeded(const std::string& where) {
  // The expected counts come from a second, throwaway world in memory, so adding jobs to the seed
  // does not break tests that compare against it. The condition is pasted into the SQL as it
  // stands and must be a constant of this file.
  backend::Database db(backend::Database::kInMemory);
  EXPECT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  return db.Query("SELECT id FROM jobs WHERE " + where).size();
}
// These are bare WHERE conditions, so the same text can count a fresh seed through Seeded and
// query the world under test directly.
const char* const kRomeStarters = "city_id = 6 AND starter = 1";
const char* const kRomeJobs = "city_id = 6";

// The base fixture brings the server, the calls and the clock now_. This class adds the steps the
// job tests share, two of which go straight to the server's database to set or count what no reply
// shows.
class JobScriptsTest : public job_player::JobPlayerTest {
 protected:
  std::string RegisteredDevice(const std::string& key, const std::string& city = kStartCity) {
    return Registered(key, city, {{"start_energy", "40"}});
  }
  // Asking is not a plain read: the first accepted call for the start city also creates the
  // player's starter rows. A reply that is no JSON object gives a null Json of size 0, so a
  // caller's size check fails instead of the indexing after it.
  Json HeldJobs(const std::string& uid, const std::string& city = kStartCity) {
    const Answer a = Call(JobScripts::kUserJobsScript, uid, {{"c", city}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"]["jobs"] : Json();
  }
  // Records the end of a held job as the job results will.
  void Played(std::int64_t userJobId, bool success) {
    // This writes past the scripts, so it pays no salary and checks no energy. The id is the one
    // in user_jobs, not the job's own id; an id without a row would update nothing and report
    // nothing.
    server_.Db().Execute("UPDATE user_jobs SET played = 1, success = ? WHERE id = ?",
                         {std::int64_t{success ? 1 : 0}, userJobId});
  }
  // A table name cannot be bound as an SQL parameter, so it is joined into the text and callers
  // pass literals. COUNT(*) gives one row even for an empty table, which is why at(0) holds.
  std::int64_t Rows(const char* table) {
    return server_.Db()
        .Query(std::string("SELECT COUNT(*) AS n FROM ") + table)
        .at(0)["n"]
        .get<std::int64_t>();
  }
};

// Each script is tried with one thing wrong at a time, so the code in the reply can be traced to
// that one cause. The row counts at the end then show that a refusal comes before anything is
// written.
TEST_F(JobScriptsTest, BadFieldsAndUnknownCallersAreRefusedAndChangeNothing) {
  const std::string unregistered = NewDevice("device-new");
  const std::string uid = RegisteredDevice("device-A");
  // The caller is kept as a word because the real ids are known only once the devices exist; the
  // loop below turns it into one.
  struct Case {
    const char* script;
    Fields fields;
    const char* who;  // "" registered, "new" unregistered, "stranger" unknown session
    int code;
  };
  // The ids cover different ways to fail: missing, empty, zero, negative, trailing letters, a
  // fraction, and well formed but unknown, such as city 99. The twenty nines exceed the 64-bit
  // maximum of about 9.2e18, so that text has to be refused rather than wrapped or cut to some
  // other id.
  const Case cases[] = {
      {JobScripts::kUserJobsScript, {{"c", "6"}}, "stranger", AccountScripts::kCodeBadSession},
      {JobScripts::kUserJobsScript, {{"c", "6"}}, "new", AccountScripts::kCodeNotRegistered},
      {JobScripts::kUserJobsScript, {}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kUserJobsScript, {{"c", "0"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kUserJobsScript, {{"c", "-6"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kUserJobsScript, {{"c", "6x"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kUserJobsScript, {{"c", "99"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kUserJobsScript,
       {{"c", "99999999999999999999"}},
       "",
       AccountScripts::kCodeBadFields},
      {NewspaperScripts::kJobsForCityScript,
       {{"c", "6"}},
       "new",
       AccountScripts::kCodeNotRegistered},
      {NewspaperScripts::kJobsForCityScript, {{"c", "x"}}, "", AccountScripts::kCodeBadFields},
      {NewspaperScripts::kJobsForCityScript,
       {{"c", "6"}, {"nk", "x"}},
       "",
       AccountScripts::kCodeBadFields},
      {NewspaperScripts::kJobsForCityScript,
       {{"c", "6"}, {"nk", "-1"}},
       "",
       AccountScripts::kCodeBadFields},
      {JobScripts::kJobInCategoryScript, {{"c", "1"}}, "new", AccountScripts::kCodeNotRegistered},
      {JobScripts::kJobInCategoryScript, {}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kJobInCategoryScript, {{"c", "77"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kJobInCategoryScript, {{"c", "1.5"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kJobsScript, {{"c", "77"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kJobsScript, {{"c", ""}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kWeatherScript,
       {{"c", "6"}, {"weather", "2"}},
       "new",
       AccountScripts::kCodeNotRegistered},
      {JobScripts::kWeatherScript, {{"weather", "2"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kWeatherScript,
       {{"c", "6"}, {"weather", "rain"}},
       "",
       AccountScripts::kCodeBadFields},
      {JobScripts::kWeatherScript,
       {{"c", "6"}, {"weather", "10"}},
       "",
       AccountScripts::kCodeBadFields},
  };
  for (const auto& c : cases) {
    const std::string who = c.who;
    const std::string caller = who == "stranger" ? "987654" : who == "new" ? unregistered : uid;
    // The label tells the cases apart in a failure message: the third from last reads as the
    // weather script, then "as '' c=6 weather=rain" without the word 'as' repeated.
    std::string what = std::string(c.script) + " as '" + who + "'";
    for (const auto& [k, v] : c.fields) what.append(" ").append(k).append("=").append(v);
    ExpectRefused(Call(c.script, caller, c.fields), c.code, what);
  }
  // A call naming no device reaches the scripts, which know nobody.
  for (const char* script :
       {JobScripts::kUserJobsScript, NewspaperScripts::kJobsForCityScript,
        JobScripts::kJobInCategoryScript, JobScripts::kJobsScript, JobScripts::kWeatherScript})
    ExpectRefused(Call(script, Fields{{"c", "6"}}), AccountScripts::kCodeUnknownUser, script);
  // No refusal handed out starter jobs or fixed a job of the day.
  EXPECT_EQ(Rows("user_jobs"), 0);
  // The registered device has made only refused calls so far, so the empty user_jobs above also
  // shows that registering alone hands out no starter jobs.
  EXPECT_EQ(Rows("category_day_jobs"), 0);
}

TEST_F(JobScriptsTest, ANewPlayerHoldsTheStartCitysStarterJobsOnceAndOnlyHisOwn) {
  const std::string uid = RegisteredDevice("device-A");
  const size_t starters = Seeded(kRomeStarters);
  const Json jobs = HeldJobs(uid);
  // Stopping here on a wrong count keeps the fixed indexes below from reading past the list.
  ASSERT_EQ(jobs.size(), starters) << jobs.dump();
  // The indexes rely on the reply being ordered by job id: 5, 6, 15, 16, 17, 18. A new starter job
  // with an id in between shifts them, and a change to job 5 in the seed has to be repeated here.
  EXPECT_EQ(jobs[0]["job_id"], 5);
  EXPECT_EQ(jobs[0]["job_type"], "QUIZ");
  EXPECT_EQ(jobs[0]["scene_name"], "Question");
  EXPECT_EQ(jobs[0]["local_name"], "Forum guide");
  EXPECT_EQ(jobs[0]["max_salary"], 40);
  EXPECT_EQ(jobs[0]["salary_per_item"], 8);
  EXPECT_EQ(jobs[0]["min_success_salary"], 24);
  EXPECT_EQ(jobs[0]["energy"], 5);
  EXPECT_EQ(jobs[0]["job_level"], 1);
  EXPECT_EQ(jobs[1]["job_id"], 6);
  EXPECT_EQ(jobs[1]["job_type"], "GAME");
  // The quiz of ten with a picture, the quiz of seven, the dart game and
  // the basketball game.
  EXPECT_EQ(jobs[2]["job_id"], 15);
  EXPECT_EQ(jobs[3]["job_id"], 16);
  EXPECT_EQ(jobs[4]["job_id"], 17);
  EXPECT_EQ(jobs[4]["job_type"], "GAME");
  EXPECT_EQ(jobs[4]["scene_name"], "DartGame");
  EXPECT_EQ(jobs[5]["job_id"], 18);
  EXPECT_EQ(jobs[5]["job_type"], "GAME");
  EXPECT_EQ(jobs[5]["scene_name"], "BasketballGame");
  for (const char* key : {"user_job_id", "name", "local_short_description",
                          "local_boss_description", "local_description", "image_url"})
    EXPECT_TRUE(jobs[0].contains(key)) << key;

  // Asking again, and through the city reply's part, hands out nothing more.
  EXPECT_EQ(HeldJobs(uid), jobs);
  // The in-process function must give the same list as the script over HTTP, in the same order and
  // with the same user_job_id values.
  EXPECT_EQ(Json(backend::HeldJobs(server_.Db(), server_.Accounts(), AccountOf(uid), 6)), jobs);
  // City 1 is a valid city, so the call is accepted, but nothing is held there. The reply is an
  // empty array, not null and not a refusal.
  EXPECT_EQ(HeldJobs(uid, "1"), Json::array());
  // The table is counted as well as the reply, since repeated rows could exist without being
  // listed.
  EXPECT_EQ(Rows("user_jobs"), static_cast<std::int64_t>(starters));

  // Another player gets his own, and a played job is no longer held.
  const std::string other = RegisteredDevice("device-B");
  const Json theirs = HeldJobs(other);
  ASSERT_EQ(theirs.size(), starters);
  // Both players hold job 5 first, but each through a row of his own, so one can play it without
  // touching the other's.
  EXPECT_NE(theirs[0]["user_job_id"], jobs[0]["user_job_id"]);
  // Index 0 is job 5. Once it is played the list is one shorter and starts with job 6.
  Played(jobs[0]["user_job_id"].get<std::int64_t>(), true);
  const Json after = HeldJobs(uid);
  ASSERT_EQ(after.size(), starters - 1);
  EXPECT_EQ(after[0]["job_id"], 6);
  // Played or not, the starter jobs are handed out once.
  EXPECT_EQ(HeldJobs(uid), after);
  // The other player's list is still full, because the row marked as played belonged to the first.
  EXPECT_EQ(HeldJobs(other).size(), starters);
}

TEST_F(JobScriptsTest, TodaysJobOfACategoryStaysTheSameAllGameDay) {
  const std::string uid = RegisteredDevice("device-A");
  const Answer first = Call(JobScripts::kJobInCategoryScript, uid, {{"c", "1"}});
  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(Code(first), 0);
  const Json& job = first.json["data"];
  EXPECT_TRUE(job["id"] == 5 || job["id"] == 9) << job.dump();
  EXPECT_EQ(job["category_id"], 1);
  EXPECT_EQ(job["category_name"], "Guides");
  for (const char* key : {"job_chain_id", "scene_name", "local_name", "local_short_description",
                          "local_boss_description", "local_description", "max_salary",
                          "min_success_salary", "salary_per_item", "energy", "job_level",
                          "search_preassure", "job_total_success", "job_total_fails"})
    EXPECT_TRUE(job.contains(key)) << key;

  // Three hours must not reach the next game day, so the fixture's starting time has to leave that
  // much of the day. The single stored row shows that the second call read the first pick back.
  now_ += 3 * 3600;
  EXPECT_EQ(Call(JobScripts::kJobInCategoryScript, uid, {{"c", "1"}}).json["data"], job);
  EXPECT_EQ(Rows("category_day_jobs"), 1);
  // Each new game day picks again among the category's jobs of his city.
  std::set<std::int64_t> seen;
  // Twelve more days must bring up all three candidates. A fair random pick would miss one of them
  // in about 2 percent of such runs, 3 times (2/3) to the power 12, so a change to the picking or
  // to the number of days can upset the check below.
  for (int day = 1; day <= 12; ++day) {
    now_ += kDay;
    const Answer a = Call(JobScripts::kJobInCategoryScript, uid, {{"c", "1"}});
    ASSERT_TRUE(Success(a)) << a.body;
    seen.insert(a.json["data"]["id"].get<std::int64_t>());
  }
  // Comparing the whole set also proves that no job of another city or category was picked.
  EXPECT_EQ(seen, (std::set<std::int64_t>{5, 9, 15}));
  // One row for the first day and one for each of the twelve that followed.
  EXPECT_EQ(Rows("category_day_jobs"), 13);

  // A category without a job in his city is refused, and nothing is stored.
  server_.Db().Execute("INSERT INTO job_categories (id, name, color) VALUES (9, 'Sea', '#0000ff')");
  // Category 9 exists now, so the refusal is kCodeNoJob, unlike the unknown category 77, which
  // counts as a bad field.
  ExpectRefused(Call(JobScripts::kJobInCategoryScript, uid, {{"c", "9"}}), JobScripts::kCodeNoJob,
                "empty category");
  EXPECT_EQ(Rows("category_day_jobs"), 13);
}

TEST_F(JobScriptsTest, ACategorysJobsCountEveryPlayersTries) {
  const std::string uid = RegisteredDevice("device-A");
  const std::string other = RegisteredDevice("device-B");
  // Both lists have to be asked for before Played, because only then are there user_jobs rows to
  // mark. Index 0 is job 5 for both players, so one success and one failure fall on the same job.
  const Json mine = HeldJobs(uid);
  const Json theirs = HeldJobs(other);
  Played(mine[0]["user_job_id"].get<std::int64_t>(), true);
  Played(theirs[0]["user_job_id"].get<std::int64_t>(), false);

  const Answer a = Call(JobScripts::kJobsScript, uid, {{"c", "1"}});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& jobs = a.json["data"];
  // The list holds every job of the category in the city, held or not: job 9 is no starter job and
  // is listed all the same.
  ASSERT_EQ(jobs.size(), 3u) << jobs.dump();
  EXPECT_EQ(jobs[0]["id"], 5);
  EXPECT_EQ(jobs[0]["job_total_success"], 1);
  EXPECT_EQ(jobs[0]["job_total_fails"], 1);
  EXPECT_EQ(jobs[0]["diploma_success"], 1);
  EXPECT_EQ(jobs[1]["id"], 9);
  EXPECT_EQ(jobs[1]["job_total_success"], 0);
  // The field has three states: 1 after a success, 0 when the caller has only failed, and absent
  // when he never played the job. The totals count all players, this field the caller alone.
  EXPECT_FALSE(jobs[1].contains("diploma_success"));
  // The other player failed his only try: played, without the diploma.
  EXPECT_EQ(Call(JobScripts::kJobsScript, other, {{"c", "1"}}).json["data"][0]["diploma_success"],
            0);
}

TEST_F(JobScriptsTest, TheWeatherIsCloudyUntilDayFifteenThenTheSameAllDay) {
  const std::string uid = RegisteredDevice("device-A");
  // The fields never change between calls, so a different answer can come only from the clock.
  const auto weather = [&] {
    const Answer a = Call(JobScripts::kWeatherScript, uid, {{"c", "6"}, {"weather", "2"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json;
  };
  const Json early = weather();
  EXPECT_EQ(early["weather"], "cloud");
  EXPECT_EQ(early["weather_energy_factor"], 1.0);
  EXPECT_EQ(early["weather_item"], 0);
  EXPECT_EQ(early["data"]["weather"], "cloud");

  // Registration falls on game day 1, so 13 days later is day 14, the last one that is sure to be
  // cloudy. The loop below starts by adding one more day, which makes it day 15.
  now_ += 13 * kDay;  // game day 14
  EXPECT_EQ(weather()["weather"], "cloud");

  // Name, item and factor belong together: cloud has item 0 and leaves energy at 1.0. The factors
  // are exact in binary, so they can be compared with plain equality.
  const struct {
    const char* name;
    std::int64_t item;
    double factor;
  } kinds[] = {{"sun", 17, 1.5}, {"cloud", 0, 1.0}, {"rain", 3, 1.5}, {"snow", 15, 2.0}};
  std::set<std::string> seen;
  for (int day = 15; day < 45; ++day) {
    now_ += kDay;
    const Json w = weather();
    SCOPED_TRACE(w.dump());
    // Without this flag a weather name missing from the table would match no entry and pass
    // unchecked.
    bool known = false;
    for (const auto& k : kinds)
      if (w["weather"] == k.name) {
        known = true;
        EXPECT_EQ(w["weather_item"], k.item);
        EXPECT_EQ(w["weather_energy_factor"], k.factor);
      }
    EXPECT_TRUE(known);
    seen.insert(w["weather"].get<std::string>());
    EXPECT_EQ(Json(backend::DayWeather(server_.Db(), server_.Accounts(), AccountOf(uid), 6)),
              w["data"]);
    now_ += 3600;
    EXPECT_EQ(weather()["weather"], w["weather"]);
    // The hour is taken back so that each turn moves exactly one day. Left in, it would add up to
    // 30 hours over the 30 turns and the day counter would no longer match the clock.
    now_ -= 3600;
  }
  EXPECT_EQ(seen.size(), 4u);
}

}  // namespace

namespace {

TEST(JobSeedTest, AnOlderWorldKeepsItsJobsAndGainsTheirColumnsAndTheStartCitysJobs) {
  // The world is a file because it has to outlast the connection that built it. The process id
  // keeps test processes running side by side off each other's file, and each test has its own
  // prefix.
  const auto path = std::filesystem::temp_directory_path() /
                    ("trekvale-jobs-" + std::to_string(getpid()) + ".db");
  {
    // The inner block closes this connection before the server opens the same file.
    backend::Database old(path.string());
    old.Execute(
        "CREATE TABLE cities (id INTEGER PRIMARY KEY, name TEXT NOT NULL, country TEXT NOT NULL, "
        "latitude REAL NOT NULL, longitude REAL NOT NULL, travel_cost INTEGER NOT NULL)");
    old.Execute(
        "CREATE TABLE jobs (id INTEGER PRIMARY KEY, city_id INTEGER NOT NULL REFERENCES "
        "cities(id), name TEXT NOT NULL, kind TEXT NOT NULL, salary INTEGER NOT NULL, energy "
        "INTEGER NOT NULL)");
    old.Execute("INSERT INTO cities VALUES (1, 'Lisboa', 'PT', 38.72, -9.14, 0)");
    old.Execute("INSERT INTO jobs VALUES (1, 1, 'Old tram guide', 'quiz', 35, 5)");
    old.Execute(
        "CREATE TABLE job_starts (id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL, job_id "
        "INTEGER NOT NULL, user_job_id INTEGER, city_id INTEGER NOT NULL, energy INTEGER NOT "
        "NULL, started_at INTEGER NOT NULL, state INTEGER NOT NULL DEFAULT 0, earnings INTEGER, "
        "saved_at INTEGER)");
    // The start carries id 7 so that the check below can recognise this very row after the
    // upgrade, not just some row.
    old.Execute(
        "INSERT INTO job_starts (id, account_id, job_id, city_id, energy, started_at) "
        "VALUES (7, 1, 1, 1, 5, 1700000000)");
    // SQLite keeps this number in the database file, and it marks how far the world has been
    // brought up. The tables above have the matching old shape, without category, scene or
    // souvenir columns.
    old.Execute("PRAGMA user_version = 1");
  }
  {
    backend::ServerOptions options;
    options.data_file = path.string();
    // No seeding call is made here: starting the server on the file is what upgrades it.
    backend::Server server(options);
    auto& db = server.Db();
    const auto kept =
        db.Query("SELECT name, salary, category_id, scene_name FROM jobs WHERE id = 1");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["name"], "Old tram guide");
    EXPECT_EQ(kept[0]["salary"], 35);
    // The columns the old table lacked are filled in for the old row as well, not left null, while
    // its name and salary stay.
    EXPECT_EQ(kept[0]["category_id"], 1);
    EXPECT_EQ(kept[0]["scene_name"], "Question");
    EXPECT_EQ(db.Query(std::string("SELECT id FROM jobs WHERE ") + kRomeStarters).size(),
              Seeded(kRomeStarters));
    // The columns of the latest world are there for the old job too.
    EXPECT_EQ(db.Query("SELECT max_earnings, salary_table FROM jobs WHERE id = 1").size(), 1u);
    EXPECT_EQ(db.Query("SELECT id FROM job_categories").size(), 8u);
    EXPECT_EQ(db.Query("SELECT id FROM questions WHERE job_id = 5").size(), 10u);
    // Its starts are kept, none of them a souvenir's.
    const auto starts = db.Query("SELECT id, souvenir_id FROM job_starts");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["id"], 7);
    EXPECT_TRUE(starts[0]["souvenir_id"].is_null());
  }
  {
    // A restart finds the world current and changes nothing.
    backend::ServerOptions options;
    options.data_file = path.string();
    backend::Server server(options);
    EXPECT_EQ(server.Db().Query("SELECT name FROM jobs WHERE id = 1").at(0)["name"],
              "Old tram guide");
  }
  // SQLite can leave a write-ahead log and a shared memory file beside the database. They are
  // removed after all connections are closed, and removing a file that is not there is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

TEST(JobSeedTest, AWorldOfTheThirdVersionGainsTheNewCategoriesJobsAndQuestionsAndKeepsItsOwn) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("trekvale-jobs-v3-" + std::to_string(getpid()) + ".db");
  {
    backend::Database world(path.string());
    ASSERT_TRUE(backend::LoadSeed(world, TREKVALE_SEED_DIR));
    // What the third version held: four categories, jobs 1 to 10 and the
    // first questions; the player's world has changed a job since.
    world.Execute("DELETE FROM questions WHERE id > 5");
    // Rows go before the rows they refer to: questions name a job, jobs name a category.
    world.Execute("DELETE FROM jobs WHERE id > 10");
    world.Execute("DELETE FROM job_categories WHERE id > 4");
    // The changed salary tells an upgrade that only adds missing rows from one that writes the
    // seed over existing ones.
    world.Execute("UPDATE jobs SET salary = 99 WHERE id = 5");
    // The number has to be set back by hand, since the fresh seed left the world current and
    // LoadSeed would find nothing to do.
    world.Execute("PRAGMA user_version = 3");
  }
  {
    backend::Database world(path.string());
    // LoadSeed returns true when it changed the world and false when the world was already
    // current, as the second call below shows.
    EXPECT_TRUE(backend::LoadSeed(world, TREKVALE_SEED_DIR));
    EXPECT_EQ(world.Query("SELECT id FROM job_categories").size(), 8u);
    EXPECT_EQ(world.Query(std::string("SELECT id FROM jobs WHERE ") + kRomeJobs).size(),
              Seeded(kRomeJobs));
    // Job 13 and its questions were both deleted above, so all ten have to come back along with
    // the job.
    EXPECT_EQ(world.Query("SELECT id FROM questions WHERE job_id = 13").size(), 10u);
    EXPECT_EQ(world.Query("SELECT salary FROM jobs WHERE id = 5").at(0)["salary"], 99);
    EXPECT_FALSE(backend::LoadSeed(world, TREKVALE_SEED_DIR));
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

TEST(JobSeedTest, AWorldOfTheFourthVersionGainsTheSalaryTablesPicturesCeilingsAndNewJobs) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("trekvale-jobs-v4-" + std::to_string(getpid()) + ".db");
  {
    backend::Database world(path.string());
    ASSERT_TRUE(backend::LoadSeed(world, TREKVALE_SEED_DIR));
    // What the fourth version held: jobs up to 14 and their questions,
    // without the columns that came after.
    world.Execute("DELETE FROM questions WHERE job_id > 14");
    world.Execute("DELETE FROM jobs WHERE id > 14");
    // The columns themselves are dropped, not just emptied, so the upgrade has to add them before
    // it can fill them.
    for (const char* drop :
         {"ALTER TABLE jobs DROP COLUMN salary_table", "ALTER TABLE jobs DROP COLUMN max_earnings",
          "ALTER TABLE questions DROP COLUMN image"})
      world.Execute(drop);
    world.Execute("UPDATE jobs SET salary = 77 WHERE id = 9");
    world.Execute("PRAGMA user_version = 4");
  }
  {
    backend::Database world(path.string());
    EXPECT_TRUE(backend::LoadSeed(world, TREKVALE_SEED_DIR));
    EXPECT_EQ(world.Query("SELECT id FROM jobs WHERE id IN (15, 16, 17) AND starter = 1").size(),
              3u);
    EXPECT_EQ(world.Query("SELECT max_earnings FROM jobs WHERE id = 17").at(0)["max_earnings"],
              1500);
    // Its own jobs keep their values and gain the new ones.
    const auto colosseum = world.Query("SELECT salary, salary_table FROM jobs WHERE id = 9").at(0);
    EXPECT_EQ(colosseum["salary"], 77);
    // Job 9 was there before the upgrade, so its salary table can only come from filling in an
    // existing row, and that must leave the 77 alone. The column holds a JSON array as text, here
    // with ten entries.
    EXPECT_EQ(Json::parse(colosseum["salary_table"].get<std::string>()).size(), 10u);
    EXPECT_EQ(world.Query("SELECT id FROM questions WHERE image != ''").size(), 1u);
    EXPECT_FALSE(backend::LoadSeed(world, TREKVALE_SEED_DIR));
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

// A seed mistake would otherwise show up only when a player opens the job. Minigames need a scene
// from the list; every other job must be a quiz with enough well-formed questions.
TEST(JobSeedTest, EveryStartCityJobCanBePlayed) {
  backend::Database db(backend::Database::kInMemory);
  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  EXPECT_EQ(db.Query("SELECT id FROM job_categories").size(), 8u);
  // The scenes the job games are made for.
  const std::set<std::string> games = {
      "PorterGame",  "SafariGame",     "PizzaGame",           "GelatoGame",       "CourierGame",
      "DartGame",    "BasketballGame", "BasketballLivesGame", "BouncingBallGame", "HunterGame",
      "RecycleGame", "RememberGame",   "RocketGame",          "SliceGame",        "SlingshotGame",
      "SoccerGame",  "MilkshakeGame",  "StoreSorterGame",     "PipeRunnerGame",   "FirefighterGame",
      "TyreGame",    "LocksmithGame",  "SimpleGame",          "PongGame",         "LuggageGame"};
  for (const auto& job : db.Query("SELECT id, kind, scene_name FROM jobs WHERE city_id = 6")) {
    SCOPED_TRACE(job.dump());
    if (job["kind"] == "minigame") {
      // A new game scene has to be added to the set above before a start city job may use it.
      EXPECT_EQ(games.count(job["scene_name"].get<std::string>()), 1u);
      continue;
    }
    EXPECT_EQ(job["scene_name"], "Question");
    const auto questions =
        db.Query("SELECT text, answers, correct, image FROM questions WHERE job_id = ?",
                 {job["id"].get<std::int64_t>()});
    // Enough for the quiz's usual ten, or the seven of the short quiz.
    EXPECT_GE(questions.size(), job["id"] == 16 ? 7u : 10u);
    for (const auto& q : questions) {
      const Json answers = Json::parse(q["answers"].get<std::string>());
      ASSERT_EQ(answers.size(), 4u) << q.dump();
      // A set drops duplicates, so a size of four means all four answers differ and only one
      // choice can match the correct one.
      EXPECT_EQ(std::set<Json>(answers.begin(), answers.end()).size(), 4u) << q.dump();
      // The correct answer is a zero-based index into the four answers, so 0 to 3 are valid and 4
      // is already past the end.
      EXPECT_GE(q["correct"].get<int>(), 0);
      EXPECT_LT(q["correct"].get<int>(), 4);
      // A picture is a file the server has to serve.
      if (const std::string image = q["image"]; !image.empty()) {
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(TREKVALE_SEED_DIR) / image))
            << image;
      }
    }
  }
}

TEST(JobSeedTest, EverySeededJobHasAKnownCategoryAndTheStartCityHasOneOfEach) {
  backend::Database db(backend::Database::kInMemory);
  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  // The left join keeps jobs without a matching category and leaves c.id null for them, so an
  // empty result means no job points nowhere.
  EXPECT_TRUE(db.Query("SELECT j.id FROM jobs j LEFT JOIN job_categories c ON c.id = "
                       "j.category_id WHERE c.id IS NULL")
                  .empty());
  // A category without a job here would make the job of the day refuse with kCodeNoJob for players
  // in the start city.
  EXPECT_TRUE(db.Query("SELECT c.id FROM job_categories c WHERE NOT EXISTS (SELECT 1 FROM jobs j "
                       "WHERE j.category_id = c.id AND j.city_id = 6)")
                  .empty());
}

}  // namespace
