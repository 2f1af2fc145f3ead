// The globe's live display on the text view: its counts and the city its
// tour shows, nothing numbered to tap; and --globe-monitor's way there,
// the display opened once the player is in his city.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Clock.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "GlobeMonitorDescribers.h"
#include "TextView.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/travel/GlobeMonitor.h"
#include "game/travel/GlobeScript.h"

namespace {

using testing_support::kNoon;

// SetUp stops at a logged-in player with the describers added, because the two tests reach the
// globe by different ways. No commands are set up, as the tests only read the screen.
class GlobeMonitorTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    ASSERT_FALSE(GiveLoggedInPlayer(kNoon - 20 * 86400, 40).empty());
    trekvale::AddGameDescribers(view);
  }

  static game::GlobeScript* Globe() { return engine::FindObjectOfType<game::GlobeScript>(); }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }

  std::ostringstream out;
  trekvale::TextView view{out};
};

TEST_F(GlobeMonitorTextViewTest, TellsTheCountsAndTheCityShownWithNothingToTap) {
  // The reply is set for one call and must be in place before the scene loads. Its three totals
  // differ, so a mix-up would show, and users_now is 5 while the cities add up to 0 + 3 = 3, so
  // the total can't pass as a sum of the cities.
  server().InjectFault(
      game::GlobeMonitor::kScript,
      backend::Fault::Body(
          R"({"success":true,"code":0,"data":{"locations":[{"id":1,"name":"Lisbon","current_users":0},)"
          R"({"id":6,"name":"Rome","current_users":3}],"users_now":5,"new_users_today":2,)"
          R"("active_users_today":4,"last_purchase_id":1}})"),
      1);
  // Set ahead of the load, so the globe comes up as the display.
  game::GlobeScript::MONITOR.Set(true);
  engine::SceneManager::LoadScene(game::GlobeScript::kSceneName);
  ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
  std::string screen = Screen();
  EXPECT_NE(screen.find("Monitor: Just nu: 5, Nya idag: 2, Aktiva idag: 4; between cities"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("Globe: "), std::string::npos) << "no places to tap on the display";

  // Lisbon first, then Rome with its panel.
  RunFor(game::GlobeMonitor::kTourPauseSeconds + 3 + 8);
  screen = Screen();
  EXPECT_NE(screen.find("showing Rome (3 players)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("3 spelare"), std::string::npos) << screen;
  // Numbers start at 1, so without a "[1]" nothing is numbered.
  EXPECT_EQ(screen.find("[1]"), std::string::npos) << "nothing numbered\n" << screen;
}

TEST_F(GlobeMonitorTextViewTest, TheProgramsSwitchOpensTheDisplayOnceInTheCity) {
  // Called before any scene is loaded; it sets MONITOR at once, while the globe itself comes
  // later.
  trekvale::OpenGlobeMonitorInCity();
  EXPECT_TRUE(game::GlobeScript::MONITOR);
  game::CityController::FromSplash() = true;
  engine::SceneManager::LoadScene(game::CityScene::kRomeScene);
  // The test loads just the city, so a globe appearing here is the switch's doing. The 30 seconds
  // cover both the city's start and the globe's load.
  ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 30));
  EXPECT_TRUE(Globe()->GlobeMonitorUI->activeSelf());
  // No reply is injected in this test, so the check stops short of the counts.
  EXPECT_NE(Screen().find("Monitor: Just nu: "), std::string::npos) << out.str();
}

}  // namespace
