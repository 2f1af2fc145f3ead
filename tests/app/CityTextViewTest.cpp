// The text view in a real city against the loopback backend: the city's
// lines once its data is in, and its shown places numbered by their kind
// and bound id while hidden ones are left out.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointScript.h"
#include "game/startup/Trekvale.h"

using trekvale::TextView;

namespace {

// Noon UTC of an ordinary day, so that the day's places show.
constexpr int64_t kNoon = 1709553600;

class CityTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
  }
  std::string Screen() {
    std::ostringstream out;
    TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
};

TEST_F(CityTextViewTest, TheCityIsToldOnceItsDataIsInWithItsPlacesByKindAndId) {
  engine::SceneManager::LoadScene(game::CityScene::kRomeScene);
  Frames(2);
  EXPECT_EQ(Screen().find("City: "), std::string::npos) << "told before its data came";
  ASSERT_TRUE(RunUntil(
      [] {
        return game::CityController::Instance() && game::CityController::Instance()->initiated;
      },
      30));
  // The places come up over a few frames of the registry's refresh. By day
  // the first held job opens its pre-job screen; the back key closes it.
  RunFor(2);
  world().input().PressBack();
  RunFor(1);
  const std::string screen = Screen();
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nCity: Rome; coins [0-9]+, tickets [0-9]+, energy [0-9]+/[0-9]+; game "
                         "day 1, day, weather [a-z]+\nHUD: ")))
      << screen;
  EXPECT_TRUE(
      std::regex_search(screen, std::regex("\n\\[[0-9]+\\] JOB_QUIZ [1-9][0-9]* \\(place\\)\n")))
      << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("\n\\[[0-9]+\\] TRAVEL_CENTER 0 \\(place\\)\n")))
      << screen;
  // A place is listed by kind only while shown; the night's are not.
  const std::optional<trekvale::CityView> city = trekvale::ReadCity();
  ASSERT_TRUE(city);
  for (auto* place : engine::FindObjectsOfType<game::PinPointScript>()) {
    const std::string name = place->gameObject()->name();
    EXPECT_EQ(screen.find("] " + name + "\n"), std::string::npos) << "listed by object name";
    if (!place->IsShown() && place->PinpointType == game::PinPointTypes::HOTEL) {
      EXPECT_EQ(screen.find("] HOTEL "), std::string::npos) << screen;
    }
  }
  EXPECT_FALSE(city->places.empty());
}

}  // namespace
