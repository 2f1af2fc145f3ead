// Rows of the city's places and a game's end: the street questions the city
// keeps for its streets, the weather roll, the city event a saved reward
// opens, the energy overview, and the price of a continue at a mini game's
// end. A reply that cannot be used is told and keeps nothing half (the time
// of a question fetch stays with its questions, the weather factor stays),
// the end popup still offers its continue, and the next ask goes through
// with no word.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityEvent.h"
#include "game/common/CameraHandler.h"
#include "game/common/JsonReader.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyPopupScript.h"
#include "game/jobs/City.h"
#include "game/minigames/framework/ContinuePrice.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

// ---- the street questions of a city ----

constexpr int64_t kCity = 6;
constexpr const char* kSqlNow = "2023-11-14 22:13:20";

std::string Stored(const char* prefix) {
  return engine::PlayerPrefs::GetString(prefix + std::to_string(kCity), "<none>");
}

// The city asks for its street questions when it has none stored. Spoiled,
// it is told and keeps neither questions nor the time of the reply, so the
// next ask asks for all of them again and gets them.
BAD_REPLY_DRIVER(CityController::kLocationQuestionsScript) {
  const char* script = CityController::kLocationQuestionsScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(
        std::string(R"({"success":true,"code":0,"data":{"101":1,"102":3},)") + R"("sql_now":")" +
            kSqlNow + R"("})",
        backend::kJsonType);
  });
  GameObject* root = GameObject::Create("CityRoot");
  GameObject* cityObject = GameObject::Create("City", root->transform());
  cityObject->SetActive(false);
  auto* city = cityObject->AddComponent<CityController>();
  city->cityId = static_cast<int>(kCity);
  engine::InstanceSlot<CityController>() = city;
  CityController::LocationQuestions().reset();
  engine::PlayerPrefs::SetString(CityController::kLocationQuestionsPrefix + std::to_string(kCity),
                                 "{}");
  engine::PlayerPrefs::SetString(
      CityController::kQuestionsUpdatedSincePrefix + std::to_string(kCity), "0");

  test.Spoil(script, kind, std::nullopt);
  EXPECT_EQ(city->GetQuestionId().QuestionId, 0);
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(Stored(CityController::kQuestionsUpdatedSincePrefix), "0")
      << "the time is kept without its questions";
  EXPECT_EQ(Stored(CityController::kLocationQuestionsPrefix), "{}");
  test.ExpectTotalsAsTheServers();

  // The way on: the next ask asks for all of them and keeps them.
  EXPECT_EQ(city->GetQuestionId().QuestionId, 0);
  test.Settle();
  EXPECT_EQ(test.Calls(script).back().Field("lt"), "0");
  EXPECT_EQ(Stored(CityController::kQuestionsUpdatedSincePrefix), kSqlNow);
  const auto stored = JsonReader::ParseObject(Stored(CityController::kLocationQuestionsPrefix));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 2u) << stored->dump();
  EXPECT_EQ(ErrorPopup(), nullptr);
}

// ---- the weather that night fall and sunrise roll ----

// The roll cannot be read: told, the day is sunny at the factor it had, and
// the next roll takes the server's weather.
BAD_REPLY_DRIVER(City::kWeatherScript) {
  const char* script = City::kWeatherScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  CurrencyManager::SetTrekvaleDay(30);
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(
        R"({"success":true,"code":0,"weather":"rain","weather_item":3,)"
        R"("weather_energy_factor":1.5,"data":{"weather":"rain","weather_item":3,)"
        R"("weather_energy_factor":1.5}})",
        backend::kJsonType);
  });
  PlayerRecord& player = Player::Data();
  auto roll = [&test]() -> std::optional<WeatherTypes> {
    std::optional<WeatherTypes> rolled;
    City::RollForWeather(kCity, [&rolled](WeatherTypes w, int64_t) { rolled = w; });
    if (!test.RunUntil([&rolled] { return rolled.has_value(); }, 15)) return std::nullopt;
    test.Settle();
    return rolled;
  };

  player.weatherEnergyFactor = 2.5f;
  test.Spoil(script, kind, std::nullopt);
  const auto spoiled = roll();
  test.Heal();
  ASSERT_TRUE(spoiled.has_value()) << "the roll never calls back";
  EXPECT_EQ(*spoiled, WeatherTypes::Sun);
  EXPECT_FLOAT_EQ(player.weatherEnergyFactor, 2.5f) << "a factor taken from no reply";
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();

  // The way on: the next roll takes the server's weather and factor.
  EXPECT_EQ(roll(), WeatherTypes::Rain);
  EXPECT_FLOAT_EQ(player.weatherEnergyFactor, 1.5f);
  EXPECT_EQ(ErrorPopup(), nullptr);
}

// ---- the city event a saved reward opens ----

// The event cannot be read: told, its page opens on nothing, and the next
// fetch brings the event.
BAD_REPLY_DRIVER(CityEvent::kGetEventScript) {
  const char* script = CityEvent::kGetEventScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  auto fetch = [&test]() -> std::optional<std::optional<CityEvent>> {
    std::optional<std::optional<CityEvent>> got;
    CityEvent::Get(1, [&got](const std::optional<CityEvent>& event) { got = event; });
    if (!test.RunUntil([&got] { return got.has_value(); }, 15)) return std::nullopt;
    test.Settle();
    return got;
  };

  test.Spoil(script, kind, std::nullopt);
  const auto spoiled = fetch();
  test.Heal();
  ASSERT_TRUE(spoiled.has_value()) << "the fetch never answers";
  EXPECT_FALSE(spoiled->has_value());
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();

  // The way on: the next fetch brings the event.
  const auto healed = fetch();
  ASSERT_TRUE(healed.has_value() && healed->has_value());
  EXPECT_EQ((*healed)->Id, 1);
  EXPECT_EQ(ErrorPopup(), nullptr);
}

// ---- the energy overview ----

EnergyPopupScript* EnergyOverview() {
  GameObject* o = GameObject::Find(EnergyPopupScript::kSceneName);
  return o ? o->GetComponent<EnergyPopupScript>() : nullptr;
}

EnergyPopupScript* OpenEnergyOverview(BadReplyTest& test) {
  test.RunFor(0.5);
  PopupsManager::Instance()->ShowPopup(EnergyPopupScript::kSceneName);
  test.RunUntil([] { return EnergyOverview() != nullptr; }, 10);
  test.Settle();
  test.RunFor(0.5);
  return EnergyOverview();
}

// The overview cannot be read: told, and it goes unshown (an empty overview
// would say nothing of what failed); the next opening shows it.
BAD_REPLY_DRIVER(EnergyPopupScript::kEnergyPopupScript) {
  const char* script = EnergyPopupScript::kEnergyPopupScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  CameraHandler::BuildRig();

  test.Spoil(script, kind, std::nullopt);
  EXPECT_EQ(OpenEnergyOverview(test), nullptr) << "an unread overview stays";
  test.Heal();
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();

  // The way on: the next opening shows the overview.
  EnergyPopupScript* overview = OpenEnergyOverview(test);
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(overview->Content->activeSelf());
  EXPECT_EQ(ErrorPopup(), nullptr);
}

// ---- the price of a continue ----

constexpr const char* kGameScene = "BadReplyGame";
constexpr const char* kCityScene = "BadReplyCity";

// A mini game has ended in a failure and its end popup offers a continue.
MiniGameEndedPopup* EndTheGame(BadReplyTest& test) {
  engine::SceneManager::Register(kGameScene, [](engine::Scene&) {
    CameraHandler::BuildRig();
    GameObject::Create("GameHandler");
  });
  engine::SceneManager::Register(kCityScene,
                                 [](engine::Scene&) { GameObject::Create("CityRoot"); });
  Player::Data().currentCitySceneName = kCityScene;
  engine::SceneManager::LoadScene(kGameScene);
  test.Frames(2);
  MiniGameEndedPopup::ShowPopup(GameObject::Find("GameHandler"), true, 1, 9, 60, 120, false, 10);
  if (!test.RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10)) return nullptr;
  test.RunFor(0.5);
  return MiniGameEndedPopup::Instance();
}

// The offer opened from the end popup's continue button; the offer once it
// shows its price, or null when it closed.
TryAgainScript* OpenOffer(BadReplyTest& test) {
  GameObject* button = GameObject::Find("ContinueButton");
  if (!button) return nullptr;
  button->SendMessage(messages::kClicked);
  test.RunUntil(
      [] {
        TryAgainScript* offer = TryAgainScript::instance();
        return !offer || offer->Ready() || ErrorPopup();
      },
      10);
  test.Settle();
  test.RunFor(1);
  TryAgainScript* offer = TryAgainScript::instance();
  return offer && offer->Ready() ? offer : nullptr;
}

// The offer cannot be priced: told, it closes and the end popup under it
// still offers the continue, which the next tap prices.
BAD_REPLY_DRIVER(ContinuePrice::kScript) {
  const char* script = ContinuePrice::kScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  engine::Ref<MiniGameEndedPopup> end(EndTheGame(test));
  ASSERT_TRUE(end);

  test.Spoil(script, kind, std::nullopt);
  EXPECT_EQ(OpenOffer(test), nullptr) << "an offer without a price stays";
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(test.RunUntil([] { return TryAgainScript::instance() == nullptr; }, 5));
  ASSERT_TRUE(end) << "the end popup has gone with the offer";
  test.ExpectTotalsAsTheServers();

  // The way on: the continue is offered again, with its price.
  TryAgainScript* offer = OpenOffer(test);
  ASSERT_NE(offer, nullptr);
  EXPECT_GE(offer->ticketsPrice, 0);
  EXPECT_EQ(ErrorPopup(), nullptr);
  EXPECT_EQ(test.ServerTotals().tickets, 10) << "nothing paid for a price";
}

}  // namespace
