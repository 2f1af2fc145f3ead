// The ticket record's own rules: its duration texts, which records are the
// same offer, and the reminder each transport's ticket schedules.
#include <gtest/gtest.h>

#include <string>

#include "WorldTest.h"
#include "game/common/TravelWay.h"

using namespace game;

namespace {

class TravelWayTest : public testing_support::WorldTest {};

TEST_F(TravelWayTest, DurationsReadAsTwoDigitHoursMinutesAndSecondsWithoutDays) {
  struct Case {
    int seconds;
    const char* separator;
    const char* text;
  };
  // 90000 s is 25 hours: the text drops the whole day and reads 01:00:00, the same as 3600 s. The
  // separator goes between the two-digit fields.
  const Case cases[] = {
      {0, ":", "00:00:00"},
      {59, ":", "00:00:59"},
      {3600, ":", "01:00:00"},
      {90000, ":", "01:00:00"},
      {3 * 3600 + 4 * 60 + 5, " ", "03 04 05"},
      {23 * 3600 + 59 * 60 + 59, ":", "23:59:59"},
  };
  for (const Case& c : cases) {
    TravelWay offer(TransportationTypes::BUS, 1, "Lisbon", "Portugal", 20, 20, 0, c.seconds);
    EXPECT_EQ(offer.getWaitTimeTextLong(c.separator), c.text) << c.seconds;
  }
}

TEST_F(TravelWayTest, TheTimeLeftCountsToTheDepartureAndStopsAtZero) {
  // 3725 s is 1 h, 2 min and 5 s, hence "01:02:05". The world's clock moves only when frames run,
  // so the text is exact.
  TravelWay ticket(7, TransportationTypes::TRAIN, 1, DateTime::Now().AddSeconds(3725).Ticks(),
                   false);
  EXPECT_EQ(ticket.getDepartureTimeTextLong(), "01:02:05");
  EXPECT_FALSE(ticket.IsReady());
  // One second past the departure, so the difference is negative and has to read as zero.
  RunFor(3726);
  EXPECT_EQ(ticket.getDepartureTimeTextLong(" "), "00 00 00");
  EXPECT_TRUE(ticket.IsReady());
  // The last argument alone makes this ticket ready, with its departure still 60 s ahead.
  TravelWay skipped(7, TransportationTypes::TRAIN, 1, DateTime::Now().AddSeconds(60).Ticks(), true);
  EXPECT_TRUE(skipped.IsReady());
}

TEST_F(TravelWayTest, OffersAreTheSameByDestinationAndTransportAlone) {
  const TravelWay bus(TransportationTypes::BUS, 1, "Lisbon", "Portugal", 20, 20, 0, 30);
  // Everything but the transport and the destination's number 1 differs from the bus offer: both
  // names, the last four numbers and the ticket id.
  TravelWay dearer(TransportationTypes::BUS, 1, "Lisboa", "", 90, 80, 5, 600);
  dearer.TicketId = 44;
  const TravelWay flight(TransportationTypes::FLIGHT, 1, "Lisbon", "Portugal", 20, 20, 0, 30);
  const TravelWay elsewhere(TransportationTypes::BUS, 2, "Lisbon", "Portugal", 20, 20, 0, 30);
  EXPECT_TRUE(bus.Equals(dearer));
  EXPECT_FALSE(bus.Equals(flight));
  EXPECT_FALSE(bus.Equals(elsewhere));
}

TEST_F(TravelWayTest, TheReminderStartsWithTheTransportsSign) {
  struct Case {
    int type;
    const char* sign;
  };
  const Case cases[] = {
      {1, "\xF0\x9F\x9B\xAB "}, {2, "\xF0\x9F\x9A\x88 "}, {3, "\xF0\x9F\x9B\xB3 "},
      {4, "\xF0\x9F\x9A\x8C "}, {7, "\xF0\x9F\x8C\x8E "},
  };
  for (const Case& c : cases) {
    const std::string text =
        TravelWay::TicketReadyPushText(static_cast<TransportationTypes>(c.type), "Lisbon");
    // rfind with position 0 can match only at the start, so a sign later in the text does not
    // count.
    EXPECT_EQ(text.rfind(c.sign, 0), 0u) << c.type;
  }
}

}  // namespace
