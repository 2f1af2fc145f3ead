// The text view in a real city against the loopback backend: the city's
// lines once its data is in, its shown places numbered by their kind and
// bound id while hidden ones are left out, the commands that drag and
// pinch its picture, and the back key asking whether to leave.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/city/CityController.h"
#include "game/city/CityDragController.h"
#include "game/city/CityPinchController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointScript.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/services/Trekvale.h"
#include "game/startup/BuiltInTexts.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"

using testing_support::CityArrival;
using trekvale::TextView;

namespace {

// Noon UTC of an ordinary day, so that the day's places show.
using testing_support::kNoon;

class CityTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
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
  // A place is listed by kind only while shown; the night's are told
  // folded away, as a tap reaches them all the same.
  const std::optional<trekvale::CityView> city = trekvale::ReadCity();
  ASSERT_TRUE(city);
  int hiddenLeftOut = 0;
  for (auto* place : engine::FindObjectsOfType<game::PinPointScript>()) {
    const std::string name = place->gameObject()->name();
    EXPECT_EQ(screen.find("] " + name + "\n"), std::string::npos) << "listed by object name";
    if (place->IsShown()) continue;
    if (place->PinpointType == game::PinPointTypes::HOTEL) {
      EXPECT_NE(screen.find("] HOTEL 0 (night place: the hotel, folded away by day; a tap still "),
                std::string::npos)
          << screen;
    } else if (!place->nightObject && place->ObjectId == 0 &&
               place->PinpointType != game::PinPointTypes::SINGLEQUESTION) {
      ++hiddenLeftOut;
      EXPECT_EQ(screen.find("] " + trekvale::PlaceName(*place) + " "), std::string::npos) << screen;
    }
  }
  EXPECT_GT(hiddenLeftOut, 0);
  EXPECT_FALSE(city->places.empty());
}

struct CameraMove {
  const char* line;
  // The picture's zoom and how far it moved, as the screen tells them.
  const char* view;
};

// drag DX DY moves the city's picture within its edges and pinch F zooms
// it, never to 2; the screen tells how far.
TEST_F(CityTextViewTest, DragAndPinchMoveAndZoomTheCityAsTheScreenTells) {
  EnterCity(CityArrival::ClosingFirstPreJob);
  // The city's completed star is announced first; the player sends it on.
  RunUntil([] { return engine::FindObjectOfType<game::ReceivedCityStar>() != nullptr; }, 3);
  for (auto* star : engine::FindObjectsOfType<game::ReceivedCityStar>())
    engine::Destroy(star->gameObject());
  Frames(1);
  auto* drag = game::CityDragController::Instance();
  auto* pinch = game::CityPinchController::Instance();
  ASSERT_TRUE(drag && drag->DragObject && pinch && pinch->PinchObject);
  EXPECT_NE(Screen().find("\nView: zoom 1.00, moved (0.0, 0.0)\n"), std::string::npos);
  std::ostringstream out;
  TextView view(out);
  trekvale::AddGameDescribers(view);
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  const CameraMove moves[] = {
      {"drag 1 -0.5", "View: zoom 1.00, moved (1.0, -0.5)"},
      // The edges hold it: the picture overhangs the view by about 1.4.
      {"drag 5 -5", "View: zoom 1.00, moved (1.4, -1.4)"},
      {"pinch 1.5", "View: zoom 1.50, moved (1.4, -1.4)"},
      // From 1.5 its steps go 1.69, 1.88, 2.06 and on: past 2 the last
      // scale under it stays.
      {"pinch 2", "View: zoom 1.88, moved (1.4, -1.4)"},
  };
  for (const CameraMove& m : moves) {
    SCOPED_TRACE(m.line);
    out.str("");
    EXPECT_TRUE(commands.Run(m.line));
    EXPECT_NE(out.str().find(std::string("\n") + m.view + "\n"), std::string::npos) << out.str();
  }
  EXPECT_FLOAT_EQ(pinch->PinchObject->transform()->localScale().x, 1.875f);
  // Pinched larger, the picture may go farther.
  out.str("");
  commands.Run("drag 5 -5");
  const std::optional<std::string> line = trekvale::CityViewLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->find("moved (1.4, -1.4)"), std::string::npos) << *line;
}

// back in the city asks whether to leave the game: No stays, Yes quits;
// with a popup open back only closes the popup.
TEST_F(CityTextViewTest, BackInTheCityAsksWhetherToLeaveTheGame) {
  // In the program's own words.
  game::AddBuiltInTexts();
  EnterCity(CityArrival::ClosingFirstPreJob);
  std::ostringstream out;
  TextView view(out);
  trekvale::AddGameDescribers(view);
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  auto number = [&out](const std::string& name) {
    std::smatch m;
    const std::string screen = out.str();
    return std::regex_search(screen, m, std::regex("\n\\[([0-9]+)\\] " + name + " "))
               ? m[1].str()
               : std::string("0");
  };
  for (const char* answer : {"NoButton", "YesButton"}) {
    SCOPED_TRACE(answer);
    out.str("");
    commands.Run("back");
    RunFor(1);
    out.str("");
    view.Show();
    const std::string asked = out.str();
    EXPECT_NE(asked.find("Popups: TextPopup\n"), std::string::npos) << asked;
    EXPECT_NE(asked.find("  Leave Trekvale?\n"), std::string::npos) << asked;
    commands.Run(number(answer));
    RunFor(1);
    EXPECT_FALSE(game::TextPopupScript::Showing());
    EXPECT_EQ(world().quitRequested(), std::string(answer) == "YesButton");
  }
}

TEST_F(CityTextViewTest, BackWithAPopupOpenOnlyClosesThePopup) {
  EnterCity(CityArrival::ClosingFirstPreJob);
  // The guide has introduced the refill before; a talk of his up would take
  // the back key first.
  engine::PlayerPrefs::SetInt(game::BuyEnergyPopup::kSeenIntroPref, 1);
  std::ostringstream out;
  TextView view(out);
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  game::PopupsManager::Instance()->ShowPopup(game::OpenPopupButton::kBuyEnergyPopup, true, true,
                                             false, true, true);
  RunFor(2);
  ASSERT_FALSE(game::PopupsManager::Instance()->Popups.empty());
  commands.Run("back");
  RunFor(1);
  EXPECT_TRUE(game::PopupsManager::Instance()->Popups.empty());
  EXPECT_FALSE(game::TextPopupScript::Showing());
}

// Where nothing drags the city, drag DX DY says so and presses nothing.
TEST_F(CityTextViewTest, OutsideTheCityNothingDrags) {
  std::ostringstream out;
  TextView view(out);
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  commands.Run("drag 1 1");
  EXPECT_EQ(out.str(), "Nothing here drags the city.\n>\n");
}

}  // namespace
