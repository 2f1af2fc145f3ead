// The road of a job on the server: what is offered, what a start takes,
// what a save pays, and that none of it follows the client's word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobScripts;
using backend::RewardScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// The energy that tests reset a player to, so that one start's cost can be read as a difference.
// It must cover two newspaper jobs in a row, since one test starts both without a refill.
constexpr std::int64_t kStartEnergy = 40;

// Two kinds of id run through these helpers. Apply and Save take the job's id, while the scripts
// that read or start a held job take the id of the player's own record, found in HeldJobs as
// user_job_id. Mixing them up gives a refusal that looks like a rule at work.
class JobRunScriptsTest : public job_player::JobPlayerTest {
 protected:
  // The start city's starter jobs as seeded, which a new player holds.
  size_t SeededStarters() {
    // Counted from the seed, so the tests on held jobs keep working when a starter job is added to
    // the city.
    return server_.Db().Query("SELECT id FROM jobs WHERE city_id = 6 AND starter = 1").size();
  }

  std::string Player(const std::string& key = "device-A") { return Registered(key, "6"); }
  std::int64_t Energy(const std::string& uid) { return Currency(uid)["energy"]; }
  std::int64_t Coins(const std::string& uid) { return Currency(uid)["coins"]; }
  // Writes the stored value directly, which lets a test stand exactly at a job's cost or one point
  // below it.
  void SetEnergy(const std::string& uid, std::int64_t energy) {
    server_.Db().Execute("UPDATE accounts SET energy = ? WHERE id = ?", {energy, AccountOf(uid)});
  }
  // `renew` only asks for a new set. The server gives one for a spent swap booster; with none
  // spent, the same jobs come back as a success.
  std::vector<std::int64_t> Newspaper(const std::string& uid, bool renew = false) {
    Fields fields;
    if (renew) fields.emplace_back("nk", "1");
    const Answer a = Call(JobScripts::kNewspaperScript, uid, fields);
    EXPECT_TRUE(Success(a)) << a.body;
    std::vector<std::int64_t> ids;
    // A reply of another shape gives an empty list after the failure above is recorded, instead of
    // an exception that ends the test.
    if (a.json.is_object() && a.json["data"].is_array())
      for (const auto& job : a.json["data"]) ids.push_back(job["id"].get<std::int64_t>());
    return ids;
  }
  // Asks for the category's job of the day. The tests compare the answer with the job they mean to
  // play before they apply, because Apply is refused for a job that isn't offered today. Returns 0
  // when there is no usable reply.
  std::int64_t CategoryJob(const std::string& uid, std::int64_t category) {
    const Answer a = Call(JobScripts::kJobInCategoryScript, uid, {{"c", std::to_string(category)}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"].value("id", std::int64_t{0}) : 0;
  }
  // An amount of -1 spends one booster, and that spending is what a later swap or renewal draws
  // on. A new player has kStartBoosters of them, so a test can call this twice without granting
  // more.
  void SpendSwapBooster(const std::string& uid) {
    const Answer a =
        Call(RewardScripts::kAddBoostersScript, uid, {{"b", "swap_jobs"}, {"a", "-1"}});
    ASSERT_TRUE(Success(a)) << a.body;
  }
  // Expected costs and salaries come from the jobs table, so the tests follow the seed. An unknown
  // id throws at at(0).
  Json JobRow(std::int64_t id) {
    return server_.Db()
        .Query("SELECT salary, energy, min_success_salary, kind, local_name FROM jobs WHERE id = ?",
               {id})
        .at(0);
  }
  // The first job of his newspaper of the kind ("quiz" or "minigame").
  std::int64_t OfferedJob(const std::string& uid, const std::string& kind = "") {
    // The first match in the set's own order. With no kind given, the first job of the newspaper
    // is taken.
    for (const std::int64_t id : Newspaper(uid))
      if (kind.empty() || JobRow(id)["kind"] == kind) return id;
    ADD_FAILURE() << "no offered job of kind " << kind;
    return 0;
  }
  // Takes the job's id and needs the job to be on offer today, from the newspaper or as a
  // category's job.
  Answer Apply(const std::string& uid, std::int64_t job, Fields more = {}) {
    more.emplace_back("j", std::to_string(job));
    return Call(JobScripts::kApplyAndStartScript, uid, more);
  }
  // "vb" says that the card's video was watched and "rd" that the client claims the diploma. The
  // script refuses a request without "rd", so the defaults send "0" instead of leaving the fields
  // out.
  Answer Save(const std::string& uid, std::int64_t job, const std::string& e,
              const std::string& vb = "0", const std::string& rd = "0", Fields more = {}) {
    more.insert(more.begin(), {{"j", std::to_string(job)}, {"e", e}, {"vb", vb}, {"rd", rd}});
    // Lets a whole play pass on the test's clock, so the amount paid is limited by the job's
    // ceiling and not by the short time since the start.
    now_ += job_player::kWholePlay;
    return Call(JobScripts::kSaveResultsScript, uid, more);
  }
  // Lists the held jobs of city 6 that haven't been played; a saved one drops out. After a bad
  // reply it returns a null value, whose size is 0, so the size checks in the tests fail cleanly.
  Json HeldJobs(const std::string& uid) {
    const Answer a = Call(JobScripts::kUserJobsScript, uid, {{"c", "6"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"]["jobs"] : Json();
  }
  // Every stored row a job script may write, to show a refusal wrote nothing.
  std::string Stored() {
    std::string out;
    for (const char* table : {"job_starts", "user_jobs", "wallets", "credits", "newspaper_jobs",
                              "category_day_jobs", "city_counters", "boosters"})
      out += Json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    // A start also takes energy, which lives in the accounts table, so that column is added to the
    // dump. The other account columns are left out.
    return out + Json(server_.Db().Query("SELECT energy FROM accounts")).dump();
  }
};

TEST_F(JobRunScriptsTest, BadFieldsStrangersAndOtherPlayersRecordsAreRefusedAndWriteNothing) {
  const std::string unregistered = NewDevice("device-new");
  const std::string uid = Player();
  const std::string other = Player("device-B");
  const std::int64_t job = OfferedJob(uid);
  // A record that exists and is held, but by the other player, so the refusals below rest on
  // ownership and not on an unknown id.
  const std::int64_t othersHeld = HeldJobs(other)[0]["user_job_id"];
  // Opens a start for the job that the save cases name. Without it they could be refused for the
  // missing start, and their bad fields would prove nothing.
  ASSERT_TRUE(Success(Apply(uid, job)));
  // Must come after the start above, which takes energy and opens a row, and after the newspaper
  // and held lists were read.
  const std::string stored = Stored();
  const std::string j = std::to_string(job);
  struct Case {
    const char* script;
    Fields fields;
    const char* who;  // "" the player, "new" unregistered, "stranger" unknown session
    int code;
  };
  // Job 1 belongs to another city and gets the same kCodeNotOffered as the id 999. The newspaper
  // takes "nk" only as "1" or not at all: "2" and an empty value are both refused. The question
  // count is tried just outside both ends, at 0 and at one above kMaxQuizQuestions.
  const Case cases[] = {
      {JobScripts::kNewspaperScript, {}, "stranger", AccountScripts::kCodeBadSession},
      {JobScripts::kNewspaperScript, {}, "new", AccountScripts::kCodeNotRegistered},
      {JobScripts::kNewspaperScript, {{"nk", "2"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kNewspaperScript, {{"nk", ""}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kSwapJobsScript, {}, "new", AccountScripts::kCodeNotRegistered},
      {JobScripts::kSwapJobsScript, {}, "", JobScripts::kCodeNoSwap},
      {JobScripts::kApplyAndStartScript, {}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kApplyAndStartScript, {{"j", "0"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kApplyAndStartScript, {{"j", "5x"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kApplyAndStartScript, {{"j", j}}, "new", AccountScripts::kCodeNotRegistered},
      {JobScripts::kApplyAndStartScript, {{"j", "1"}}, "", JobScripts::kCodeNotOffered},
      {JobScripts::kApplyAndStartScript, {{"j", "999"}}, "", JobScripts::kCodeNotOffered},
      {JobScripts::kStartJobScript, {{"j", "-1"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kStartJobScript,
       {{"j", std::to_string(othersHeld)}, {"skip_energy", "1"}},
       "",
       JobScripts::kCodeNotOffered},
      {JobScripts::kJobScript, {{"j", "x"}}, "", AccountScripts::kCodeBadFields},
      {JobScripts::kJobScript,
       {{"j", std::to_string(othersHeld)}},
       "",
       JobScripts::kCodeNotOffered},
      {JobScripts::kSaveResultsScript,
       {{"j", j}, {"e", "-5"}, {"vb", "0"}, {"rd", "0"}},
       "",
       AccountScripts::kCodeBadFields},
      {JobScripts::kSaveResultsScript,
       {{"j", j}, {"e", "10"}, {"vb", "2"}, {"rd", "0"}},
       "",
       AccountScripts::kCodeBadFields},
      {JobScripts::kSaveResultsScript,
       {{"j", j}, {"e", "10"}, {"vb", "0"}, {"rd", "yes"}},
       "",
       AccountScripts::kCodeBadFields},
      {JobScripts::kSaveResultsScript,
       {{"j", j}, {"e", "10"}, {"vb", "0"}},
       "",
       AccountScripts::kCodeBadFields},
      {JobScripts::kSaveResultsScript,
       {{"j", j}, {"e", "10"}, {"vb", "0"}, {"rd", "1"}},
       "new",
       AccountScripts::kCodeNotRegistered},
      {JobScripts::kJobQuestionsScript,
       {{"i", j}, {"q_count", "0"}},
       "",
       AccountScripts::kCodeBadFields},
      {JobScripts::kJobQuestionsScript,
       {{"i", j}, {"q_count", std::to_string(JobScripts::kMaxQuizQuestions + 1)}},
       "",
       AccountScripts::kCodeBadFields},
      {JobScripts::kJobQuestionsScript, {{"q_count", "10"}}, "", AccountScripts::kCodeBadFields},
  };
  for (const auto& c : cases) {
    const std::string who = c.who;
    const std::string caller = who == "stranger" ? "987654" : who == "new" ? unregistered : uid;
    // Names the script, the caller and the fields in the failure message, since the rows of the
    // table have no names of their own.
    std::string what = std::string(c.script) + " as '" + who + "'";
    for (const auto& [k, v] : c.fields) what.append(" ").append(k).append("=").append(v);
    ExpectRefused(Call(c.script, caller, c.fields), c.code, what);
  }
  // One comparison after the whole table: a write by any refused call shows up here, though not
  // which call made it.
  EXPECT_EQ(Stored(), stored);
}

TEST_F(JobRunScriptsTest, TheNewspaperKeepsItsSetAllDayAndRenewsItOncePerSpentSwapBooster) {
  const std::string uid = Player();
  // Called directly because Newspaper returns only the ids, and this test also checks the fields
  // the client reads from each entry.
  const Answer first = Call(JobScripts::kNewspaperScript, uid);
  ASSERT_TRUE(Success(first)) << first.body;
  const Json& data = first.json["data"];
  ASSERT_EQ(data.size(), JobScripts::kNewspaperJobs);
  for (const auto& job : data) {
    SCOPED_TRACE(job.dump());
    for (const char* key :
         {"id", "category_id", "category_name", "scene_name", "local_name", "max_salary",
          "min_success_salary", "salary_per_item", "energy", "job_level", "search_preassure",
          "job_total_success", "job_total_fails"})
      EXPECT_TRUE(job.contains(key)) << key;
  }
  const std::vector<std::int64_t> set = Newspaper(uid);
  // A set drops repeated ids, so equal sizes mean that no job is listed twice.
  EXPECT_EQ(std::set<std::int64_t>(set.begin(), set.end()).size(), set.size());
  for (const std::int64_t id : set)
    EXPECT_EQ(server_.Db().Query("SELECT city_id FROM jobs WHERE id = ?", {id}).at(0)["city_id"],
              6);

  // Later the same day, and asking for a new set without a spent booster,
  // give the same jobs.
  now_ += 5 * 3600;
  // The test's clock starts at 10:00 UTC, so five hours later it is 15:00 on the same day.
  EXPECT_EQ(Newspaper(uid), set);
  // Asking for a renewal with no booster spent is a success with the old set, while the swap
  // script answers the same situation with kCodeNoSwap.
  EXPECT_EQ(Newspaper(uid, true), set);

  // A spent booster renews it once; the new set keeps as few old jobs as the
  // city's jobs allow.
  SpendSwapBooster(uid);
  const std::vector<std::int64_t> renewed = Newspaper(uid, true);
  ASSERT_EQ(renewed.size(), JobScripts::kNewspaperJobs);
  std::size_t kept = 0;
  // Counts how many jobs of the new set were in the old one. Ids are unique within a set, so each
  // job adds 0 or 1.
  for (const std::int64_t id : renewed) kept += std::count(set.begin(), set.end(), id);
  const std::size_t cityJobs = server_.Db().Query("SELECT id FROM jobs WHERE city_id = 6").size();
  // The city's jobs that weren't in the old set, which are the only ones a renewal can bring in.
  const std::size_t others = cityJobs - JobScripts::kNewspaperJobs;
  // Old jobs may stay only to fill places that the others can't. With a newspaper of 5 and 8 jobs
  // in the city, for example, 3 others come in and 5 - 3 = 2 old ones stay; with 5 or more others,
  // none may stay.
  EXPECT_EQ(kept, others >= JobScripts::kNewspaperJobs ? 0 : JobScripts::kNewspaperJobs - others);
  // The booster paid for one renewal, so a second request returns the renewed set, and so does the
  // plain read after it.
  EXPECT_EQ(Newspaper(uid, true), renewed);
  EXPECT_EQ(Newspaper(uid), renewed);
  // Only today's set is offered: a job that left it can no longer start.
  for (const std::int64_t id : set) {
    // A job in both sets is still on offer, so it is passed over. One job that did leave the set
    // is enough to show the rule.
    if (std::count(renewed.begin(), renewed.end(), id) != 0) continue;
    ExpectRefused(Apply(uid, id), JobScripts::kCodeNotOffered, "a job of the old set");
    break;
  }
  // One spent booster is one renewal, whichever screen takes it.
  SpendSwapBooster(uid);
  // The swap takes the one renewal that the booster bought, so the newspaper request after it has
  // nothing to draw on and must keep its set.
  ASSERT_TRUE(Success(Call(JobScripts::kSwapJobsScript, uid)));
  EXPECT_EQ(Newspaper(uid, true), renewed);
  // Another player's newspaper is his own.
  const std::string other = Player("device-B");
  // Device B's first read draws up his own set; player A's must be the same before and after it.
  EXPECT_EQ(Newspaper(other).size(), JobScripts::kNewspaperJobs);
  EXPECT_EQ(Newspaper(uid), renewed);
}

TEST_F(JobRunScriptsTest, ASwapRenewsEveryCategorysJobOfTheDayOncePerSpentBooster) {
  const std::string uid = Player();
  // This category has exactly two jobs, so a swap must give the other one and the test can check
  // for a change without depending on chance.
  const std::int64_t guides = CategoryJob(uid, 1);  // jobs 5 and 9
  const std::int64_t nature = CategoryJob(uid, 5);  // only job 11
  ExpectRefused(Call(JobScripts::kSwapJobsScript, uid), JobScripts::kCodeNoSwap, "no booster");
  // The refused swap must not have drawn a new job before it found that no booster was spent.
  EXPECT_EQ(CategoryJob(uid, 1), guides);

  SpendSwapBooster(uid);
  const Answer swapped = Call(JobScripts::kSwapJobsScript, uid);
  ASSERT_TRUE(Success(swapped)) << swapped.body;
  // The reply covers the categories of the city, including those like nature where the swap could
  // change nothing.
  EXPECT_EQ(swapped.json["data"].size(), 8u);
  const std::int64_t renewed = CategoryJob(uid, 1);
  EXPECT_NE(renewed, guides);
  EXPECT_TRUE(renewed == 5 || renewed == 9) << renewed;
  // With a single job in the category there is nothing to swap to, so it stays. That doesn't make
  // the whole swap fail, since other categories did change.
  EXPECT_EQ(CategoryJob(uid, 5), nature);
  // The renewed job is the one offered; the one before is not any more.
  ExpectRefused(Apply(uid, guides), JobScripts::kCodeNotOffered, "the swapped-out job");
  EXPECT_TRUE(Success(Apply(uid, renewed)));
  // The booster was one swap.
  ExpectRefused(Call(JobScripts::kSwapJobsScript, uid), JobScripts::kCodeNoSwap, "spent");
  // The refused second swap leaves the result of the first in place.
  EXPECT_EQ(CategoryJob(uid, 1), renewed);
}

TEST_F(JobRunScriptsTest, ARenewalThatWouldChangeNoJobIsRefusedAndKept) {
  const std::string uid = Player();
  const std::int64_t account = AccountOf(uid);
  // Moves the player by writing his account row, so no travel rule or cost gets in the way. Later
  // calls then answer for the new city.
  const auto moveTo = [&](std::int64_t city) {
    server_.Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?", {city, account});
  };
  // Two jobs, one in each of its categories: no swap or new set can differ.
  moveTo(1);
  // Both of the city's jobs are already in the newspaper, so a renewed set could only hold the
  // same two.
  ASSERT_EQ(Newspaper(uid).size(), 2u);
  const std::int64_t guides = CategoryJob(uid, 1);
  SpendSwapBooster(uid);
  // Taken after the booster is spent and the jobs of the day are read, as these steps write rows
  // too. The dump includes credits, so it also shows that the refusals below keep the paid
  // renewal.
  const std::string stored = Stored();
  ExpectRefused(Call(JobScripts::kSwapJobsScript, uid), JobScripts::kCodeNoSwap, "swap");
  // Unlike a request with no booster spent, which succeeds with the old set, this one has a
  // renewal to use. It is refused so that the booster isn't lost on an unchanged newspaper.
  ExpectRefused(Call(JobScripts::kNewspaperScript, uid, {{"nk", "1"}}), JobScripts::kCodeNoSwap,
                "new set");
  EXPECT_EQ(Stored(), stored);
  EXPECT_EQ(CategoryJob(uid, 1), guides);
  // The kept renewal swaps where there is another job to swap to.
  moveTo(6);
  // In city 6 this category has two jobs, so here the kept renewal must lead to a different one.
  const std::int64_t before = CategoryJob(uid, 1);
  ASSERT_TRUE(Success(Call(JobScripts::kSwapJobsScript, uid)));
  EXPECT_NE(CategoryJob(uid, 1), before);
  // The successful swap has now used up the credit that both refusals left alone.
  EXPECT_EQ(RewardScripts::CreditLeft(server_.Db(), account, RewardScripts::kCreditJobSwap), 0);
}

TEST_F(JobRunScriptsTest, AStartTakesTheJobsOwnEnergyOnceAndOnlyWhenHeHasIt) {
  const std::string uid = Player();
  const std::int64_t job = OfferedJob(uid);
  const std::int64_t energy = JobRow(job)["energy"];
  // For a job that costs nothing, "short by one" would mean an energy of -1 and the checks below
  // would say little.
  ASSERT_GT(energy, 0);

  // Short by one point: refused, nothing taken or opened.
  SetEnergy(uid, energy - 1);
  const std::string before = Stored();
  // The dump taken just before covers energy, starts and held jobs, so a start that opened its row
  // first and then found too little energy would be caught.
  ExpectRefused(Apply(uid, job), JobScripts::kCodeNoEnergy, "short of energy");
  EXPECT_EQ(Stored(), before);

  // Exactly enough: started; a retry of the same request takes nothing more.
  SetEnergy(uid, energy);
  const Fields rid{{"rid", "a1"}};
  const Answer started = Apply(uid, job, rid);
  ASSERT_TRUE(Success(started)) << started.body;
  EXPECT_EQ(Code(started), 0);
  // The same request id must give the very same body. A second run of the script would find an
  // energy of 0.
  EXPECT_EQ(Apply(uid, job, rid).body, started.body);
  EXPECT_EQ(Energy(uid), 0);
  // State 0 marks an open start. Only one player exists here, so the whole table can be counted:
  // the retry opened no second one.
  EXPECT_EQ(server_.Db().Query("SELECT * FROM job_starts WHERE state = 0").size(), 1u);

  // Today's job of a category is offered as well.
  SetEnergy(uid, kStartEnergy);
  std::int64_t categoryJob = 0;
  // Looks through categories 1 to 8 for a job other than the one already started. It goes on past
  // a category whose job is that same one, because applying for it again would keep the open start
  // instead of making a new one.
  for (std::int64_t category = 1; category <= 8 && (categoryJob == 0 || categoryJob == job);
       ++category)
    categoryJob = CategoryJob(uid, category);
  ASSERT_NE(categoryJob, job);
  // Applied for while the first job is still unsaved, which is what drops the first start.
  ASSERT_TRUE(Success(Apply(uid, categoryJob)));
  EXPECT_EQ(Energy(uid), kStartEnergy - JobRow(categoryJob)["energy"].get<std::int64_t>());
  // The new start dropped the open one: only the latest can be saved.
  ExpectRefused(Save(uid, job, "10"), JobScripts::kCodeNoOpenStart, "a dropped start");
  EXPECT_TRUE(Success(Save(uid, categoryJob, "10")));
}

TEST_F(JobRunScriptsTest, AStartRetriedUnderANewRequestIdKeepsTheOpenStartAndTakesNothingMore) {
  const std::string uid = Player();
  const Json held = HeldJobs(uid);
  ASSERT_EQ(held.size(), SeededStarters());
  const std::int64_t userJob = held[0]["user_job_id"];
  const std::int64_t heldJob = held[0]["job_id"];
  const std::int64_t job = OfferedJob(uid);
  // The two cases must be different jobs, or the second could meet traces of the first, such as
  // its record or its save.
  ASSERT_NE(job, heldJob);
  // Takes the id of the held record, while the Save that follows needs the job's id; hence the two
  // separate variables above.
  const auto startHeld = [&](std::int64_t id, const char* rid) {
    return Call(JobScripts::kStartJobScript, uid, {{"j", std::to_string(id)}, {"rid", rid}});
  };
  // The two ways to start use different scripts and ids, so each case brings its own call. `job`
  // is the id for the save and for looking up the cost, whichever way the job was started.
  struct Case {
    const char* name;
    std::function<Answer(const char*)> start;
    std::int64_t job;
    // The two request ids differ on purpose. With the same id the stored reply would come back and
    // the script's own handling of an open start would never run.
    const char* firstRid;
    const char* retryRid;
  };
  const Case cases[] = {
      {"an offered job",
       [&](const char* rid) {
         return Apply(uid, job, {{"rid", rid}});
       },
       job, "a1", "a2"},
      {"a held job", [&](const char* rid) { return startHeld(userJob, rid); }, heldJob, "c1", "c2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the energy back to 40 for each case, so the check below sees the cost of this start
    // alone.
    SetEnergy(uid, kStartEnergy);
    ASSERT_TRUE(Success(c.start(c.firstRid)));
    // Taken after the first start, so it already holds the open row and the lowered energy. The
    // retry has to leave both exactly as they are.
    const std::string opened = Stored();
    // The player taps Play again after the reply was lost.
    const Answer again = c.start(c.retryRid);
    EXPECT_TRUE(Success(again)) << again.body;
    EXPECT_EQ(Stored(), opened);
    // One cost is missing from the 40, not two: the retry found the job's start open and charged
    // nothing.
    EXPECT_EQ(Energy(uid), kStartEnergy - JobRow(c.job)["energy"].get<std::int64_t>());
    ASSERT_TRUE(Success(Save(uid, c.job, "10")));
    // If the retry had opened a second start, this save would find it and be paid again.
    ExpectRefused(Save(uid, c.job, "10"), JobScripts::kCodeNoOpenStart, "saved once");
  }
  // Another job is another start: it drops the open one and pays its own.
  std::int64_t second = 0;
  // Ends with the last newspaper job that isn't the first one; any of them would do. Still 0 means
  // that the set had no other job.
  for (const std::int64_t id : Newspaper(uid))
    if (id != job) second = id;
  ASSERT_NE(second, 0);
  SetEnergy(uid, kStartEnergy);
  ASSERT_TRUE(Success(Apply(uid, job)));
  ASSERT_TRUE(Success(Apply(uid, second)));
  // Both costs are gone: dropping an unsaved start gives no energy back.
  EXPECT_EQ(Energy(uid), kStartEnergy - JobRow(job)["energy"].get<std::int64_t>() -
                             JobRow(second)["energy"].get<std::int64_t>());
  ExpectRefused(Save(uid, job, "10"), JobScripts::kCodeNoOpenStart, "the dropped start");
}

// The server decides the diploma from the sum it accepts, with 32 as the limit: 31 gets none even
// with "rd" set to 1, and 32 gets one with "rd" at 0. A claim of 900 is cut to twice the salary, 2
// * 55 = 110.
TEST_F(JobRunScriptsTest, ASaveIsTheServersSumOfTheStartedJobAndIsPaidOnce) {
  struct Case {
    const char* name;
    const char* e;
    const char* vb;
    const char* rd;
    std::int64_t earnings;  // at a quiz of salary 55, 32 for the diploma
    // The share added when "vb" is "1": for 30 earned it is 30 / 4 = 7.5, rounded to 8. A play
    // that earned nothing gets 0 in spite of the video.
    std::int64_t video;
    int diploma;
  };
  // The museum attendant: salary 55, diploma from 32; a first play may
  // claim its double cash.
  const Case cases[] = {
      {"a claim above twice the salary is cut to it", "900", "0", "1", 110, 0, 1},
      {"a failed job claiming the diploma", "31", "0", "1", 31, 0, 0},
      {"the success salary exactly, not claiming it", "32", "0", "0", 32, 0, 1},
      {"the card's video adds a quarter", "30", "1", "0", 30, 8, 0},
      {"nothing earned", "0", "1", "0", 0, 0, 0},
  };
  constexpr std::int64_t kMuseum = 8;
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player for each case, because the doubled ceiling holds for the first play of a job
    // only, and because the coin checks below count from an empty wallet.
    const std::string uid = Player("device-" + std::to_string(n++));
    // Makes sure that today's job of the category is the museum, so that the start after it is for
    // an offered job.
    ASSERT_EQ(CategoryJob(uid, 3), kMuseum);
    ASSERT_TRUE(Success(Apply(uid, kMuseum)));
    const Answer a = Save(uid, kMuseum, c.e, c.vb, c.rd);
    ASSERT_TRUE(Success(a)) << a.body;
    const Json& d = a.json["data"];
    EXPECT_EQ(d["id"], kMuseum);
    EXPECT_EQ(d["job_level"], 1);
    EXPECT_EQ(d["earnings"], c.earnings);
    EXPECT_EQ(d["video_earnings"], c.video);
    EXPECT_EQ(d["wallet_earnings"], 0);
    EXPECT_EQ(d["has_received_diploma"], c.diploma);
    EXPECT_TRUE(d["wallet"].is_null());
    EXPECT_EQ(d["job_name"], "Museum attendant");
    EXPECT_EQ(Coins(uid), c.earnings + c.video);
    const Json currency = Currency(uid);
    // The city's earnings counter takes in the video's share as well, so it matches what reached
    // the wallet and not just the `earnings` field.
    EXPECT_EQ(currency["user_location_earned"], c.earnings + c.video);
    EXPECT_EQ(currency["user_location_jobs"], 1);
    // The diploma is on his record, as the job listings show it.
    const Answer jobs = Call(JobScripts::kJobsScript, uid, {{"c", "3"}});
    EXPECT_EQ(jobs.json["data"][0]["diploma_success"], c.diploma);
    // A second save of the same start is refused and pays nothing.
    ExpectRefused(Save(uid, kMuseum, c.e, c.vb, c.rd), JobScripts::kCodeNoOpenStart, "again");
    EXPECT_EQ(Coins(uid), c.earnings + c.video);
  }
}

TEST_F(JobRunScriptsTest, TheResultScreensVideoIsOneQuarterOnceAndARetriedSaveRunsOnce) {
  const std::string uid = Player();
  constexpr std::int64_t kMuseum = 8;
  ASSERT_EQ(CategoryJob(uid, 3), kMuseum);
  ASSERT_TRUE(Success(Apply(uid, kMuseum)));
  const Answer saved = Save(uid, kMuseum, "42", "0", "1", {{"rid", "5a7e"}});
  ASSERT_TRUE(Success(saved)) << saved.body;
  // Sent again with the same request id after the start was closed. The stored reply comes back,
  // so the player sees his result and the coins stay at 42, not 84.
  EXPECT_EQ(Save(uid, kMuseum, "42", "0", "1", {{"rid", "5a7e"}}).body, saved.body);
  EXPECT_EQ(Coins(uid), 42);
  // 42 / 4 = 10.5, which the screen rounds to the even 10.
  EXPECT_EQ(JobScripts::VideoShare(42), 10);
  ExpectRefused(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "11"}}),
                RewardScripts::kCodeNoCredit, "more than the screen's video");
  // The credit is still whole after the refused claim of 11. It can be claimed once, and the same
  // request right after it finds nothing left.
  EXPECT_TRUE(Success(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "10"}})));
  ExpectRefused(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "10"}}),
                RewardScripts::kCodeNoCredit, "the video a second time");
  EXPECT_EQ(Coins(uid), 52);

  // With the card's video taken the screen offers none: no credit is left.
  ASSERT_TRUE(Success(Apply(uid, kMuseum)));
  ASSERT_TRUE(Success(Save(uid, kMuseum, "42", "1", "1")));
  // 52 from before, 42 earned and 42 / 4 rounded to 10 for the card's video, which this save pays
  // at once: 104 in all.
  EXPECT_EQ(Coins(uid), 52 + 42 + 10);
  EXPECT_EQ(RewardScripts::CreditLeft(server_.Db(), AccountOf(uid), RewardScripts::kCreditCoins),
            0);
}

TEST_F(JobRunScriptsTest, OnlyTheLastSavesScreenVideoIsLeftToClaim) {
  const std::string uid = Player();
  const std::int64_t account = AccountOf(uid);
  constexpr std::int64_t kMuseum = 8;
  ASSERT_EQ(CategoryJob(uid, 3), kMuseum);
  // A credit another script recorded is not the screen's to drop.
  RewardScripts::RecordCredit(server_.Db(), account, RewardScripts::kCreditCoins, 7, "other", now_);
  // None of these screen videos is claimed. Each save must replace the open credit of the one
  // before, so that skipped videos don't pile up: the rest is 7 + 10 = 17, not 7 + 30 = 37.
  for (const char* e : {"40", "40", "40"}) {
    ASSERT_TRUE(Success(Apply(uid, kMuseum)));
    ASSERT_TRUE(Success(Save(uid, kMuseum, e)));
  }
  EXPECT_EQ(RewardScripts::CreditLeft(server_.Db(), account, RewardScripts::kCreditCoins),
            7 + JobScripts::VideoShare(40));
  // A save with the card's video leaves no screen video open.
  ASSERT_TRUE(Success(Apply(uid, kMuseum)));
  ASSERT_TRUE(Success(Save(uid, kMuseum, "40", "1")));
  // The card's video was paid with the save, so the credit of 10 from the save before is dropped
  // and no new one is made. Only the other script's 7 stays.
  EXPECT_EQ(RewardScripts::CreditLeft(server_.Db(), account, RewardScripts::kCreditCoins), 7);
}

TEST_F(JobRunScriptsTest, ASaveTheWalletCannotTakeWholeIsRefusedAndWritesNothing) {
  const std::string uid = Player();
  constexpr std::int64_t kMuseum = 8;
  ASSERT_EQ(CategoryJob(uid, 3), kMuseum);
  ASSERT_TRUE(Success(Apply(uid, kMuseum)));
  // Sets the balance after the start is open and leaves room for exactly 40 coins. The upsert
  // works with or without an existing wallet row.
  server_.Db().Execute(
      "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
      {AccountOf(uid), RewardScripts::kMaxCoins - 40});
  const std::string stored = Stored();
  // 41 is under the job's ceiling, so the wallet alone causes the refusal. The server doesn't pay
  // the 40 that would fit and drop the last coin.
  ExpectRefused(Save(uid, kMuseum, "41"), AccountScripts::kCodeBadFields, "past the ceiling");
  // The dump includes job_starts, so an unchanged one also means that the refusal didn't close the
  // start.
  EXPECT_EQ(Stored(), stored);
  // The start stays open: a save the wallet can take goes through.
  const Answer a = Save(uid, kMuseum, "40");
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["data"]["earnings"], 40);
  EXPECT_EQ(Coins(uid), RewardScripts::kMaxCoins);
}

TEST_F(JobRunScriptsTest, TheVideoShareRoundsHalvesToEvenAsTheResultScreenDoes) {
  // The halves are the telling rows: 2 / 4 = 0.5 gives 0, 6 / 4 = 1.5 gives 2, 10 / 4 = 2.5 gives
  // 2 and 14 / 4 = 3.5 gives 4. Plain rounding up would give 1 for the first and 3 for the third.
  // The other rows go to the nearest number, such as 55 / 4 = 13.75 to 14.
  const struct {
    std::int64_t earnings;
    std::int64_t share;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {7, 2}, {10, 2}, {14, 4}, {55, 14}};
  for (const auto& c : cases) EXPECT_EQ(JobScripts::VideoShare(c.earnings), c.share) << c.earnings;
}

TEST_F(JobRunScriptsTest, AWalletItemAddsItsBonusAndNamesItself) {
  const std::string uid = Player();
  // Adds a wallet of the test's own, so that the name checked below is known here and doesn't
  // depend on the seed.
  server_.Db().Execute(
      "INSERT INTO items (id, city_id, name, kind, price, currency) "
      "VALUES (95, NULL, 'Leather wallet', 'wallet', 10, 'tickets')");
  // Makes the item his by writing the grant directly. No tickets are spent, and the coin total at
  // the end holds only what the save paid.
  server_.Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at) VALUES (?, 95, 0)",
      {AccountOf(uid)});
  constexpr std::int64_t kMuseum = 8;
  ASSERT_EQ(CategoryJob(uid, 3), kMuseum);
  ASSERT_TRUE(Success(Apply(uid, kMuseum)));
  // Both extras are taken from the 50 earned and not from each other: the wallet adds 5, and the
  // video 50 / 4 = 12.5, rounded to the even 12. A share of 55 would have been 14.
  const Answer a = Save(uid, kMuseum, "50", "1", "1");
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["data"]["wallet_earnings"], 5);
  EXPECT_EQ(a.json["data"]["video_earnings"], 12);
  EXPECT_EQ(a.json["data"]["wallet"]["name"], "Leather wallet");
  EXPECT_TRUE(a.json["data"]["wallet"]["image_url"].is_string());
  EXPECT_EQ(Coins(uid), 50 + 12 + 5);
}

TEST_F(JobRunScriptsTest, AHeldJobIsHisToReadStartOnceAndFinish) {
  const std::string uid = Player();
  const Json held = HeldJobs(uid);
  ASSERT_EQ(held.size(), SeededStarters());
  // The record's id serves to read and start the held job, the job's id below to save it and to
  // look up its cost.
  const std::int64_t userJob = held[0]["user_job_id"];
  const std::int64_t job = held[0]["job_id"];

  const Answer read = Call(JobScripts::kJobScript, uid, {{"j", std::to_string(userJob)}});
  ASSERT_TRUE(Success(read)) << read.body;
  const Json& d = read.json["data"];
  EXPECT_EQ(d["user_job_id"], userJob);
  EXPECT_EQ(d["id"], job);
  for (const char* key : {"name", "scene_name", "local_name", "local_short_description",
                          "local_boss_description", "local_description", "max_salary",
                          "salary_per_item", "min_success_salary", "job_level", "image_url"})
    EXPECT_TRUE(d.contains(key)) << key;

  // "skip_energy" asks nothing of the server: the job's energy is taken.
  SetEnergy(uid, 1);
  // The held job costs more than the 1 point he has, so the start must be refused although the
  // client asks to skip the energy.
  ExpectRefused(Call(JobScripts::kStartJobScript, uid,
                     {{"j", std::to_string(userJob)}, {"skip_energy", "1"}}),
                JobScripts::kCodeNoEnergy, "short of energy");
  SetEnergy(uid, kStartEnergy);
  const Answer started = Call(JobScripts::kStartJobScript, uid,
                              {{"j", std::to_string(userJob)}, {"skip_energy", "1"}});
  ASSERT_TRUE(Success(started)) << started.body;
  EXPECT_EQ(Energy(uid), kStartEnergy - JobRow(job)["energy"].get<std::int64_t>());

  // The save goes by the job's id, as for an offered job; the server finds the open start
  // whichever script made it.
  ASSERT_TRUE(Success(Save(uid, job, "40", "0", "1")));
  const Json after = HeldJobs(uid);
  ASSERT_EQ(after.size(), SeededStarters() - 1);
  // The count alone would also fit if another record had gone, so this checks that the played one
  // no longer leads the list.
  EXPECT_NE(after[0]["user_job_id"], userJob);
  // Played, it is no longer his to start, though still his to read.
  ExpectRefused(Call(JobScripts::kStartJobScript, uid,
                     {{"j", std::to_string(userJob)}, {"skip_energy", "1"}}),
                JobScripts::kCodeNotOffered, "played");
  EXPECT_TRUE(Success(Call(JobScripts::kJobScript, uid, {{"j", std::to_string(userJob)}})));
}

TEST_F(JobRunScriptsTest, TheQuizAsksTheQuestionsOfAJobHeHolds) {
  const std::string uid = Player();
  const std::int64_t job = OfferedJob(uid, "quiz");
  // "i" is the id of the job, not of the player's record, so the same call works for a job started
  // from an offer and for a held one.
  const auto questions = [&](std::int64_t id, const std::string& count) {
    return Call(JobScripts::kJobQuestionsScript, uid,
                {{"i", std::to_string(id)}, {"q_count", count}});
  };
  // Offered is not yet his: the quiz comes with the start.
  ExpectRefused(questions(job, "10"), JobScripts::kCodeNotOffered, "offered, not started");
  ASSERT_TRUE(Success(Apply(uid, job)));
  const Answer a = questions(job, "10");
  ASSERT_TRUE(a.json.is_object()) << a.body;
  const Json row = JobRow(job);
  EXPECT_EQ(a.json["job"]["name"], row["local_name"]);
  EXPECT_EQ(a.json["job"]["max_salary"], row["salary"]);
  EXPECT_EQ(a.json["job"]["min_success_salary_float"].get<double>(),
            row["min_success_salary"].get<double>());
  EXPECT_TRUE(a.json["job"]["salary_per_item_float"].is_number());
  const Json& list = a.json["questions"];
  ASSERT_EQ(list.size(), 10u);
  std::set<std::int64_t> ids;
  for (const auto& q : list) {
    SCOPED_TRACE(q.dump());
    ids.insert(q["id"].get<std::int64_t>());
    EXPECT_FALSE(q["question"].get<std::string>().empty());
    ASSERT_EQ(q["alternatives"].size(), 4u);
    int right = 0;
    for (const auto& alt : q["alternatives"]) {
      EXPECT_TRUE(alt["i"].is_number_integer());
      EXPECT_FALSE(alt["answer"].get<std::string>().empty());
      // Adds up the flags of the four answers, so a total of 1 means exactly one is right; 0 or 2
      // would make the question unplayable.
      right += alt["correct"].get<int>();
    }
    EXPECT_EQ(right, 1);
  }
  EXPECT_EQ(ids.size(), 10u);
  // While the start is open, asking again gives the same questions in the same order, so a client
  // that reloads doesn't get a different quiz.
  EXPECT_EQ(questions(job, "10").body, a.body);
  // The count limits the list. Asked for 20, the server gives the 10 it has and doesn't refuse, so
  // the client must go by the length of the list and not by the number it asked for.
  EXPECT_EQ(questions(job, "3").json["questions"].size(), 3u);
  EXPECT_EQ(questions(job, "20").json["questions"].size(), 10u);
  // Played, it is his no more; each start asks in an order of its own.
  ASSERT_TRUE(Success(Save(uid, job, "0")));
  // The save paid 0 and still ended the play, so the right to read the questions went with it.
  ExpectRefused(questions(job, "10"), JobScripts::kCodeNotOffered, "played");
  ASSERT_TRUE(Success(Apply(uid, job)));
  // Compares whole lists, so a new order of the same questions is enough to differ. `list` points
  // into the first reply, which is still alive here.
  EXPECT_NE(questions(job, "10").json["questions"], list);

  // A held job may be asked for before its start; another city's job never.
  EXPECT_TRUE(
      questions(HeldJobs(uid)[0]["job_id"].get<std::int64_t>(), "10").json.contains("questions"));
  ExpectRefused(questions(1, "10"), JobScripts::kCodeNotOffered, "another city's job");
}

TEST_F(JobRunScriptsTest, ASaveIsCutToTheCeilingOfItsKindOfJob) {
  const std::string uid = Player();
  // Maps a job to the player's record of it, as starting a held job needs the record's id and
  // saving it the job's. The museum isn't among the held jobs, and its absence from the map is
  // what sends it through Apply.
  std::map<std::int64_t, std::int64_t> userJobs;
  for (const auto& held : HeldJobs(uid))
    userJobs[held["job_id"].get<std::int64_t>()] = held["user_job_id"].get<std::int64_t>();
  constexpr std::int64_t kMuseum = 8;  // a quiz of salary 55
  constexpr std::int64_t kPizza = 6;   // a mini game of salary 50, no ceiling of its own
  constexpr std::int64_t kDart = 17;   // a mini game of salary 300 and ceiling 1500
  ASSERT_EQ(CategoryJob(uid, 3), kMuseum);
  ASSERT_EQ(JobRow(kDart)["salary"], 300);
  // Fills up the energy before each start, so the series of plays can't stop for lack of it, and
  // picks the script by whether the job is held.
  const auto start = [&](std::int64_t job) {
    SetEnergy(uid, kStartEnergy);
    return userJobs.count(job) != 0
               ? Call(JobScripts::kStartJobScript, uid, {{"j", std::to_string(userJobs[job])}})
               : Apply(uid, job);
  };
  // All cases run on one player, unlike in the test of single saves, because the once-only double
  // shows only when the same player plays the job twice: a claim of 110 is paid as 2 * 55 = 110
  // first and as 55 after that.
  struct Case {
    const char* name;
    std::int64_t job;
    const char* claimed;
    std::int64_t paid;
  };
  // In order: the museum's second play comes after its doubled first.
  const Case cases[] = {
      {"a quiz's first play up to its double cash", kMuseum, "110", 110},
      {"the double only once per job", kMuseum, "110", 55},
      {"a mini game up to its own ceiling", kDart, "1400", 1400},
      {"and no more", kDart, "5000", 1500},
      {"a mini game without one up to its salary", kPizza, "80", 50},
  };
  std::int64_t coins = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The dart and pizza jobs are held: once played, they get a new start
    // only as an offer, which these are not; give each its user job anew.
    if (userJobs.count(c.job) != 0) {
      // Clears the played mark so the same record can be started again; without it the second dart
      // play would be refused as not offered.
      server_.Db().Execute("UPDATE user_jobs SET played = 0 WHERE id = ?", {userJobs[c.job]});
    }
    ASSERT_TRUE(Success(start(c.job)));
    const Answer a = Save(uid, c.job, c.claimed, "1");
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(a.json["data"]["earnings"], c.paid);
    // The card's video is taken on each save, and its share comes from the amount paid, not the
    // amount claimed: the second museum play adds 55 + 14, not 110 + 28. The sum runs on because
    // the player and his wallet are the same throughout.
    coins += c.paid + JobScripts::VideoShare(c.paid);
    EXPECT_EQ(Coins(uid), coins);
  }
}

TEST_F(JobRunScriptsTest, ANewPlayerStartsWithTwoOfEveryBoosterOnce) {
  const std::string uid = Player();
  const Json boosters = Currency(uid)["boosters"];
  std::set<std::string> types;
  for (const auto& b : boosters) {
    EXPECT_EQ(b["boosters"], RewardScripts::kStartBoosters) << b.dump();
    // The names are gathered because the loop checks only the entries that are there; a type
    // missing from the reply shows up in the comparison of the sets below.
    types.insert(b["booster_type"].get<std::string>());
  }
  EXPECT_EQ(types, (std::set<std::string>{"5050", "freeze", "bullseye", "magnet", "respin",
                                          "swap_jobs", "video_boost"}));
  // Logging in again registers nothing and gives nothing.
  for (int spent = 0; spent < RewardScripts::kStartBoosters; ++spent)
    ASSERT_TRUE(
        Success(Call(RewardScripts::kAddBoostersScript, uid, {{"b", "freeze"}, {"a", "-1"}})));
  // A second quick start on the same session, sent after the freeze boosters were spent. Were it
  // to grant the starting boosters again, freeze would no longer be at 0.
  ASSERT_TRUE(Success(Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}})));
  const Json after = Currency(uid);
  for (const auto& b : after["boosters"]) {
    // Freeze is the one type this test used up, so it is the one where a second grant can be told
    // from boosters that were never spent.
    if (b["booster_type"] == "freeze") {
      EXPECT_EQ(b["boosters"], 0);
    }
  }
}

}  // namespace
