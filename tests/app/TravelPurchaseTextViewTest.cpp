// The tabbed travel center on the text view: its tabs (the empty one
// said to have no destinations), the open tab's cards with their picture,
// price, energy and wait, a typed tap that opens a card's ticket, and the
// ticket's line and buttons until it is closed.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTextViewSupport.h"
#include "backend/Server.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterScript.h"
#include "game/travel/TravelCenterTabbedContent.h"
#include "game/ui/PopupsManager.h"

namespace {

// Opens the tabbed travel center as a popup inside a running city and follows one ticket from its
// card to its panel and back. The fixture enters the city, clears the star announcement and
// registers the tabbed content; the test fixes the server's reply, shows the popup and waits for
// its content to be active. From there each typed tap is followed by a pause and a new Screen(),
// whose text and listed numbers are checked.
constexpr double kLimit = 15;

class TravelPurchaseTextViewTest
    : public testing_support::CityEntry<text_view_test::GameTextViewTest> {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    world().clock().Set(testing_support::kNoon);
    server().accounts().SetClock([this] { return world().clock().UnixNow(); });
    GiveLoggedInPlayer(testing_support::kNoon - 20 * 86400, 40);
    EnterCity(testing_support::CityArrival::FromStartScreen);
    // The city's completed star is announced first; sent on here.
    RunUntil([] { return engine::FindObjectOfType<game::ReceivedCityStar>() != nullptr; }, 3);
    // The result of the wait above is not checked: if no star shows up within its limit, this loop
    // finds nothing and the setup goes on.
    for (auto* star : engine::FindObjectsOfType<game::ReceivedCityStar>())
      engine::Destroy(star->gameObject());
    Frames(2);
    game::RegisterTravelCenterTabbedContent();
  }
};

TEST_F(TravelPurchaseTextViewTest, TheTabsCardsAndTicketArePlayable) {
  // Two flights fill the open tab, and three empty lists give the tabs marked "(none)". Lisbon's
  // 300 seconds become 00:05:00 on its card and its energy gain of 20 becomes +20%. The reply must
  // be set before ShowPopup.
  Answer(game::TravelCenter::kInfoScript,
         R"({"success":true,"code":0,"data":{"flight":[)"
         R"({"id":1,"name":"Lisbon","country_name":"Portugal","price":120,"discounted_price":120,)"
         R"("wait_time_seconds":300,"energy_gain":20},)"
         R"({"id":3,"name":"Mombasa","country_name":"Kenya","price":300,"discounted_price":300,)"
         R"("wait_time_seconds":600,"energy_gain":40}],)"
         R"("train":[],"boat":[],"bus":[]}})");
  game::PopupsManager::Instance()->ShowPopup(game::TravelCenterScript::kTemplate, false, false,
                                             false, false, true, false);
  // The content is checked for null first, since the popup can be found before its content is
  // there and active.
  ASSERT_TRUE(RunUntil(
      [] {
        auto* c = engine::FindObjectOfType<game::TravelCenterScript>();
        return c && c->Content && c->Content->activeSelf();
      },
      kLimit));
  RunFor(1);
  std::string screen = Screen();
  EXPECT_TRUE(
      Has(screen, "Travel center tabs: Flight (open), Train (none), Boat (none), Bus (none)"))
      << screen;
  EXPECT_TRUE(Has(screen,
                  "Ticket 1: Lisbon, Portugal, picture Ticket_City_Lisbon, 120 coins, "
                  "energy +20%, wait 00:05:00"))
      << screen;
  EXPECT_TRUE(Has(screen, "Ticket 2: Mombasa, Kenya, picture Ticket_City_Rome")) << screen;
  // NumberIfListed gives an empty string for something not listed, so it can check absence as well
  // as presence without failing the test by itself.
  EXPECT_FALSE(NumberIfListed("Train has no destinations").empty()) << screen;
  commands.Run(NumberOf("opens the ticket to Mombasa"));
  RunFor(1.2);
  screen = Screen();
  // The ticket writes the wait with spaces where the card has colons: 600 seconds are "00 10 00".
  // Price and discounted price are both 300, so the saving is 0.
  EXPECT_TRUE(Has(screen,
                  "Ticket: flight to Mombasa, Kenya; 300 coins, saving 0; energy 40%; "
                  "wait 00 10 00"))
      << screen;
  EXPECT_FALSE(NumberIfListed("buys the ticket for 300 coins").empty()) << screen;
  // While the ticket is open the cards under it must not be offered for a tap; the last check of
  // the test expects Lisbon's card back once the ticket is closed.
  EXPECT_TRUE(NumberIfListed("opens the ticket to Lisbon").empty()) << "behind the ticket";
  commands.Run(NumberOf("closes the ticket"));
  RunFor(1.2);
  screen = Screen();
  EXPECT_FALSE(Has(screen, "Ticket: flight")) << screen;
  EXPECT_FALSE(NumberIfListed("opens the ticket to Lisbon").empty()) << screen;
}

}  // namespace
