// The arrival in a city at the end of a trip: the trip's vehicle, the hand
// over to the city's tourist center from its content bundle, and the way on
// to the city when that tourist center cannot be had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "OnScreen.h"
#include "backend/Bundles.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityScenes.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/items/TouristCenterController.h"
#include "game/items/TouristCenterLeaveButton.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/travel/ArrivingToCity.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/CityHUD.h"
#include "game/ui/SceneLoadingScript.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 40;
constexpr const char* kLookup = ArrivingToCity::kAssetBundleScript;

class ArrivalTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    EnterCity(CityArrival::FromStartScreen);
  }

  // What the globe does at the end of a trip: the backend has moved the
  // player, the session names the destination, the arrival is loaded.
  void Travel(const std::string& city, const std::string& transportationType) {
    const CityScenes::Entry* entry = CityScenes::Find(city);
    ASSERT_NE(entry, nullptr) << city;
    server().Db().Execute(
        "UPDATE accounts SET current_city_id = ? WHERE id = "
        "(SELECT account_id FROM devices WHERE uid = ?)",
        {static_cast<int64_t>(entry->cityId), std::stoll(uid_)});
    Player::Data().currentCityId = entry->cityId;
    Player::Data().currentCitySceneName = city;
    ParameterPassing::PutParameter(ArrivingToCity::kTransportationTypeParameter,
                                   transportationType);
    GlobeScript::Travelling() = true;
    server().ClearReceived();
    SceneLoadingScript::Load(ArrivingToCity::kScenePrefix + city);
  }

  static ArrivingToCity* Arrival() { return engine::FindObjectOfType<ArrivingToCity>(); }

  bool ArrivalUp() {
    return RunUntil([] { return Arrival() != nullptr; }, kLimit);
  }

  bool InCity(int cityId) {
    return RunUntil(
        [cityId] {
          CityController* city = CityController::Instance();
          return city && city->cityId == cityId && city->initiated && CityHUD::Instance() &&
                 !CityHUD::Instance()->hidden && !FastSceneLoadingScript::Instance();
        },
        kLimit);
  }

  // The lookups of the city's tourist center.
  int TouristCenterLookups(const std::string& scene) {
    int n = 0;
    for (const auto& call : Calls(kLookup))
      if (call.Field("s") == scene) ++n;
    return n;
  }

  void AnswerPopups() {
    while (SimplePopupHandler* popup = SimplePopupHandler::SimplePopupInstance()) {
      if (popup->OkeyButton && popup->OkeyButton->activeInHierarchy())
        popup->OkeyButton->SendMessage("Clicked");
      else
        engine::Destroy(popup->gameObject());
      Frames(2);
    }
  }

  std::string uid_;
};

struct Trip {
  const char* city;
  const char* transportationType;
  const char* vehicle;
};

// Two destinations, each reached by another vehicle: the tourist center of
// that city opens over the arrival, counts as an arrival, and leads on to
// the city.
TEST_F(ArrivalTest, AnArrivalHandsOverToTheCitysTouristCenterAndThenToTheCity) {
  for (const Trip& trip :
       {Trip{"Lisbon", "4", "IncomingBus"}, Trip{"Kyoto", "2", "IncomingTrain"}}) {
    SCOPED_TRACE(trip.city);
    const CityScenes::Entry* city = CityScenes::Find(trip.city);
    ASSERT_NE(city, nullptr);
    Travel(trip.city, trip.transportationType);
    ASSERT_TRUE(ArrivalUp());
    ArrivingToCity* arrival = Arrival();
    EXPECT_FALSE(GlobeScript::Travelling()) << "the trip is over once the arrival exists";
    const auto parameters = ParameterPassing::GetParameterBundle();
    EXPECT_FALSE(parameters && parameters->count(ArrivingToCity::kTransportationTypeParameter))
        << "the transport type is taken from the bundle";
    Frames(2);
    ASSERT_TRUE(arrival->CurrentIncomingObject);
    EXPECT_EQ(arrival->CurrentIncomingObject->name(), trip.vehicle);
    for (const char* vehicle : {"IncomingAirplane", "IncomingBoat", "IncomingTrain", "IncomingBus"})
      EXPECT_EQ(GameObject::Find(vehicle) != nullptr, std::string(vehicle) == trip.vehicle)
          << vehicle << " shows only for its own transport";
    EXPECT_EQ(arrival->touristCenterSceneName, city->touristCenterScene);

    ASSERT_TRUE(RunUntil([] { return TouristCenterController::Find() != nullptr; }, kLimit))
        << "the tourist center is loaded";
    TouristCenterController* center = TouristCenterController::Find();
    EXPECT_TRUE(center->arrivedFromTrip) << "the center read the arrival's flag";
    EXPECT_FALSE(TouristCenterController::FromArrivingScene()) << "and cleared it";
    EXPECT_EQ(center->gameObject()->name(), city->touristCenterScene);
    EXPECT_EQ(center->CityName, trip.city);
    EXPECT_EQ(TouristCenterLookups(city->touristCenterScene), 1);
    ASSERT_TRUE(RunUntil([center] { return center->Container->activeSelf(); }, 5));
    ASSERT_TRUE(RunUntil(
        [arrival] {
          return arrival->fadeInCover->GetComponent<engine::SpriteRenderer>()->alpha() == 0;
        },
        5))
        << "the picture is uncovered";
    EXPECT_EQ(GameObject::Find(ArrivingToCity::kOldRigName), nullptr) << "the old rig is gone";
    EXPECT_NE(GameObject::Find(CameraHandler::kRigName), nullptr) << "the center's own rig";
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);

    // Back as a player reaches it: on his portrait screen, tapped through
    // the main camera of the center's own rig.
    auto* leave = engine::FindObjectOfType<TouristCenterLeaveButton>();
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(travel_test::OnScreen(*leave->gameObject())) << "Back shows on the screen";
    ASSERT_TRUE(RunUntil([leave] { return leave->canClick; }, 2)) << "after its first second";
    ASSERT_TRUE(Tap("BackButton"));
    ASSERT_TRUE(InCity(city->cityId)) << "leaving the tourist center shows the city";
    EXPECT_EQ(CityController::Instance()->sceneName, trip.city);
  }
}

// The transport type the globe hands over picks the one vehicle shown; a
// number that names no vehicle of its own shows the boat, and anything but
// a number the airplane.
TEST_F(ArrivalTest, TheHandedOverTransportTypePicksTheVehicle) {
  struct Case {
    const char* parameter;  // null: none handed over
    const char* vehicle;
  };
  for (const Case& c :
       {Case{"1", "IncomingAirplane"}, Case{"2", "IncomingTrain"}, Case{"3", "IncomingBoat"},
        Case{"4", "IncomingBus"}, Case{"7", "IncomingBoat"}, Case{"bus", "IncomingAirplane"},
        Case{"2x", "IncomingAirplane"}, Case{nullptr, "IncomingAirplane"}}) {
    SCOPED_TRACE(c.parameter ? c.parameter : "none");
    ParameterPassing::ClearParameter(ArrivingToCity::kTransportationTypeParameter);
    if (c.parameter)
      ParameterPassing::PutParameter(ArrivingToCity::kTransportationTypeParameter, c.parameter);
    GlobeScript::Travelling() = true;
    engine::SceneManager::LoadScene(std::string(ArrivingToCity::kScenePrefix) + "Lisbon");
    Frames(2);
    ArrivingToCity* arrival = Arrival();
    ASSERT_NE(arrival, nullptr);
    EXPECT_FALSE(GlobeScript::Travelling());
    ASSERT_TRUE(arrival->CurrentIncomingObject);
    EXPECT_EQ(arrival->CurrentIncomingObject->name(), c.vehicle);
    int shown = 0;
    for (const char* vehicle : {"IncomingAirplane", "IncomingBoat", "IncomingTrain", "IncomingBus"})
      if (GameObject::Find(vehicle)) ++shown;
    EXPECT_EQ(shown, 1);
  }
}

// The lookup's code read from its text: "0" as a string is a success.
TEST_F(ArrivalTest, ALookupCodeSentAsTextCounts) {
  Travel("Lisbon", "3");
  ASSERT_TRUE(ArrivalUp());
  server().InjectFault(
      kLookup,
      backend::Fault::Body(R"({"success":true,"code":"0","data":{"asset_bundle_name":)"
                           R"("scenes/lisbon-tourist-center","asset_bundle_server":")" +
                           BaseUrl() + "bundles/\"}}"),
      1);
  ASSERT_TRUE(RunUntil([] { return TouristCenterController::Find() != nullptr; }, kLimit));
  EXPECT_EQ(TouristCenterLookups("LisbonTouristCenter"), 1);
  EXPECT_EQ(Arrival()->assetBundleName, "scenes/lisbon-tourist-center");
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

// A tourist center whose lookup or bundle fails is asked for once more;
// failing again, the arrival goes on to the city, and nothing is left on
// the screen: no cover, no popup, no old camera rig, no arrival flag.
TEST_F(ArrivalTest, ATouristCenterThatCannotBeHadTwiceLeadsOnToTheCity) {
  const CityScenes::Entry* lisbon = CityScenes::Find("Lisbon");
  ASSERT_NE(lisbon, nullptr);
  const std::string bundleFile = "bundles/assetbundles_19/scenes/lisbon-tourist-center/bundle.json";
  struct Case {
    const char* name;
    std::function<void(backend::Server&)> spoil;
  };
  const std::vector<Case> cases = {
      {"refused",
       [](backend::Server& s) {
         s.InjectFault(kLookup, backend::Fault::Body(R"({"success":false,"code":1,"data":{}})"), 2);
       }},
      {"no bundle named",
       [](backend::Server& s) {
         s.InjectFault(
             kLookup,
             backend::Fault::Body(R"({"success":true,"code":0,"data":{"asset_bundle_name":""}})"),
             2);
       }},
      {"malformed",
       [](backend::Server& s) { s.InjectFault(kLookup, backend::Fault::MalformedBody(), 2); }},
      {"bundle missing",
       [bundleFile](backend::Server& s) {
         s.bundles().InjectFault(bundleFile, backend::Fault::HttpError(404));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Travel("Lisbon", "1");
    ASSERT_TRUE(ArrivalUp());
    // The arrival scene's own lookup is done: what is spoiled now is the
    // tourist center's.
    c.spoil(server());
    ASSERT_TRUE(RunUntil([] { return Arrival() && Arrival()->wentToCity; }, kLimit))
        << "the arrival gives up on the tourist center";
    EXPECT_EQ(TouristCenterLookups(lisbon->touristCenterScene), 2) << "asked once more";
    EXPECT_FALSE(TouristCenterController::FromArrivingScene());
    EXPECT_TRUE(
        Logged(engine::LogLevel::Error, ArrivingToCity::kCityInsteadLog + std::string("Lisbon")));
    AnswerPopups();
    ASSERT_TRUE(InCity(lisbon->cityId)) << "the city loads in its place";
    server().ClearFaults();
    server().bundles().ClearFaults();
    EXPECT_EQ(TouristCenterController::Find(), nullptr);
    EXPECT_EQ(GameObject::Find(ArrivingToCity::kOldRigName), nullptr);
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
    EXPECT_EQ(Arrival(), nullptr);
    EXPECT_TRUE(WwwManager::PendingCalls().empty());
  }
}

}  // namespace
