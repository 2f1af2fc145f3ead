// The globe's travel history: a leg's line of dots flat on the globe with
// its transport's marker on every fifth; on the loopback backend, the
// player's legs drawn hidden, the button that fades them in and out, and a
// history that cannot be read leaving the globe empty of it and usable.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "WorldTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"
#include "game/net/SimplePopupHandler.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeTripHistory.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

// The ids the seeded backend gives these cities. Tickets, scripted replies and expected log texts
// depend on them, and some replies and log checks spell the same ids out as plain numbers, so a
// change here has to be carried into those strings too.
constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;
constexpr int64_t kKyoto = 2;
constexpr float kRadius = 7;

// A globe of two cities on a sphere of radius 7, `arc` world units apart
// along its surface, and a traveler with the history's templates.
class TripLegTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* root = GameObject::Create("Globe");
    globe_ = root->AddComponent<GlobeScript>();
    container_ = scene::Child("TripPathsContainer", root->transform());
    GameObject* t = scene::Child("Traveler", root->transform(), {0, 0, 0}, false);
    traveler_ = t->AddComponent<GlobeTraveler>();
    traveler_->Globe = globe_;
    traveler_->TripPathsContainer = container_;
    // Paired by index with the slots below: the first four are the ordinary dots, the last four
    // the markers, both in the order flight, train, boat, bus. Reordering one list alone would
    // give a transport another's dots.
    const char* names[] = {"DefaultFlight", "DefaultTrain", "DefaultBoat", "DefaultBus",
                           "Flight",        "Train",        "Boat",        "Bus"};
    engine::Prefab* slots[] = {
        &traveler_->TripPathDefaultFlightTemplate, &traveler_->TripPathDefaultTrainTemplate,
        &traveler_->TripPathDefaultBoatTemplate,   &traveler_->TripPathDefaultBusTemplate,
        &traveler_->TripPathFlightTemplate,        &traveler_->TripPathTrainTemplate,
        &traveler_->TripPathBoatTemplate,          &traveler_->TripPathBusTemplate};
    for (int i = 0; i < 8; ++i) {
      // A copy for each round, captured by value, because the prefab makes its object only when a
      // leg is drawn, long after this loop has ended. The name is what lets a test tell a marker
      // from an ordinary dot.
      const std::string name = names[i];
      *slots[i] = engine::Prefab(name, [name] { return GameObject::Create(name); });
    }
  }

  // Puts a city on the sphere's equator, its angle counted from the -z axis: 0 degrees gives (0,
  // 0, -7), 40 degrees about (4.5, 0, -5.36). As all cities share this circle, the arc between two
  // of them is the radius times the difference of their angles in radians.
  void AddCity(int64_t id, float degrees) {
    const float a = glm::radians(degrees);
    GameObject* go = scene::Child("Location" + std::to_string(id), globe_->transform(),
                                  {kRadius * std::sin(a), 0, -kRadius * std::cos(a)});
    auto* anchor = go->AddComponent<GlobeLocationScript>();
    anchor->LocationId = id;
    // No reply fills the anchors here, so each gets a bare record with its id, and the globe's own
    // list gets the anchor so that a leg's ids can be looked up.
    GlobeLocation l;
    l.Id = id;
    anchor->Location = l;
    globe_->GlobeLocations.emplace_back(anchor);
  }

  // The container's children in their order, which the marker test takes as the order along the
  // way. The result is a list of its own, so a caller can destroy the dots while looping over it.
  std::vector<GameObject*> Dots() const {
    std::vector<GameObject*> out;
    for (engine::Transform* t : container_->transform()->children()) out.push_back(t->gameObject());
    return out;
  }

  GlobeScript* globe_ = nullptr;
  GlobeTraveler* traveler_ = nullptr;
  GameObject* container_ = nullptr;
};

// Twelve dots for an arc of 3 units: the 5th and 10th are the transport's
// marker, the others its ordinary dot, each on the surface and lying flat.
TEST_F(TripLegTest, TwelveDotsHaveTheirTransportsMarkerAtTheFifthAndTenth) {
  AddCity(1, 0);
  // Arc over radius is the angle: 3 / 7 is about 0.429 radians or 24.6 degrees, which AddCity
  // turns back into an arc of 3 units.
  AddCity(2, glm::degrees(3.0f / kRadius));
  const struct {
    GlobeTravelerTypes type;
    const char* dot;
    const char* marker;
  } cases[] = {{GlobeTravelerTypes::Flight, "DefaultFlight(Clone)", "Flight(Clone)"},
               {GlobeTravelerTypes::Train, "DefaultTrain(Clone)", "Train(Clone)"},
               {GlobeTravelerTypes::Boat, "DefaultBoat(Clone)", "Boat(Clone)"},
               {GlobeTravelerTypes::Bus, "DefaultBus(Clone)", "Bus(Clone)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    // Removed at once, not at the end of a frame, as no frame runs between the cases: dots left
    // from the flight would make the train's count 24 instead of 12.
    for (GameObject* d : Dots()) engine::DestroyImmediate(d);
    traveler_->DrawTravelPath(c.type, 1, 2);
    const std::vector<GameObject*> dots = Dots();
    ASSERT_EQ(dots.size(), 12u);
    for (size_t i = 0; i < dots.size(); ++i) {
      SCOPED_TRACE(i);
      // Counted from 0, so indexes 4 and 9 are the 5th and 10th dots; the next marker would be the
      // 15th, beyond the 12 of this arc.
      EXPECT_EQ(dots[i]->name(), i == 4 || i == 9 ? c.marker : c.dot);
      EXPECT_TRUE(dots[i]->activeSelf());
      const engine::Vector3 at = dots[i]->transform()->position();
      EXPECT_NEAR(glm::length(at), kRadius, 1e-3f) << "on the surface, no lift";
      // Flat: its up is the globe's outward normal, its forward along the way.
      EXPECT_NEAR(glm::dot(dots[i]->transform()->up(), glm::normalize(at)), 1, 1e-3f);
    }
    EXPECT_NEAR(glm::length(dots[0]->transform()->position() -
                            globe_->FindAnchor(1)->transform()->position()),
                0, 1e-3f)
        << "the first dot lies on the origin";
  }
  // The record of legs is apart from the dots: the loop destroyed the dots of earlier cases, yet
  // all four legs are still listed.
  EXPECT_EQ(traveler_->DrawnLegs.size(), 4u);
}

TEST_F(TripLegTest, ALegToItselfOrWithoutAnAnchorDrawsNothing) {
  AddCity(1, 0);
  AddCity(2, 40);
  traveler_->DrawTravelPath(GlobeTravelerTypes::Bus, 1, 1);
  EXPECT_TRUE(Dots().empty()) << "a city to itself";
  // City 99 was never added. The error names both ids of the leg, though only the second is
  // unknown.
  traveler_->DrawTravelPath(GlobeTravelerTypes::Bus, 1, 99);
  EXPECT_TRUE(Dots().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Could not find locations for ids 1 or 99"));
  // Drawn the other way round, from 2 to 1. The single record afterwards shows that neither of the
  // refused legs left an entry.
  traveler_->DrawTravelPath(GlobeTravelerTypes::Flight, 2, 1);
  EXPECT_FALSE(Dots().empty()) << "the next leg is drawn";
  EXPECT_EQ(traveler_->DrawnLegs.size(), 1u);
}

// Runs the real globe scene against the loopback backend, where the legs come from used tickets in
// the database or from a scripted reply.
class GlobeTripHistoryTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    EnterCity(CityArrival::FromStartScreen);
    // Athens's early access would open its popup over the globe.
    engine::PlayerPrefs::SetInt(std::string(GlobeScript::kSeenEarlyAccessPref) + "7", 1);
    // Comes last, so that the requests of logging in and entering the city are forgotten and the
    // tests count only what the globe asks for.
    server().ClearReceived();
  }
  // Finds the account through the player's device, so it can be called only after SetUp has logged
  // him in; the first row is taken without a check.
  int64_t Account() {
    return server().Db().Query("SELECT account_id FROM devices WHERE uid = ?",
                               {std::stoll(uid_)})[0]["account_id"];
  }
  // Adds a trip already made. The type is the backend's transport number, of which 1 is drawn as a
  // flight and 4 as a bus, and usedAt decides the leg's place in the history.
  void UsedTicket(int64_t from, int64_t to, int type, int64_t usedAt) {
    server().Db().Execute(
        "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
        "purchase_coins, intro, purchased_at, departs_at, used_at) VALUES (?, ?, ?, ?, 0, 0, 0, "
        "0, ?)",
        {Account(), from, to, type, usedAt});
  }
  static GlobeScript* Globe() { return engine::FindObjectOfType<GlobeScript>(); }
  static GlobeTraveler* Traveler() { return engine::FindObjectOfType<GlobeTraveler>(true); }
  static GlobeShowTripButton* Button() { return engine::FindObjectOfType<GlobeShowTripButton>(); }
  // The globe opened from the city, its history answered.
  void OpenGlobe() {
    engine::SceneManager::LoadScene(GlobeScript::kSceneName);
    ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
    // Loaded does not mean that the history is in, and a posted request is not yet an answered
    // one, hence this wait and the further second for the reply to be drawn or refused.
    ASSERT_TRUE(RunUntil([this] { return Posted(GlobeScript::kTripScript); }, 5));
    RunFor(1);
  }
  engine::GameObject* Container() { return Traveler()->TripPathsContainer.get(); }
  size_t DotCount() { return Container()->transform()->children().size(); }

  std::string uid_;
};

TEST_F(GlobeTripHistoryTest, HisLegsAreDrawnHiddenAndTheButtonFadesThemInAndOut) {
  // Stored in the reverse of their travel order: the flight used at 300 goes in before the bus
  // used at 100. The bus must still come first below, so the order follows the time of use, not of
  // insertion.
  UsedTicket(kRome, kKyoto, 1, 300);
  UsedTicket(kRome, kLisbon, 4, 100);
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  EXPECT_EQ(TimesPosted(GlobeScript::kTripScript), 1);
  const auto& legs = Traveler()->DrawnLegs;
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].type, GlobeTravelerTypes::Bus) << "in the order he travelled";
  EXPECT_EQ(legs[0].to, kLisbon);
  EXPECT_EQ(legs[1].type, GlobeTravelerTypes::Flight);
  EXPECT_EQ(legs[1].to, kKyoto);
  EXPECT_EQ(DotCount(), static_cast<size_t>(legs[0].dots + legs[1].dots));
  EXPECT_FALSE(Container()->activeSelf()) << "drawn but hidden";

  GlobeShowTripButton* button = Button();
  ASSERT_NE(button, nullptr);
  AlphaScript* fade = button->TripObject.get();
  ASSERT_EQ(fade->gameObject(), Container());
  // The fade sits on the container, so the alpha is read from one of its dots to show that the
  // fade reaches the children.
  engine::SpriteRenderer* dot = Container()
                                    ->transform()
                                    ->children()
                                    .front()
                                    ->gameObject()
                                    ->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(dot, nullptr);
  button->gameObject()->SendMessage("Clicked");
  // Part of the way through the fade, with wide bounds so that no exact curve is demanded. The
  // 0.35 s further on make 0.6 s in all, when the fade must be complete.
  RunFor(0.25);
  EXPECT_TRUE(Container()->activeSelf());
  EXPECT_GT(dot->alpha(), 0.1f);
  EXPECT_LT(dot->alpha(), 0.9f) << "the dots fade in with it";
  RunFor(0.35);
  EXPECT_TRUE(button->shown);
  EXPECT_FLOAT_EQ(fade->alpha, 1);
  EXPECT_FLOAT_EQ(dot->alpha(), 1);

  // A second tap while it fades out fades it out again; it goes only once
  // 0.6 s have passed.
  button->gameObject()->SendMessage("Clicked");
  // Halfway out, shown is still true, which is why the next tap fades out again and not in. The
  // last check comes 0.7 s after the first of these taps but only 0.4 s after the second, so the
  // switch-off is not put back by the second.
  RunFor(0.3);
  button->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(button->shown);
  RunFor(0.4);
  EXPECT_FALSE(Container()->activeSelf());
  EXPECT_FALSE(button->shown);
}

// A leg of no known transport, one that is no object and one to a city the
// globe does not show are told and skipped; the others are drawn.
TEST_F(GlobeTripHistoryTest, LegsThatCannotBeDrawnAreSkipped) {
  // The one leg that can be drawn stands last, so stopping at the first bad entry would leave no
  // legs at all. Ids and types come both as numbers and as strings, and both forms must be read.
  server().InjectFault(
      GlobeScript::kTripScript,
      backend::Fault::Body(
          R"({"success":true,"code":0,"data":{"tickets":[)"
          R"({"travel_type_id":7,"from_location_id":6,"to_location_id":1},"x",)"
          R"({"travel_type_id":"2","from_location_id":"1","to_location_id":"99"},)"
          R"({"travel_type_id":"3","from_location_id":"6","to_location_id":"7"}]}})"));
  ASSERT_NO_FATAL_FAILURE(OpenGlobe());
  const auto& legs = Traveler()->DrawnLegs;
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_EQ(legs[0].type, GlobeTravelerTypes::Boat);
  EXPECT_EQ(legs[0].to, 7);
  // The 7 here is the unknown transport number, not the city with that id, to which the drawn boat
  // leg goes.
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, std::string(GlobeScript::kOtherLegLog) + "7"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Could not find locations for ids 1 or 99"));
  EXPECT_FALSE(Container()->activeSelf());
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "a skipped leg is no error";
}

// A history that fails or comes without its list: nothing drawn, the
// player told, the globe's way back still there.
TEST_F(GlobeTripHistoryTest, AHistoryThatCannotBeReadLeavesTheGlobeUsable) {
  // A real trip is on record, so an empty globe below comes from the failed reply and not from a
  // player who never travelled.
  UsedTicket(kRome, kLisbon, 4, 100);
  const struct {
    const char* what;
    backend::Fault (*fault)();
  } cases[] = {
      {"no tickets", [] { return backend::Fault::Body(R"({"success":true,"code":0,"data":{}})"); }},
      {"tickets of a wrong type",
       [] {
         return backend::Fault::Body(R"({"success":true,"code":0,"data":{"tickets":{"a":1}}})");
       }},
      {"a failed request", [] { return backend::Fault::HttpError(500); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the request of the round before would end OpenGlobe's wait before this round's
    // had been sent.
    server().ClearReceived();
    server().InjectFault(GlobeScript::kTripScript, c.fault());
    ASSERT_NO_FATAL_FAILURE(OpenGlobe());
    RunFor(2);
    EXPECT_TRUE(Traveler()->DrawnLegs.empty());
    EXPECT_EQ(DotCount(), 0u);
    EXPECT_FALSE(Container()->activeSelf());
    SimplePopupHandler* told = SimplePopupHandler::SimplePopupInstance();
    ASSERT_NE(told, nullptr) << "the player is told";
    told->OkeyButton->SendMessage("Clicked");
    Frames(3);
    // The button fades an empty history; back still leads to the city.
    Button()->gameObject()->SendMessage("Clicked");
    RunFor(0.6);
    Globe()->BackButton->SendMessage("Clicked");
    // The globe must be gone as well as the city ready: a leftover globe that is already loaded
    // would satisfy the next round's wait at once.
    ASSERT_TRUE(RunUntil(
        [] {
          CityController* city = CityController::Instance();
          return city && city->initiated && !Globe();
        },
        30));
    server().ClearFaults();
  }
}

TEST_F(GlobeTripHistoryTest, NoHistoryIsAskedForDuringATrip) {
  // A static flag that outlives the scene, so it is set before the load and put back at the end
  // for the tests that follow. The scene is loaded directly because OpenGlobe waits for the very
  // request that must not come.
  GlobeScript::Travelling() = true;
  engine::SceneManager::LoadScene(GlobeScript::kSceneName);
  ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
  RunFor(2);
  EXPECT_FALSE(Posted(GlobeScript::kTripScript));
  GlobeScript::Travelling() = false;
}

}  // namespace
