// The city's data against the loopback backend: the reply handed out in
// its order, a missing, refused or unreadable reply asked for again and
// then offered for a retry, bad members skipped by name, the street
// question set with its weighted pick and its 900 s refresh, the version
// check and the friends bound to walking people.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/CityParts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/activities/EncountersManager.h"
#include "game/activities/QuestManager.h"
#include "game/activities/SightsManager.h"
#include "game/city/ChestsManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/EventCityMenuButton.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/city/WalkingPeople.h"
#include "game/city/WalkingPersonScript.h"
#include "game/common/CurrencyState.h"
#include "game/common/DateTime.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/passport/PassportTimeline.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/Trekvale.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/UpgradeAppController.h"
#include "platform/LocalNotificationsStandIn.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::PlayerPrefs;
using engine::SceneManager;

namespace {

constexpr double kLimit = 30;
constexpr const char* kCityData = CityController::kCityDataScript;
constexpr const char* kQuestions = CityController::kLocationQuestionsScript;

// A city reply of the start city with every member, as tests change it.
nlohmann::json CityReply() {
  return {
      {"success", true},
      {"code", 0},
      {"data",
       {{"user_id", 77},
        {"stars", nlohmann::json::array()},
        {"currency", {{"coins", 500}, {"tickets", 9}, {"energy", 20}, {"is_night", 0}}},
        {"weather", "sun"},
        {"weather_item", 0},
        {"weather_energy_factor", 1.0},
        {"quest", nlohmann::json::object()},
        {"sights", nlohmann::json::array()},
        {"tickets", nullptr},
        {"jobs", nlohmann::json::array()},
        {"location",
         {{"location_name", "Roma"},
          {"country_name", "Italia"},
          {"character_name", "Giulia"},
          {"character_image_url", ""},
          {"character_image_pivot_x", "0.25"},
          {"character_image_pivot_y", 0.75},
          {"souvenir_store_enabled", 1},
          {"souvenir_store_x", 1.5},
          {"souvenir_store_y", -2},
          {"quest_location_price", 40}}},
        {"app_versions", {{"android_version", "1.0.0"}, {"force_update", 0}}},
        {"segments", nlohmann::json::array()},
        {"events", {{"id", 3}, {"icon_image_url", ""}, {"seconds_left", 7200}, {"unclaimed", 1}}},
        {"app_settings",
         {{"quiz_ticket_1_price", 1}, {"quiz_ticket_2_price", 2}, {"quiz_ticket_3_price", 3}}},
        {"month_rewards_avaliable", true},
        {"chest",
         {{"current_keys", 1},
          {"keys", 3},
          {"single_question_chance", 10},
          {"next_start_seconds", 0}}}}}};
}

class CityControllerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
  }

  CityController* Enter(const std::string& scene = CityScene::kRomeScene) {
    SceneManager::LoadScene(scene);
    Frames(2);
    return CityController::Instance();
  }
  bool Ready() {
    return RunUntil(
        [] { return CityController::Instance() && CityController::Instance()->initiated; }, kLimit);
  }
  bool HudShown() {
    return RunUntil([] { return CityHUD::Instance() && !CityHUD::Instance()->hidden; }, kLimit);
  }
  bool RetryOffered() {
    return RunUntil([] { return TextPopupScript::Showing(); }, kLimit);
  }
  void TapRetry() {
    auto* popup = engine::FindObjectOfType<TextPopupScript>();
    ASSERT_NE(popup, nullptr);
    popup->YesClicked();
  }
  void AnswerCity(const nlohmann::json& reply) { Answer(kCityData, reply.dump()); }

  std::string uid_;
};

TEST_F(CityControllerTest, TheReplyIsHandedOutAndTheCityStarts) {
  PassportTimeline::ForceCityId() = 12;
  PlayerPrefs::SetInt(CityController::kAllowDailyRewardsPref, 1);
  AnswerCity(CityReply());
  CityController* city = Enter();
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(PassportTimeline::ForceCityId(), 0);
  EXPECT_FALSE(Posted(kCityData)) << "asked before its pause";
  ASSERT_TRUE(Ready());
  const auto calls = Calls(kCityData);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Field("c").value_or(""), "6");
  EXPECT_EQ(calls[0].Field("tbe").value_or(""), "0");

  PlayerRecord& player = Player::Data();
  EXPECT_EQ(player.currentCityName.value_or(""), "Roma");
  EXPECT_EQ(player.currentCountryName.value_or(""), "Italia");
  EXPECT_EQ(player.CityCharacterName.value_or(""), "Giulia");
  EXPECT_FLOAT_EQ(player.CityCharacterPivotX, 0.25f);
  EXPECT_FLOAT_EQ(player.CityCharacterPivotY, 0.75f);
  EXPECT_TRUE(CityController::SouvenirStoreEnabled());
  EXPECT_FLOAT_EQ(CityController::SouvenirStoreX(), 1.5f);
  EXPECT_FLOAT_EQ(CityController::SouvenirStoreY(), -2);
  EXPECT_TRUE(CurrencyManager::Initiated());
  EXPECT_EQ(CurrencyManager::Coins(), 500);
  const CurrencyState& record = CurrencyManager::Data();
  EXPECT_EQ(record.userId, 77);
  EXPECT_EQ(record.questCityPrice, 40);
  EXPECT_EQ(record.quizTicket1Price, 1);
  EXPECT_EQ(record.quizTicket2Price, 2);
  EXPECT_EQ(record.quizTicket3Price, 3);
  ASSERT_NE(ChestsManager::Instance(), nullptr);
  EXPECT_EQ(ChestsManager::CurrentKeys(), 1);
  EXPECT_TRUE(ChestsManager::ActiveAndClaiming());

  ASSERT_TRUE(HudShown());
  CityHUD* hud = CityHUD::Instance();
  ASSERT_TRUE(hud->MonthlyRewards && hud->SimpleEvent);
  EXPECT_EQ(hud->CityName->text, "Roma");
  EXPECT_TRUE(hud->SimpleEvent->gameObject()->activeSelf());
  auto* event = hud->SimpleEvent->gameObject()->GetComponent<EventCityMenuButton>();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->EventId, 3);
  const auto left = static_cast<int64_t>((event->EventEnds - DateTime::Now()).TotalSeconds());
  EXPECT_GT(left, 7100);
  EXPECT_LE(left, 7200);
  EXPECT_NE(event->TimeLeft(), "Ended");
  RunFor(1);
  EXPECT_TRUE(hud->MonthlyRewards->IsVisible);
  EXPECT_TRUE(hud->SimpleEvent->IsVisible);
  EXPECT_FALSE(hud->MonthlyRewards->Blocked);
}

// The currency member makes the place registry, and with it the job
// manager, before the held jobs are handed out: each takes a job place
// bound to its id. Without a readable currency member there is no
// registry, and the jobs wait for the next city start.
TEST_F(CityControllerTest, TheRegistryComesBeforeTheHeldJobsTakeTheirPlaces) {
  // A registered player in the start city, who holds its starter jobs.
  const auto account =
      server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)});
  ASSERT_EQ(account.size(), 1u);
  const int64_t accountId = account[0]["account_id"].get<int64_t>();
  server().Db().Execute(
      "UPDATE accounts SET registered = 1, registered_at = 1, current_city_id = 6 WHERE id = ?",
      {accountId});
  PlayerPrefs::SetInt(Trekvale::kJustLoggedInPref, 1);
  Enter();
  ASSERT_TRUE(Ready());
  ASSERT_NE(PinPointManager::Instance(), nullptr);
  ASSERT_NE(JobsManager::Instance(), nullptr);
  const Json jobs =
      Json::parse(backend::HeldJobs(server().Db(), server().Accounts(), accountId, 6).dump());
  ASSERT_TRUE(jobs.is_array());
  ASSERT_FALSE(jobs.empty()) << "a new player holds starter jobs";
  for (const Json& job : jobs) {
    const int64_t id = JsonReader::Long(job, "user_job_id");
    EXPECT_NE(JobsManager::GetJob(id), nullptr) << id;
  }
  bool placed = false;
  for (auto* place : engine::FindObjectsOfType<PinPointScript>())
    if ((place->PinpointType == PinPointTypes::JOB_QUIZ ||
         place->PinpointType == PinPointTypes::JOB_GAME) &&
        place->ObjectId == JsonReader::Long(jobs[0], "user_job_id"))
      placed = true;
  EXPECT_TRUE(placed) << "the first held job has no place";

  RestartWorld();
  GiveDevice("device-no-currency");
  nlohmann::json broken = CityReply();
  broken["data"]["currency"] = "none";
  AnswerCity(broken);
  Enter();
  ASSERT_TRUE(Ready());
  EXPECT_EQ(PinPointManager::Instance(), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error,
                     std::string(CityController::kBadMemberLog) + "jobs (no place registry)"));
}

// Members a reply may leave out: without the event the button is off,
// without the monthly flag its button is hidden and kept away.
TEST_F(CityControllerTest, AReplyWithoutTheOptionalMembersStillStarts) {
  nlohmann::json reply = CityReply();
  for (const char* member : {"tickets", "location", "segments", "events", "app_settings",
                             "month_rewards_avaliable", "chest", "weather_item"})
    reply["data"].erase(member);
  AnswerCity(reply);
  Enter();
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(HudShown());
  CityHUD* hud = CityHUD::Instance();
  EXPECT_FALSE(hud->SimpleEvent->gameObject()->activeSelf());
  EXPECT_TRUE(hud->MonthlyRewards->Blocked);
  EXPECT_FALSE(hud->MonthlyRewards->IsVisible);
  // The chest manager is made whether or not the member came.
  EXPECT_NE(ChestsManager::Instance(), nullptr);
  EXPECT_FALSE(ChestsManager::ActiveAndClaiming()) << "no key is offered";
  // A later show of the whole HUD leaves the blocked button away.
  hud->Hide();
  hud->Show();
  RunFor(1);
  EXPECT_FALSE(hud->MonthlyRewards->IsVisible);
}

// Without the areas above the city to take them (the city alone), their
// members are reported as unreceived and the city starts all the same.
TEST_F(CityControllerTest, WithoutTheHigherAreasTheirMembersGoUnreceivedAndTheCityStarts) {
  CityController::hooks() = {};
  PinPointManager::hooks() = {};
  PinPointScript::hooks() = {};
  nlohmann::json reply = CityReply();
  reply["data"]["sights"] =
      nlohmann::json::array({{{"id", 1}, {"completed", 0}, {"order_number", 1}}});
  reply["data"]["tickets"] = {{"id", 15}};
  AnswerCity(reply);
  Enter();
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(HudShown());
  for (const char* member : {"quest", "sights", "tickets"})
    EXPECT_TRUE(
        Logged(engine::LogLevel::Warning, std::string(CityController::kNoReceiverLog) + member))
        << member;
  EXPECT_NE(PinPointManager::Instance(), nullptr);
  EXPECT_EQ(QuestManager::Instance(), nullptr);
  EXPECT_EQ(SightsManager::Instance(), nullptr);
  EXPECT_EQ(TravelTicketsManager::Instance(), nullptr);
  EXPECT_EQ(EncountersManager::Instance(), nullptr);
  EXPECT_NE(ChestsManager::Instance(), nullptr);
}

// The Pad is preloaded once the data is in, when a build has it; without it
// the city starts with no error.
TEST_F(CityControllerTest, ThePadIsPreloadedOnlyWhereItExists) {
  for (const bool withPad : {false, true}) {
    SCOPED_TRACE(withPad);
    RestartWorld();
    uid_ = GiveDevice();
    if (withPad) {
      world().scenes().Register(CityController::kPadPopup, [](engine::Scene&) {
        engine::GameObject::Create(CityController::kPadPopup);
      });
    } else {
      // The Pad's scene makes no Pad, as a build without it would.
      world().scenes().Register(CityController::kPadPopup, [](engine::Scene&) {});
    }
    AnswerCity(CityReply());
    Enter();
    ASSERT_TRUE(Ready());
    Frames(5);
    const auto& cached = PopupsManager::Instance()->CachedPopups;
    const bool padCached = std::any_of(cached.begin(), cached.end(), [](const auto& p) {
      return p && p->name() == CityController::kPadPopup;
    });
    EXPECT_EQ(padCached, withPad);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, CityController::kPadPopup));
  }
}

// Each way the city data can fail: it is asked for again after a pause,
// a few times, then the text popup offers a retry, and the retry starts
// the city once the backend answers.
TEST_F(CityControllerTest, EachFailedReplyIsAskedAgainThenOfferedForRetryAndTheCityStarts) {
  struct Case {
    const char* name;
    std::optional<backend::Fault> fault;
    const char* body;  // the backend's answer instead, when no fault
  } cases[] = {
      {"no reply", backend::Fault::Drop(), nullptr},
      {"server error", backend::Fault::HttpError(503), nullptr},
      {"unreadable", backend::Fault::MalformedBody(), nullptr},
      {"null", backend::Fault::NullBody(), nullptr},
      {"error object", backend::Fault::ErrorObject(), nullptr},
      {"refused", std::nullopt, R"({"success":false,"code":22})"},
      {"no success member", std::nullopt, R"({"code":0,"data":{}})"},
      {"no data", std::nullopt, R"({"success":true,"code":0})"},
      {"data not an object", std::nullopt, R"({"success":true,"code":0,"data":[1]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    server().ClearFaults();
    server().ClearReceived();
    if (c.fault)
      server().InjectFault(kCityData, *c.fault);
    else
      Answer(kCityData, c.body);
    CityController* city = Enter();
    ASSERT_NE(city, nullptr);
    ASSERT_TRUE(RetryOffered());
    EXPECT_FALSE(city->initiated);
    EXPECT_EQ(city->CityDataAttempts(), CityController::kCityDataAttempts);
    // A dropped or failed transfer is tried once more by the request
    // client itself; every ask reached the backend.
    EXPECT_GE(TimesPosted(kCityData), CityController::kCityDataAttempts);
    EXPECT_TRUE(CityHUD::Instance()->hidden);

    server().ClearFaults();
    AnswerCity(CityReply());
    TapRetry();
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(HudShown());
    EXPECT_EQ(Player::Data().currentCityName.value_or(""), "Roma");
  }
}

TEST_F(CityControllerTest, OneFailedAskIsRepeatedAfterAPauseWithoutAnOffer) {
  server().InjectFault(kCityData, backend::Fault::Body(R"({"success":false,"code":20})"), 1);
  AnswerCity(CityReply());
  CityController* city = Enter();
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(kCityData) == 1; }, kLimit));
  const double firstAt = engine::Time::time();
  ASSERT_TRUE(Ready());
  EXPECT_GE(engine::Time::time() - firstAt, CityController::kCityDataRetrySeconds);
  EXPECT_EQ(TimesPosted(kCityData), 2);
  EXPECT_FALSE(TextPopupScript::Showing());
  EXPECT_TRUE(city->initiated);
}

// A member that does not read is logged by name and skipped; the members
// after it are still handed out and the city starts. Without the place
// registry, the members whose managers it makes are skipped too.
TEST_F(CityControllerTest, ABadMemberIsLoggedByNameAndSkipped) {
  struct Case {
    const char* name;
    const char* member;
    nlohmann::json value;
    const char* logged;
  } cases[] = {
      {"user id not a number", "user_id", "seven", "user_id"},
      {"stars not a list", "stars", 3, "stars"},
      {"currency not an object", "currency", "none", "currency"},
      {"weather factor unreadable", "weather_energy_factor", "strong", "weather_energy_factor"},
      {"weather not a text", "weather", 4, "weather"},
      {"quest not an object", "quest", nlohmann::json::array(), "quest"},
      {"jobs not a list", "jobs", nlohmann::json::object(), "jobs"},
      {"event id unreadable",
       "events",
       {{"id", "x"}, {"icon_image_url", ""}, {"seconds_left", 5}, {"unclaimed", 0}},
       "events"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    nlohmann::json reply = CityReply();
    reply["data"][c.member] = c.value;
    AnswerCity(reply);
    Enter();
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(
        Logged(engine::LogLevel::Error, std::string(CityController::kBadMemberLog) + c.logged));
    // What comes after it is applied all the same.
    EXPECT_EQ(Player::Data().currentCityName.value_or(""), "Roma");
    EXPECT_NE(ChestsManager::Instance(), nullptr);
    EXPECT_FALSE(TextPopupScript::Showing());
  }
}

TEST_F(CityControllerTest, ALocationWithAStrictFieldUnreadIsSkippedWhole) {
  nlohmann::json reply = CityReply();
  reply["data"]["location"]["souvenir_store_x"] = "left";
  AnswerCity(reply);
  Enter();
  ASSERT_TRUE(Ready());
  EXPECT_TRUE(Logged(engine::LogLevel::Error,
                     std::string(CityController::kBadMemberLog) + "location.souvenir_store_x"));
  EXPECT_NE(Player::Data().currentCityName.value_or(""), "Roma");
  EXPECT_FALSE(CityController::SouvenirStoreEnabled());
}

// The street questions: asked for at most every 900 s of the local clock
// (counted from the year 1), merged into the stored set, picked with
// weights, and dropped once answered.
TEST_F(CityControllerTest, StreetQuestionsAreFetchedAtMostEvery900Seconds) {
  CityController* city = Enter();
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(kQuestions) == 1; }, kLimit));
  const auto call = Calls(kQuestions).at(0);
  EXPECT_EQ(call.Field("i").value_or(""), "6");
  EXPECT_EQ(call.Field("lt").value_or(""), "0");
  ASSERT_TRUE(RunUntil([] { return PlayerPrefs::GetString("LOCATION_QUESTIONS_6", "{}") != "{}"; },
                       kLimit));
  const auto stored = JsonReader::ParseObject(PlayerPrefs::GetString("LOCATION_QUESTIONS_6"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 5u) << stored->dump();
  EXPECT_EQ((*stored)["101"], "1");
  EXPECT_NE(PlayerPrefs::GetString("QUESTIONS_UPDATED_SINCE_6", "0"), "0");
  const int64_t stamp = std::stoll(PlayerPrefs::GetString("LAST_QUESTION_LOAD_6"));
  const int64_t nowSeconds = DateTime::Now().Ticks() / TimeSpan::TicksPerSecond;
  EXPECT_NEAR(static_cast<double>(stamp), static_cast<double>(nowSeconds), 5);

  // A second start within 900 s does not ask.
  (void)city;
  Enter();
  ASSERT_TRUE(Ready());
  RunFor(1);
  EXPECT_EQ(TimesPosted(kQuestions), 1);
  // Past 900 s it asks again, for what changed since.
  world().clock().Set(world().clock().UnixNow() + CityController::kQuestionRefreshSeconds + 1);
  Enter();
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(kQuestions) == 2; }, kLimit));
  EXPECT_NE(Calls(kQuestions).at(1).Field("lt").value_or("0"), "0");
}

TEST_F(CityControllerTest, TheWeightedPickFavoursSmallWeightsAndEmptiesToNone) {
  CityController* city = Enter();
  ASSERT_NE(city, nullptr);
  PlayerPrefs::SetString("LOCATION_QUESTIONS_6", R"({"12":"1","40":"3"})");
  CityController::LocationQuestions().reset();
  std::map<int64_t, int> picks;
  for (int i = 0; i < 400; ++i) ++picks[city->GetQuestionId().QuestionId];
  EXPECT_GT(picks[12], picks[40]);
  EXPECT_EQ(picks[12] + picks[40], 400);

  // Weight 0 wins every time.
  PlayerPrefs::SetString("LOCATION_QUESTIONS_6", R"({"12":"1","7":"0"})");
  CityController::LocationQuestions().reset();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(city->GetQuestionId().QuestionId, 7);

  // Answered away, the set answers none until it is made absent again,
  // though the stored set is refilled.
  city->RemoveQuestionId(7);
  city->RemoveQuestionId(12);
  EXPECT_EQ(PlayerPrefs::GetString("LOCATION_QUESTIONS_6"), "{}");
  EXPECT_EQ(PlayerPrefs::GetString("QUESTIONS_UPDATED_SINCE_6"), "0");
  PlayerPrefs::SetString("LOCATION_QUESTIONS_6", R"({"12":"1"})");
  const SelectedQuestion none = city->GetQuestionId();
  EXPECT_EQ(none.QuestionId, 0);
  EXPECT_EQ(none.Weight, 0);

  // An empty stored set asks for a full one and answers none.
  const int asked = TimesPosted(kQuestions);
  PlayerPrefs::SetString("LOCATION_QUESTIONS_6", "{}");
  EXPECT_EQ(city->GetQuestionId().QuestionId, 0);
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(kQuestions) == asked + 1; }, kLimit));
  EXPECT_EQ(Calls(kQuestions).back().Field("lt").value_or(""), "0");
}

// Each segment is sent once per device, 2 s after the hand-out and half a
// second apart.
TEST_F(CityControllerTest, SegmentsAreReportedOncePerDevice) {
  nlohmann::json reply = CityReply();
  reply["data"]["segments"] = {"whale", "", "early_bird"};
  AnswerCity(reply);
  PlayerPrefs::SetInt("FB_EVENT_REPORTED_early_bird", 1);
  Enter();
  ASSERT_TRUE(Ready());
  RunFor(CityController::kSegmentFirstSeconds - 0.5);
  EXPECT_EQ(PlayerPrefs::GetInt("FB_EVENT_REPORTED_whale"), 0) << "sent before its pause";
  RunFor(1);
  EXPECT_EQ(PlayerPrefs::GetInt("FB_EVENT_REPORTED_whale"), 1);
  RunFor(2);
  EXPECT_FALSE(PlayerPrefs::HasKey("FB_EVENT_REPORTED_"));
  EXPECT_EQ(PlayerPrefs::GetInt("FB_EVENT_REPORTED_early_bird"), 1);
}

// A yes to the push question schedules the daily-reward reminders and, for
// a ticket that is not ready yet, its reminder with the transport's sign;
// a no turns notifications off.
TEST_F(CityControllerTest, TheAnswerToThePushQuestionSchedulesTheReminders) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    RestartWorld();
    PlayerPrefs::SetInt(AcceptPushScript::kTryAcceptPushPref, 1);
    PlayerPrefs::SetInt(AcceptPushScript::kSeenPushQuestionPref, 0);
    Enter();
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(AcceptPushScript::YesCallback()); }, 5));
    TravelTicketsManager* tickets = TravelTicketsManager::Instance();
    ASSERT_NE(tickets, nullptr);
    TravelWay way;
    way.TransportationType = TransportationTypes::TRAIN;
    way.DestinationCityName = "Lisbon";
    way.TimestampDate = DateTime::Now().AddDays(0.5);
    tickets->ActiveTravelWay = way;
    (yes ? AcceptPushScript::YesCallback() : AcceptPushScript::NoCallback())();
    EXPECT_EQ(PlayerPrefs::GetInt(AcceptPushScript::kSeenPushQuestionPref), 1);
    EXPECT_EQ(TrekvaleManager::GetNotificationSetting(), yes ? 1 : 0);
    const auto pending = platform::LocalNotificationsStandIn::Current().Scheduled();
    if (!yes) {
      EXPECT_TRUE(pending.empty());
      continue;
    }
    ASSERT_EQ(pending.size(), 3u);
    int alarms = 0, trains = 0;
    for (const auto& n : pending) {
      alarms += n.notification.text.rfind("\xE2\x8F\xB0 ", 0) == 0;
      trains += n.notification.text.rfind("\xF0\x9F\x9A\x88 ", 0) == 0;
    }
    EXPECT_EQ(alarms, 2);
    EXPECT_EQ(trains, 1);
  }
}

TEST_F(CityControllerTest, VersionsCompareByParts) {
  struct Case {
    const char* have;
    const char* need;
    bool atLeast;
  } cases[] = {
      {"1.2.3", "1.2.3", true}, {"1.2.10", "1.2.9", true},   {"1.2", "1.2.0", false},
      {"2.0", "1.9.9.9", true}, {"1.0.0", "1.0.1", false},   {"1.x", "1.0", false},
      {"1", "1", false},        {"1.2.3.4.5", "1.0", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CityController::hasRequriredVersion(c.have, c.need), c.atLeast)
        << c.have << " vs " << c.need;
}

// A forced upgrade is offered on every city start while the app is older;
// an optional one once a day of the month.
TEST_F(CityControllerTest, TheUpgradePromptIsForcedEveryStartOrOptionalOncePerDay) {
  for (bool forced : {true, false}) {
    SCOPED_TRACE(forced ? "forced" : "optional");
    RestartWorld();
    PlayerPrefs::DeleteAll();
    GiveDevice();
    nlohmann::json reply = CityReply();
    reply["data"]["app_versions"] = {{"android_version", "9.0.0"},
                                     {"force_update", forced ? 1 : 0}};
    AnswerCity(reply);
    for (int start = 0; start < 2; ++start) {
      Enter();
      ASSERT_TRUE(Ready());
      const bool expected = forced || start == 0;
      const bool shown = RunUntil(
          [] {
            PopupsManager* popups = PopupsManager::Existing();
            return popups && !popups->Popups.empty();
          },
          3);
      EXPECT_EQ(shown, expected) << "start " << start;
      if (shown) {
        auto* prompt = engine::FindObjectOfType<UpgradeAppController>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->forceUpgrade, forced);
      }
      if (PopupsManager* popups = PopupsManager::Existing()) popups->CloseAllPopups();
      Frames(2);
    }
  }
}

// A connected player's friends who play are bound to free walking people.
TEST_F(CityControllerTest, FriendsWhoPlayAreBoundToWalkingPeople) {
  Answer(CityController::kCityFriendsScript,
         R"({"success":true,"code":0,"data":[{"facebook_id":"f1","name":"Ana"},)"
         R"({"facebook_id":"f2","name":"Bo"},{"facebook_id":"f3"}]})");
  // The link itself is the account facade's; here it is taken.
  Answer("save_facebook_user.php", R"({"success":true,"code":0,"data":{}})");
  PlayerPrefs::SetInt("FBConnected", 1);
  auto& social = platform::SocialNetworkStandIn::Current();
  social.friends = {{"f1", "Ana", "", false}, {"f2", "Bo", "", false}};
  SceneManager::Register("Walkers", [](engine::Scene&) {
    CityScene::Build("Walkers", 6);
    // Only these two walk here; a walker needs a look to stay.
    engine::DestroyImmediate(engine::GameObject::Find(WalkingPeople::kObject));
    const engine::Prefab look("Look", [] { return engine::GameObject::Create("Look"); });
    for (const char* name : {"Walker1", "Walker2"}) {
      auto* walker = engine::GameObject::Create(name)->AddComponent<WalkingPersonScript>();
      walker->AvailableMales = walker->AvailableFemales = {look};
    }
  });
  Enter("Walkers");
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(RunUntil([&] { return Posted(CityController::kCityFriendsScript); }, kLimit))
      << testing::PrintToString(ScriptsPosted());
  const auto call = Calls(CityController::kCityFriendsScript).at(0);
  EXPECT_EQ(call.Field("f").value_or(""), "f1,f2");
  EXPECT_EQ(call.Field("i").value_or(""), "6");
  ASSERT_TRUE(RunUntil(
      [] {
        int bound = 0;
        for (auto* w : engine::FindObjectsOfType<WalkingPersonScript>())
          bound += w->AssignedFacebook;
        return bound == 2;
      },
      kLimit));
  std::map<std::string, std::string> names;
  for (auto* w : engine::FindObjectsOfType<WalkingPersonScript>())
    names[w->FacebookId] = w->FacebookName;
  EXPECT_EQ(names["f1"], "Ana");
  EXPECT_EQ(names["f2"], "Bo");
  EXPECT_EQ(names.count("f3"), 0u) << "a third friend found no free walker";
}

}  // namespace
