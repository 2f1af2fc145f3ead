/*
 * Answers two read-only lookups about jobs: the player's own list of jobs and the city where one
 * job is offered. Handlers ties both script names to one shared ResumeScripts object. Each call
 * first resolves the caller to a registered account and passes on the refusal code if there is
 * none, then queries the database and shapes the rows into ordered JSON, whose members keep the
 * order in which they are set.
 */
#include "backend/ResumeScripts.h"

#include <map>
#include <memory>
#include <variant>

#include "backend/JobScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Bound to the last placeholder of kResumeQuery, after the parameters listed there: only starts in
// this state count towards the best earnings.
constexpr std::int64_t kStartSaved = 1;
constexpr const char* kLocationPointer = "LOCATION";

// The jobs he has met: played or held, or offered to him today in his
// city; then every job of a chain one of them belongs to. Parameters:
// account, account, city, day, account, city, day, account, city, day,
// account, account, account.
constexpr const char* kResumeQuery = R"(
  WITH met(job_id) AS (
    SELECT job_id FROM user_jobs WHERE account_id = ?
    UNION SELECT job_id FROM newspaper_jobs WHERE account_id = ? AND city_id = ? AND day = ?
      AND generation = (SELECT MAX(generation) FROM newspaper_jobs
                        WHERE account_id = ? AND city_id = ? AND day = ?)
    UNION SELECT job_id FROM category_day_jobs WHERE account_id = ? AND city_id = ? AND day = ?)
  SELECT j.id AS id, j.name AS name, j.local_name AS local_name, j.job_level AS job_level,
         j.job_chain_id AS job_chain_id, j.salary AS salary,
         (SELECT MAX(u.id) FROM user_jobs u
            WHERE u.account_id = ? AND u.job_id = j.id AND u.played = 1) AS user_job_id,
         (SELECT MAX(u.success) FROM user_jobs u
            WHERE u.account_id = ? AND u.job_id = j.id AND u.played = 1) AS success,
         (SELECT MAX(s.earnings) FROM job_starts s
            WHERE s.account_id = ? AND s.job_id = j.id AND s.state = ?) AS best
  FROM jobs j
  WHERE j.id IN (SELECT job_id FROM met)
     OR (j.job_chain_id > 0 AND j.job_chain_id IN
           (SELECT job_chain_id FROM jobs WHERE id IN (SELECT job_id FROM met)))
  ORDER BY j.id)";

// The local name wins; an empty one falls back to the general name, so both the entries and the
// chain names follow one rule.
std::string ShownName(const Database::Row& row) {
  const std::string local = Text(row, "local_name");
  return local.empty() ? Text(row, "name") : local;
}

}  // namespace

std::vector<std::pair<std::string, ResumeScripts::Handler>> ResumeScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // The handlers share ownership of this object, so it lives as long as either of them. It holds
  // plain references to db and accounts, which must outlive the handlers.
  auto self = std::make_shared<ResumeScripts>(db, accounts);
  return {
      {kResumeScript, [self](const ScriptCall& call) { return self->Resume(call); }},
      {kJobLocationsScript, [self](const ScriptCall& call) { return self->JobLocations(call); }}};
}

Reply ResumeScripts::Resume(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const Caller who = std::get<Caller>(caller);
  const std::int64_t a = who.account;
  const std::int64_t c = who.currentCity;
  const std::int64_t day = JobScripts::GameDay(db_, accounts_, a);
  // The values must stay in the order of the placeholders. Of today's newspaper jobs only the
  // highest generation counts, so a renewed set replaces the earlier one. The test job_chain_id >
  // 0 keeps jobs without a chain from pulling in one another.
  const auto rows =
      db_.Query(kResumeQuery, {a, a, c, day, a, c, day, a, c, day, a, a, a, kStartSaved});

  // A chain is named after its first level.
  std::map<std::int64_t, std::pair<std::int64_t, std::string>> chainNames;
  for (const auto& row : db_.Query(
           "SELECT job_chain_id, job_level, name, local_name FROM jobs WHERE job_chain_id > 0 "
           "ORDER BY job_level, id")) {
    // The rows come by rising level and try_emplace keeps the first entry of a key, so levels 1, 2
    // and 3 of a chain leave the name of level 1.
    chainNames.try_emplace(Number(row, "job_chain_id"), Number(row, "job_level"), ShownName(row));
  }

  Json jobs = Json::array();
  for (const auto& row : rows) {
    Json job;
    job["id"] = Number(row, "id");
    if (const std::int64_t userJob = Number(row, "user_job_id"); userJob > 0)
      job["user_job_id"] = userJob;
    job["job_level"] = Number(row, "job_level");
    job["name"] = ShownName(row);
    job["success"] = Number(row, "success") == 1 ? "1" : "0";
    const std::int64_t salary = Number(row, "salary");
    // A null best means no saved result. With a salary of 300, a best of 300 earns the crown and
    // 299 does not; a job with salary 0 never earns it.
    const bool crowned = row.contains("best") && !row.at("best").is_null() && salary > 0 &&
                         Number(row, "best") >= salary;
    job["has_crown"] = crowned ? "1" : "0";
    if (const std::int64_t chain = Number(row, "job_chain_id"); chain > 0) {
      job["job_chain_id"] = chain;
      // The name is there for any chain met here, since the query above reads every job with a
      // positive chain id.
      job["chain_name"] = chainNames[chain].second;
    }
    jobs.push_back(std::move(job));
  }
  return Done(Json{{"jobs", std::move(jobs)}});
}

Reply ResumeScripts::JobLocations(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const auto job = NumberField(call, "j", 1, kMaxId);
  if (!job) return Refuse(AccountScripts::kCodeBadFields);
  const auto rows = db_.Query(
      "SELECT c.name AS city, c.country AS country FROM jobs j JOIN cities c ON c.id = j.city_id "
      "WHERE j.id = ?",
      {*job});
  // The join drops a job whose city has no row in cities, so that job is refused like an unknown
  // id.
  if (rows.empty()) return Refuse(kCodeUnknownJob);
  Json locations = Json::array();
  for (const auto& row : rows)
    locations.push_back({{"pointer_type", kLocationPointer},
                         {"location_name", Text(row, "city")},
                         {"country_name", Text(row, "country")}});
  return Done(Json{{"locations", std::move(locations)}});
}

}  // namespace backend
