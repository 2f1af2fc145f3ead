/*
 * Keeps the achievements and each player's claims in the database, and answers the scripts that
 * list them, report the player's statistics and pay out a reward. The constructor creates the
 * tables and loads the seed, and Handlers binds the scripts to one shared instance. Each script
 * first resolves its caller through AccountScripts and refuses one who is not registered. Progress
 * is not stored here: it is read afresh from the account and its city counters, and only a claim
 * is recorded. A claim and its payment share one transaction, so a refused payment leaves no claim
 * behind.
 */
#include "backend/AchievementScripts.h"

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// Thrown out of a transaction to undo what it wrote before a refusal.
struct RolledBack {};

// Run in this order on every construction, so each statement must be harmless when its table
// already exists. The primary key of the claims is what limits a player to one claim an
// achievement.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS achievements (
         id INTEGER PRIMARY KEY,
         name TEXT NOT NULL,
         description TEXT NOT NULL,
         stats_field TEXT NOT NULL,
         achievement_value INTEGER NOT NULL CHECK (achievement_value >= 1),
         coins_gained INTEGER NOT NULL CHECK (coins_gained >= 0),
         tickets_gained INTEGER NOT NULL CHECK (tickets_gained >= 0),
         sort_order INTEGER NOT NULL))",
    // One row an achievement a player: bounded by the achievements there are.
    R"(CREATE TABLE IF NOT EXISTS achievement_claims (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         achievement_id INTEGER NOT NULL REFERENCES achievements(id),
         claimed_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, achievement_id)))",
};

// Turns the refusal code into a finished reply, so a handler only has to test for the Reply
// alternative and return it before touching the Caller.
std::variant<AccountScripts::Caller, Reply> Registered(AccountScripts& accounts,
                                                       const ScriptCall& call) {
  auto found = accounts.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  return std::get<AccountScripts::Caller>(found);
}

// His statistic as the server counts it.
std::int64_t Stat(Database& db, std::int64_t account, const std::string& field) {
  // Stars are read from the account itself; any other field names a counter kept per city and
  // summed over them, so 3 in one city and 4 in another count as 7.
  if (field == "stars") {
    const auto rows = db.Query("SELECT stars FROM accounts WHERE id = ?", {account});
    return rows.empty() ? 0 : Number(rows[0], "stars");
  }
  // SUM over no rows is null, so COALESCE makes a counter never touched read as 0.
  const auto rows = db.Query(
      "SELECT COALESCE(SUM(value), 0) AS n FROM city_counters WHERE account_id = ? AND counter = ?",
      {account, field});
  return rows.empty() ? 0 : Number(rows[0], "n");
}

// Adding to an existing wallet stops at kMaxTickets: one that is 2 short of it and gains 5 ends
// exactly at the limit, and the other 3 are dropped.
void AddTickets(Database& db, std::int64_t account, std::int64_t tickets) {
  db.Execute(
      "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
      {account, tickets, RewardScripts::kMaxTickets});
}

// Takes integers only: 5 passes, while 5.0, "5" and a missing key throw, which ends the
// construction.
std::int64_t SeedNumber(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("achievements seed: \"") + key +
                             "\" must be a whole number");
  return it->get<std::int64_t>();
}

std::string SeedText(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_string())
    throw std::runtime_error(std::string("achievements seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

}  // namespace

AchievementScripts::AchievementScripts(Database& db, AccountScripts& accounts,
                                       const std::filesystem::path& seedDir)
    : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
  const auto file =
      (seedDir.empty() ? std::filesystem::path(TREKVALE_SEED_DIR) : seedDir) / kSeedFile;
  std::ifstream in(file);
  // A seed file that cannot be opened is no error: the achievements already in the database stay
  // in use.
  if (!in) return;
  // With exceptions off, malformed JSON yields a discarded value, which is not an array, so the
  // check below catches both bad syntax and a wrong top-level type.
  const auto rows = nlohmann::json::parse(in, nullptr, false);
  if (!rows.is_array()) throw std::runtime_error("unreadable seed file " + file.string());
  db_.Transaction([&] {
    // An id already stored keeps its old values, so editing a seed row does not change a database
    // that has it. OR IGNORE also passes over a row that breaks a CHECK, such as an
    // achievement_value of 0. A field of the wrong type throws instead and undoes the whole load.
    for (const auto& r : rows)
      db_.Execute(
          "INSERT OR IGNORE INTO achievements (id, name, description, stats_field, "
          "achievement_value, coins_gained, tickets_gained, sort_order) VALUES (?, ?, ?, ?, ?, ?, "
          "?, ?)",
          {SeedNumber(r, "id"), SeedText(r, "name"), SeedText(r, "description"),
           SeedText(r, "stats_field"), SeedNumber(r, "achievement_value"),
           SeedNumber(r, "coins_gained"), SeedNumber(r, "tickets_gained"),
           SeedNumber(r, "sort_order")});
  });
}

std::vector<std::pair<std::string, AchievementScripts::Handler>> AchievementScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir) {
  // Each handler holds a share of this instance, which lives as long as the last of them. It keeps
  // db and accounts by reference, so both must outlive the handlers.
  auto self = std::make_shared<AchievementScripts>(db, accounts, seedDir);
  auto bind = [self](Reply (AchievementScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  return {{kAchievementsScript, bind(&AchievementScripts::Achievements)},
          {kStatsScript, bind(&AchievementScripts::Stats)},
          {kClaimScript, bind(&AchievementScripts::Claim)}};
}

Reply AchievementScripts::Achievements(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  Json list = Json::array();
  // The account is tested in the ON clause, not in a WHERE, so achievements he has not claimed
  // still come back, with a null claimed_at.
  for (const auto& a : db_.Query(
           "SELECT a.*, c.claimed_at AS claimed_at FROM achievements a LEFT JOIN "
           "achievement_claims c ON c.achievement_id = a.id AND c.account_id = ? ORDER BY a.id",
           {caller.account})) {
    Json entry{{"id", Number(a, "id")},
               {"sort_order", Number(a, "sort_order")},
               {"achievement_type", "COUNTER"},
               {"achievement_value", Number(a, "achievement_value")},
               {"stats_field", Text(a, "stats_field")},
               {"gc_achievement_id", ""},
               {"gpg_achievement_id", ""},
               {"tickets_gained", Number(a, "tickets_gained")},
               {"coins_gained", Number(a, "coins_gained")},
               {"name", Text(a, "name")},
               {"description", Text(a, "description")}};
    // Null until claimed, then the time of the claim; a goal reached but not yet claimed still
    // shows null.
    entry["completed"] = a.at("claimed_at").is_null() ? Json() : Json(Number(a, "claimed_at"));
    list.push_back(std::move(entry));
  }
  return Done(std::move(list));
}

Reply AchievementScripts::Stats(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  Json stats = Json::object();
  // DISTINCT gives one member a field, even where several achievements with different goals count
  // the same one.
  for (const auto& f : db_.Query("SELECT DISTINCT stats_field FROM achievements ORDER BY 1"))
    stats[Text(f, "stats_field")] = Stat(db_, caller.account, Text(f, "stats_field"));
  return Done(std::move(stats));
}

Reply AchievementScripts::Claim(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto id = NumberField(call, "a", 1, kMaxAchievementId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  // Set inside the transaction and read after it, as the lambda can only return or throw.
  std::optional<int> refusal;
  Json data;
  try {
    db_.Transaction([&] {
      const auto rows = db_.Query("SELECT * FROM achievements WHERE id = ?", {*id});
      // The goal itself is enough: with an achievement_value of 10, a statistic of 9 is refused
      // and 10 passes. An unknown id gets the same code.
      if (rows.empty() || Stat(db_, caller.account, Text(rows[0], "stats_field")) <
                              Number(rows[0], "achievement_value")) {
        refusal = AccountScripts::kCodeNotAllowed;
        return;
      }
      // Once: a second claim finds the row.
      if (db_.Execute("INSERT OR IGNORE INTO achievement_claims (account_id, achievement_id, "
                      "claimed_at) VALUES (?, ?, ?)",
                      {caller.account, *id, accounts_.Now()}) == 0) {
        // Nothing has been written at this point, so a plain return is enough, unlike the failed
        // payment below.
        refusal = AccountScripts::kCodeNotAllowed;
        return;
      }
      const std::int64_t coins = Number(rows[0], "coins_gained");
      const std::int64_t tickets = Number(rows[0], "tickets_gained");
      // PayCoins is skipped for 0 coins, so a reward of tickets alone does not depend on its
      // result.
      if (coins > 0 && !RewardScripts::PayCoins(db_, accounts_, caller.account, coins)) {
        refusal = AccountScripts::kCodeNotAllowed;
        throw RolledBack{};  // undoes the claim
      }
      if (tickets > 0) {
        AddTickets(db_, caller.account, tickets);
        // Earned tickets are counted for the caller's current city, with the full reward even
        // where the wallet's limit cut it.
        RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_earned",
                                      tickets);
      }
      data = Json{{"coins_gained", coins}, {"tickets_gained", tickets}};
    });
  } catch (const RolledBack&) {
  }
  // Both ways of refusing, the early return and the rollback, end here; data is filled only when
  // everything was paid.
  if (refusal) return Refuse(*refusal);
  return Done(std::move(data));
}

}  // namespace backend
