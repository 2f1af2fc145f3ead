// The held travel ticket as the city data hands it over: which objects make
// a ticket, what it reads from them, and when it may depart.
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "game/travel/TravelTicketsManager.h"

using namespace game;

namespace {

// Hands ticket objects straight to the manager's RenderTicket, without a backend, and reads back
// the ticket it holds.
class TravelTicketsManagerTest : public testing_support::WorldTest {};

TEST_F(TravelTicketsManagerTest, ATicketObjectWithoutANumericIdIsIgnored) {
  TravelTicketsManager* tickets = TravelTicketsManager::Init(6);
  ASSERT_EQ(TravelTicketsManager::Instance(), tickets);
  // No id, an id that is no number, a null id, and an array in place of an object. After each one
  // no ticket may be held.
  for (const Json& bad :
       {Json::object(), Json{{"id", "x"}}, Json{{"id", nullptr}}, Json::array()}) {
    tickets->RenderTicket(bad);
    EXPECT_FALSE(tickets->ActiveTravelWay.has_value()) << bad.dump();
  }

  // The ids come as text and the type as a number, and both are read; type 2 becomes the train.
  tickets->RenderTicket(Json{{"id", "15"},
                             {"travel_type_id", 2},
                             {"to_location_id", "9"},
                             {"departure_time_left", 600},
                             {"purchased_prio", "0"},
                             {"city_name", "Lyon"},
                             {"country_name", "France"}});
  ASSERT_TRUE(tickets->ActiveTravelWay.has_value());
  const TravelWay& way = *tickets->ActiveTravelWay;
  EXPECT_EQ(way.TicketId, 15);
  EXPECT_EQ(way.TransportationType, TransportationTypes::TRAIN);
  EXPECT_EQ(way.DestinationId, 9);
  EXPECT_EQ(way.DestinationCityName, "Lyon");
  EXPECT_EQ(way.DestinationCountryName, "France");
  EXPECT_FALSE(way.IsReady()) << "ten minutes before departure";

  // A later bad object leaves the held ticket.
  tickets->RenderTicket(Json{{"id", "none"}});
  // RenderTicket drops an object without a numeric id before it touches the held ticket, so 15
  // stays and is not cleared.
  EXPECT_EQ(tickets->ActiveTravelWay->TicketId, 15);
}

TEST_F(TravelTicketsManagerTest, ATicketIsReadyWhenMarkedPrioritisedOrDue) {
  struct Case {
    Json ticket;
    bool ready;
  };
  // With 60 seconds left a ticket waits; at 0 it is due, and a time already past, such as -5,
  // counts as due too. The last case has the same 60 seconds as the first, so its priority mark
  // alone makes it ready.
  const Case cases[] = {
      {Json{{"id", 1}, {"departure_time_left", 60}}, false},
      {Json{{"id", 1}, {"departure_time_left", 0}}, true},
      {Json{{"id", 1}, {"departure_time_left", -5}}, true},
      {Json{{"id", 1}, {"departure_time_left", 60}, {"purchased_prio", "1"}}, true},
  };
  TravelTicketsManager* tickets = TravelTicketsManager::Init(1);
  for (const Case& c : cases) {
    // The manager is shared by the rounds, and each ticket takes the place of the one before
    // although the id is the same.
    tickets->RenderTicket(c.ticket);
    ASSERT_TRUE(tickets->ActiveTravelWay.has_value());
    EXPECT_EQ(tickets->ActiveTravelWay->IsReady(), c.ready) << c.ticket.dump();
  }
  TravelWay marked;
  // Departure is an hour ahead, so the time cannot make this ticket ready and the mark has to do
  // it alone.
  marked.TimestampDate = DateTime::Now().AddSeconds(3600);
  marked.Ready = true;
  EXPECT_TRUE(marked.IsReady());
}

}  // namespace
