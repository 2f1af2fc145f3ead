// The older newspaper's scripts as the game client calls them: signed form
// posts over real HTTP, on a clock the test sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/NewspaperScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::NewspaperScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

constexpr std::int64_t kDay = 86400;

// The tests share one pattern: they act through the scripts, and use the helpers to write states
// that would otherwise need other calls, such as a played job or a move to another city. City 6 is
// Rome, where players start unless a test says otherwise.
class NewspaperScriptsTest : public job_player::JobPlayerTest {
 protected:
  // Each key makes a separate player, so tests with several players must pass different keys.
  std::string RegisteredDevice(const std::string& key, const std::string& city = "6") {
    return Registered(key, city, {{"start_energy", "40"}});
  }
  // Reading the paper is not a pure read: the first listing of a day writes the player's ads to
  // older_paper_ads. The whole reply is returned, because prices and the golden job stand beside
  // "data" and not in it.
  Json Listing(const std::string& uid, Fields fields = {{"c", "6"}}) {
    const Answer a = Call(NewspaperScripts::kJobsForCityScript, uid, std::move(fields));
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json;
  }
  // Keeps the order of the paper, so comparing two results checks the order of the ads as well as
  // which ads they are.
  static std::vector<std::int64_t> AdIds(const Json& listing) {
    std::vector<std::int64_t> ids;
    for (const auto& job : listing["data"]) ids.push_back(job["id"].get<std::int64_t>());
    return ids;
  }
  // Overwrites the balance without a payment being recorded, so tickets set here never count as
  // the price of a new paper.
  void SetTickets(const std::string& uid, std::int64_t tickets) {
    server_.Db().Execute("UPDATE ticket_wallets SET tickets = ? WHERE account_id = ?",
                         {tickets, AccountOf(uid)});
  }
  std::int64_t Tickets(const std::string& uid) {
    return server_.Db()
        .Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {AccountOf(uid)})
        .at(0)["tickets"]
        .get<std::int64_t>();
  }
  // Writes the result of a job directly. A job with played = 1 no longer blocks the next
  // application, so tests call this between two hires.
  void Played(std::int64_t userJobId, bool success) {
    server_.Db().Execute("UPDATE user_jobs SET played = 1, success = ? WHERE id = ?",
                         {std::int64_t{success ? 1 : 0}, userJobId});
  }
  // Counts the rows of all players together. The table name is joined into the text because SQL
  // placeholders stand for values and not for names.
  std::int64_t Rows(const char* table) {
    return server_.Db()
        .Query(std::string("SELECT COUNT(*) AS n FROM ") + table)
        .at(0)["n"]
        .get<std::int64_t>();
  }
  // Changes only the current city; jobs held in the city he leaves stay held.
  void MoveTo(const std::string& uid, std::int64_t city) {
    server_.Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?",
                         {city, AccountOf(uid)});
  }
  // The extra fields choose what is applied for: none for an ad of the paper, "golden" = "1" for
  // the golden job, "c" for the job of that city's tourist center.
  Answer Apply(const std::string& uid, std::int64_t job, Fields more = {}) {
    more.emplace_back("j", std::to_string(job));
    return Call(NewspaperScripts::kApplyScript, uid, more);
  }
};

TEST_F(NewspaperScriptsTest, BadFieldsAndUnknownCallersAreRefusedAndWriteNothing) {
  // This device has a user id but never logged in with a city, which gives a different code from a
  // call with no user at all.
  const std::string unregistered = NewDevice("device-new");
  const std::string uid = RegisteredDevice("device-A");
  SetTickets(uid, 50);
  const int bad = AccountScripts::kCodeBadFields;
  struct Case {
    const char* script;
    Fields fields;
    bool registered;
    int code;
  };
  // Each row breaks one rule, and the code tells which check answered. In the last kApplyScript
  // row "c" and "golden" are each valid, but together they name two sources for one job. The price
  // "1O" ends in the letter O, so it must not be read as 1.
  const Case cases[] = {
      {NewspaperScripts::kJobsForCityScript,
       {{"c", "6"}},
       false,
       AccountScripts::kCodeNotRegistered},
      {NewspaperScripts::kJobsForCityScript, {}, true, bad},
      {NewspaperScripts::kJobsForCityScript, {{"c", "99"}}, true, bad},
      {NewspaperScripts::kJobsForCityScript, {{"c", "6"}, {"nk", "x"}}, true, bad},
      {NewspaperScripts::kJobsForCityScript, {{"c", "6"}, {"nk", "-1"}}, true, bad},
      {NewspaperScripts::kApplyScript, {{"j", "7"}}, false, AccountScripts::kCodeNotRegistered},
      {NewspaperScripts::kApplyScript, {}, true, bad},
      {NewspaperScripts::kApplyScript, {{"j", "0"}}, true, bad},
      {NewspaperScripts::kApplyScript, {{"j", "7"}, {"golden", "2"}}, true, bad},
      {NewspaperScripts::kApplyScript, {{"j", "7"}, {"c", "x"}}, true, bad},
      {NewspaperScripts::kApplyScript, {{"j", "7"}, {"c", "6"}, {"golden", "1"}}, true, bad},
      {NewspaperScripts::kUnlockGoldenScript,
       {{"p", "10"}},
       false,
       AccountScripts::kCodeNotRegistered},
      {NewspaperScripts::kUnlockGoldenScript, {}, true, bad},
      {NewspaperScripts::kUnlockGoldenScript, {{"p", "1O"}}, true, bad},
      // A client naming its own price is refused, whatever it names.
      {NewspaperScripts::kUnlockGoldenScript, {{"p", "1"}}, true, bad},
      {NewspaperScripts::kUnlockGoldenScript, {{"p", "0"}}, true, bad},
      {NewspaperScripts::kUnlockGoldenScript, {{"p", "11"}}, true, bad},
  };
  for (const auto& c : cases) {
    std::string what = c.script;
    // Builds a label such as the script's name followed by "j=7 golden=2", so a failure names its
    // row.
    for (const auto& [k, v] : c.fields) what.append(" ").append(k).append("=").append(v);
    ExpectRefused(Call(c.script, c.registered ? uid : unregistered, c.fields), c.code, what);
  }
  // These calls carry no user id. The fields hold what all three scripts ask for, so the missing
  // caller is the reason for the refusal.
  for (const char* script : {NewspaperScripts::kJobsForCityScript, NewspaperScripts::kApplyScript,
                             NewspaperScripts::kUnlockGoldenScript})
    ExpectRefused(Call(script, Fields{{"c", "6"}, {"j", "7"}, {"p", "10"}}),
                  AccountScripts::kCodeUnknownUser, script);
  // Refused listings must not have written a paper either, although a successful one does.
  EXPECT_EQ(Rows("older_paper_ads"), 0);
  EXPECT_EQ(Rows("user_jobs"), 0);
  EXPECT_EQ(Tickets(uid), 50);
}

TEST_F(NewspaperScriptsTest, APaperOfTheDayWithItsGoldenJobFromTheSecondDay) {
  const std::string uid = RegisteredDevice("device-A");
  const Json first = Listing(uid);
  EXPECT_EQ(first["location_name"], "Rome");
  EXPECT_EQ(first["call_again_price"], NewspaperScripts::kCallAgainPrice);
  EXPECT_EQ(first["new_paper_price"], NewspaperScripts::kNewPaperPrice);
  const auto ads = AdIds(first);
  ASSERT_EQ(ads.size(), NewspaperScripts::kPaperAds);
  // A set drops repeats, so equal sizes mean that no job is advertised twice.
  EXPECT_EQ(std::set<std::int64_t>(ads.begin(), ads.end()).size(), ads.size());
  // No starter job (he holds those already) is an ad.
  for (const std::int64_t id : ads) {
    const auto job = server_.Db().Query("SELECT city_id, starter FROM jobs WHERE id = ?", {id});
    ASSERT_EQ(job.size(), 1u) << id;
    EXPECT_EQ(job[0]["city_id"], 6) << id;
    EXPECT_EQ(job[0]["starter"], 0) << id;
  }
  for (const auto& job : first["data"]) {
    for (const char* key : {"id", "job_level", "search_preassure", "applied", "played", "success"})
      EXPECT_TRUE(job[key].is_number_integer()) << key << " of " << job.dump();
    EXPECT_EQ(job["applied"], 0);
    // Checked only when job 9 is in this paper. It has not been played, so the reply names the
    // steps but has no result for the first one.
    if (job["id"] == 9) {
      // The chain's level 2 names its steps.
      EXPECT_EQ(job["job_chain_id"], 1);
      EXPECT_EQ(job["job1_name"], "Forum guide");
      EXPECT_EQ(job["job2_name"], "Colosseum guide");
      EXPECT_FALSE(job.contains("job1_success"));
    } else {
      EXPECT_FALSE(job.contains("job_chain_id"));
    }
  }
  EXPECT_FALSE(first.contains("golden_job"));

  now_ += 3 * 3600;
  // Three hours later the same ads come back in the same order; a day's paper is stored, not drawn
  // anew for each call.
  EXPECT_EQ(AdIds(Listing(uid)), ads);
  // Another player has a paper of his own.
  const std::string other = RegisteredDevice("device-B");
  Listing(other);
  // Two papers' worth of rows: the other player got his own, and the first player's second reading
  // added none.
  EXPECT_EQ(Rows("older_paper_ads"), 2 * static_cast<std::int64_t>(NewspaperScripts::kPaperAds));

  now_ += kDay;
  const Json second = Listing(uid);
  ASSERT_TRUE(second.contains("golden_job")) << second.dump();
  const std::int64_t golden = second["golden_job"]["id"].get<std::int64_t>();
  EXPECT_FALSE(second["golden_job"].contains("job_chain_id"));
  // 0 seconds means that the golden job can be taken now.
  EXPECT_EQ(second["next_golden_job_seconds"], 0);
  EXPECT_EQ(second["golden_tickets_price"], NewspaperScripts::kGoldenUnlockPrice);
  const auto secondAds = AdIds(second);
  // The golden job is kept apart from the ads, so a single job is never offered in both places on
  // one day.
  EXPECT_EQ(std::count(secondAds.begin(), secondAds.end(), golden), 0);
  // A city of a single job keeps it for the paper and has no golden job.
  MoveTo(uid, 3);
  // He has to be in city 3 first, since the listing of any other city is refused.
  EXPECT_FALSE(Listing(uid, {{"c", "3"}}).contains("golden_job"));
}

TEST_F(NewspaperScriptsTest, OnlyThePaperOfHisCurrentCityIsReadOrRenewed) {
  const std::string uid = RegisteredDevice("device-A");
  SetTickets(uid, 20);
  const auto ads = AdIds(Listing(uid));
  // Spending 5 tickets is recorded in shop_payments, and that record is what a listing with "nk"
  // can turn into a new paper.
  ASSERT_TRUE(Success(Call("add_tickets.php", uid, {{"t", "-5"}})));
  // Another city's paper, with or without the key, is refused and neither
  // writes its ads nor takes his payment.
  for (const Fields& fields : {Fields{{"c", "3"}}, Fields{{"c", "3"}, {"nk", "1"}}})
    ExpectRefused(Call(NewspaperScripts::kJobsForCityScript, uid, fields),
                  NewspaperScripts::kCodeNotCurrentCity, fields.back().first);
  // The refusals came before any writing: the table holds Rome's ads alone and the payment is
  // still there, though one of the calls carried the key.
  EXPECT_EQ(Rows("older_paper_ads"), static_cast<std::int64_t>(NewspaperScripts::kPaperAds));
  EXPECT_EQ(Rows("shop_payments"), 1);
  // The payment still buys his own city's new paper.
  const auto renewed = AdIds(Listing(uid, {{"c", "6"}, {"nk", "1"}}));
  ASSERT_EQ(renewed.size(), NewspaperScripts::kPaperAds);
  EXPECT_NE(renewed, ads);

  // Once he is in city 3 its paper is his, and Rome's is not.
  MoveTo(uid, 3);
  // Job 4 is all that city 3 has to offer, so a paper may be shorter than kPaperAds.
  EXPECT_EQ(AdIds(Listing(uid, {{"c", "3"}})), std::vector<std::int64_t>{4});
  ExpectRefused(Call(NewspaperScripts::kJobsForCityScript, uid, {{"c", "6"}}),
                NewspaperScripts::kCodeNotCurrentCity, "Rome from city 3");
}

// Both orders are tried because the two jobs are applied for in different ways, and each way has
// to notice a job taken through the other.
TEST_F(NewspaperScriptsTest, AnyJobHeAppliedForBlocksTheNextApplication) {
  const std::int64_t tourist = NewspaperScripts::TouristCenterJob(server_.Db(), 6);
  struct Case {
    const char* what;
    bool touristFirst;
  };
  const Case cases[] = {{"the tourist center's job, then an ad", true},
                        {"an ad, then the tourist center's job", false}};
  int device = 0;
  for (const auto& c : cases) {
    // A new player for each case, so that no job held from the case before can cause the refusal.
    const std::string uid = RegisteredDevice("device-" + std::to_string(++device));
    std::int64_t ad = 0;
    // The tourist center's job may be among the ads as well. Skipping it makes sure that the two
    // applications are for different jobs, so the refusal is about waiting and not about the same
    // job twice.
    for (const std::int64_t id : AdIds(Listing(uid)))
      if (id != tourist) ad = id;
    ASSERT_GT(ad, 0) << c.what;
    // Kept as functions so that nothing is sent yet; the case decides which application goes
    // first.
    const auto atCenter = [&] { return Apply(uid, tourist, {{"c", "6"}}); };
    const auto fromPaper = [&] { return Apply(uid, ad); };
    const Answer first = c.touristFirst ? atCenter() : fromPaper();
    ASSERT_TRUE(Success(first)) << c.what << ": " << first.body;
    ExpectRefused(c.touristFirst ? fromPaper() : atCenter(), NewspaperScripts::kCodeJobWaiting,
                  c.what);
    // Held in a city he has left, it still waits for him.
    MoveTo(uid, 3);
    // Job 4 belongs to city 3, where he now is, so the waiting job in Rome is what stops him.
    ExpectRefused(Apply(uid, 4, {{"c", "3"}}), NewspaperScripts::kCodeJobWaiting,
                  std::string(c.what) + " from city 3");
    MoveTo(uid, 6);
    // He is back in Rome, where both jobs are, and the first job is marked played. The application
    // that was refused above must now succeed.
    Played(first.json["data"]["user_job_id"].get<std::int64_t>(), true);
    const Answer second = c.touristFirst ? fromPaper() : atCenter();
    EXPECT_TRUE(Success(second)) << c.what << ": " << second.body;
  }
  // Starter jobs are held but never applied for: they block nothing.
  const std::string starter = RegisteredDevice("device-starter");
  ASSERT_TRUE(Success(Call("get_user_jobs.php", starter, {{"c", "6"}})));
  EXPECT_TRUE(Success(Apply(starter, tourist, {{"c", "6"}})));
}

TEST_F(NewspaperScriptsTest, TheGoldenJobIsNeverTheTouristCentersJob) {
  const std::string uid = RegisteredDevice("device-A");
  const std::int64_t tourist = NewspaperScripts::TouristCenterJob(server_.Db(), 6);
  std::set<std::int64_t> goldens;
  // Counting starts at 2 because there is no golden job on a player's first day. 79 days are
  // tried, as the choice changes with the day.
  for (int day = 2; day <= 80; ++day) {
    now_ += kDay;
    const Json listing = Listing(uid);
    ASSERT_TRUE(listing.contains("golden_job")) << "day " << day;
    const std::int64_t golden = listing["golden_job"]["id"].get<std::int64_t>();
    EXPECT_NE(golden, tourist) << "day " << day;
    goldens.insert(golden);
  }
  // If the golden job were the same each day, the loop above would prove little.
  EXPECT_GT(goldens.size(), 1u) << "the golden job changes with the day";
  // With the golden job locked, the tourist center still takes its own job.
  const std::int64_t golden = Listing(uid)["golden_job"]["id"].get<std::int64_t>();
  const Answer hired = Apply(uid, golden, {{"golden", "1"}});
  ASSERT_TRUE(Success(hired)) << hired.body;
  Played(hired.json["data"]["user_job_id"].get<std::int64_t>(), true);
  // The hire has locked the golden job. It is marked played first, since a waiting job would block
  // the tourist center whatever the lock does.
  ASSERT_GT(Listing(uid)["next_golden_job_seconds"].get<std::int64_t>(), 0);
  const Answer atCenter = Apply(uid, tourist, {{"c", "6"}});
  EXPECT_TRUE(Success(atCenter)) << atCenter.body;
}

// The tickets run 20, then 18 after a spend of 2, then 13 after the price of 5; the listings
// themselves take nothing from the balance.
TEST_F(NewspaperScriptsTest, ANewPaperOnlyForAPaidPrice) {
  const std::string uid = RegisteredDevice("device-A");
  SetTickets(uid, 20);
  const auto ads = AdIds(Listing(uid));
  // The key alone buys nothing.
  EXPECT_EQ(AdIds(Listing(uid, {{"c", "6"}, {"nk", "1"}})), ads);
  // Another spend is no paper's price.
  ASSERT_TRUE(Success(Call("add_tickets.php", uid, {{"t", "-2"}})));
  // The spend of 2 is recorded like any other, so the amount has to match the paper's price before
  // it counts.
  EXPECT_EQ(AdIds(Listing(uid, {{"c", "6"}, {"nk", "1"}})), ads);

  ASSERT_TRUE(Success(Call("add_tickets.php", uid, {{"t", "-5"}})));
  // A listing without the key leaves the payment unspent, and the next call can still use it.
  EXPECT_EQ(AdIds(Listing(uid)), ads) << "without the key the paper stays";
  const auto renewed = AdIds(Listing(uid, {{"c", "6"}, {"nk", "1"}}));
  // A full paper with no ad of the old one works only while the city has enough jobs for two
  // papers. Fewer jobs in the test data would break the check that follows.
  ASSERT_EQ(renewed.size(), NewspaperScripts::kPaperAds);
  // It puts first the jobs the last paper lacked.
  for (const std::int64_t id : renewed) EXPECT_EQ(std::count(ads.begin(), ads.end(), id), 0) << id;
  // One payment, one paper; the new one is the paper of the day.
  EXPECT_EQ(AdIds(Listing(uid, {{"c", "6"}, {"nk", "1"}})), renewed);
  EXPECT_EQ(AdIds(Listing(uid)), renewed);
  // 20 - 2 - 5 = 13: renewing the paper took no tickets beyond the two spends.
  EXPECT_EQ(Tickets(uid), 13);
}

TEST_F(NewspaperScriptsTest, AnApplicationHoldsAnAdOfHisPaperOneAtATime) {
  const std::string uid = RegisteredDevice("device-A");
  const auto ads = AdIds(Listing(uid));
  // Three ads are needed, as the test applies for ads[0], ads[1] and ads[2] in turn.
  ASSERT_GE(ads.size(), 3u);
  // Not an ad: a starter job, a job of another city, a job of the city
  // outside his paper.
  std::int64_t outside = 0;
  // Keeps the last job from 7 to 14 that is not in his paper. If there were none, outside would
  // stay 0, which is answered with kCodeBadFields, so the test would fail and not pass unnoticed.
  for (std::int64_t id = 7; id <= 14; ++id)
    if (std::count(ads.begin(), ads.end(), id) == 0) outside = id;
  for (const std::int64_t job : {std::int64_t{5}, std::int64_t{1}, outside})
    ExpectRefused(Apply(uid, job), NewspaperScripts::kCodeNotOffered, std::to_string(job));
  // Another player's paper is not his.
  const std::string other = RegisteredDevice("device-B");
  const auto theirs = AdIds(Listing(other));
  // The two papers may share jobs, and a shared one would be a valid application, so only the ads
  // missing from his own paper are tried.
  for (const std::int64_t id : theirs)
    if (std::count(ads.begin(), ads.end(), id) == 0)
      ExpectRefused(Apply(uid, id), NewspaperScripts::kCodeNotOffered, "their ad");
  EXPECT_EQ(Rows("user_jobs"), 0);

  // "golden" = "0" is accepted and means the same as leaving the field out.
  const Answer hired = Apply(uid, ads[0], {{"golden", "0"}});
  ASSERT_TRUE(Success(hired)) << hired.body;
  const std::int64_t userJob = hired.json["data"]["user_job_id"].get<std::int64_t>();
  EXPECT_GT(userJob, 0);
  const Json held = Listing(uid)["data"][0];
  EXPECT_EQ(held["applied"], 1);
  EXPECT_EQ(held["played"], 0);
  // Both refusals happen while a job is waiting, yet the same ad gives kCodeTaken: that answer
  // goes before kCodeJobWaiting.
  ExpectRefused(Apply(uid, ads[0]), NewspaperScripts::kCodeTaken, "the same ad");
  ExpectRefused(Apply(uid, ads[1]), NewspaperScripts::kCodeJobWaiting, "a second ad");
  EXPECT_EQ(Rows("user_jobs"), 1);
  // The held job is in his city's held jobs, where its pinpoint comes from.
  const Answer heldJobs = Call("get_user_jobs.php", uid, {{"c", "6"}});
  bool found = false;
  for (const auto& job : heldJobs.json["data"]["jobs"]) found |= job["user_job_id"] == userJob;
  EXPECT_TRUE(found) << heldJobs.body;

  // Played, the ad shows how it went and the next one may be applied for.
  Played(userJob, true);
  const Json played = Listing(uid)["data"][0];
  EXPECT_EQ(played["applied"], 1);
  EXPECT_EQ(played["played"], 1);
  EXPECT_EQ(played["success"], 1);
  EXPECT_EQ(played["diploma_success"], 1);
  // No job is waiting now, so an ad he has taken stays taken even after it is played.
  ExpectRefused(Apply(uid, ads[0]), NewspaperScripts::kCodeTaken, "a played ad");
  const Answer next = Apply(uid, ads[1]);
  ASSERT_TRUE(Success(next)) << next.body;

  // A retried application (the same request id) runs once.
  Played(next.json["data"]["user_job_id"].get<std::int64_t>(), false);
  // The job before this one was marked as failed, which shows that a lost job frees him just as a
  // won one does.
  const Answer once = Apply(uid, ads[2], {{"rid", "abc123"}});
  const Answer again = Apply(uid, ads[2], {{"rid", "abc123"}});
  ASSERT_TRUE(Success(once)) << once.body;
  EXPECT_EQ(again.json["data"], once.json["data"]);
  // One row each for ads[0], ads[1] and ads[2]. The retry added none.
  EXPECT_EQ(Rows("paper_hires"), 3);
}

TEST_F(NewspaperScriptsTest, TheGoldenJobAndTheTouristCentersJob) {
  const std::string uid = RegisteredDevice("device-A");
  // Only his current city's tourist center, and only its job.
  const std::int64_t tourist = NewspaperScripts::TouristCenterJob(server_.Db(), 6);
  // Job 8, used below, is therefore a job of the same city that the center does not offer.
  EXPECT_EQ(tourist, 7);
  // The listing names it for the center's card, as an ad is named.
  const Json offered = Listing(uid)["tourist_center_job"];
  EXPECT_EQ(offered["id"], tourist);
  EXPECT_EQ(offered["name"], "Gelato seller");
  EXPECT_EQ(offered["applied"], 0);
  // He is in city 6, so naming city 3 must not open that city's center to him.
  ExpectRefused(Apply(uid, tourist, {{"c", "3"}}), NewspaperScripts::kCodeNotOffered, "city 3");
  ExpectRefused(Apply(uid, 8, {{"c", "6"}}), NewspaperScripts::kCodeNotOffered, "other job");
  // No golden job on day 1.
  ExpectRefused(Apply(uid, tourist, {{"golden", "1"}}), NewspaperScripts::kCodeNotOffered,
                "golden day 1");
  const Answer atCenter = Apply(uid, tourist, {{"c", "6"}});
  ASSERT_TRUE(Success(atCenter)) << atCenter.body;
  EXPECT_EQ(Listing(uid)["tourist_center_job"]["applied"], 1);
  // Without this the job would still be waiting, and the hire of the golden job further down would
  // be refused.
  Played(atCenter.json["data"]["user_job_id"].get<std::int64_t>(), true);

  now_ += kDay;
  const Json listing = Listing(uid);
  const std::int64_t golden = listing["golden_job"]["id"].get<std::int64_t>();
  // The golden job is no ad, and an ad is no golden job.
  ExpectRefused(Apply(uid, golden), NewspaperScripts::kCodeNotOffered, "golden as an ad");
  ExpectRefused(Apply(uid, AdIds(listing)[0], {{"golden", "1"}}), NewspaperScripts::kCodeNotOffered,
                "an ad as golden");
  ASSERT_TRUE(Success(Apply(uid, golden, {{"golden", "1"}})));
  const Json locked = Listing(uid);
  EXPECT_EQ(locked["golden_job"]["applied"], 1);
  // The clock has not moved since the hire, so the full lock is left, to the second.
  EXPECT_EQ(locked["next_golden_job_seconds"], NewspaperScripts::kGoldenLockSeconds);
  // The lock is on the golden job alone; the ad is refused because the golden job is still
  // unplayed.
  EXPECT_EQ(Code(Apply(uid, AdIds(locked)[0])), NewspaperScripts::kCodeJobWaiting);
}

// The lock must exist before it can be sold, so the test first goes through the states without
// one, then locks the job by a hire, then tries to pay with too few and with enough tickets.
TEST_F(NewspaperScriptsTest, UnlockingTheGoldenJobChargesTheServersPriceOnce) {
  const std::string uid = RegisteredDevice("device-A");
  const Fields price{{"p", std::to_string(NewspaperScripts::kGoldenUnlockPrice)}};
  SetTickets(uid, 50);
  // Day 1 has no golden job; on day 2 it is open until a golden hire.
  ExpectRefused(Call(NewspaperScripts::kUnlockGoldenScript, uid, price),
                NewspaperScripts::kCodeNotLocked, "day 1");
  now_ += kDay;
  const std::int64_t golden = Listing(uid)["golden_job"]["id"].get<std::int64_t>();
  ExpectRefused(Call(NewspaperScripts::kUnlockGoldenScript, uid, price),
                NewspaperScripts::kCodeNotLocked, "open");
  const Answer hired = Apply(uid, golden, {{"golden", "1"}});
  ASSERT_TRUE(Success(hired));
  // Played at once, so that the second golden hire is not stopped by a waiting job.
  Played(hired.json["data"]["user_job_id"].get<std::int64_t>(), true);
  now_ += kDay;
  // The lock from the first hire has run out by itself within a day, so a second hire is needed to
  // have something to unlock.
  EXPECT_EQ(Listing(uid)["next_golden_job_seconds"], 0) << "a day later it is open again";
  const std::int64_t next = Listing(uid)["golden_job"]["id"].get<std::int64_t>();
  const Answer second = Apply(uid, next, {{"golden", "1"}});
  ASSERT_TRUE(Success(second)) << second.body;
  Played(second.json["data"]["user_job_id"].get<std::int64_t>(), true);
  now_ += 3600;
  // The time left counts down with the server's clock: one hour after the hire it is 3600 seconds
  // shorter.
  EXPECT_EQ(Listing(uid)["next_golden_job_seconds"], NewspaperScripts::kGoldenLockSeconds - 3600);

  // Short: code 1 with the tickets missing, and nothing taken.
  SetTickets(uid, 3);
  const Answer shortOf = Call(NewspaperScripts::kUnlockGoldenScript, uid, price);
  // Too few tickets is not a refusal: the call succeeds and the code carries the news. A caller
  // that checks success alone would take this for an unlocking.
  EXPECT_TRUE(Success(shortOf)) << shortOf.body;
  EXPECT_EQ(Code(shortOf), NewspaperScripts::kCodeNotEnoughTickets);
  EXPECT_EQ(shortOf.json["amount"], NewspaperScripts::kGoldenUnlockPrice - 3);
  EXPECT_EQ(Tickets(uid), 3);
  // A try that could not be paid for leaves the lock in place.
  EXPECT_GT(Listing(uid)["next_golden_job_seconds"].get<std::int64_t>(), 0);

  SetTickets(uid, 25);
  // The same price with a request id, sent twice below to stand for a retry after a lost reply.
  const Fields retried{price[0], {"rid", "feed01"}};
  const Answer unlocked = Call(NewspaperScripts::kUnlockGoldenScript, uid, retried);
  ASSERT_TRUE(Success(unlocked)) << unlocked.body;
  EXPECT_EQ(Code(unlocked), 0);
  // By now the job is unlocked, so a call handled anew would be refused with kCodeNotLocked. The
  // equal body shows that the stored reply was sent.
  EXPECT_EQ(Call(NewspaperScripts::kUnlockGoldenScript, uid, retried).body, unlocked.body);
  EXPECT_EQ(Tickets(uid), 25 - NewspaperScripts::kGoldenUnlockPrice);
  EXPECT_EQ(Listing(uid)["next_golden_job_seconds"], 0);
  // Without the request id this is a new purchase, and with no lock left there is nothing to sell,
  // so the tickets stay as they were.
  ExpectRefused(Call(NewspaperScripts::kUnlockGoldenScript, uid, price),
                NewspaperScripts::kCodeNotLocked, "unlocked already");
  EXPECT_EQ(Tickets(uid), 25 - NewspaperScripts::kGoldenUnlockPrice);
}

}  // namespace
