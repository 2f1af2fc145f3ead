#include "backend/JobScripts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "backend/ChestScripts.h"
#include "backend/CityParts.h"
#include "backend/JobSteps.h"
#include "backend/QuestionGameScripts.h"
#include "backend/RewardScripts.h"
#include "backend/ShopScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSchema[] = {
    // A user job is the player's own instance of a job, held until played.
    // A start city's starter jobs are handed out once per account.
    R"(CREATE TABLE IF NOT EXISTS user_jobs (
         id INTEGER PRIMARY KEY,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         job_id INTEGER NOT NULL REFERENCES jobs(id),
         city_id INTEGER NOT NULL REFERENCES cities(id),
         hired_at INTEGER NOT NULL,
         starter INTEGER NOT NULL DEFAULT 0,
         played INTEGER NOT NULL DEFAULT 0,
         success INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE INDEX IF NOT EXISTS user_jobs_of_account ON user_jobs (account_id, city_id))",
    R"(CREATE UNIQUE INDEX IF NOT EXISTS user_jobs_starter ON user_jobs (account_id, job_id)
         WHERE starter = 1)",
    // Today's job of a category, fixed once asked for.
    R"(CREATE TABLE IF NOT EXISTS category_day_jobs (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         category_id INTEGER NOT NULL REFERENCES job_categories(id),
         city_id INTEGER NOT NULL REFERENCES cities(id),
         day INTEGER NOT NULL,
         job_id INTEGER NOT NULL REFERENCES jobs(id),
         PRIMARY KEY (account_id, category_id, city_id, day)))",
    // The newspaper's jobs of a day; a renewal adds the next generation,
    // and the latest one is the set he is offered.
    R"(CREATE TABLE IF NOT EXISTS newspaper_jobs (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL REFERENCES cities(id),
         day INTEGER NOT NULL,
         generation INTEGER NOT NULL,
         slot INTEGER NOT NULL,
         job_id INTEGER NOT NULL REFERENCES jobs(id),
         PRIMARY KEY (account_id, city_id, day, generation, slot)))",
    // A paid start of a job, open until its results are saved or another
    // start drops it. user_job_id is the held job it started, if any;
    // souvenir_id is set only on the start of a souvenir's quiz, the one
    // start whose serving records a ticket; day is the player's game day.
    R"(CREATE TABLE IF NOT EXISTS job_starts (
         id INTEGER PRIMARY KEY,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         job_id INTEGER NOT NULL REFERENCES jobs(id),
         user_job_id INTEGER REFERENCES user_jobs(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         energy INTEGER NOT NULL,
         started_at INTEGER NOT NULL,
         state INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2)),
         earnings INTEGER,
         saved_at INTEGER,
         souvenir_id INTEGER,
         day INTEGER))",
    R"(CREATE INDEX IF NOT EXISTS job_starts_open ON job_starts (account_id, state, job_id))",
    // The starts a souvenir quiz was served for: each records its ticket once.
    R"(CREATE TABLE IF NOT EXISTS souvenir_quiz_tickets (
         start_id INTEGER PRIMARY KEY REFERENCES job_starts(id) ON DELETE CASCADE,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         served_at INTEGER NOT NULL))",
};

// Columns an older world's tables lack, added when the scripts open it.
constexpr struct {
  const char* table;
  const char* column;
  const char* definition;
} kAddedColumns[] = {
    {"job_starts", "souvenir_id", "INTEGER"},
    {"job_starts", "day", "INTEGER"},
};

// The states of a start.
constexpr std::int64_t kStartOpen = 0;
constexpr std::int64_t kStartSaved = 1;
constexpr std::int64_t kStartDropped = 2;

constexpr const char* kQuizKind = "quiz";
// What a fully right souvenir quiz adds, in tickets.
constexpr std::int64_t kSouvenirQuizTickets = 1;
constexpr const char* kSouvenirQuizSource = "souvenir_quiz";

bool CityExists(Database& db, std::int64_t cityId) {
  return !db.Query("SELECT id FROM cities WHERE id = ?", {cityId}).empty();
}

// The columns of a job every reply reads, under the names the client knows.
constexpr const char* kJobColumns =
    "j.id AS id, j.city_id AS city_id, j.name AS name, j.kind AS kind, j.salary AS salary, "
    "j.energy AS energy, j.category_id AS category_id, j.scene_name AS scene_name, "
    "j.local_name AS local_name, j.short_description AS short_description, "
    "j.boss_description AS boss_description, j.description AS description, "
    "j.salary_per_item AS salary_per_item, j.min_success_salary AS min_success_salary, "
    "j.job_level AS job_level, j.search_preassure AS search_preassure, "
    "j.job_chain_id AS job_chain_id";

// What the job pays and costs, and its level.
void PutPay(const Database::Row& row, Json& out) {
  out["max_salary"] = Number(row, "salary");
  out["salary_per_item"] = Number(row, "salary_per_item");
  out["min_success_salary"] = Number(row, "min_success_salary");
  out["energy"] = Number(row, "energy");
  out["job_level"] = Number(row, "job_level");
}

// A job as the wheel, the newspaper and the card read it.
Json JobModelOf(Database& db, const Database::Row& row,
                const std::map<std::int64_t, std::int64_t>& diplomas) {
  const std::int64_t id = Number(row, "id");
  const auto totals = db.Query(
      "SELECT COALESCE(SUM(success = 1), 0) AS successes, COALESCE(SUM(success = 0), 0) AS fails "
      "FROM user_jobs WHERE job_id = ? AND played = 1",
      {id});
  Json job;
  job["id"] = id;
  job["job_chain_id"] = Number(row, "job_chain_id");
  job["category_id"] = Number(row, "category_id");
  job["category_name"] = Text(row, "category_name");
  PutJobTexts(row, job);
  PutPay(row, job);
  job["search_preassure"] = Number(row, "search_preassure");
  job["job_total_success"] = Number(totals.at(0), "successes");
  job["job_total_fails"] = Number(totals.at(0), "fails");
  if (const auto it = diplomas.find(id); it != diplomas.end()) job["diploma_success"] = it->second;
  return job;
}

// A registered player's first look at his jobs hands him the start city's
// starter jobs; the unique index keeps it to once per account, in one
// statement.
void GrantStarterJobs(Database& db, const AccountScripts& accounts, std::int64_t accountId) {
  db.Execute(
      "INSERT OR IGNORE INTO user_jobs (account_id, job_id, city_id, hired_at, starter) "
      "SELECT ?, id, city_id, ?, 1 FROM jobs WHERE starter = 1 "
      "AND EXISTS (SELECT 1 FROM accounts WHERE id = ? AND registered = 1) ORDER BY id",
      {accountId, accounts.Now(), accountId});
}

// A category's jobs in a city, by id.
std::vector<std::int64_t> CategoryJobs(Database& db, std::int64_t category, std::int64_t city) {
  return Ids(db.Query("SELECT id FROM jobs WHERE category_id = ? AND city_id = ? ORDER BY id",
                      {category, city}),
             "id");
}

// The job a category offers on a day before any swap: fixed by the day, so
// the same on every ask.
std::int64_t FirstCategoryPick(const std::vector<std::int64_t>& candidates, std::int64_t account,
                               std::int64_t category, std::int64_t city, std::int64_t day) {
  return candidates[Mix({account, category, city, day}) % candidates.size()];
}

// Takes a job's energy when he has that much; nothing otherwise. The refill
// clock is settled first, so that a full tank's idle time never counts.
bool TakeEnergy(Database& db, std::int64_t account, std::int64_t energy, std::int64_t now) {
  ShopScripts::SettleEnergy(db, account, now, std::nullopt);
  return db.Execute("UPDATE accounts SET energy = energy - ? WHERE id = ? AND energy >= ?",
                    {energy, account, energy}) == 1;
}

// A stored question as the quiz reads it; none for one that is not four
// texts with one of them right, which the quiz cannot show.
std::optional<Json> QuestionObject(const Database::Row& row, const std::string& baseUrl) {
  const auto answers = nlohmann::json::parse(Text(row, "answers"), nullptr, false);
  const std::int64_t correct = Number(row, "correct");
  if (!answers.is_array() || answers.size() != 4 || correct < 0 || correct > 3) return std::nullopt;
  Json alternatives = Json::array();
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (!answers[i].is_string()) return std::nullopt;
    alternatives.push_back({{"i", static_cast<std::int64_t>(i + 1)},
                            {"answer", answers[i].get<std::string>()},
                            {"correct", static_cast<std::int64_t>(i) == correct ? 1 : 0}});
  }
  Json question{{"id", Number(row, "id")}, {"question", Text(row, "text")}};
  // Seeded pictures are named by their path on this server; the client
  // loads whole addresses.
  if (std::string image = Text(row, "image"); !image.empty()) {
    if (image.find("://") == std::string::npos) image = baseUrl + image;
    question["image_url"] = image;
  }
  question["alternatives"] = std::move(alternatives);
  return question;
}

// A job's salary table as the quiz reads it: the factors under their keys,
// in the order they are paid. None for a job without one.
std::optional<Json> SalaryTable(const Database::Row& row) {
  const auto pairs = nlohmann::json::parse(Text(row, "salary_table"), nullptr, false);
  if (!pairs.is_array() || pairs.empty()) return std::nullopt;
  Json table = Json::object();
  for (const auto& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) continue;
    table[pair[0].get<std::string>()] = pair[1];
  }
  return table;
}

// The jobs as the wheel and the newspaper read them, in the given order.
Json JobModels(Database& db, std::int64_t account, const std::vector<std::int64_t>& ids) {
  const auto diplomas = Diplomas(db, account);
  Json jobs = Json::array();
  for (const std::int64_t id : ids) {
    const auto rows = db.Query(std::string("SELECT ") + kJobColumns +
                                   ", c.name AS category_name FROM jobs j "
                                   "LEFT JOIN job_categories c ON c.id = j.category_id "
                                   "WHERE j.id = ?",
                               {id});
    if (!rows.empty()) jobs.push_back(JobModelOf(db, rows[0], diplomas));
  }
  return jobs;
}

}  // namespace

JobScripts::JobScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {
  db_.Transaction([&] {
    for (const char* statement : kSchema) db_.Execute(statement);
    for (const auto& added : kAddedColumns)
      db_.AddColumnIfMissing(added.table, added.column, added.definition);
  });
}

std::vector<std::pair<std::string, JobScripts::Handler>> JobScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<JobScripts>(db, accounts);
  auto bind = [self](Reply (JobScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kUserJobsScript, bind(&JobScripts::UserJobs)},
          {kJobInCategoryScript, bind(&JobScripts::JobInCategory)},
          {kJobsScript, bind(&JobScripts::Jobs)},
          {kWeatherScript, bind(&JobScripts::Weather)},
          {kNewspaperScript, bind(&JobScripts::Newspaper)},
          {kSwapJobsScript, bind(&JobScripts::SwapJobs)},
          {kApplyAndStartScript, bind(&JobScripts::ApplyAndStart)},
          {kStartJobScript, bind(&JobScripts::StartJob)},
          {kJobScript, bind(&JobScripts::Job)},
          {kSaveResultsScript, bind(&JobScripts::SaveResults)},
          {kJobQuestionsScript, bind(&JobScripts::JobQuestions)},
          {kCityDiplomaQuestionsScript, bind(&JobScripts::CityDiplomaQuestions)}};
}

std::int64_t JobScripts::GameDay(Database& db, const AccountScripts& accounts,
                                 std::int64_t accountId) {
  const auto rows =
      db.Query("SELECT registered, registered_at FROM accounts WHERE id = ?", {accountId});
  if (rows.empty()) return 0;
  return accounts.GameDayOf(Number(rows[0], "registered") != 0, Number(rows[0], "registered_at"));
}

Reply JobScripts::UserJobs(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto city = NumberField(call, "c", 1, kMaxId);
  if (!city || !CityExists(db_, *city)) return Refuse(AccountScripts::kCodeBadFields);
  return Done(Json{{"jobs", HeldJobs(db_, accounts_, std::get<Caller>(caller).account, *city)}});
}

Reply JobScripts::JobInCategory(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto category = NumberField(call, "c", 1, kMaxId);
  if (!category || db_.Query("SELECT id FROM job_categories WHERE id = ?", {*category}).empty())
    return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t day = GameDay(db_, accounts_, who.account);

  const auto candidates = CategoryJobs(db_, *category, who.currentCity);
  if (candidates.empty()) return Refuse(kCodeNoJob);
  // The first ask of the day fixes the job; a second ask at the same time
  // keeps whichever was stored first.
  db_.Execute(
      "INSERT OR IGNORE INTO category_day_jobs (account_id, category_id, city_id, day, job_id) "
      "VALUES (?, ?, ?, ?, ?)",
      {who.account, *category, who.currentCity, day,
       FirstCategoryPick(candidates, who.account, *category, who.currentCity, day)});
  const auto rows = db_.Query(
      std::string("SELECT ") + kJobColumns +
          ", c.name AS category_name FROM category_day_jobs d JOIN jobs j ON j.id = d.job_id "
          "JOIN job_categories c ON c.id = j.category_id "
          "WHERE d.account_id = ? AND d.category_id = ? AND d.city_id = ? AND d.day = ?",
      {who.account, *category, who.currentCity, day});
  if (rows.empty()) return Refuse(kCodeNoJob);
  return Done(JobModelOf(db_, rows[0], Diplomas(db_, who.account)));
}

Reply JobScripts::Jobs(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto category = NumberField(call, "c", 1, kMaxId);
  if (!category || db_.Query("SELECT id FROM job_categories WHERE id = ?", {*category}).empty())
    return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  const auto diplomas = Diplomas(db_, who.account);
  Json jobs = Json::array();
  for (const auto& row : db_.Query(std::string("SELECT ") + kJobColumns +
                                       ", c.name AS category_name FROM jobs j "
                                       "JOIN job_categories c ON c.id = j.category_id "
                                       "WHERE j.category_id = ? AND j.city_id = ? ORDER BY j.id",
                                   {*category, who.currentCity}))
    jobs.push_back(JobModelOf(db_, row, diplomas));
  return Done(std::move(jobs));
}

Reply JobScripts::Weather(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto city = NumberField(call, "c", 1, kMaxId);
  if (!city || !CityExists(db_, *city)) return Refuse(AccountScripts::kCodeBadFields);
  if (call.Field("weather") && !NumberField(call, "weather", 0, kMaxWeatherMode))
    return Refuse(AccountScripts::kCodeBadFields);
  const Json weather = DayWeather(db_, accounts_, std::get<Caller>(caller).account, *city);
  // The client reads the members beside the envelope.
  Json reply = Envelope(weather);
  for (const auto& [key, value] : weather.items()) reply[key] = value;
  return JsonReply(reply);
}

std::optional<std::vector<std::int64_t>> JobScripts::NewspaperSet(const Caller& who,
                                                                  std::int64_t day, bool renew) {
  const auto latest = [&] {
    return LatestAds(db_, AdTable::kNewspaper, who.account, who.currentCity, day);
  };
  const auto rows = latest();
  const std::vector<std::int64_t> current = Ids(rows, "job_id");
  if (!rows.empty() && !renew) return current;
  const std::int64_t generation = rows.empty() ? 0 : Number(rows[0], "generation") + 1;
  const std::vector<std::int64_t> cityJobs =
      Ids(db_.Query("SELECT id FROM jobs WHERE city_id = ? ORDER BY id", {who.currentCity}), "id");
  if (cityJobs.empty()) return current;
  // Only a renewal a spent swap booster left makes a second set.
  if (!rows.empty() &&
      RewardScripts::CreditLeft(db_, who.account, RewardScripts::kCreditJobSwap) < 1)
    return current;
  // A new set puts the jobs the old one lacked first, so that it changes
  // as much as the city allows.
  std::vector<std::int64_t> next =
      RenewalOrder(cityJobs, current, who.account, who.currentCity, day, generation);
  next.resize(std::min(next.size(), kNewspaperJobs));
  if (!rows.empty()) {
    // A city with no job beyond the set would renew it into itself; the
    // renewal is kept for a set that changes.
    std::vector<std::int64_t> fresh = next;
    std::vector<std::int64_t> old = current;
    std::sort(fresh.begin(), fresh.end());
    std::sort(old.begin(), old.end());
    if (fresh == old) return std::nullopt;
    if (!RewardScripts::TakeCredit(db_, who.account, RewardScripts::kCreditJobSwap, 1))
      return current;
  }
  WriteAds(db_, AdTable::kNewspaper, who.account, who.currentCity, day, generation, next);
  return Ids(latest(), "job_id");
}

bool JobScripts::Offered(const Caller& who, std::int64_t day, std::int64_t jobId) {
  const std::int64_t a = who.account;
  const std::int64_t c = who.currentCity;
  return !db_.Query(
                 "SELECT 1 FROM newspaper_jobs WHERE account_id = ? AND city_id = ? AND "
                 "day = ? AND job_id = ? AND generation = (SELECT MAX(generation) FROM "
                 "newspaper_jobs WHERE account_id = ? AND city_id = ? AND day = ?) "
                 "UNION ALL SELECT 1 FROM category_day_jobs WHERE account_id = ? AND "
                 "city_id = ? AND day = ? AND job_id = ?",
                 {a, c, day, jobId, a, c, day, a, c, day, jobId})
              .empty();
}

bool JobScripts::StartedOn(const Caller& who, std::int64_t jobId, std::int64_t day, bool openOnly) {
  return !db_.Query(
                 "SELECT 1 FROM job_starts WHERE account_id = ? AND job_id = ? AND "
                 "user_job_id IS NULL AND day = ? AND (? = 0 OR state = ?)",
                 {who.account, jobId, day, std::int64_t{openOnly ? 1 : 0}, kStartOpen})
              .empty();
}

bool JobScripts::OpenStart(const Caller& who, std::int64_t jobId, std::int64_t userJobId,
                           std::int64_t energy, std::int64_t day) {
  // A start retried after its reply was lost finds the one it opened and
  // leaves it, already paid, as it is.
  const Database::Value userJob =
      userJobId > 0 ? Database::Value{userJobId} : Database::Value{nullptr};
  if (!db_.Query("SELECT 1 FROM job_starts WHERE account_id = ? AND job_id = ? AND state = ? "
                 "AND user_job_id IS ?",
                 {who.account, jobId, kStartOpen, userJob})
           .empty())
    return true;
  if (!TakeEnergy(db_, who.account, energy, accounts_.Now())) return false;
  db_.Execute("UPDATE job_starts SET state = ? WHERE account_id = ? AND state = ?",
              {kStartDropped, who.account, kStartOpen});
  db_.Execute(
      "INSERT INTO job_starts (account_id, job_id, user_job_id, city_id, energy, started_at, "
      "state, day) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {who.account, jobId, userJob, who.currentCity, energy, accounts_.Now(), kStartOpen, day});
  // The paddle game writes its own result: its start is what entitles the
  // one payment it sends, replacing what an earlier start left.
  const auto scene = db_.Query("SELECT scene_name FROM jobs WHERE id = ?", {jobId});
  if (!scene.empty() && Text(scene[0], "scene_name") == RewardScripts::kPongScene) {
    RewardScripts::DropCredits(db_, who.account, RewardScripts::kCreditPongCash, kStartJobScript);
    RewardScripts::RecordCredit(db_, who.account, RewardScripts::kCreditPongCash,
                                RewardScripts::kMaxPongCash, kStartJobScript, accounts_.Now());
  }
  return true;
}

Reply JobScripts::Newspaper(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto renew = OptionalFlagField(call, "nk");
  if (!renew) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  std::optional<Json> jobs;
  db_.Transaction([&] {
    if (const auto set = NewspaperSet(who, GameDay(db_, accounts_, who.account), *renew))
      jobs = JobModels(db_, who.account, *set);
  });
  if (!jobs) return Refuse(kCodeNoSwap);
  return Done(std::move(*jobs));
}

Reply JobScripts::SwapJobs(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t day = GameDay(db_, accounts_, who.account);
  bool swapped = false;
  std::vector<std::int64_t> renewed;
  db_.Transaction([&] {
    // The new job of every category first: a swap that changes none keeps
    // the renewal.
    std::vector<std::pair<std::int64_t, std::int64_t>> picks;
    bool changes = false;
    for (const std::int64_t category :
         Ids(db_.Query("SELECT DISTINCT category_id FROM jobs WHERE city_id = ? AND "
                       "category_id IS NOT NULL ORDER BY category_id",
                       {who.currentCity}),
             "category_id")) {
      const auto candidates = CategoryJobs(db_, category, who.currentCity);
      const auto stored = db_.Query(
          "SELECT job_id FROM category_day_jobs WHERE account_id = ? AND category_id = ? AND "
          "city_id = ? AND day = ?",
          {who.account, category, who.currentCity, day});
      const std::int64_t current =
          stored.empty()
              ? FirstCategoryPick(candidates, who.account, category, who.currentCity, day)
              : Number(stored[0], "job_id");
      // Another job of the category when it has one.
      std::vector<std::int64_t> others;
      for (const std::int64_t id : candidates)
        if (id != current) others.push_back(id);
      const std::int64_t next =
          others.empty()
              ? current
              : others[Mix({who.account, category, who.currentCity, day, current}) % others.size()];
      picks.emplace_back(category, next);
      changes = changes || next != current;
    }
    if (!changes || !RewardScripts::TakeCredit(db_, who.account, RewardScripts::kCreditJobSwap, 1))
      return;
    swapped = true;
    for (const auto& [category, next] : picks) {
      db_.Execute(
          "INSERT INTO category_day_jobs (account_id, category_id, city_id, day, job_id) "
          "VALUES (?, ?, ?, ?, ?) ON CONFLICT (account_id, category_id, city_id, day) "
          "DO UPDATE SET job_id = excluded.job_id",
          {who.account, category, who.currentCity, day, next});
      renewed.push_back(next);
    }
  });
  if (!swapped) return Refuse(kCodeNoSwap);
  return Done(JobModels(db_, who.account, renewed));
}

Reply JobScripts::ApplyAndStart(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto job = NumberField(call, "j", 1, kMaxId);
  if (!job) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  int code = 0;
  db_.Transaction([&] {
    const std::int64_t day = GameDay(db_, accounts_, who.account);
    const auto rows = db_.Query("SELECT energy FROM jobs WHERE id = ?", {*job});
    // A retried start finds its open one; any other start of a job played
    // today is a replay video, counted with the start.
    const bool replay = StartedOn(who, *job, day, false) && !StartedOn(who, *job, day, true);
    if (rows.empty() || !Offered(who, day, *job)) {
      code = kCodeNotOffered;
    } else if (replay &&
               ShopScripts::JobVideosLeft(db_, who.account, ShopScripts::kReplayVideo, day) < 1) {
      code = kCodePlayedToday;
    } else if (!OpenStart(who, *job, 0, Number(rows[0], "energy"), day)) {
      code = kCodeNoEnergy;
    } else if (replay) {
      ShopScripts::CountJobVideo(db_, who.account, ShopScripts::kReplayVideo, day);
    }
  });
  if (code != 0) return Refuse(code);
  return Done(Json{{"job_id", *job}});
}

Reply JobScripts::StartJob(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto userJob = NumberField(call, "j", 1, kMaxId);
  if (!userJob) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  int code = 0;
  std::int64_t jobId = 0;
  db_.Transaction([&] {
    const auto rows = db_.Query(
        "SELECT u.job_id AS job_id, j.energy AS energy FROM user_jobs u "
        "JOIN jobs j ON j.id = u.job_id "
        "WHERE u.id = ? AND u.account_id = ? AND u.played = 0 AND u.city_id = ?",
        {*userJob, who.account, who.currentCity});
    if (rows.empty()) {
      code = kCodeNotOffered;
      return;
    }
    jobId = Number(rows[0], "job_id");
    if (!OpenStart(who, jobId, *userJob, Number(rows[0], "energy"),
                   GameDay(db_, accounts_, who.account)))
      code = kCodeNoEnergy;
  });
  if (code != 0) return Refuse(code);
  return Done(Json{{"job_id", jobId}, {"user_job_id", *userJob}});
}

Reply JobScripts::Job(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto userJob = NumberField(call, "j", 1, kMaxId);
  if (!userJob) return Refuse(AccountScripts::kCodeBadFields);
  const auto rows = db_.Query(std::string("SELECT u.id AS user_job_id, ") + kJobColumns +
                                  " FROM user_jobs u JOIN jobs j ON j.id = u.job_id "
                                  "WHERE u.id = ? AND u.account_id = ?",
                              {*userJob, std::get<Caller>(caller).account});
  // Another player's user job is answered as one that does not exist.
  if (rows.empty()) return Refuse(kCodeNotOffered);
  Json job;
  job["user_job_id"] = Number(rows[0], "user_job_id");
  job["id"] = Number(rows[0], "id");
  PutJobTexts(rows[0], job);
  PutPay(rows[0], job);
  job["image_url"] = "";
  return Done(std::move(job));
}

std::int64_t JobScripts::SaveCeiling(Database& db, std::int64_t account, std::int64_t jobId,
                                     const Database::Row& job) {
  const std::int64_t salary = Number(job, "salary");
  if (Text(job, "kind") != kQuizKind) {
    const std::int64_t own = Number(job, "max_earnings");
    return own > 0 ? own : salary;
  }
  // The quiz's double cash is paid once per job: a play after one that was
  // paid above the salary gets the salary at most.
  const bool doubled = !db.Query(
                              "SELECT 1 FROM job_starts WHERE account_id = ? AND job_id = ? AND "
                              "state = ? AND earnings > ?",
                              {account, jobId, kStartSaved, salary})
                            .empty();
  return doubled ? salary : kQuizDoubleFactor * salary;
}

std::int64_t JobScripts::PaceCeiling(const Database::Row& job, std::int64_t ceiling,
                                     std::int64_t seconds) {
  if (seconds <= 0 || ceiling <= 0) return 0;
  std::int64_t perItem = Number(job, "salary_per_item");
  if (perItem <= 0) perItem = std::max<std::int64_t>(1, Number(job, "salary") / 10);
  std::int64_t items = seconds * kItemsPerSecond;
  if (Text(job, "kind") == kQuizKind) {
    items = seconds / kSecondsPerAnswer;
    double factor = 1;
    if (const auto table = SalaryTable(job))
      for (const auto& [key, value] : table->items())
        if (value.is_number()) factor = std::max(factor, value.get<double>());
    perItem = static_cast<std::int64_t>(
        std::ceil(static_cast<double>(perItem * kQuizDoubleFactor) * factor));
  }
  // Past the ceiling's count the product could only overflow.
  if (items >= (ceiling + perItem - 1) / perItem) return ceiling;
  return std::min(ceiling, items * perItem);
}

std::int64_t JobScripts::VideoShare(std::int64_t earnings) {
  const std::int64_t quarter = earnings / 4;
  const std::int64_t rest = earnings % 4;
  if (rest < 2) return quarter;
  if (rest > 2) return quarter + 1;
  return quarter % 2 == 0 ? quarter : quarter + 1;
}

Reply JobScripts::SaveResults(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto job = NumberField(call, "j", 1, kMaxId);
  const auto claimed = NumberField(call, "e", 0, kMaxId);
  const auto cardVideo = FlagField(call, "vb");
  // The diploma is the server's to decide; "rd" only has to be well formed.
  if (!job || !claimed || !cardVideo || !FlagField(call, "rd"))
    return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t now = accounts_.Now();
  std::optional<Json> result;
  std::optional<int> refusal;
  db_.Transaction([&] {
    const auto starts = db_.Query(
        "SELECT id, user_job_id, city_id, started_at FROM job_starts WHERE account_id = ? AND "
        "job_id = ? AND state = ? ORDER BY id DESC LIMIT 1",
        {who.account, *job, kStartOpen});
    const auto jobs = db_.Query(
        "SELECT name, local_name, kind, salary, salary_per_item, salary_table, max_earnings, "
        "min_success_salary, job_level FROM jobs WHERE id = ?",
        {*job});
    if (starts.empty() || jobs.empty()) return;
    const auto& start = starts[0];
    const auto& row = jobs[0];
    // Paid what he claims up to what the job pays, and what a person could
    // have earned since the start.
    const std::int64_t earnings =
        std::min(*claimed, PaceCeiling(row, SaveCeiling(db_, who.account, *job, row),
                                       now - Number(start, "started_at")));
    const bool diploma = earnings >= Number(row, "min_success_salary");
    const std::int64_t share = VideoShare(earnings);
    // The card's video is a claim counted like a replay's; past the day's
    // count the result screen offers its own, as after a card without one.
    const std::int64_t day = GameDay(db_, accounts_, who.account);
    const bool counted =
        *cardVideo && share > 0 &&
        ShopScripts::JobVideosLeft(db_, who.account, ShopScripts::kSalaryVideo, day) >= 1;
    const std::int64_t video = counted ? share : 0;
    const auto wallets = db_.Query(
        "SELECT i.id AS id, i.name AS name FROM granted_items g JOIN items i ON i.id = g.item_id "
        "WHERE g.account_id = ? AND i.kind = ? ORDER BY i.id LIMIT 1",
        {who.account, kWalletItemKind});
    const std::int64_t walletEarnings = wallets.empty() ? 0 : earnings * kWalletBonusPercent / 100;

    // A wallet that cannot take it all refuses the save, which stays open.
    if (!RewardScripts::PayCoins(db_, accounts_, who.account, earnings + video + walletEarnings)) {
      refusal = AccountScripts::kCodeBadFields;
      return;
    }
    if (counted) ShopScripts::CountJobVideo(db_, who.account, ShopScripts::kSalaryVideo, day);
    RewardScripts::AddCityCounter(db_, who.account, Number(start, "city_id"), "jobs", 1);
    db_.Execute("UPDATE job_starts SET state = ?, earnings = ?, saved_at = ? WHERE id = ?",
                {kStartSaved, earnings, now, Number(start, "id")});
    const std::int64_t success = diploma ? 1 : 0;
    // A diploma earns its level's diploma item, which "grant_item.php" hands
    // out against this credit.
    if (diploma)
      RewardScripts::RecordItemCredit(
          db_, who.account,
          kFirstDiplomaItem +
              std::clamp<std::int64_t>(Number(row, "job_level"), 1, kDiplomaItemLevels) - 1,
          kSaveResultsScript, now);
    if (const std::int64_t userJob = Number(start, "user_job_id"); userJob > 0) {
      db_.Execute("UPDATE user_jobs SET played = 1, success = ? WHERE id = ?", {success, userJob});
    } else {
      db_.Execute(
          "INSERT INTO user_jobs (account_id, job_id, city_id, hired_at, played, success) "
          "VALUES (?, ?, ?, ?, 1, ?)",
          {who.account, *job, Number(start, "city_id"), now, success});
    }
    // The result screen offers its own video only when the card's was not
    // taken; what it adds may then be claimed once, and only for his last
    // job, so unwatched screens cannot pile up into one claim.
    RewardScripts::DropCredits(db_, who.account, RewardScripts::kCreditCoins, kSaveResultsScript);
    if (!counted && share > 0)
      RewardScripts::RecordCredit(db_, who.account, RewardScripts::kCreditCoins, share,
                                  kSaveResultsScript, now);

    Json data;
    data["id"] = *job;
    data["job_level"] = Number(row, "job_level");
    data["earnings"] = earnings;
    data["video_earnings"] = video;
    data["wallet_earnings"] = walletEarnings;
    data["has_received_diploma"] = success;
    data["wallet"] = wallets.empty() ? Json(nullptr)
                                     : Json{{"id", Number(wallets[0], "id")},
                                            {"name", Text(wallets[0], "name")},
                                            {"image_url", ""}};
    data["job_name"] = ShownName(row);
    result = std::move(data);
  });
  if (refusal) return Refuse(*refusal);
  if (!result) return Refuse(kCodeNoOpenStart);
  return Done(std::move(*result));
}

Reply JobScripts::JobQuestions(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto job = NumberField(call, "i", 1, kMaxId);
  // The souvenir and the city-event quizzes name no count.
  const bool named = call.Field("q_count").has_value();
  const auto count = named ? NumberField(call, "q_count", 1, kMaxQuizQuestions)
                           : std::optional<std::int64_t>(kDefaultQuizQuestions);
  if (!job || !count) return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t now = accounts_.Now();
  const auto jobs = db_.Query(
      "SELECT name, local_name, kind, salary, salary_per_item, min_success_salary, salary_table "
      "FROM jobs WHERE id = ?",
      {*job});
  if (jobs.empty() || Text(jobs[0], "kind") != kQuizKind) return Refuse(kCodeNotOffered);

  std::int64_t start = 0;
  bool mayPlay = false;
  bool eventQuiz = false;
  db_.Transaction([&] {
    const auto starts = db_.Query(
        "SELECT id, souvenir_id IS NOT NULL AS souvenir FROM job_starts WHERE account_id = ? "
        "AND job_id = ? AND state = ? ORDER BY id DESC LIMIT 1",
        {who.account, *job, kStartOpen});
    start = starts.empty() ? 0 : Number(starts[0], "id");
    const bool souvenir = !starts.empty() && Number(starts[0], "souvenir") != 0;
    const bool held = !db_.Query(
                              "SELECT 1 FROM user_jobs WHERE account_id = ? AND job_id = ? AND "
                              "played = 0 AND city_id = ?",
                              {who.account, *job, who.currentCity})
                           .empty();
    eventQuiz = !named && !db_.Query(
                                  "SELECT 1 FROM city_event_rewards r JOIN city_events e ON "
                                  "e.id = r.event_id WHERE r.result_scene_job_id = ? AND "
                                  "e.ends_at > ?",
                                  {*job, now})
                               .empty();
    mayPlay = start > 0 || held || eventQuiz;
    if (mayPlay) ChestScripts::DealQuizChance(db_, who.account, start, now);
    if (!mayPlay || named || eventQuiz || !souvenir) return;
    // A souvenir quiz, and only one its own start marks as such (a job
    // quiz asked for without a count pays nothing): its ticket is recorded
    // once per start, and only the latest souvenir quiz's is left to claim.
    if (db_.Execute("INSERT OR IGNORE INTO souvenir_quiz_tickets (start_id, account_id, "
                    "served_at) VALUES (?, ?, ?)",
                    {start, who.account, now}) == 0)
      return;
    RewardScripts::DropCredits(db_, who.account, RewardScripts::kCreditTickets,
                               kSouvenirQuizSource);
    RewardScripts::RecordCredit(db_, who.account, RewardScripts::kCreditTickets,
                                kSouvenirQuizTickets, kSouvenirQuizSource, now);
  });
  if (!mayPlay) return Refuse(kCodeNotOffered);

  // The order of the job's questions for this start of it: the same on a
  // second ask, another when he plays the job again.
  const std::int64_t day = GameDay(db_, accounts_, who.account);
  auto rows =
      db_.Query("SELECT id, text, answers, correct, image FROM questions WHERE job_id = ?", {*job});
  std::sort(rows.begin(), rows.end(), [&](const Database::Row& a, const Database::Row& b) {
    return Mix({who.account, *job, day, start, Number(a, "id")}) <
           Mix({who.account, *job, day, start, Number(b, "id")});
  });
  const std::string baseUrl = accounts_.BaseUrl();
  Json questions = Json::array();
  for (const auto& row : rows) {
    if (questions.size() >= static_cast<std::size_t>(*count)) break;
    if (auto question = QuestionObject(row, baseUrl)) questions.push_back(std::move(*question));
  }
  const auto& row = jobs[0];
  Json reply = Envelope(Json::object());
  reply.erase("data");
  if (auto table = SalaryTable(row)) reply["question_job_salary"] = std::move(*table);
  reply["job"] = {
      {"name", ShownName(row)},
      {"salary_per_item_float", static_cast<double>(Number(row, "salary_per_item"))},
      {"min_success_salary_float", static_cast<double>(Number(row, "min_success_salary"))},
      {"max_salary", Number(row, "salary")}};
  reply["questions"] = std::move(questions);
  return JsonReply(reply);
}

namespace {

// The quiz questions of a city, as a diploma run draws from them.
std::vector<Database::Row> CityQuizQuestions(Database& db, std::int64_t city) {
  return db.Query(
      "SELECT q.id AS id, q.text AS text, q.answers AS answers, q.correct AS correct, "
      "q.image AS image FROM questions q JOIN jobs j ON j.id = q.job_id "
      "WHERE j.city_id = ? AND j.kind = ?",
      {city, kQuizKind});
}

}  // namespace

std::int64_t JobScripts::CityDiplomaRunSize(Database& db, std::int64_t cityId) {
  // The rows the run would skip are not counted either.
  const auto rows = CityQuizQuestions(db, cityId);
  const auto readable = std::count_if(rows.begin(), rows.end(), [](const Database::Row& row) {
    return QuestionObject(row, std::string()).has_value();
  });
  return std::min<std::int64_t>(readable, kCityDiplomaQuestions);
}

Reply JobScripts::CityDiplomaQuestions(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t city = who.currentCity > 0 ? who.currentCity : accounts_.StartCityId();
  auto rows = CityQuizQuestions(db_, city);
  // Every run asks them in an order of its own.
  const std::int64_t now = accounts_.Now();
  std::sort(rows.begin(), rows.end(), [&](const Database::Row& a, const Database::Row& b) {
    return std::pair(Mix({who.account, city, now, Number(a, "id")}), Number(a, "id")) <
           std::pair(Mix({who.account, city, now, Number(b, "id")}), Number(b, "id"));
  });
  const std::string baseUrl = accounts_.BaseUrl();
  Json questions = Json::array();
  for (const auto& row : rows) {
    if (questions.size() >= static_cast<std::size_t>(kCityDiplomaQuestions)) break;
    if (auto question = QuestionObject(row, baseUrl)) questions.push_back(std::move(*question));
  }
  // The run's streak is reported once, and no longer than what it served.
  db_.Transaction([&] {
    QuestionGameScripts::OpenDiplomaRun(db_, who.account, city,
                                        static_cast<std::int64_t>(questions.size()), now);
  });
  return Done(std::move(questions));
}

Json WeatherOfDay(std::int64_t accountId, std::int64_t cityId, std::int64_t gameDay) {
  struct Kind {
    const char* name;
    std::int64_t item;  // the item that cancels its energy cost; 0 for none
    double factor;
  };
  static constexpr Kind kKinds[] = {
      {"sun", 17, 1.5}, {"cloud", 0, 1.0}, {"rain", 3, 1.5}, {"snow", 15, 2.0}};
  const Kind& kind = gameDay < JobScripts::kFirstWeatherDay
                         ? kKinds[1]
                         : kKinds[Mix({accountId, cityId, gameDay}) % std::size(kKinds)];
  return {
      {"weather", kind.name}, {"weather_item", kind.item}, {"weather_energy_factor", kind.factor}};
}

nlohmann::ordered_json HeldJobs(Database& db, const AccountScripts& accounts,
                                std::int64_t accountId, std::int64_t cityId) {
  GrantStarterJobs(db, accounts, accountId);
  Json jobs = Json::array();
  for (const auto& row :
       db.Query(std::string("SELECT u.id AS user_job_id, ") + kJobColumns +
                    " FROM user_jobs u JOIN jobs j ON j.id = u.job_id "
                    "WHERE u.account_id = ? AND u.city_id = ? AND u.played = 0 ORDER BY u.id",
                {accountId, cityId})) {
    Json job;
    job["user_job_id"] = Number(row, "user_job_id");
    job["job_id"] = Number(row, "id");
    PutJobTexts(row, job);
    PutPay(row, job);
    job["job_type"] = Text(row, "kind") == kQuizKind ? "QUIZ" : "GAME";
    job["image_url"] = "";
    jobs.push_back(std::move(job));
  }
  return jobs;
}

nlohmann::ordered_json DayWeather(Database& db, const AccountScripts& accounts,
                                  std::int64_t accountId, std::int64_t cityId) {
  return WeatherOfDay(accountId, cityId, JobScripts::GameDay(db, accounts, accountId));
}

}  // namespace backend
