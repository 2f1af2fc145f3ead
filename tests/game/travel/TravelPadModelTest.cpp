// What a travel pad destination offers the player and how its waits,
// stars and early access read.
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "game/travel/TravelPadModel.h"
#include "game/travel/TravelPadScript.h"

using namespace game;

namespace {

// These tests hand JSON built in place to TravelPadModel::Parse and read the getters of the parsed
// destinations, so neither the backend nor a drawn pad takes part. The fixture adds nothing to
// WorldTest.
class TravelPadModelTest : public testing_support::WorldTest {};

// Rome-like: on continent 1, with docks, not an island.
Json Pad(int64_t stars, const Json& location, bool docks = true, bool island = false) {
  // The player's side goes in as text, his continent included, while the cases give the
  // destination's continent as a number. A match on continent 1 therefore also shows that both
  // forms compare as equal.
  return Json{{"current_location",
               {{"user_stars", stars},
                {"current_location_has_docks", docks ? "1" : "0"},
                {"current_location_is_island", island ? "1" : "0"},
                {"current_location_travel_continent_id", "1"}}},
              {"locations", Json::array({location})}};
}

TEST_F(TravelPadModelTest, ADestinationOffersTheTransportsItsStarsAndGeographyAllow) {
  struct Case {
    const char* what;
    int64_t stars;
    // Keys a case leaves out stay absent from the reply, so a case also shows what a missing flag
    // or star count reads as.
    Json location;
    bool hereDocks;
    bool open, flight, bus, boat;
  };
  // A destination is open when the stars reach stars_required or it was visited, and a flight
  // needs no more than that. A bus also needs the same continent and no island, a boat docks at
  // both ends. Take 11 stars against 12 with visited "1": open by the visit, bus by continent 1,
  // but no boat, since has_docks is missing.
  const Case cases[] = {
      {"stars reached exactly",
       12,
       {{"stars_required", 12}, {"travel_continent_id", 1}, {"has_docks", "1"}},
       true,
       true,
       true,
       true,
       true},
      {"one star short",
       11,
       {{"stars_required", 12}, {"travel_continent_id", 1}},
       true,
       false,
       false,
       false,
       false},
      {"one star short but visited",
       11,
       {{"stars_required", "12"}, {"visited", "1"}, {"travel_continent_id", 1}},
       true,
       true,
       true,
       true,
       false},
      {"an island on the same continent",
       0,
       {{"is_island", "1"}, {"travel_continent_id", 1}, {"has_docks", "1"}},
       true,
       true,
       true,
       false,
       true},
      {"another continent",
       0,
       {{"travel_continent_id", 2}, {"has_docks", 1}},
       true,
       true,
       true,
       false,
       true},
      {"docks there but not here",
       0,
       {{"travel_continent_id", 1}, {"has_docks", "1"}},
       false,
       true,
       true,
       true,
       false},
      {"a flag that is no integer reads no",
       0,
       {{"travel_continent_id", 1}, {"has_docks", "yes"}},
       true,
       true,
       true,
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = TravelPadModel::Parse(Pad(c.stars, c.location, c.hereDocks));
    // Both checks stop the test, because the lines below dereference the model and index its first
    // destination.
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Locations.size(), 1u);
    const TravelPadLocationModel& l = model->Locations[0];
    EXPECT_EQ(l.CanTravelTo, c.open);
    EXPECT_EQ(l.CanTravelToFlight(), c.flight);
    EXPECT_EQ(l.CanTravelToBus(), c.bus);
    // The train has no column of its own in the table: it is expected to follow the bus in every
    // case.
    EXPECT_EQ(l.CanTravelToTrain(), c.bus);
    EXPECT_EQ(l.CanTravelToBoat(), c.boat);
  }
  // From an island no train or bus goes anywhere.
  auto fromIsland = TravelPadModel::Parse(Pad(0, {{"travel_continent_id", 1}}, true, true));
  // The destination is on the same continent and not an island itself, so the player's own island
  // flag is what rules the bus out.
  EXPECT_FALSE(fromIsland->Locations[0].CanTravelToBus());
}

TEST_F(TravelPadModelTest, WaitsStarsAndEarlyAccessRead) {
  // Numbers and numeric text are mixed on purpose, as both have to read alike. star3_claimed is
  // left out and star5_claimed is no integer, so neither counts as claimed.
  auto model = TravelPadModel::Parse(Pad(0, {{"name", "Lisbon"},
                                             {"bus_wait", 0},
                                             {"boat_wait", "3600"},
                                             {"flight_wait", 90000},
                                             {"train_wait", 59},
                                             {"star1_claimed", "1"},
                                             {"star2_claimed", 1},
                                             {"star4_claimed", "1"},
                                             {"star5_claimed", "true"},
                                             {"is_early_access", "1"},
                                             {"early_access_seconds_left", 5400}}));
  const TravelPadLocationModel& l = model->Locations[0];
  // A wait of zero shows a word in place of a clock.
  EXPECT_EQ(l.BusWaitText(), "Boarding!");
  EXPECT_EQ(l.BoatWaitText(), "01:00:00");
  // 90000 seconds are one day of 86400 and 3600 more; the day is dropped and one hour remains.
  EXPECT_EQ(l.FlightWaitText(), "01:00:00") << "whole days are not shown";
  EXPECT_EQ(l.TrainWaitText(), "00:00:59");
  // Stars 1, 2 and 4 count, which gives 3 of 5 here and 0.6 in the line below.
  EXPECT_EQ(l.ProgressText(), "3 / 5");
  EXPECT_FLOAT_EQ(l.Progress(), 0.6f);
  // With 5400 seconds left the destination is still pending, so the state without a wait must not
  // hold at the same time.
  EXPECT_TRUE(l.EarlyAccessPending());
  EXPECT_FALSE(l.EarlyAccessNoWait());
  // From an hour up the text has hours and minutes, below that minutes and seconds. Hours run past
  // a day, so 26 hours stay "26h", unlike the wait clocks above.
  EXPECT_EQ(TravelPadLocationScript::TimeLeftText(TimeSpan::FromMinutes(90)), "1h 30m");
  EXPECT_EQ(TravelPadLocationScript::TimeLeftText(TimeSpan::FromSeconds(45)), "0m 45s");
  EXPECT_EQ(TravelPadLocationScript::TimeLeftText(TimeSpan::FromHours(26)), "26h 0m");
  // Early access is read only when the flag is the text "1".
  auto plain = TravelPadModel::Parse(
      Pad(0, {{"is_early_access", "0"}, {"early_access_seconds_left", 5400}}));
  // The 5400 seconds are the same as above; the flag alone makes the difference.
  EXPECT_FALSE(plain->Locations[0].EarlyAccessPending());
}

TEST_F(TravelPadModelTest, AnUnreadablePadIsNone) {
  // In turn: nothing at all, a current location that is no object, a list that is text, and an
  // array at the top. Parse answers null for these rather than a model without destinations.
  for (const Json& data :
       {Json::object(), Json{{"current_location", 1}, {"locations", Json::array()}},
        Json{{"current_location", Json::object()}, {"locations", "x"}}, Json::array()}) {
    EXPECT_EQ(TravelPadModel::Parse(data), nullptr) << data.dump();
  }
  // An empty current_location is enough for a pad, as long as it is an object. Of the two entries
  // the number 1 is dropped, so the object with id 3 moves up to index 0.
  auto model = TravelPadModel::Parse(
      Json{{"current_location", Json::object()}, {"locations", Json::array({1, Json{{"id", 3}}})}});
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->Locations.size(), 1u) << "a destination that is no object is skipped";
  EXPECT_EQ(model->Locations[0].Id, 3);
}

}  // namespace
