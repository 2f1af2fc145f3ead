#include "backend/Seed.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace backend {
namespace {

constexpr const char* kSchema[] = {
    R"(CREATE TABLE cities (
         id INTEGER PRIMARY KEY,
         name TEXT NOT NULL,
         country TEXT NOT NULL,
         latitude REAL NOT NULL,
         longitude REAL NOT NULL,
         travel_cost INTEGER NOT NULL))",
    R"(CREATE TABLE jobs (
         id INTEGER PRIMARY KEY,
         city_id INTEGER NOT NULL REFERENCES cities(id),
         name TEXT NOT NULL,
         kind TEXT NOT NULL CHECK (kind IN ('quiz', 'minigame')),
         salary INTEGER NOT NULL,
         energy INTEGER NOT NULL))",
    R"(CREATE TABLE questions (
         id INTEGER PRIMARY KEY,
         job_id INTEGER NOT NULL REFERENCES jobs(id),
         text TEXT NOT NULL,
         answers TEXT NOT NULL,
         correct INTEGER NOT NULL))",
    R"(CREATE TABLE items (
         id INTEGER PRIMARY KEY,
         city_id INTEGER REFERENCES cities(id),
         name TEXT NOT NULL,
         kind TEXT NOT NULL,
         price INTEGER NOT NULL,
         currency TEXT NOT NULL))",
};

nlohmann::json ReadSeedFile(const std::filesystem::path& dir, const char* name) {
  const auto path = dir / name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("missing seed file " + path.string());
  try {
    auto rows = nlohmann::json::parse(in);
    if (!rows.is_array()) throw std::runtime_error("not an array");
    return rows;
  } catch (const std::exception& e) {
    throw std::runtime_error("bad seed file " + path.string() + ": " + e.what());
  }
}

void LoadTables(Database& db, const std::filesystem::path& dir) {
  for (const auto& c : ReadSeedFile(dir, "cities.json")) {
    db.Execute(
        "INSERT INTO cities (id, name, country, latitude, longitude, travel_cost) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {c.at("id").get<std::int64_t>(), c.at("name").get<std::string>(),
         c.at("country").get<std::string>(), c.at("latitude").get<double>(),
         c.at("longitude").get<double>(), c.at("travel_cost").get<std::int64_t>()});
  }
  for (const auto& j : ReadSeedFile(dir, "jobs.json")) {
    db.Execute(
        "INSERT INTO jobs (id, city_id, name, kind, salary, energy) VALUES (?, ?, ?, ?, ?, ?)",
        {j.at("id").get<std::int64_t>(), j.at("city_id").get<std::int64_t>(),
         j.at("name").get<std::string>(), j.at("kind").get<std::string>(),
         j.at("salary").get<std::int64_t>(), j.at("energy").get<std::int64_t>()});
  }
  for (const auto& q : ReadSeedFile(dir, "questions.json")) {
    db.Execute("INSERT INTO questions (id, job_id, text, answers, correct) VALUES (?, ?, ?, ?, ?)",
               {q.at("id").get<std::int64_t>(), q.at("job_id").get<std::int64_t>(),
                q.at("text").get<std::string>(), q.at("answers").dump(),
                q.at("correct").get<std::int64_t>()});
  }
  for (const auto& i : ReadSeedFile(dir, "items.json")) {
    const auto& city = i.at("city_id");
    db.Execute(
        "INSERT INTO items (id, city_id, name, kind, price, currency) VALUES (?, ?, ?, ?, ?, ?)",
        {i.at("id").get<std::int64_t>(),
         city.is_null() ? Database::Value{nullptr} : Database::Value{city.get<std::int64_t>()},
         i.at("name").get<std::string>(), i.at("kind").get<std::string>(),
         i.at("price").get<std::int64_t>(), i.at("currency").get<std::string>()});
  }
}

}  // namespace

bool LoadSeed(Database& db, const std::filesystem::path& seed_dir) {
  bool seeded = false;
  db.Transaction([&] {
    const auto version = db.Query("PRAGMA user_version").at(0).at("user_version");
    if (version.get<std::int64_t>() != 0) return;
    for (const char* statement : kSchema) db.Execute(statement);
    try {
      LoadTables(db, seed_dir);
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(std::string("bad seed row: ") + e.what());
    }
    // Marks the file as holding a world, so a restart keeps its state.
    db.Execute("PRAGMA user_version = 1");
    seeded = true;
  });
  return seeded;
}

}  // namespace backend
