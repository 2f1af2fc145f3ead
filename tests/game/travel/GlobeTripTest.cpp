// A trip from the hand-over through the globe to the destination's arrival
// scene, on the loopback backend: the line the trip lays, the vehicle it
// takes, the one "travel.php" it posts, what it changes on the server and
// the client, and the ways on when the globe or the trip's reply fails.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/passport/PassportTimeline.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/travel/GlobeLocation.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/TransportationNetwork.h"
#include "game/travel/TransportationPoint.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;
constexpr int64_t kKyoto = 2;
constexpr int64_t kMombasa = 3;
constexpr const char* kTravel = GlobeTraveler::kTravelScript;
constexpr const char* kGlobe = GlobeScript::kGlobeScript;
// The flight's 30 s, the end's waits and the requests, with room.
constexpr double kTripLimit = 60;

TEST(GlobeTripLine, DotsAreFourAUnitWithHalvesToTheEvenNeighbour) {
  struct Case {
    float arc;
    int dots;
  };
  const Case cases[] = {{2.5f, 10}, {0.625f, 2}, {0.875f, 4}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(GlobeTraveler::DotCount(c.arc), c.dots) << c.arc;
  // A quarter of the way round a globe of radius 7.
  const float arc = TransportationNetwork::ArcLength({7, 0, 0}, {0, 7, 0});
  EXPECT_NEAR(arc, 10.9956f, 1e-3f);
  EXPECT_EQ(GlobeTraveler::DotCount(arc), 44);
}

// What the globe reads of a city entry: opened by the flag or by the
// player's stars, never while coming soon; stars only for a visited city;
// an early access's time as seconds since 1970.
TEST(GlobeLocationRecord, AnEntryIsReadWithItsLockStarsAndEarlyAccess) {
  struct Case {
    const char* what;
    const char* entry;
    int64_t stars;
    bool locked;
    bool unlocks;
    int claimed;
    int64_t earlyAccessTime;
  };
  constexpr int64_t kNow = 1000;
  const Case cases[] = {
      {"enough stars", R"({"unlocked":0,"stars_required":20})", 20, false, true, 0, kNow},
      {"one star short", R"({"unlocked":0,"stars_required":20})", 19, true, false, 0, kNow},
      {"opened early", R"({"unlocked":1,"stars_required":20})", 0, false, true, 0, kNow},
      {"coming soon keeps its lock", R"({"unlocked":1,"coming_soon":1})", 0, false, false, 0, kNow},
      {"not visited: no stars", R"({"visited":0,"star1_claimed":1,"star2_claimed":1})", 0, false,
       true, 0, kNow},
      {"visited: the claims count",
       R"({"visited":1,"star2_claimed":1,"star4_claimed":"1",)"
       R"("star5_claimed":1})",
       0, false, true, 3, kNow},
      {"early access", R"({"pending_early_access":1,"pending_early_access_unlock":86400})", 0,
       false, true, 0, 86400},
      {"early access at no time", R"({"pending_early_access":1,"pending_early_access_unlock":"x"})",
       0, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json entry = Json::parse(c.entry);
    const GlobeLocation l = GlobeLocation::FromEntry(entry, c.stars, kNow);
    EXPECT_EQ(l.Locked, c.locked);
    EXPECT_EQ(GlobeLocation::Unlocks(entry, c.stars), c.unlocks);
    EXPECT_EQ(GlobeLocation::ClaimedStars(entry), c.claimed);
    EXPECT_EQ(l.EarlyAccessTime, c.earlyAccessTime);
  }
}

class GlobeTripTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    arrived_ = std::make_shared<std::vector<std::string>>();
    for (const char* city : {"Lisbon", "Kyoto"}) {
      const std::string name = std::string(GlobeTraveler::kArrivingPrefix) + city;
      auto arrived = arrived_;
      engine::SceneManager::Register(name, [arrived, name](engine::Scene&) {
        arrived->push_back(name);
        GameObject::Create(name);
      });
    }
  }

  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    EnterCity(CityArrival::FromStartScreen);
    server().ClearReceived();
  }

  int64_t Account() {
    return server().Db().Query("SELECT account_id FROM devices WHERE uid = ?",
                               {std::stoll(uid_)})[0]["account_id"];
  }
  // A ticket ready to travel on, as the server keeps it.
  int64_t GiveTicket(int64_t from, int64_t to, int type) {
    const int64_t now = world().clock().UnixNow();
    server().Db().Execute(
        "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
        "purchase_coins, intro, purchased_at, departs_at) VALUES (?, ?, ?, ?, 20, 0, ?, ?)",
        {Account(), from, to, type, now, now});
    return server().Db().Query("SELECT MAX(id) AS id FROM travel_tickets")[0]["id"];
  }
  int64_t ServerCity() {
    return server().Db().Query("SELECT current_city_id AS c FROM accounts WHERE id = ?",
                               {Account()})[0]["c"];
  }
  bool TicketUnused(int64_t id) {
    return !server()
                .Db()
                .Query("SELECT id FROM travel_tickets WHERE id = ? AND used_at IS NULL", {id})
                .empty();
  }

  static GlobeTraveler* Traveler() {
    auto* t = engine::FindObjectOfType<GlobeTraveler>(true);
    return t;
  }
  static GlobeScript* Globe() { return engine::FindObjectOfType<GlobeScript>(); }
  bool Arrived(const std::string& city) const {
    for (const std::string& s : *arrived_)
      if (s == GlobeTraveler::kArrivingPrefix + city) return true;
    return false;
  }
  // The trip's line is laid once the globe has placed its cities.
  bool RunUntilTripStarted() {
    const bool started =
        RunUntil([] { return Traveler() && Traveler()->gameObject()->activeSelf(); }, 20);
    Frames(2);
    return started;
  }
  // The arrival's loading cover has lifted, so the next trip may load.
  bool RunUntilCoverLifted() {
    return RunUntil([] { return FastSceneLoadingScript::Instance() == nullptr; }, 20);
  }
  static TextPopupScript* TextPopup() { return engine::FindObjectOfType<TextPopupScript>(); }
  std::string Bundle(const std::string& key) const {
    auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle || !bundle->count(key)) return "";
    return bundle->at(key);
  }

  std::string uid_;
  std::shared_ptr<std::vector<std::string>> arrived_;
};

// Opened from the city: each city's marker shows its button look and its
// claimed stars, and the globe turns to the player's city.
TEST_F(GlobeTripTest, TheGlobeWithoutATripShowsTheCitiesAndTurnsToThePlayersOwn) {
  auto& db = server().Db();
  db.Execute("INSERT INTO visited_cities (account_id, city_id, visited_at) VALUES (?, ?, 0)",
             {Account(), kLisbon});
  for (const char* star : {"star2_claimed", "star4_claimed", "star5_claimed"})
    for (int64_t city : {kLisbon, kKyoto})
      db.Execute(
          "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, ?, ?, 1)",
          {Account(), city, star});
  engine::SceneManager::LoadScene(GlobeScript::kSceneName);
  ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
  GlobeScript* globe = Globe();
  struct Look {
    int64_t city;
    bool active, visited, inactive;
    int earned;
  };
  const Look looks[] = {{kRome, true, false, false, 0},
                        {kLisbon, false, true, false, 3},
                        {kKyoto, false, false, true, 0}};
  for (const Look& look : looks) {
    SCOPED_TRACE(look.city);
    GlobeLocationScript* anchor = globe->FindAnchor(look.city);
    ASSERT_TRUE(anchor && anchor->Pinpoint);
    GlobeLocationPinpointScript* marker = anchor->Pinpoint.get();
    EXPECT_EQ(marker->Location.get(), anchor);
    EXPECT_EQ(marker->ButtonActive->enabled(), look.active);
    EXPECT_EQ(marker->ButtonVisited->enabled(), look.visited);
    EXPECT_EQ(marker->ButtonInactive->enabled(), look.inactive);
    for (int slot = 0; slot < 5; ++slot) {
      EXPECT_EQ(marker->StarEarned[slot]->enabled(), slot < look.earned) << slot;
      EXPECT_EQ(marker->StarNotEarned[slot]->enabled(), slot >= look.earned) << slot;
    }
  }
  // Reykjavik is coming soon: its lock stays; Lisbon is open: no lock.
  EXPECT_TRUE(globe->FindAnchor(9)->Pinpoint->Lock->activeSelf());
  EXPECT_FALSE(globe->FindAnchor(kLisbon)->Pinpoint->Lock->activeSelf());
  EXPECT_EQ(globe->FindAnchor(kLisbon)->gameObject()->name(), "Lisbon");
  // Athens waits for its early access: it is shown first, with its popup.
  ASSERT_TRUE(RunUntil(
      [] {
        auto* popup = GlobeLocationPopupScript::Instance();
        return popup && popup->gameObject()->activeSelf();
      },
      6));
  EXPECT_EQ(GlobeLocationPopupScript::Instance()->NameText->text, "Athens");
  EXPECT_FALSE(globe->loadingTimeglass) << "the hourglass goes";
  EXPECT_FALSE(Logged(engine::LogLevel::Info, GlobeScript::kShowingLocationLog));

  // Once its popup has been seen, the globe turns to the player's city.
  engine::PlayerPrefs::SetInt(std::string(GlobeScript::kSeenEarlyAccessPref) + "7", 1);
  engine::Ref<GlobeScript> old(globe);
  engine::SceneManager::LoadScene(GlobeScript::kSceneName);
  ASSERT_TRUE(RunUntil([&] { return !old && Globe() && Globe()->Loaded; }, 10));
  ASSERT_TRUE(RunUntil(
      [&] { return Logged(engine::LogLevel::Info, GlobeScript::kShowingLocationLog); }, 5));
  EXPECT_TRUE(Globe()->FindAnchor(kRome)->Pinpoint->dontDisable) << "kept shown while it turns";
  RunFor(2);
  EXPECT_FALSE(Globe()->FindAnchor(kRome)->Pinpoint->dontDisable);
  EXPECT_FALSE(Posted(kTravel));
}

// A tap on a city turns the globe to it and opens its popup, the passport
// following the city; closing lets both go.
TEST_F(GlobeTripTest, ATappedCityOpensItsPopupAndClosingLetsItGo) {
  engine::PlayerPrefs::SetInt(std::string(GlobeScript::kSeenEarlyAccessPref) + "7", 1);
  engine::SceneManager::LoadScene(GlobeScript::kSceneName);
  ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
  RunFor(3);
  GlobeLocationPinpointScript* lisbon = Globe()->FindAnchor(kLisbon)->Pinpoint.get();
  ASSERT_NE(lisbon, nullptr);
  lisbon->gameObject()->SetActive(true);
  lisbon->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(GlobeLocationPopupScript::IsShowing()) << "taps wait while the globe turns";
  EXPECT_EQ(PassportTimeline::ForceCityId(), kLisbon);
  GlobeLocationPopupScript* popup = GlobeLocationPopupScript::Instance();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(RunUntil([&] { return popup->gameObject()->activeSelf(); }, 3));
  EXPECT_EQ(popup->NameText->text, "Lisbon");
  EXPECT_EQ(popup->CurrentPinpoint.get(), lisbon);
  EXPECT_TRUE(lisbon->lockInCenter);

  popup->gameObject()->SendMessage("Clicked");
  EXPECT_FALSE(GlobeLocationPopupScript::IsShowing());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(popup->CurrentPinpoint);
  EXPECT_EQ(PassportTimeline::ForceCityId(), 0);
  EXPECT_FALSE(lisbon->lockInCenter);
  popup->Close();  // already closed: nothing more happens
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The scene's networks carry every trip the backend sells by rail, road or
// sea: a train or bus within a continent between cities on the mainland, a
// boat between any two ports.
TEST_F(GlobeTripTest, EverySeededTrainBusAndBoatTripHasARoute) {
  engine::SceneManager::LoadScene(GlobeScript::kSceneName);
  ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
  auto* network = engine::FindObjectOfType<TransportationNetwork>();
  ASSERT_NE(network, nullptr);
  const auto cities =
      server().Db().Query("SELECT city_id AS id, continent, is_island, has_docks FROM city_travel");
  ASSERT_GE(cities.size(), 8u);
  int routes = 0;
  for (const auto& a : cities)
    for (const auto& b : cities) {
      const int64_t from = a["id"], to = b["id"];
      if (from == to) continue;
      const bool land =
          a["continent"] == b["continent"] && a["is_island"] == 0 && b["is_island"] == 0;
      const bool sea = a["has_docks"] != 0 && b["has_docks"] != 0;
      for (auto [type, offered] :
           {std::pair{GlobeTravelerTypes::Train, land}, std::pair{GlobeTravelerTypes::Bus, land},
            std::pair{GlobeTravelerTypes::Boat, sea}}) {
        if (!offered) continue;
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) + " by " +
                     std::to_string(static_cast<int>(type)));
        network->SelectedPath.reset();
        network->GenerateShortestPath(from, to, type);
        ASSERT_TRUE(network->SelectedPath.has_value());
        const auto& path = *network->SelectedPath;
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front()->GetComponent<TransportationPoint>()->cityId, from);
        EXPECT_EQ(path.back()->GetComponent<TransportationPoint>()->cityId, to);
        ++routes;
      }
    }
  EXPECT_GT(routes, 0);
}

// The whole road of a flight: the hand-over, the globe's cities, the raised
// arc, one "travel.php", and the player in Kyoto on both sides.
TEST_F(GlobeTripTest, AFlightHandsOverFliesTheRaisedArcAndArrivesOnceInTheNewCity) {
  const int64_t ticket = GiveTicket(kRome, kKyoto, 1);
  GlobeScript::Travel(ticket, kRome, kKyoto, TransportationTypes::FLIGHT, 0, -1);
  EXPECT_TRUE(GlobeScript::Travelling());
  EXPECT_EQ(Bundle(GlobeScript::kTicketIdKey), std::to_string(ticket));
  EXPECT_EQ(Bundle(GlobeScript::kCoinsKey), "0") << "a price of 0 is a price";
  EXPECT_EQ(Bundle(GlobeScript::kTicketsKey), "") << "-1 was not paid";

  ASSERT_TRUE(RunUntilTripStarted());
  // The globe has read the trip: only the transport stays for the arrival.
  EXPECT_EQ(Bundle(GlobeScript::kTicketIdKey), "");
  EXPECT_EQ(Bundle(GlobeScript::kFromKey), "");
  EXPECT_EQ(Bundle(GlobeScript::kCoinsKey), "");
  EXPECT_EQ(Bundle(GlobeScript::kTypeKey), "1");
  EXPECT_EQ(TimesPosted(kGlobe), 1);

  GlobeTraveler* trip = Traveler();
  GlobeScript* globe = Globe();
  ASSERT_TRUE(trip->vehicle);
  EXPECT_EQ(trip->vehicle.get(), trip->PlaneObject.get());
  const auto& line = trip->positions;
  const size_t n = trip->dots.size();
  ASSERT_GT(n, 10u);
  ASSERT_EQ(line.size(), n + 1) << "the dots and the destination";
  const engine::Vector3 origin = globe->FindAnchor(kRome)->transform()->localPosition();
  const engine::Vector3 destination = globe->FindAnchor(kKyoto)->transform()->localPosition();
  EXPECT_NEAR(glm::distance(line.front(), origin), 0, 1e-3f) << "dot 0 at the origin";
  EXPECT_NEAR(glm::length(line.front()), globe->GlobeSize, 1e-3f);
  EXPECT_NEAR(glm::length(line[n / 2]), globe->GlobeSize * 1.1f, 0.02f) << "10 % up halfway";
  EXPECT_NEAR(glm::distance(line.back(), destination), 0, 1e-4f) << "the last is the anchor";
  // Every city but the two of the trip is hidden.
  for (const auto& anchor : globe->GlobeLocations)
    EXPECT_EQ(anchor->gameObject()->activeSelf(),
              anchor->LocationId == kRome || anchor->LocationId == kKyoto);

  // Fast-forward raises the music's pitch until the end puts time back.
  ASSERT_TRUE(trip->FastForwardButton && trip->FastForwardButton->activeSelf());
  trip->FastForwardButton->SendMessage("Clicked");
  Frames(2);
  EXPECT_GT(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(trip->Music->pitch(), GlobeTraveler::kRaisedPitch);
  ASSERT_TRUE(RunUntil([&] { return trip->endedTransportation; }, kTripLimit));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(trip->Music->pitch(), 1);

  ASSERT_TRUE(RunUntil([&] { return Arrived("Kyoto"); }, kTripLimit));
  ASSERT_EQ(TimesPosted(kTravel), 1);
  const backend::ScriptCall call = Calls(kTravel).front();
  EXPECT_EQ(call.Field("ut"), std::to_string(ticket));
  EXPECT_EQ(call.Field("c"), std::to_string(kKyoto));
  EXPECT_EQ(call.Field("t"), "1");
  EXPECT_EQ(ServerCity(), kKyoto);
  EXPECT_FALSE(TicketUnused(ticket));
  EXPECT_EQ(Player::Data().currentCityId, kKyoto);
  EXPECT_EQ(Player::Data().currentCitySceneName.value_or(""), "Kyoto");
  EXPECT_EQ(Player::Data().timeStatus, DayTime::Day);
  EXPECT_EQ(Bundle(GlobeScript::kTypeKey), "1");
  const auto results = ParameterPassing::GetResultBundle();
  ASSERT_TRUE(results.has_value());
  EXPECT_EQ(results->at(GlobeTraveler::kRefreshAchievementsResult), "1");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GlobeTraveler::kMenuPostcardPref), 1);
  EXPECT_TRUE(GlobeScript::Travelling()) << "the arrival scene clears it";
}

// Which vehicle goes and what "t" tells when the network has no way, or
// only the destination's own point: the no-route train is flown by the
// plane as a flight; a one-point bus route is flown unraised by the bus.
TEST_F(GlobeTripTest, TripsWithoutAUsableRouteAreFlown) {
  struct Case {
    const char* what;
    int64_t from;
    int64_t to;
    const char* city;
    TransportationTypes type;
    std::string t;
    bool raised;
    const char* vehicle;
  };
  const Case cases[] = {
      {"a train with no rails to an island", kRome, kKyoto, "Kyoto", TransportationTypes::TRAIN,
       "1", true, "Plane"},
      {"a bus from a city without a stop", kMombasa, kLisbon, "Lisbon", TransportationTypes::BUS,
       "4", false, "Bus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server().ClearReceived();
    arrived_->clear();
    // The server moves the player from wherever the case starts.
    Answer(kTravel,
           std::string(R"({"success":true,"code":0,"data":{"scene_name":")") + c.city + R"("}})");
    GlobeScript::Travel(7, c.from, c.to, c.type);
    ASSERT_TRUE(RunUntilTripStarted());
    GlobeTraveler* trip = Traveler();
    GlobeScript* globe = Globe();
    ASSERT_TRUE(trip->vehicle);
    EXPECT_EQ(trip->vehicle->name(), c.vehicle);
    float highest = 0;
    for (const engine::Vector3& p : trip->positions) highest = std::max(highest, glm::length(p));
    EXPECT_NEAR(highest, globe->GlobeSize * (c.raised ? 1.1f : 1.0f), 0.02f);
    ASSERT_TRUE(RunUntil([&] { return Arrived(c.city); }, kTripLimit));
    ASSERT_EQ(TimesPosted(kTravel), 1);
    EXPECT_EQ(Calls(kTravel).front().Field("t"), c.t);
    EXPECT_EQ(Bundle(GlobeScript::kTypeKey), c.t) << "the arrival shows the vehicle flown";
    ASSERT_TRUE(RunUntilCoverLifted());
  }
}

// A refused trip: the vehicle's arrival and the automatic end both start
// the end, one "travel.php" goes out, and the player goes back to his city
// with his ticket unused.
TEST_F(GlobeTripTest, ARefusedTripPostsOnceAndGoesBackToTheCityWithTheTicketKept) {
  const int64_t ticket = GiveTicket(kRome, kLisbon, 4);
  // The server holds the ticket's wait as not yet over.
  server().Db().Execute("UPDATE travel_tickets SET departs_at = departs_at + 3600 WHERE id = ?",
                        {ticket});
  GlobeScript::Travel(ticket, kRome, kLisbon, TransportationTypes::BUS, 20, -1);
  ASSERT_TRUE(RunUntilTripStarted());
  EXPECT_EQ(Traveler()->vehicle.get(), Traveler()->BusObject.get());
  EXPECT_FALSE(Traveler()->dots.empty()) << "the road is laid along the bus network";
  ASSERT_TRUE(RunUntil([] { return TextPopup() != nullptr; }, kTripLimit));
  RunFor(65);  // past the automatic end
  EXPECT_EQ(TimesPosted(kTravel), 1);
  EXPECT_FALSE(Arrived("Lisbon"));
  EXPECT_TRUE(GlobeScript::Travelling());

  TextPopup()->YesClicked();
  ASSERT_TRUE(RunUntil(
      [] { return CityController::Instance() && CityController::Instance()->initiated; }, 30));
  EXPECT_FALSE(GlobeScript::Travelling());
  EXPECT_EQ(ServerCity(), kRome);
  EXPECT_TRUE(TicketUnused(ticket));
}

// Replies the trip cannot act on (none, a success without a scene, a
// reply without data) are asked again with the trip's request id, then
// the player may retry, with the same id, or go back.
TEST_F(GlobeTripTest, AnUnusableTripReplyIsAskedAgainWithItsIdThenOffersRetry) {
  struct Case {
    const char* what;
    std::optional<backend::Fault> fault;
  };
  const Case cases[] = {
      {"no reply", backend::Fault::NullBody()},
      {"a success without a scene",
       backend::Fault::Body(R"({"success":true,"code":0,"data":{"location_id":1}})")},
      {"no data", backend::Fault::Body(R"({"success":true,"code":0})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server().ClearReceived();
    arrived_->clear();
    const int64_t ticket = GiveTicket(ServerCity(), kLisbon, 4);
    server().InjectFault(kTravel, *c.fault, 2);
    GlobeScript::Travel(ticket, ServerCity(), kLisbon, TransportationTypes::BUS);
    ASSERT_TRUE(RunUntil([] { return TextPopup() != nullptr; }, 30));
    EXPECT_FALSE(Arrived("Lisbon")) << "no arrival in \"ArrivingTo\" alone";
    ASSERT_EQ(TimesPosted(kTravel), 2);
    EXPECT_TRUE(TicketUnused(ticket));
    if (SimplePopupHandler* error = SimplePopupHandler::SimplePopupInstance())
      engine::Destroy(error->gameObject());
    TextPopup()->YesClicked();
    ASSERT_TRUE(RunUntil([&] { return Arrived("Lisbon"); }, 20));
    const auto calls = Calls(kTravel);
    ASSERT_EQ(calls.size(), 3u);
    std::set<std::string> ids;
    for (const auto& call : calls) ids.insert(call.Field(WwwManager::kRequestIdField).value_or(""));
    EXPECT_EQ(ids.size(), 1u) << "one request id for the trip";
    EXPECT_EQ(ServerCity(), kLisbon);
    ASSERT_TRUE(RunUntil([] { return TextPopup() == nullptr; }, 5));
    ASSERT_TRUE(RunUntilCoverLifted());
    // Back to Rome for the next case, as the server and the client keep it.
    server().Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?",
                          {kRome, Account()});
    Player::Data().currentCityId = kRome;
  }
}

// The globe cannot be loaded: asked again a few times, then with a trip
// the player may retry, which plays the trip, or go back to his city with
// the ticket kept; without a trip the hourglass goes.
TEST_F(GlobeTripTest, AFailedGlobeIsAskedAgainThenOffersRetryOrTheWayBack) {
  server().InjectFault(kGlobe, backend::Fault::HttpError(500));
  const int64_t ticket = GiveTicket(kRome, kLisbon, 4);
  GlobeScript::Travel(ticket, kRome, kLisbon, TransportationTypes::BUS, 20, -1);
  ASSERT_TRUE(RunUntil([] { return TextPopup() != nullptr; }, 40));
  // Each ask's transport failure is retried once by the request client.
  EXPECT_EQ(TimesPosted(kGlobe), GlobeScript::kGlobeAsks * 2);
  EXPECT_FALSE(Traveler()->gameObject()->activeSelf());
  server().ClearFaults();
  if (SimplePopupHandler* error = SimplePopupHandler::SimplePopupInstance())
    engine::Destroy(error->gameObject());
  TextPopup()->YesClicked();
  ASSERT_TRUE(RunUntilTripStarted());
  ASSERT_TRUE(RunUntil([&] { return Arrived("Lisbon"); }, kTripLimit));
}

TEST_F(GlobeTripTest, AFailedGlobeLetsTheTripGoBackWithTheTicketKept) {
  server().InjectFault(kGlobe, backend::Fault::HttpError(500));
  const int64_t ticket = GiveTicket(kRome, kLisbon, 4);
  GlobeScript::Travel(ticket, kRome, kLisbon, TransportationTypes::BUS, 20, -1);
  ASSERT_TRUE(RunUntil([] { return TextPopup() != nullptr; }, 40));
  TextPopup()->NoClicked();
  ASSERT_TRUE(RunUntil(
      [] { return CityController::Instance() && CityController::Instance()->initiated; }, 30));
  EXPECT_FALSE(GlobeScript::Travelling());
  EXPECT_EQ(Bundle(GlobeScript::kTypeKey), "");
  EXPECT_TRUE(TicketUnused(ticket));
  EXPECT_FALSE(Posted(kTravel));
}

TEST_F(GlobeTripTest, AFailedGlobeWithoutATripTakesTheHourglassAway) {
  server().InjectFault(kGlobe, backend::Fault::HttpError(500));
  engine::SceneManager::LoadScene(GlobeScript::kSceneName);
  ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->loadingTimeglass; }, 5));
  ASSERT_TRUE(RunUntil([] { return Globe() && !Globe()->loadingTimeglass; }, 40));
  EXPECT_EQ(TimesPosted(kGlobe), GlobeScript::kGlobeAsks * 2);
  EXPECT_EQ(TextPopup(), nullptr) << "no trip to retry or give up";
  EXPECT_NE(SimplePopupHandler::SimplePopupInstance(), nullptr) << "the player is told";
}

}  // namespace
