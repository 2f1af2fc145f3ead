/*
 * Answers the newspaper calls from a few SQL tables plus values worked out anew on each call. A
 * call first goes through FindCaller, which turns the device into an account, its current city and
 * its game day; the paper, the golden job and a job's standing are then looked up for these.
 * Listing and applying share Paper, GoldenJob and TouristCenterJob, so Apply tests a job against
 * the same choice a listing shows. Checks run in one transaction with the writes that depend on
 * them, and a refusal code found there is carried out in a local variable and answered afterwards.
 */
#include "backend/NewspaperScripts.h"

#include <algorithm>
#include <map>
#include <memory>

#include "backend/JobScripts.h"
#include "backend/JobSteps.h"
#include "backend/ShopScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSchema[] = {
    // The ads of a day's paper; a bought paper adds the next generation,
    // and the latest one is the paper he reads.
    R"(CREATE TABLE IF NOT EXISTS older_paper_ads (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL REFERENCES cities(id),
         day INTEGER NOT NULL,
         generation INTEGER NOT NULL,
         slot INTEGER NOT NULL,
         job_id INTEGER NOT NULL REFERENCES jobs(id),
         PRIMARY KEY (account_id, city_id, day, generation, slot)))",
    // The held jobs an application made, with the game day it was made on.
    R"(CREATE TABLE IF NOT EXISTS paper_hires (
         user_job_id INTEGER PRIMARY KEY REFERENCES user_jobs(id) ON DELETE CASCADE,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         job_id INTEGER NOT NULL,
         day INTEGER NOT NULL,
         golden INTEGER NOT NULL DEFAULT 0))",
    "CREATE INDEX IF NOT EXISTS paper_hires_of_day ON paper_hires (account_id, job_id, day)",
    // Until when his golden job stays locked.
    R"(CREATE TABLE IF NOT EXISTS golden_locks (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         locked_until INTEGER NOT NULL))",
};

bool Contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Creating the tables and moving old payments share one transaction, so a failure midway can't
// leave a payment in both tables. shop_payments is not made here, so it has to exist before this
// runs on a file that still holds paper_payments.
NewspaperScripts::NewspaperScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  db_.Transaction([&] {
    for (const char* statement : kSchema) db_.Execute(statement);
    // Papers paid in an older file move to the shop's payments, which the
    // other grants share, so no spend pays twice from here on.
    if (!db_.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'paper_payments'")
             .empty()) {
      // An old row becomes one payment of kNewPaperPrice (5) tickets with its old paid_at; the
      // constant 1 fills the paper column.
      db_.Execute(
          "INSERT INTO shop_payments (account_id, currency, amount, paid_at, paper) "
          "SELECT account_id, ?, ?, paid_at, 1 FROM paper_payments",
          {ShopScripts::kTickets, kNewPaperPrice});
      // Dropping the table makes the move happen once. Were it kept, the next start would add the
      // same payments again.
      db_.Execute("DROP TABLE paper_payments");
    }
  });
}

std::vector<std::pair<std::string, NewspaperScripts::Handler>> NewspaperScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // One object serves all the handlers. The lambdas hold copies of the shared pointer, so it lives
  // as long as any handler does; db and accounts are held by reference and must outlive them.
  auto self = std::make_shared<NewspaperScripts>(db, accounts);
  auto bind = [self](Reply (NewspaperScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kJobsForCityScript, bind(&NewspaperScripts::JobsForCity)},
          {kApplyScript, bind(&NewspaperScripts::Apply)},
          {kUnlockGoldenScript, bind(&NewspaperScripts::UnlockGolden)}};
}

std::int64_t NewspaperScripts::TouristCenterJob(Database& db, std::int64_t cityId) {
  // The same filter and order as the candidates in GoldenJob, so this job is that list's first
  // entry, which GoldenJob steps over. Change the two queries together, or one job could be both.
  // The result 0 can't be mistaken for a job a client names, as job fields start at 1.
  const auto rows = db.Query(
      "SELECT id FROM jobs WHERE city_id = ? AND job_chain_id <= 0 AND starter = 0 "
      "ORDER BY id LIMIT 1",
      {cityId});
  return rows.empty() ? 0 : Number(rows[0], "id");
}

std::variant<NewspaperScripts::Caller, int> NewspaperScripts::FindCaller(const ScriptCall& call) {
  const auto uid = ParseDecimal(call.Field("uid").value_or(""));
  if (!uid) return AccountScripts::kCodeUnknownUser;
  const auto rows = db_.Query(
      "SELECT a.id AS account, a.registered AS registered, a.current_city_id AS city "
      "FROM devices d JOIN accounts a ON a.id = d.account_id WHERE d.uid = ?",
      {*uid});
  if (rows.empty()) return AccountScripts::kCodeUnknownUser;
  if (Number(rows[0], "registered") == 0) return AccountScripts::kCodeNotRegistered;
  const std::int64_t account = Number(rows[0], "account");
  const std::int64_t city = Number(rows[0], "city");
  // An account without a positive city id is treated as being in the start city.
  return Caller{account, city > 0 ? city : accounts_.StartCityId(),
                JobScripts::GameDay(db_, accounts_, account)};
}

// Nothing is stored for the golden job: it is computed from the account, the city and the game
// day, so listing, applying and unlocking agree all day. Adding or removing a job of the city can
// shift the choice.
std::int64_t NewspaperScripts::GoldenJob(const Caller& who, std::int64_t city) {
  if (who.day < kFirstGoldenDay) return 0;
  const auto candidates = Ids(db_.Query("SELECT id FROM jobs WHERE city_id = ? AND "
                                        "job_chain_id <= 0 AND starter = 0 ORDER BY id",
                                        {city}),
                              "id");
  // A city of one job keeps it for the paper. The first is the tourist
  // center's job, which is applied for without the golden lock.
  if (candidates.size() < 2) return 0;
  // With 5 candidates the remainder by 4 is 0 to 3 and the index 1 to 4, so index 0, the tourist
  // center's job, is out of reach. With 2 candidates the index is 1 every day. The size check
  // above also keeps the divisor from being zero.
  return candidates[1 + Mix({who.account, city, who.day}) % (candidates.size() - 1)];
}

// Returns the stored ads when there are some and no renewal is asked; otherwise writes a new
// generation, 0 for the first paper of a day. Reading the latest number and writing the next
// belong together, hence the caller's transaction.
std::vector<std::int64_t> NewspaperScripts::Paper(const Caller& who, std::int64_t city,
                                                  bool renew) {
  const auto latest = [&] {
    return LatestAds(db_, AdTable::kOlderPaper, who.account, city, who.day);
  };
  const auto rows = latest();
  std::vector<std::int64_t> current = Ids(rows, "job_id");
  if (!rows.empty() && !renew) return current;
  const std::int64_t generation = rows.empty() ? 0 : Number(rows[0], "generation") + 1;
  // The golden job is taken out before the ads are picked, so it can't be had as a plain ad that
  // ignores its lock.
  const std::int64_t golden = GoldenJob(who, city);
  std::vector<std::int64_t> jobs;
  for (const std::int64_t id :
       Ids(db_.Query("SELECT id FROM jobs WHERE city_id = ? AND starter = 0 ORDER BY id", {city}),
           "id"))
    if (id != golden) jobs.push_back(id);
  // current is empty for the first paper of a day; on a renewal it tells RenewalOrder which jobs
  // were just shown.
  std::vector<std::int64_t> ads =
      RenewalOrder(jobs, current, who.account, city, who.day, generation);
  // A city with 3 eligible jobs gets 3 ads. Resizing without the minimum would add a fourth with
  // job id 0.
  ads.resize(std::min(ads.size(), kPaperAds));
  WriteAds(db_, AdTable::kOlderPaper, who.account, city, who.day, generation, ads);
  return Ids(latest(), "job_id");
}

// An unplayed row in user_jobs is looked for first, whatever day it came from. Failing that,
// today's latest hire decides, so a job played yesterday is open to him again while one played
// today is not.
NewspaperScripts::Standing NewspaperScripts::StandingOf(const Caller& who, std::int64_t city,
                                                        std::int64_t job) {
  // A job he holds is applied for, whoever gave it; one he was hired for
  // today shows how its play went.
  if (!db_.Query("SELECT 1 FROM user_jobs WHERE account_id = ? AND job_id = ? AND city_id = ? "
                 "AND played = 0",
                 {who.account, job, city})
           .empty())
    return {true, false, false};
  const auto hires = db_.Query(
      "SELECT u.played AS played, u.success AS success FROM paper_hires h JOIN user_jobs u ON "
      "u.id = h.user_job_id WHERE h.account_id = ? AND h.job_id = ? AND h.city_id = ? AND "
      "h.day = ? ORDER BY u.id DESC LIMIT 1",
      {who.account, job, city, who.day});
  if (hires.empty()) return {};
  return {true, Number(hires[0], "played") == 1, Number(hires[0], "success") == 1};
}

// The lock belongs to the account and not to a city. With locked_until at 1000 and the clock at
// 940 the answer is 60; from 1000 on it is 0, as it is for an account without a row.
std::int64_t NewspaperScripts::GoldenLockLeft(std::int64_t account) {
  const auto rows =
      db_.Query("SELECT locked_until FROM golden_locks WHERE account_id = ?", {account});
  if (rows.empty()) return 0;
  return std::max<std::int64_t>(0, Number(rows[0], "locked_until") - accounts_.Now());
}

Reply NewspaperScripts::JobsForCity(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto city = NumberField(call, "c", 1, kMaxId);
  if (!city || db_.Query("SELECT id FROM cities WHERE id = ?", {*city}).empty())
    return Refuse(AccountScripts::kCodeBadFields);
  // Starts at 0 for a call without "nk", meaning no renewal. A field that is present but out of
  // range empties the optional and is refused, instead of being read as 0.
  std::optional<std::int64_t> key = 0;
  if (call.Field("nk")) key = NumberField(call, "nk", 0, kMaxNewspaperKey);
  if (!key) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  // Only the paper of the city he is in can be read or renewed; another
  // city's would use up his paid paper where he cannot apply.
  if (*city != who.currentCity) return Refuse(kCodeNotCurrentCity);

  std::vector<std::int64_t> ads;
  // Taking the payment and writing the new paper succeed or fail together. A key of 0 stops the
  // condition before TakePaperPayment, so plain reading leaves payments alone.
  db_.Transaction([&] {
    // A bought paper is taken from the payment its price left.
    const bool renew = *key > 0 && ShopScripts::TakePaperPayment(db_, who.account);
    ads = Paper(who, *city, renew);
  });

  const auto diplomas = Diplomas(db_, who.account);
  // Loaded once and keyed by chain and level, so the cards below find a chain's steps without a
  // query for each step.
  std::map<std::pair<std::int64_t, std::int64_t>, Database::Row> chainLevels;
  for (auto& row : db_.Query(
           "SELECT id, name, local_name, job_level, job_chain_id FROM jobs WHERE job_chain_id > 0"))
    chainLevels[{Number(row, "job_chain_id"), Number(row, "job_level")}] = row;
  const auto listed = [&](std::int64_t id) {
    const auto rows = db_.Query(
        "SELECT id, name, local_name, scene_name, short_description, boss_description, "
        "description, salary, energy, job_level, search_preassure, job_chain_id FROM jobs "
        "WHERE id = ?",
        {id});
    const auto& row = rows.at(0);
    const std::int64_t chain = Number(row, "job_chain_id");
    const Standing standing = StandingOf(who, *city, id);
    Json job;
    job["id"] = id;
    if (chain > 0) job["job_chain_id"] = chain;
    job["job_level"] = Number(row, "job_level");
    job["search_preassure"] = Number(row, "search_preassure");
    PutJobTexts(row, job);
    job["max_salary"] = Number(row, "salary");
    job["energy"] = Number(row, "energy");
    job["applied"] = standing.applied ? 1 : 0;
    job["played"] = standing.played ? 1 : 0;
    job["success"] = standing.success ? 1 : 0;
    if (const auto it = diplomas.find(id); it != diplomas.end())
      job["diploma_success"] = it->second;
    if (chain > 0) {
      // A chain with jobs at levels 1 and 3 yields "job1_name" and "job3_name" and no "job2_"
      // fields; a level above 3 is not listed.
      for (std::int64_t level = 1; level <= 3; ++level) {
        const auto member = chainLevels.find({chain, level});
        if (member == chainLevels.end()) continue;
        const std::string n = std::to_string(level);
        job["job" + n + "_name"] = ShownName(member->second);
        if (const auto it = diplomas.find(Number(member->second, "id")); it != diplomas.end())
          job["job" + n + "_success"] = it->second;
      }
    }
    return job;
  };

  Json jobs = Json::array();
  for (const std::int64_t id : ads) jobs.push_back(listed(id));
  Json reply = Envelope(jobs);
  reply["location_name"] =
      Text(db_.Query("SELECT name FROM cities WHERE id = ?", {*city}).at(0), "name");
  reply["call_again_price"] = kCallAgainPrice;
  reply["new_paper_price"] = kNewPaperPrice;
  // The card of the city's tourist center offers it.
  if (const std::int64_t center = TouristCenterJob(db_, *city); center > 0)
    reply["tourist_center_job"] = listed(center);
  // Without a golden job these fields are absent. A locked one is still listed, with the seconds
  // left.
  if (const std::int64_t golden = GoldenJob(who, *city); golden > 0) {
    reply["golden_job"] = listed(golden);
    reply["next_golden_job_seconds"] = GoldenLockLeft(who.account);
    reply["golden_tickets_price"] = kGoldenUnlockPrice;
  }
  return JsonReply(reply);
}

Reply NewspaperScripts::Apply(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto job = NumberField(call, "j", 1, kMaxId);
  const auto golden = OptionalFlagField(call, "golden");
  std::optional<std::int64_t> touristCity;
  if (call.Field("c")) touristCity = NumberField(call, "c", 1, kMaxId);
  // A "c" that is present but unreadable must be refused here, since an empty touristCity would
  // turn the call into one for a plain ad. "c" together with golden names two sources at once.
  if (!job || !golden || (call.Field("c") && !touristCity) || (touristCity && *golden))
    return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t now = accounts_.Now();
  int code = 0;
  std::int64_t userJob = 0;
  db_.Transaction([&] {
    const std::vector<std::int64_t> ads = Paper(who, who.currentCity, false);
    const std::int64_t goldenJob = GoldenJob(who, who.currentCity);
    bool offered = false;
    if (touristCity) {
      offered = *touristCity == who.currentCity && *job == TouristCenterJob(db_, who.currentCity);
    } else if (*golden) {
      // The lock is tested again here, since a listing shows a locked golden job too.
      offered = goldenJob > 0 && *job == goldenJob && GoldenLockLeft(who.account) == 0;
    } else {
      offered = Contains(ads, *job);
    }
    if (!offered) {
      code = kCodeNotOffered;
      return;
    }
    // Tested before the waiting check, so applying again for the job he holds answers kCodeTaken
    // and not kCodeJobWaiting.
    if (StandingOf(who, who.currentCity, *job).applied) {
      code = kCodeTaken;
      return;
    }
    // One application at a time: a job he applied for anywhere, from a
    // paper or a tourist center, has to be played first.
    if (!db_.Query("SELECT 1 FROM paper_hires h JOIN user_jobs u ON u.id = h.user_job_id "
                   "WHERE h.account_id = ? AND u.played = 0 LIMIT 1",
                   {who.account})
             .empty()) {
      code = kCodeJobWaiting;
      return;
    }
    db_.Execute("INSERT INTO user_jobs (account_id, job_id, city_id, hired_at) VALUES (?, ?, ?, ?)",
                {who.account, *job, who.currentCity, now});
    // Must come before the next insert, which would change last_insert_rowid. The id ties the
    // paper_hires row to the held job.
    userJob = Number(db_.Query("SELECT last_insert_rowid() AS id").at(0), "id");
    db_.Execute(
        "INSERT INTO paper_hires (user_job_id, account_id, city_id, job_id, day, golden) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {userJob, who.account, who.currentCity, *job, who.day, std::int64_t{*golden ? 1 : 0}});
    // A later golden hire replaces the end of the lock instead of adding a row: hired at 5000, it
    // is locked until 5000 + 86400 = 91400.
    if (*golden)
      db_.Execute(
          "INSERT INTO golden_locks (account_id, locked_until) VALUES (?, ?) "
          "ON CONFLICT(account_id) DO UPDATE SET locked_until = excluded.locked_until",
          {who.account, now + kGoldenLockSeconds});
  });
  if (code != 0) return Refuse(code);
  return Done(Json{{"user_job_id", userJob}});
}

Reply NewspaperScripts::UnlockGolden(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  // The price is the server's; a client naming another one is refused.
  const auto price = NumberField(call, "p", 0, kMaxId);
  if (!price || *price != kGoldenUnlockPrice) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  std::optional<std::int64_t> missing;
  int code = 0;
  db_.Transaction([&] {
    if (GoldenJob(who, who.currentCity) == 0 || GoldenLockLeft(who.account) == 0) {
      code = kCodeNotLocked;
      return;
    }
    const auto wallets =
        db_.Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {who.account});
    // An account without a wallet row has 0 tickets. With 7 tickets, 3 are reported missing and
    // nothing is spent.
    const std::int64_t tickets = wallets.empty() ? 0 : Number(wallets[0], "tickets");
    if (tickets < kGoldenUnlockPrice) {
      missing = kGoldenUnlockPrice - tickets;
      return;
    }
    db_.Execute("UPDATE ticket_wallets SET tickets = tickets - ? WHERE account_id = ?",
                {kGoldenUnlockPrice, who.account});
    // Ending the lock at the present moment is enough: GoldenLockLeft then subtracts to 0, and a
    // second unlock is refused before it can spend again.
    db_.Execute("UPDATE golden_locks SET locked_until = ? WHERE account_id = ?",
                {accounts_.Now(), who.account});
  });
  if (code != 0) return Refuse(code);
  if (missing) {
    // The client reads the code first and shows the missing tickets.
    Json reply = Envelope(Json::object(), true, kCodeNotEnoughTickets);
    reply["amount"] = *missing;
    return JsonReply(reply);
  }
  return Done();
}

}  // namespace backend
