#include "backend/JobScripts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <variant>

#include "backend/CityParts.h"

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
};

constexpr const char* kQuizKind = "quiz";

// A fixed spread of a few numbers, so that a day's choice is the same on
// every ask.
std::uint64_t Mix(std::initializer_list<std::int64_t> values) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL;
  for (std::int64_t v : values) {
    h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
  }
  return h;
}

bool CityExists(Database& db, std::int64_t cityId) {
  return !db.Query("SELECT id FROM cities WHERE id = ?", {cityId}).empty();
}

// The player's diploma results by job: 1 succeeded once, 0 only failed;
// jobs never played are absent.
std::map<std::int64_t, std::int64_t> Diplomas(Database& db, std::int64_t accountId) {
  std::map<std::int64_t, std::int64_t> diplomas;
  for (const auto& row : db.Query("SELECT job_id, MAX(success) AS success FROM user_jobs "
                                  "WHERE account_id = ? AND played = 1 GROUP BY job_id",
                                  {accountId}))
    diplomas[Number(row, "job_id")] = Number(row, "success");
  return diplomas;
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

void PutTexts(const Database::Row& row, Json& out) {
  out["name"] = Text(row, "name");
  out["scene_name"] = Text(row, "scene_name");
  out["local_name"] = Text(row, "local_name");
  out["local_short_description"] = Text(row, "short_description");
  out["local_boss_description"] = Text(row, "boss_description");
  out["local_description"] = Text(row, "description");
}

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
  PutTexts(row, job);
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

}  // namespace

JobScripts::JobScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
}

std::vector<std::pair<std::string, JobScripts::Handler>> JobScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<JobScripts>(db, accounts);
  auto bind = [self](Reply (JobScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kUserJobsScript, bind(&JobScripts::UserJobs)},
          {kJobsForCityScript, bind(&JobScripts::JobsForCity)},
          {kJobInCategoryScript, bind(&JobScripts::JobInCategory)},
          {kJobsScript, bind(&JobScripts::Jobs)},
          {kWeatherScript, bind(&JobScripts::Weather)}};
}

std::int64_t JobScripts::GameDay(Database& db, const AccountScripts& accounts,
                                 std::int64_t accountId) {
  const auto rows =
      db.Query("SELECT registered, registered_at FROM accounts WHERE id = ?", {accountId});
  if (rows.empty()) return 0;
  return accounts.GameDayOf(Number(rows[0], "registered") != 0, Number(rows[0], "registered_at"));
}

std::variant<JobScripts::Caller, int> JobScripts::FindCaller(const ScriptCall& call) {
  const auto uid = ParseDecimal(call.Field("uid").value_or(""));
  if (!uid) return AccountScripts::kCodeUnknownUser;
  const auto rows = db_.Query(
      "SELECT a.id AS account, a.registered AS registered, a.current_city_id AS city "
      "FROM devices d JOIN accounts a ON a.id = d.account_id WHERE d.uid = ?",
      {*uid});
  if (rows.empty()) return AccountScripts::kCodeUnknownUser;
  if (Number(rows[0], "registered") == 0) return AccountScripts::kCodeNotRegistered;
  return Caller{Number(rows[0], "account"), Number(rows[0], "city")};
}

Reply JobScripts::UserJobs(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto city = NumberField(call, "c", 1, kMaxId);
  if (!city || !CityExists(db_, *city)) return Refuse(AccountScripts::kCodeBadFields);
  return Done(Json{{"jobs", HeldJobs(db_, accounts_, std::get<Caller>(caller).account, *city)}});
}

Reply JobScripts::JobsForCity(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto city = NumberField(call, "c", 1, kMaxId);
  if (!city || !CityExists(db_, *city)) return Refuse(AccountScripts::kCodeBadFields);
  if (call.Field("nk") && !NumberField(call, "nk", 0, kMaxNewspaperKey))
    return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t account = std::get<Caller>(caller).account;
  GrantStarterJobs(db_, accounts_, account);

  const auto diplomas = Diplomas(db_, account);
  // Each chain's jobs by level, for the chain members of the listing.
  std::map<std::pair<std::int64_t, std::int64_t>, Database::Row> chainLevels;
  for (auto& row : db_.Query(
           "SELECT id, name, local_name, job_level, job_chain_id FROM jobs WHERE job_chain_id > 0"))
    chainLevels[{Number(row, "job_chain_id"), Number(row, "job_level")}] = row;

  Json jobs = Json::array();
  for (const auto& row : db_.Query(
           std::string("SELECT ") + kJobColumns +
               ", (SELECT COUNT(*) FROM user_jobs u WHERE u.account_id = ? AND u.job_id = j.id) "
               "AS held, "
               "(SELECT u.played FROM user_jobs u WHERE u.account_id = ? AND u.job_id = j.id "
               "ORDER BY u.id DESC LIMIT 1) AS last_played, "
               "(SELECT u.success FROM user_jobs u WHERE u.account_id = ? AND u.job_id = j.id "
               "ORDER BY u.id DESC LIMIT 1) AS last_success "
               "FROM jobs j WHERE j.city_id = ? ORDER BY j.id",
           {account, account, account, *city})) {
    Json job;
    const std::int64_t id = Number(row, "id");
    const std::int64_t chain = Number(row, "job_chain_id");
    job["id"] = id;
    if (chain > 0) job["job_chain_id"] = chain;
    job["job_level"] = Number(row, "job_level");
    job["search_preassure"] = Number(row, "search_preassure");
    PutTexts(row, job);
    job["max_salary"] = Number(row, "salary");
    job["energy"] = Number(row, "energy");
    // The latest user job of the player tells where he stands with the job.
    const bool applied = Number(row, "held") > 0;
    job["applied"] = applied ? 1 : 0;
    job["played"] = applied && Number(row, "last_played") == 1 ? 1 : 0;
    job["success"] = applied && Number(row, "last_success") == 1 ? 1 : 0;
    if (const auto it = diplomas.find(id); it != diplomas.end())
      job["diploma_success"] = it->second;
    if (chain > 0) {
      for (std::int64_t level = 1; level <= 3; ++level) {
        const auto member = chainLevels.find({chain, level});
        if (member == chainLevels.end()) continue;
        const std::string n = std::to_string(level);
        const std::string local = Text(member->second, "local_name");
        job["job" + n + "_name"] = local.empty() ? Text(member->second, "name") : local;
        if (const auto it = diplomas.find(Number(member->second, "id")); it != diplomas.end())
          job["job" + n + "_success"] = it->second;
      }
    }
    jobs.push_back(std::move(job));
  }
  const auto cityRow = db_.Query("SELECT name FROM cities WHERE id = ?", {*city});
  Json reply = Envelope(jobs);
  reply["location_name"] = Text(cityRow.at(0), "name");
  reply["call_again_price"] = kCallAgainPrice;
  reply["new_paper_price"] = kNewPaperPrice;
  return JsonReply(reply);
}

Reply JobScripts::JobInCategory(const ScriptCall& call) {
  const auto caller = FindCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto category = NumberField(call, "c", 1, kMaxId);
  if (!category || db_.Query("SELECT id FROM job_categories WHERE id = ?", {*category}).empty())
    return Refuse(AccountScripts::kCodeBadFields);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t day = GameDay(db_, accounts_, who.account);

  const auto candidates =
      db_.Query("SELECT id FROM jobs WHERE category_id = ? AND city_id = ? ORDER BY id",
                {*category, who.currentCity});
  if (candidates.empty()) return Refuse(kCodeNoJob);
  const auto pick =
      candidates[Mix({who.account, *category, who.currentCity, day}) % candidates.size()];
  // The first ask of the day fixes the job; a second ask at the same time
  // keeps whichever was stored first.
  db_.Execute(
      "INSERT OR IGNORE INTO category_day_jobs (account_id, category_id, city_id, day, job_id) "
      "VALUES (?, ?, ?, ?, ?)",
      {who.account, *category, who.currentCity, day, Number(pick, "id")});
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
  const auto caller = FindCaller(call);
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
  const auto caller = FindCaller(call);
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
    PutTexts(row, job);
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
