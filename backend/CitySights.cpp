#include "backend/CitySights.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "backend/AccountScripts.h"

namespace backend {
namespace {

constexpr const char* kTable = R"(CREATE TABLE IF NOT EXISTS sights (
         id INTEGER PRIMARY KEY,
         city_id INTEGER NOT NULL,
         order_number INTEGER NOT NULL CHECK (order_number BETWEEN 1 AND 3),
         name TEXT NOT NULL,
         UNIQUE (city_id, order_number)))";

constexpr std::int64_t kOpen = 0;
constexpr std::int64_t kLocked = 2;

std::int64_t SeedNumber(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("sights seed: \"") + key + "\" must be a whole number");
  return it->get<std::int64_t>();
}

}  // namespace

void SeedSights(Database& db, const std::filesystem::path& seed_dir) {
  db.Execute(kTable);
  std::ifstream in(seed_dir / kSightsSeedFile);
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
          "INSERT INTO sights (id, city_id, order_number, name) VALUES (?, ?, ?, ?) "
          "ON CONFLICT(id) DO NOTHING",
          {SeedNumber(row, "id"), SeedNumber(row, "city_id"), SeedNumber(row, "order"),
           name->get<std::string>()});
    }
  });
}

nlohmann::ordered_json CitySights(Database& db, std::int64_t cityId) {
  nlohmann::ordered_json sights = nlohmann::ordered_json::array();
  const auto rows = db.Query(
      "SELECT id, order_number FROM sights WHERE city_id = ? ORDER BY order_number", {cityId});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    nlohmann::ordered_json sight;
    sight["id"] = Number(rows[i], "id");
    sight["order"] = Number(rows[i], "order_number");
    sight["status"] = i == 0 ? kOpen : kLocked;
    sights.push_back(std::move(sight));
  }
  return sights;
}

}  // namespace backend
