// The sights the city data lists: the start city's three in order, none
// completed yet; other cities none; and a seed that can
// run at every start without doubling a sight.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "TempDir.h"
#include "backend/CityScripts.h"
#include "backend/CitySights.h"
#include "backend/Database.h"
#include "backend/Server.h"

namespace {

using backend::CityScripts;
using backend::Fields;
using raw_post::Answer;
using raw_post::Success;

class CitySightsTest : public raw_post::ScriptTest {};

TEST_F(CitySightsTest, TheStartCityListsItsThreeSightsInOrderTheFirstOpen) {
  const std::string uid = NewDevice("device-S");
  const Answer a = Call(CityScripts::kCityDataScript, uid, Fields{{"c", "6"}, {"tbe", "0"}});
  ASSERT_TRUE(Success(a)) << a.body;
  const auto sights = nlohmann::json::parse(a.body)["data"]["sights"];
  ASSERT_TRUE(sights.is_array());
  ASSERT_EQ(sights.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(sights[i]["id"].get<std::int64_t>(), 0);
    EXPECT_EQ(sights[i]["order_number"], i + 1);
    EXPECT_EQ(sights[i]["completed"], 0);
  }
}

TEST(CitySightsSeedTest, TheSeedAddsOnlyTheSightsMissingAndToleratesNoFile) {
  testing_support::TempDir dir;
  backend::Database db(backend::Database::kInMemory);
  auto count = [&db] {
    return db.Query("SELECT COUNT(*) AS n FROM sights").at(0).at("n").get<std::int64_t>();
  };

  backend::SeedSights(db, dir.path());
  EXPECT_EQ(count(), 0) << "no file, no sights, but the table";

  std::ofstream(dir.path() / backend::kSightsSeedFile)
      << R"([{"id": 7, "city_id": 2, "order": 2, "name": "B"},)"
      << R"( {"id": 5, "city_id": 2, "order": 1, "name": "A"}])";
  backend::SeedSights(db, dir.path());
  backend::SeedSights(db, dir.path());
  EXPECT_EQ(count(), 2);
  const auto sights = backend::CitySights(db, 2);
  ASSERT_EQ(sights.size(), 2u);
  EXPECT_EQ(sights[0]["id"], 5) << "by order number";
  EXPECT_EQ(sights[1]["completed"], 0);
  EXPECT_TRUE(backend::CitySights(db, 3).empty());

  std::ofstream(dir.path() / backend::kSightsSeedFile) << R"([{"id": "x", "city_id": 2}])";
  EXPECT_THROW(backend::SeedSights(db, dir.path()), std::runtime_error);
}

// Only a sight the world has already is passed over; a row that breaks
// another rule of the table stops the seed loudly, and the file's good
// rows before it are not kept either.
TEST(CitySightsSeedTest, ARowTheTableRefusesFailsTheSeedInsteadOfBeingDropped) {
  testing_support::TempDir dir;
  backend::Database db(backend::Database::kInMemory);
  const auto seed = [&](const std::string& rows) {
    std::ofstream(dir.path() / backend::kSightsSeedFile) << rows;
    backend::SeedSights(db, dir.path());
  };
  const auto names = [&db] {
    std::string s;
    for (const auto& row : db.Query("SELECT id, name FROM sights ORDER BY id"))
      s += std::to_string(row.at("id").get<std::int64_t>()) + " " +
           row.at("name").get<std::string>() + "; ";
    return s;
  };
  seed(R"([{"id": 5, "city_id": 2, "order": 1, "name": "A"}])");

  // The same id again, changed: skipped, the world's row kept.
  seed(R"([{"id": 5, "city_id": 3, "order": 2, "name": "A2"},)"
       R"( {"id": 6, "city_id": 2, "order": 2, "name": "B"}])");
  EXPECT_EQ(names(), "5 A; 6 B; ");

  const struct {
    const char* what;
    const char* row;
  } bad[] = {
      {"an order past 3", R"({"id": 8, "city_id": 2, "order": 4, "name": "D"})"},
      {"an order of 0", R"({"id": 8, "city_id": 4, "order": 0, "name": "D"})"},
      {"a new id on a taken order", R"({"id": 8, "city_id": 2, "order": 1, "name": "D"})"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.what);
    EXPECT_THROW(
        seed(std::string(R"([{"id": 7, "city_id": 2, "order": 3, "name": "C"}, )") + b.row + "]"),
        std::runtime_error);
    EXPECT_EQ(names(), "5 A; 6 B; ");
  }
}

}  // namespace
