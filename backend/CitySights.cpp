/*
 * Keeps the table of city sights and the record of who completed which, and answers from them what
 * a player sees and may start. SeedSights has to run first: it creates both tables, adds columns
 * an older table lacks and then inserts the seed rows, which need those columns. CitySights and
 * SightOpen only read, and both take a row in sight_completions as the sole sign that a sight is
 * done.
 */
#include "backend/CitySights.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "backend/AccountScripts.h"

namespace backend {
namespace {

// The order range and the UNIQUE pair together limit a city to three sights. The image and scene
// defaults repeat kDefaultSightImage and kDefaultSightScene, and kAddedColumns repeats them again,
// so the three places must change together.
constexpr const char* kTable = R"(CREATE TABLE IF NOT EXISTS sights (
         id INTEGER PRIMARY KEY,
         city_id INTEGER NOT NULL,
         order_number INTEGER NOT NULL CHECK (order_number BETWEEN 1 AND 3),
         name TEXT NOT NULL,
         job_id INTEGER NOT NULL DEFAULT 0,
         tickets INTEGER NOT NULL DEFAULT 0 CHECK (tickets >= 0),
         energy INTEGER NOT NULL DEFAULT 0 CHECK (energy >= 0),
         correct_needed INTEGER NOT NULL DEFAULT 1 CHECK (correct_needed >= 1),
         image TEXT NOT NULL DEFAULT 'images/photo.jpg',
         scene_name TEXT NOT NULL DEFAULT 'Question',
         UNIQUE (city_id, order_number)))";

// The sights each player has completed, once each.
constexpr const char* kCompletedTable = R"(CREATE TABLE IF NOT EXISTS sight_completions (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         sight_id INTEGER NOT NULL REFERENCES sights(id),
         completed_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, sight_id)))";

// Columns an older world's sights lack.
constexpr const char* kAddedColumns[] = {
    "job_id INTEGER NOT NULL DEFAULT 0",
    "tickets INTEGER NOT NULL DEFAULT 0",
    "energy INTEGER NOT NULL DEFAULT 0",
    "correct_needed INTEGER NOT NULL DEFAULT 1",
    "image TEXT NOT NULL DEFAULT 'images/photo.jpg'",
    "scene_name TEXT NOT NULL DEFAULT 'Question'",
};

// Only an absent key takes the fallback. A key that is there with another type, null included,
// stops the seed.
std::int64_t OptionalSeedNumber(const nlohmann::json& row, const char* key, std::int64_t fallback) {
  const auto it = row.find(key);
  if (it == row.end()) return fallback;
  if (!it->is_number_integer())
    throw std::runtime_error(std::string("sights seed: \"") + key + "\" must be a whole number");
  return it->get<std::int64_t>();
}

std::string OptionalSeedText(const nlohmann::json& row, const char* key, const char* fallback) {
  const auto it = row.find(key);
  if (it == row.end()) return fallback;
  if (!it->is_string())
    throw std::runtime_error(std::string("sights seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

std::int64_t SeedNumber(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("sights seed: \"") + key + "\" must be a whole number");
  return it->get<std::int64_t>();
}

}  // namespace

void SeedSights(Database& db, const std::filesystem::path& seed_dir) {
  db.Execute(kTable);
  db.Execute(kCompletedTable);
  // Read after the CREATE, so a new table already lists every column and the loop below alters
  // nothing.
  const auto columns = db.Query("SELECT name FROM pragma_table_info('sights')");
  for (const char* added : kAddedColumns) {
    // The column's name is the text up to the first space: "job_id INTEGER NOT NULL DEFAULT 0"
    // gives "job_id". Each entry needs its default, since SQLite refuses to add a NOT NULL column
    // without one.
    const std::string name = std::string(added).substr(0, std::string(added).find(' '));
    bool has = false;
    for (const auto& c : columns) has = has || Text(c, "name") == name;
    if (!has) db.Execute(std::string("ALTER TABLE sights ADD COLUMN ") + added);
  }
  std::ifstream in(seed_dir / kSightsSeedFile);
  // Returns after the columns are added, so an older table is brought up to date even without a
  // seed file.
  if (!in) return;
  const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
  if (!rows.is_array()) throw std::runtime_error("sights seed: the file is not a list");
  db.Transaction([&] {
    for (const auto& row : rows) {
      const auto name = row.find("name");
      if (name == row.end() || !name->is_string())
        throw std::runtime_error("sights seed: \"name\" must be a text");
      // Only a sight the world has already is skipped: a row that breaks
      // another rule stops the seed.
      db.Execute(
          "INSERT INTO sights (id, city_id, order_number, name, job_id, tickets, energy, "
          "correct_needed, image, scene_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON "
          "CONFLICT(id) DO "
          "NOTHING",
          {SeedNumber(row, "id"), SeedNumber(row, "city_id"), SeedNumber(row, "order"),
           name->get<std::string>(), OptionalSeedNumber(row, "job_id", 0),
           OptionalSeedNumber(row, "tickets", 0), OptionalSeedNumber(row, "energy", 0),
           OptionalSeedNumber(row, "correct_needed", 1),
           OptionalSeedText(row, "image", kDefaultSightImage),
           OptionalSeedText(row, "scene_name", kDefaultSightScene)});
    }
  });
}

nlohmann::ordered_json CitySights(Database& db, std::int64_t cityId, std::int64_t accountId) {
  nlohmann::ordered_json sights = nlohmann::ordered_json::array();
  // The account test belongs in the ON clause: in WHERE it would drop the sights he has not
  // completed instead of showing them with 0. The completions' primary key allows one match per
  // sight, so the join repeats no row.
  const auto rows = db.Query(
      "SELECT s.id AS id, s.order_number AS order_number, c.sight_id IS NOT NULL AS completed "
      "FROM sights s LEFT JOIN sight_completions c ON c.sight_id = s.id AND c.account_id = ? "
      "WHERE s.city_id = ? ORDER BY s.order_number",
      {accountId, cityId});
  for (const auto& row : rows) {
    nlohmann::ordered_json sight;
    sight["id"] = Number(row, "id");
    sight["completed"] = Number(row, "completed");
    sight["order_number"] = Number(row, "order_number");
    sights.push_back(std::move(sight));
  }
  return sights;
}

// An unknown sight yields no row and so counts as closed. For order 3 the query looks for an order
// 2 sight in the same city without his completion; if it finds one, the sight stays closed. Order
// 1 looks for order 0, which the table's CHECK rules out, so it is open to everyone.
bool SightOpen(Database& db, std::int64_t sightId, std::int64_t accountId) {
  // Open when no sight before it in its city is left uncompleted by him:
  // the chain is judged on the one just before, and the first has none.
  return !db.Query(
                "SELECT 1 FROM sights s WHERE s.id = ? AND NOT EXISTS (SELECT 1 FROM sights p "
                "WHERE p.city_id = s.city_id AND p.order_number = s.order_number - 1 AND NOT "
                "EXISTS (SELECT 1 FROM sight_completions c WHERE c.sight_id = p.id AND "
                "c.account_id = ?))",
                {sightId, accountId})
              .empty();
}

}  // namespace backend
