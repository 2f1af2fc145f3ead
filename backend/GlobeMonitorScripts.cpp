/*
 * Answers the globe display's counts from one cached result shared by all callers. Monitor checks
 * the caller, then under the mutex either reuses the stored counts or has Counts read them afresh
 * in a transaction. The mutex guards the counts and their time together.
 */
#include "backend/GlobeMonitorScripts.h"

#include <map>
#include <memory>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The query must name its figure "n", or it cannot be read here.
std::int64_t Count(Database& db, const char* sql, const Database::Values& values) {
  const auto rows = db.Query(sql, values);
  return rows.empty() ? 0 : Number(rows[0], "n");
}

}  // namespace

GlobeMonitorScripts::GlobeMonitorScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  // Playing now joins the analytics sessions to the devices by this.
  db_.Execute("CREATE INDEX IF NOT EXISTS devices_by_real_uid ON devices (real_uid)");
}

std::vector<std::pair<std::string, GlobeMonitorScripts::Handler>> GlobeMonitorScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<GlobeMonitorScripts>(db, accounts);
  return {{kMonitorScript, [self](const ScriptCall& call) { return self->Monitor(call); }}};
}

Reply GlobeMonitorScripts::Monitor(const ScriptCall& call) {
  auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const std::int64_t now = accounts_.Now();
  // The lock is held during the recount, so calls arriving together wait for one result instead of
  // each reading the tables.
  std::lock_guard lock(mutex_);
  // Counts taken at 100 serve until 109 and are renewed at 110. A clock set back also renews them,
  // since the age would otherwise be negative and pass as fresh.
  if (!counts_ || now < countedAt_ || now - countedAt_ >= kFreshSeconds) {
    counts_ = Counts(now);
    countedAt_ = now;
  }
  return Done(*counts_);
}

Json GlobeMonitorScripts::Counts(std::int64_t now) {
  const std::int64_t today = DayOf(now);
  Json data;
  db_.Transaction([&] {
    std::map<std::int64_t, std::int64_t> here;
    std::int64_t playing = 0;
    // DISTINCT counts a player once when several of his sessions or devices match. An account with
    // no current city is counted in the start city, in the grouping as well as in the result.
    for (const auto& row : db_.Query(
             "SELECT COALESCE(a.current_city_id, ?) AS city, COUNT(DISTINCT a.id) AS n "
             "FROM kelm_sessions k "
             "JOIN devices d ON d.real_uid = k.device_id || '_' || COALESCE(k.advertising_id, '') "
             "JOIN accounts a ON a.id = d.account_id "
             "WHERE k.ended_at IS NULL AND k.started_at > ? AND a.registered = 1 "
             "GROUP BY COALESCE(a.current_city_id, ?)",
             {accounts_.StartCityId(), now - kOpenSessionSeconds, accounts_.StartCityId()})) {
      here[Number(row, "city")] = Number(row, "n");
      // The total covers every city found, including one that city_travel does not list and that
      // therefore gets no row below.
      playing += Number(row, "n");
    }
    Json locations = Json::array();
    for (const auto& city :
         db_.Query("SELECT c.id AS id, c.name AS name FROM city_travel t JOIN cities c ON c.id = "
                   "t.city_id ORDER BY c.id")) {
      const std::int64_t id = Number(city, "id");
      // Cities where nobody plays are missing from the query's result but still get a row, with 0.
      const auto n = here.find(id);
      locations.push_back(Json{{"id", id},
                               {"name", Text(city, "name")},
                               {"current_users", n == here.end() ? 0 : n->second}});
    }
    data["locations"] = std::move(locations);
    data["users_now"] = playing;
    // The day is half open: its first second counts, the first second of the next day does not.
    data["new_users_today"] =
        Count(db_,
              "SELECT COUNT(*) AS n FROM accounts WHERE registered = 1 AND registered_at >= ? "
              "AND registered_at < ?",
              {today * kSecondsPerDay, (today + 1) * kSecondsPerDay});
    data["active_users_today"] =
        Count(db_, "SELECT COUNT(*) AS n FROM accounts WHERE registered = 1 AND activity_day = ?",
              {today});
    data["last_purchase_id"] =
        Count(db_, "SELECT COALESCE(MAX(id), 0) AS n FROM shop_payments", {});
  });
  return data;
}

}  // namespace backend
