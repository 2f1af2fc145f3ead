// The sights the city data lists: the start city's three in order, the
// first open and the rest locked; other cities none; and a seed that can
// run at every start without doubling a sight.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "WorldTest.h"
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
    EXPECT_EQ(sights[i]["order"], i + 1);
    EXPECT_EQ(sights[i]["status"], i == 0 ? 0 : 2);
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
  EXPECT_EQ(sights[1]["status"], 2);
  EXPECT_TRUE(backend::CitySights(db, 3).empty());

  std::ofstream(dir.path() / backend::kSightsSeedFile) << R"([{"id": "x", "city_id": 2}])";
  EXPECT_THROW(backend::SeedSights(db, dir.path()), std::runtime_error);
}

}  // namespace
