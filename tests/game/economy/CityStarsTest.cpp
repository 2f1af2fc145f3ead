// The city's stars: which goals are claimed, which can be claimed now, and
// the souvenirs waiting, from the city's counters and star goals.
#include <gtest/gtest.h>

#include <string>

#include "WorldTest.h"
#include "game/economy/CurrencyManager.h"

using namespace game;

namespace {

// Feeds star goals and city counters to CurrencyManager as JSON and reads three counts back from
// its shared record. SetStars takes the goals without counting. RenderCurrency merges the counters
// it is given into those already held and counts, and CheckStars counts without new counters.
// Goals therefore have to be set before the render whose result is checked. The table test gives
// each case its own world, while the second test carries one world through several steps.
class CityStarsTest : public testing_support::WorldTest {};

TEST_F(CityStarsTest, GoalsCountAsClaimedReachableOrNeither) {
  struct Case {
    const char* name;
    const char* goals;
    const char* counters;
    // Reachable means the counter has come up to the value and the star is not claimed yet; a
    // claimed star drops out of that count.
    int claimed, reachable, souvenirs;
  };
  // In the souvenir case flags 2 and 3 are set, which meets the goal's value of 2, and with 3
  // already claimed one souvenir is left waiting. Numbers sent as strings count like plain ones.
  const Case cases[] = {
      {"a counter at the value reaches it, below it not",
       R"([{"star": 1, "star_type": "JOBS", "star_value": 3},
           {"star": 2, "star_type": "EARNED", "star_value": "500"}])",
       R"({"user_location_jobs": 3, "user_location_earned": 499})", 0, 1, 0},
      {"a claimed goal counts as claimed whatever its counter",
       R"([{"star": 2, "star_type": "JOBS", "star_value": 3},
           {"star": 3, "star_type": "DAYS", "star_value": 1}])",
       R"({"user_location_jobs": 0, "user_location_star2_claimed": 1,
           "user_location_days": 1})",
       1, 1, 0},
      {"a custom goal of star 6 compares with 0",
       R"([{"star": 6, "star_type": "CUSTOM", "star_value": 0},
           {"star": 6, "star_type": "CUSTOM", "star_value": 1},
           {"star": 4, "star_type": "CUSTOM", "star_value": 2}])",
       R"({"user_location_custom_star_4": 2})", 0, 2, 0},
      {"souvenirs count by the three flags",
       R"([{"star": 5, "star_type": "SOUVENIRS", "star_value": 2}])",
       R"({"user_location_souvenir_2": 1, "user_location_souvenir_3": "1",
           "user_location_souvenir_3_claimed": 1})",
       0, 1, 1},
      {"an unknown kind compares with 0",
       R"([{"star": 1, "star_type": "DANCING", "star_value": 1},
           {"star": 2, "star_value": 0}])",
       R"({})", 0, 1, 0},
      {"each kind takes its own counter",
       R"([{"star": 1, "star_type": "SINGLE_QUESTIONS", "star_value": 5},
           {"star": 2, "star_type": "HOTEL_3", "star_value": 1},
           {"star": 3, "star_type": "STREET", "star_value": 2},
           {"star": 4, "star_type": "SELL_SOUVENIR", "star_value": 1},
           {"star": 5, "star_type": "GUITAR", "star_value": 10}])",
       R"({"user_location_single_questions": 5, "user_location_hotel_3": 1,
           "user_location_street": 1, "user_location_souvenir_bought": 4,
           "user_location_guitar_tickets": "10"})",
       0, 3, 0},
      {"five claimed",
       R"([{"star": 1, "star_type": "JOBS", "star_value": 9},
           {"star": 2, "star_type": "JOBS", "star_value": 9},
           {"star": 3, "star_type": "JOBS", "star_value": 9},
           {"star": 4, "star_type": "JOBS", "star_value": 9},
           {"star": 5, "star_type": "JOBS", "star_value": 9}])",
       R"({"user_location_star1_claimed": 1, "user_location_star2_claimed": 1,
           "user_location_star3_claimed": 1, "user_location_star4_claimed": 1,
           "user_location_star5_claimed": 1})",
       5, 0, 0},
  };
  for (const auto& c : cases) {
    // Counters and claimed flags missing from a render keep their earlier values, so without a new
    // world one case would leak into the next.
    RestartWorld();
    CurrencyManager::SetStars(Json::parse(c.goals));
    CurrencyManager::RenderCurrency(Json::parse(c.counters));
    const CurrencyState& s = CurrencyManager::Data();
    EXPECT_EQ(s.claimedStars, c.claimed) << c.name;
    EXPECT_EQ(s.unclaimedStars, c.reachable) << c.name;
    EXPECT_EQ(s.unclaimedSouvenirs, c.souvenirs) << c.name;
  }
}

TEST_F(CityStarsTest, WithoutGoalsTheCountsStayAndNewGoalsApplyAtTheNextRender) {
  CurrencyState& s = CurrencyManager::Data();
  // One goal can give 1 at most, so a 2 that is still there shows that nothing was counted.
  s.unclaimedStars = 2;
  CurrencyManager::RenderCurrency(Json::parse(R"({"user_location_jobs": 4})"));
  EXPECT_EQ(s.unclaimedStars, 2);
  // The jobs counter is already 4, so counting here would give 1 at once.
  CurrencyManager::SetStars(Json::parse(R"([{"star": 1, "star_type": "JOBS", "star_value": 4}])"));
  EXPECT_EQ(s.unclaimedStars, 2);
  // The empty object brings no jobs counter; the 4 from the first render still stands and meets
  // the goal.
  CurrencyManager::RenderCurrency(Json::parse(R"({})"));
  EXPECT_EQ(s.unclaimedStars, 1);
  // A list that is not one gives no goals.
  CurrencyManager::SetStars(Json::parse(R"({"star": 1})"));
  // An empty list is counted and gives 0, unlike the start of the test, where having no list left
  // the 2 alone.
  CurrencyManager::CheckStars();
  EXPECT_EQ(s.unclaimedStars, 0);
  EXPECT_TRUE(s.locationStars && s.locationStars->empty());
}

}  // namespace
