// The city's rows: the city data the scene waits for and the night switch
// of the weather popup. A spoiled city reply is told once and asked again
// until the city starts, or the city offers its retry; a spoiled night
// switch is told and its button takes another tap.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/WeatherPopUpController.h"
#include "game/city/WeatherPopUpNightButton.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/CityHUD.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

bool CityStarted(BadReplyTest& test) {
  return test.RunUntil(
      [] {
        return CityController::Instance() && CityController::Instance()->initiated &&
               CityHUD::Instance() && !CityHUD::Instance()->hidden;
      },
      kLimit);
}

BAD_REPLY_DRIVER(CityController::kCityDataScript) {
  const char* script = CityController::kCityDataScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));

  // Spoiled once: the first ask is told (a transport fault is retried
  // unseen), the city asks again behind the popup and starts.
  test.Spoil(script, kind, 1);
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  ASSERT_TRUE(CityStarted(test)) << "the city starts on its next ask";
  if (!kind.transport) test.ExpectToldAndClosed(script);
  EXPECT_EQ(ErrorPopup(), nullptr);
  EXPECT_FALSE(TextPopupScript::Showing()) << "no retry offer for one failed ask";
  test.ExpectTotalsAsTheServers();

  // Spoiled on every ask: told, then the city's own retry offer, whose
  // button starts the city once the backend answers.
  test.Spoil(script, kind, std::nullopt);
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  ASSERT_TRUE(test.RunUntil([] { return TextPopupScript::Showing(); }, kLimit))
      << "the city offers a retry";
  CityController* city = CityController::Instance();
  ASSERT_NE(city, nullptr);
  EXPECT_FALSE(city->initiated);
  test.Heal();
  test.ExpectToldAndClosed(script);
  auto* offer = engine::FindObjectOfType<TextPopupScript>();
  ASSERT_NE(offer, nullptr);
  offer->YesClicked();
  ASSERT_TRUE(CityStarted(test)) << "the retry starts the city";
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

GameObject* WeatherPopup() { return GameObject::Find(WeatherPopUpController::kSceneName); }
WeatherPopUpNightButton* NightButton() {
  GameObject* popup = WeatherPopup();
  return popup ? popup->GetComponentInChildren<WeatherPopUpNightButton>(true) : nullptr;
}

int64_t NightSwitches(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT COUNT(*) AS n FROM night_switches WHERE account_id = ?", {test.account_});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

BAD_REPLY_DRIVER(WeatherPopUpNightButton::kGoToNightScript) {
  const char* script = WeatherPopUpNightButton::kGoToNightScript;
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.server().Db().Execute("UPDATE accounts SET registered = 1, registered_at = ? WHERE id = ?",
                             {testing_support::kNoon - 86400 * 20, test.account_});
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  Player::Data().timeStatus = DayTime::Day;
  PopupsManager::Instance()->ShowPopup(WeatherPopUpController::kSceneName);
  ASSERT_TRUE(test.RunUntil([] { return NightButton() != nullptr; }, kLimit));

  // Spoiled on every try: told, the day kept on both sides, the popup up
  // with its button free.
  test.Spoil(script, kind, std::nullopt);
  NightButton()->gameObject()->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_NE(NightButton(), nullptr) << "the weather popup stays";
  EXPECT_TRUE(NightButton()->mayClick) << "its button takes another tap";
  EXPECT_EQ(Player::Data().timeStatus, DayTime::Day);
  EXPECT_EQ(NightSwitches(test), 0);

  // The way on: the next tap switches to night, once.
  NightButton()->gameObject()->SendMessage("Clicked");
  test.Settle();
  ASSERT_TRUE(test.RunUntil([] { return WeatherPopup() == nullptr; }, kLimit))
      << "the popup goes once the backend agreed";
  EXPECT_EQ(NightSwitches(test), 1);
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
