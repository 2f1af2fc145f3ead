// The scene a sight's start opens: the seed's own where it names one, the
// quiz otherwise, also for a world whose sights were made before sights
// had scenes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "backend/CitySights.h"
#include "backend/Database.h"

namespace {

TEST(SightSceneSeedTest, ASightOpensTheSeedsSceneOrTheQuizAlsoInAnOlderWorld) {
  testing_support::TempDir dir;
  backend::Database db(backend::Database::kInMemory);
  // Sights as an older world holds them, without scenes.
  db.Execute(
      "CREATE TABLE sights (id INTEGER PRIMARY KEY, city_id INTEGER NOT NULL, order_number "
      "INTEGER NOT NULL, name TEXT NOT NULL, UNIQUE (city_id, order_number))");
  db.Execute("INSERT INTO sights (id, city_id, order_number, name) VALUES (1, 2, 1, 'Old')");
  std::ofstream(dir.path() / backend::kSightsSeedFile)
      << R"([{"id": 2, "city_id": 2, "order": 2, "name": "Quiz"},)"
      << R"( {"id": 3, "city_id": 2, "order": 3, "name": "Photo", "scene_name": "SightPhoto"}])";
  backend::SeedSights(db, dir.path());
  std::string scenes;
  for (const auto& row : db.Query("SELECT id, scene_name FROM sights ORDER BY id"))
    scenes += std::to_string(row.at("id").get<std::int64_t>()) + " " +
              row.at("scene_name").get<std::string>() + "; ";
  EXPECT_EQ(scenes, std::string("1 ") + backend::kDefaultSightScene + "; 2 " +
                        backend::kDefaultSightScene + "; 3 SightPhoto; ");

  std::ofstream(dir.path() / backend::kSightsSeedFile)
      << R"([{"id": 4, "city_id": 5, "order": 1, "name": "X", "scene_name": 5}])";
  EXPECT_THROW(backend::SeedSights(db, dir.path()), std::runtime_error) << "a scene is a text";
}

}  // namespace
