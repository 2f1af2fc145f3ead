// The two older travel scenes on the loopback backend: the ticketed trip
// that moves the player only once "travel.php" has accepted it, and the
// globe that turns towards a target while it asks where he goes; each
// with its arrival, and the retry or way back when the call fails.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/travel/ArrivingToCity.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/Transportation.h"
#include "game/travel/TransportationTowards.h"
#include "game/travel/TriggerNewLevel.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr int64_t kRome = 6;
constexpr int64_t kKyoto = 2;
constexpr const char* kTravel = older_travel::kTravelScript;
constexpr double kLimit = 30;

class OlderTravelTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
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
  // A ticket from Rome to Kyoto of that type, its wait over unless told.
  int64_t GiveTicket(int type, int64_t waitSeconds = 0) {
    const int64_t now = world().clock().UnixNow();
    server().Db().Execute(
        "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
        "purchase_coins, intro, purchased_at, departs_at) VALUES (?, ?, ?, ?, 20, 0, ?, ?)",
        {Account(), kRome, kKyoto, type, now, now + waitSeconds});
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
  // The hand-over a departure makes, then the older scene in place of the
  // globe.
  void OpenTransportation(int64_t ticket, TransportationTypes type) {
    ParameterPassing::PutParameter(GlobeScript::kTicketIdKey, std::to_string(ticket));
    ParameterPassing::PutParameter(GlobeScript::kFromKey, std::to_string(kRome));
    ParameterPassing::PutParameter(GlobeScript::kToKey, std::to_string(kKyoto));
    ParameterPassing::PutParameter(GlobeScript::kTypeKey, std::to_string(static_cast<int>(type)));
    SceneLoadingScript::Load(Transportation::kSceneName);
  }
  static TextPopupScript* TextPopup() { return engine::FindObjectOfType<TextPopupScript>(); }
  static ArrivingToCity* Arrival() { return engine::FindObjectOfType<ArrivingToCity>(); }
  static void CloseErrorPopup() {
    if (SimplePopupHandler* error = SimplePopupHandler::SimplePopupInstance())
      engine::Destroy(error->gameObject());
  }
  static std::string Parameter(const std::string& key) {
    auto bundle = ParameterPassing::GetParameterBundle();
    return bundle && bundle->count(key) ? bundle->at(key) : "";
  }
  bool BackInRome() {
    return RunUntil(
        [] {
          CityController* city = CityController::Instance();
          return city && city->initiated && Player::Data().currentCitySceneName == "Rome";
        },
        kLimit);
  }

  std::string uid_;
};

// An accepted trip: one "travel.php" with the ticket, the destination and
// the type; the player in Kyoto on both sides; the arrival shows the
// ticket's vehicle and is handed the scene's own; the scene goes.
TEST_F(OlderTravelTest, ATicketedTripArrivesOnceTheBackendHasMovedThePlayer) {
  const int64_t ticket = GiveTicket(2);
  OpenTransportation(ticket, TransportationTypes::TRAIN);
  ASSERT_TRUE(RunUntil([] { return Arrival() != nullptr; }, kLimit));
  ASSERT_EQ(TimesPosted(kTravel), 1);
  const backend::ScriptCall call = Calls(kTravel).front();
  EXPECT_EQ(call.Field("ut"), std::to_string(ticket));
  EXPECT_EQ(call.Field("c"), std::to_string(kKyoto));
  EXPECT_EQ(call.Field("t"), "2");
  EXPECT_EQ(ServerCity(), kKyoto);
  EXPECT_FALSE(TicketUnused(ticket));
  EXPECT_EQ(Player::Data().currentCityId, kKyoto);
  EXPECT_EQ(Player::Data().currentCitySceneName.value_or(""), "Kyoto");
  EXPECT_EQ(Parameter(GlobeScript::kTicketIdKey), "") << "a later globe takes up no trip";

  ArrivingToCity* arrival = Arrival();
  EXPECT_EQ(arrival->citySceneName, "Kyoto");
  EXPECT_EQ(arrival->travelWay, 2) << "the ticket's vehicle arrives";
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<Transportation>() == nullptr; }, 5));
  EXPECT_EQ(Arrival()->transportationType, TransportationTypes::FLIGHT) << "the scene's own";
  EXPECT_EQ(TimesPosted(kTravel), 1);
}

// A trip the backend does not make leaves the player where he was, on both
// sides, with his ticket; he may try again, which arrives once the trip can
// be made, or go back to his city.
TEST_F(OlderTravelTest, AFailedTripKeepsThePlayerWhereHeWasAndOffersRetryOrBack) {
  struct Case {
    const char* what;
    std::optional<backend::Fault> fault;  // none: the ticket's wait is not over
    bool retry;
  };
  const Case cases[] = {
      {"refused: the wait is not over", std::nullopt, true},
      {"no reply", backend::Fault::NullBody(), false},
      {"a success without a scene",
       backend::Fault::Body(R"({"success":true,"code":0,"data":{"location_id":2}})"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server().ClearReceived();
    // He holds one unused ticket at a time.
    server().Db().Execute("DELETE FROM travel_tickets WHERE account_id = ? AND used_at IS NULL",
                          {Account()});
    const int64_t ticket = GiveTicket(4, c.fault ? 0 : 3600);
    if (c.fault) server().InjectFault(kTravel, *c.fault, 2);
    OpenTransportation(ticket, TransportationTypes::BUS);
    ASSERT_TRUE(RunUntil([] { return TextPopup() != nullptr; }, kLimit));
    CloseErrorPopup();
    RunFor(1);
    EXPECT_EQ(Player::Data().currentCityId, kRome);
    EXPECT_EQ(Player::Data().currentCitySceneName.value_or(""), "Rome");
    EXPECT_EQ(ServerCity(), kRome);
    EXPECT_TRUE(TicketUnused(ticket));
    EXPECT_EQ(Arrival(), nullptr);
    ASSERT_TRUE(TextPopup()->NoText().has_value()) << "retry and the way back";

    if (c.retry) {
      server().Db().Execute("UPDATE travel_tickets SET departs_at = ? WHERE id = ?",
                            {world().clock().UnixNow(), ticket});
      const int before = TimesPosted(kTravel);
      TextPopup()->YesClicked();
      ASSERT_TRUE(RunUntil([] { return Arrival() != nullptr; }, kLimit));
      EXPECT_GT(TimesPosted(kTravel), before);
      EXPECT_EQ(ServerCity(), kKyoto);
      EXPECT_EQ(Player::Data().currentCityId, kKyoto);
      // Back to Rome for the next case, as the server and the client keep it.
      server().Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?",
                            {kRome, Account()});
      Player::Data().currentCityId = kRome;
      Player::Data().currentCitySceneName = "Rome";
      SceneLoadingScript::Load("Rome");
    } else {
      TextPopup()->NoClicked();
    }
    ASSERT_TRUE(BackInRome());
    EXPECT_FALSE(GlobeScript::Travelling());
  }
}

// With a reply that names the destination, the globe turns for ten
// seconds to its target and shows the bulls-eye; the scene change waits
// for that reply and then arrives, once however often the animation asks.
TEST_F(OlderTravelTest, TheTurningGlobeArrivesOnlyAfterTheReplyNamedTheDestination) {
  Answer(kTravel, R"({"success":true,"code":0,"data":{"scene_name":"Kyoto","location_id":2}})");
  SceneLoadingScript::Load(TransportationTowards::kSceneName);
  TransportationTowards* towards = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        towards = engine::FindObjectOfType<TransportationTowards>();
        return towards != nullptr;
      },
      kLimit));
  Frames(1);  // started: the request is out
  GameObject* trigger = GameObject::Find("TriggerNewLevel");
  ASSERT_NE(trigger, nullptr);
  // Before the reply: asked to go, the scene stays.
  ASSERT_TRUE(towards->sceneName.empty());
  trigger->SendMessage(TriggerNewLevel::kTriggerMessage);
  EXPECT_FALSE(towards->done);
  EXPECT_TRUE(towards->traveling);
  EXPECT_FALSE(towards->BullsEye->activeSelf());

  ASSERT_TRUE(RunUntil([&] { return !towards->sceneName.empty(); }, 5));
  EXPECT_EQ(towards->sceneName, "Kyoto");
  EXPECT_EQ(TimesPosted(kTravel), 1);
  const backend::ScriptCall call = Calls(kTravel).front();
  for (const char* field : {"ut", "c", "t"}) EXPECT_FALSE(call.Field(field)) << field;
  EXPECT_EQ(Arrival(), nullptr) << "the early ask was not kept";

  // Half way round, still turning; done by ten seconds, with the mark.
  const engine::Quaternion target = [&] {
    GameObject* probe = GameObject::Create("probe");
    probe->transform()->set_eulerAngles(towards->target);
    const engine::Quaternion q = probe->transform()->rotation();
    engine::Destroy(probe);
    return q;
  }();
  RunUntil([&] { return towards->turned; }, 4);
  EXPECT_FALSE(towards->turned);
  EXPECT_FALSE(towards->BullsEye->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return towards->turned; }, 7));
  EXPECT_TRUE(towards->BullsEye->activeSelf());
  const float off =
      glm::abs(glm::dot(towards->Globe->transform()->rotation(), target));  // 1 when equal
  EXPECT_NEAR(off, 1, 1e-3f);

  trigger->SendMessage(TriggerNewLevel::kTriggerMessage);
  ASSERT_TRUE(RunUntil([] { return Arrival() != nullptr; }, 5));
  EXPECT_EQ(Arrival()->citySceneName, "Kyoto");
  EXPECT_EQ(Player::Data().currentCitySceneName.value_or(""), "Kyoto");
  EXPECT_EQ(Player::Data().currentCityId, kKyoto);
  ASSERT_TRUE(
      RunUntil([] { return engine::FindObjectOfType<TransportationTowards>() == nullptr; }, 5));
  RunFor(12);  // the animation's next ask finds nothing to do
  EXPECT_EQ(engine::FindObjectsOfType<ArrivingToCity>().size(), 1u);
}

// The backend moves nobody without a ticket: the refusal keeps him in his
// city and offers the way back, which loads it.
TEST_F(OlderTravelTest, TheTurningGlobeRefusedOffersTheWayBack) {
  SceneLoadingScript::Load(TransportationTowards::kSceneName);
  ASSERT_TRUE(RunUntil([] { return TextPopup() != nullptr; }, kLimit));
  TransportationTowards* towards = engine::FindObjectOfType<TransportationTowards>();
  ASSERT_NE(towards, nullptr);
  EXPECT_TRUE(towards->sceneName.empty());
  EXPECT_EQ(ServerCity(), kRome);
  EXPECT_EQ(Player::Data().currentCityId, kRome);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, older_travel::kErrorLog));
  TextPopup()->NoClicked();
  ASSERT_TRUE(BackInRome());
}

}  // namespace
