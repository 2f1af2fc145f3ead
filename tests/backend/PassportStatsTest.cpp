// The statistics "get_passport.php" hands the passport's first page: his
// favourite transport and notable cities from his own records, and ratings
// of his counts against the mean of the players who have any.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/PassportScripts.h"

namespace {

using backend::PassportScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// Checks the statistics block of the passport against hand-made records of three players. The
// fixture adds counters, trips and diplomas straight to the database and reads the block back
// through the script. The test reads one player before anyone has records, then fills in two
// others with numbers whose averages can be worked out by hand, and finally reads the first again,
// so the order of the steps matters.
constexpr const char* kRome = "6";
// The same city as kRome, which is text for registering a player; this one is a number to bind in
// SQL.
constexpr std::int64_t kRomeId = 6;
constexpr std::int64_t kLisbonId = 1;

class PassportStatsTest : public job_player::JobPlayerTest {
 protected:
  void Count(const std::string& uid, std::int64_t city, const std::string& counter,
             std::int64_t value) {
    server_.Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
        {AccountOf(uid), city, counter, value});
  }
  // Trips share one route and a set used_at, so they differ only by player and type. Each call
  // adds a row, and repeating it is how a type becomes the favourite.
  void Trip(const std::string& uid, std::int64_t type) {
    server_.Db().Execute(
        "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
        "purchase_coins, intro, purchased_at, departs_at, used_at) VALUES (?, 6, 1, ?, 0, 0, 0, 0, "
        "1)",
        {AccountOf(uid), type});
  }
  // The streak is what sets a player's cities apart here: 10 in Rome against 2 in Lisbon makes
  // Rome the best known and Lisbon the least.
  void Diploma(const std::string& uid, std::int64_t city, std::int64_t streak) {
    server_.Db().Execute(
        "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, updated_at) VALUES "
        "(?, ?, 1, ?, 0)",
        {AccountOf(uid), city, streak});
  }
  Json Stats(const std::string& uid) {
    const Answer a = Call(PassportScripts::kPassportScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"]["user"]["stats"] : Json();
  }
};

TEST_F(PassportStatsTest, StatisticsComeFromHisOwnRecordsAgainstTheOtherPlayers) {
  const std::string fresh = Registered("stats-fresh", kRome);
  // Read while no player has any records: the named favourites must then be absent, not empty,
  // while the ratings fall back to 1.
  const Json none = Stats(fresh);
  for (const char* key : {"favorite_transport_type", "most_visited", "best_knowledge",
                          "least_knowledge", "most_days", "most_earned", "robbed_stat"})
    EXPECT_FALSE(none.contains(key)) << key;
  EXPECT_EQ(none["job_stat"], 1) << "nobody has any: neutral";
  EXPECT_EQ(none["correct_stat"], 1);

  const std::string a = Registered("stats-a", kRome);
  const std::string b = Registered("stats-b", kRome);
  // The jobs lie in different cities, so the ratings below come out right only if a player's count
  // covers all of his cities.
  Count(a, kRomeId, "jobs", 4);
  Count(b, kLisbonId, "jobs", 2);
  Count(a, kRomeId, "single_questions", 3);
  Count(a, kRomeId, "single_questions_wrong", 1);
  Count(b, kRomeId, "single_questions", 1);
  Count(b, kRomeId, "single_questions_wrong", 3);
  // Visits favour Rome and days favour Lisbon, so a mix-up of the two counters would name the
  // wrong city.
  Count(a, kRomeId, "visits", 3);
  Count(a, kLisbonId, "visits", 1);
  Count(a, kLisbonId, "days", 5);
  Count(a, kRomeId, "days", 2);
  Trip(a, 1);
  Trip(a, 1);
  Trip(a, 4);
  Trip(b, 4);
  Trip(b, 4);
  Trip(b, 4);
  Diploma(a, kRomeId, 10);
  Diploma(a, kLisbonId, 2);

  const Json sa = Stats(a);
  EXPECT_EQ(sa["favorite_transport_type"], "FLIGHT");
  EXPECT_EQ(sa["most_visited"], "Rome");
  EXPECT_EQ(sa["most_days"], "Lisbon");
  EXPECT_EQ(sa["best_knowledge"], "Rome");
  EXPECT_EQ(sa["least_knowledge"], "Lisbon");
  EXPECT_NE(sa["most_visited_image_url"].get<std::string>().find("://"), std::string::npos)
      << sa.dump();
  // A rating is the player's count divided by the mean, rounded to two decimals: 4 / 3 gives 1.33
  // and 2 / 3 gives 0.67. Players with none are left out of the mean; counting the fresh player
  // would make it 2 and the first rating 2.
  const struct {
    const char* key;
    double a, b;
  } ratings[] = {
      {"job_stat", 1.33, 0.67},    // 4 and 2 against a mean of 3
      {"correct_stat", 1.5, 0.5},  // 3 of 4 and 1 of 4 against 4 of 8
      {"flight_stat", 1, 0},       // only he flew
      {"bus_stat", 0.5, 1.5},      // 1 and 3 against 2
      {"boat_stat", 1, 1},         // nobody sailed
      {"1_star_stat", 1, 1},
  };
  const Json sb = Stats(b);
  EXPECT_EQ(sb["favorite_transport_type"], "BUS");
  for (const auto& r : ratings) {
    SCOPED_TRACE(r.key);
    EXPECT_DOUBLE_EQ(sa[r.key].get<double>(), r.a);
    EXPECT_DOUBLE_EQ(sb[r.key].get<double>(), r.b);
  }
  // The same player was neutral at 1 before; now that a mean exists, his own count of 0 rates as
  // 0.
  EXPECT_EQ(Stats(fresh)["job_stat"], 0) << "the others have jobs, he has none";
}

}  // namespace
