/*
 * Reads and stores a day's ads, and converts database rows and call fields into plain values. The
 * ad functions meet in the generation number: LatestAds reads the newest rows, Ids reduces them to
 * job numbers, RenewalOrder ranks the possible jobs against those, and WriteAds stores a list
 * under a generation. Mix makes that ranking repeatable. Nothing is held in memory between calls.
 */
#include "backend/JobSteps.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "backend/AccountScripts.h"

namespace backend {
namespace {

// Table names are never the caller's: only these two go into a statement.
const char* AdTableName(AdTable table) {
  // Whatever is not kNewspaper gets the older paper's table, so a third AdTable value needs a case
  // of its own here.
  return table == AdTable::kNewspaper ? "newspaper_jobs" : "older_paper_ads";
}

}  // namespace

std::uint64_t Mix(std::initializer_list<std::int64_t> values) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL;
  for (std::int64_t v : values) {
    // The running hash feeds into each step, so the order of the values counts. A negative number
    // wraps to unsigned, and an empty list returns the seed itself.
    h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
  }
  return h;
}

std::map<std::int64_t, std::int64_t> Diplomas(Database& db, std::int64_t accountId) {
  std::map<std::int64_t, std::int64_t> diplomas;
  // MAX folds several tries into one result: a job with 0, 1 and 0 gives 1.
  for (const auto& row : db.Query("SELECT job_id, MAX(success) AS success FROM user_jobs "
                                  "WHERE account_id = ? AND played = 1 GROUP BY job_id",
                                  {accountId}))
    diplomas[Number(row, "job_id")] = Number(row, "success");
  return diplomas;
}

std::vector<std::int64_t> Ids(const std::vector<Database::Row>& rows, const char* column) {
  std::vector<std::int64_t> ids;
  ids.reserve(rows.size());
  for (const auto& row : rows) ids.push_back(Number(row, column));
  return ids;
}

std::string ShownName(const Database::Row& row) {
  const std::string local = Text(row, "local_name");
  return local.empty() ? Text(row, "name") : local;
}

void PutJobTexts(const Database::Row& row, nlohmann::ordered_json& out) {
  out["name"] = Text(row, "name");
  out["scene_name"] = Text(row, "scene_name");
  out["local_name"] = Text(row, "local_name");
  out["local_short_description"] = Text(row, "short_description");
  out["local_boss_description"] = Text(row, "boss_description");
  out["local_description"] = Text(row, "description");
}

std::optional<bool> FlagField(const ScriptCall& call, const char* key) {
  const auto value = call.Field(key);
  // An absent field equals neither text and falls through to none.
  if (value == "0") return false;
  if (value == "1") return true;
  return std::nullopt;
}

std::optional<bool> OptionalFlagField(const ScriptCall& call, const char* key) {
  // Only absence becomes false; a field sent as "2" still gives none.
  if (!call.Field(key)) return false;
  return FlagField(call, key);
}

std::vector<Database::Row> LatestAds(Database& db, AdTable table, std::int64_t account,
                                     std::int64_t city, std::int64_t day) {
  const std::string name = AdTableName(table);
  // Without ads for that day the inner MAX is NULL, which equals nothing, so no row comes back.
  // The key is matched in both queries, hence the doubled parameters.
  return db.Query("SELECT generation, job_id FROM " + name +
                      " WHERE account_id = ? AND city_id = ? AND day = ? AND generation = "
                      "(SELECT MAX(generation) FROM " +
                      name + " WHERE account_id = ? AND city_id = ? AND day = ?) ORDER BY slot",
                  {account, city, day, account, city, day});
}

std::vector<std::int64_t> RenewalOrder(const std::vector<std::int64_t>& jobs,
                                       const std::vector<std::int64_t>& current,
                                       std::int64_t account, std::int64_t city, std::int64_t day,
                                       std::int64_t generation) {
  struct Candidate {
    bool wasOffered;
    std::uint64_t order;
    std::int64_t id;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(jobs.size());
  for (const std::int64_t id : jobs) {
    const bool wasOffered = std::find(current.begin(), current.end(), id) != current.end();
    candidates.push_back({wasOffered, Mix({account, city, day, generation, id}), id});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    // false sorts before true, so jobs not on offer lead: with jobs 1 to 4 and 2 and 3 current, 1
    // and 4 come first. The id settles equal hashes, which keeps the result independent of the
    // input's order.
    return std::tie(a.wasOffered, a.order, a.id) < std::tie(b.wasOffered, b.order, b.id);
  });
  std::vector<std::int64_t> ordered;
  ordered.reserve(candidates.size());
  for (const auto& candidate : candidates) ordered.push_back(candidate.id);
  return ordered;
}

void WriteAds(Database& db, AdTable table, std::int64_t account, std::int64_t city,
              std::int64_t day, std::int64_t generation, const std::vector<std::int64_t>& jobs) {
  const std::string statement = std::string("INSERT OR IGNORE INTO ") + AdTableName(table) +
                                " (account_id, city_id, day, generation, slot, job_id) "
                                "VALUES (?, ?, ?, ?, ?, ?)";
  for (std::size_t slot = 0; slot < jobs.size(); ++slot)
    db.Execute(statement,
               {account, city, day, generation, static_cast<std::int64_t>(slot), jobs[slot]});
}

}  // namespace backend
