// The text view of the living city: the walkers' friend pinpoints numbered
// and opened by a typed tap (press and release), the weather popup's night
// button turning a real city to night with its night places listed, and
// the piggy bank's HUD button telling what is inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CityLifeDescribers.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PathCrowd.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/WalkingPeople.h"
#include "game/city/WalkingPersonScript.h"
#include "game/city/WalkingPersonSocialPinpointScript.h"
#include "game/common/CameraHandler.h"
#include "game/passport/FriendPopupScript.h"
#include "game/startup/Player.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using trekvale::TextView;

namespace {

constexpr double kLimit = 30;
// Noon UTC of an ordinary day: the city's day, when the night may be asked
// for.
constexpr int64_t kNoon = 1709553600;

// The number of the screen's line that matches `line` (after its number),
// or 0.
int Numbered(const std::string& screen, const std::string& line) {
  std::smatch m;
  if (!std::regex_search(screen, m, std::regex("\n\\[([0-9]+)\\] " + line + "\n"))) return 0;
  return std::stoi(m[1]);
}

class ScreenTest : public testing_support::GameTest {
 protected:
  std::string Screen() {
    std::ostringstream out;
    TextView view(out);
    trekvale::AddGameDescribers(view);
    view.Show();
    return out.str();
  }
  // Types one command into a text view of the game's describers, which
  // numbers the screen as it is now (as Screen() does) first; what the
  // command printed.
  std::string Type(const std::string& line) {
    if (!view_) {
      view_ = std::make_unique<TextView>(out_);
      trekvale::AddGameDescribers(*view_);
      commands_ = std::make_unique<trekvale::Commands>(
          *view_, trekvale::Commands::Driver{[this](int n) { Frames(n); },
                                             [this](double s) { RunFor(s); }});
    }
    view_->Show();
    out_.str("");
    commands_->Run(line);
    return out_.str();
  }
  std::ostringstream out_;
  std::unique_ptr<TextView> view_;
  std::unique_ptr<trekvale::Commands> commands_;
};

class WalkerPinpointScreenTest : public ScreenTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    opened_ = std::make_shared<std::vector<std::string>>();
    for (const char* name : {game::FriendPopupScript::kPopupScene,
                             game::WalkingPersonSocialPinpointScript::kSocialPopup}) {
      auto opened = opened_;
      const std::string scene = name;
      engine::SceneManager::Register(scene, [opened, scene](engine::Scene&) {
        opened->push_back(scene);
        engine::GameObject::Create(scene)->AddComponent<game::Popup>();
      });
    }
  }
  // The walkers as the city builds them, standing still in a row.
  std::vector<game::WalkingPersonScript*> Street() {
    {
      engine::BuildScope scope;
      game::CameraHandler::BuildRig();
      game::WalkingPeople::Build(engine::GameObject::Create("City"));
    }
    Frames(2);
    engine::FindObjectOfType<engine::PathCrowd>()->set_enabled(false);
    auto walkers = engine::FindObjectsOfType<game::WalkingPersonScript>();
    float x = -2.5f;
    for (auto* w : walkers) {
      w->transform()->set_position({x, -2.85f, w->transform()->position().z});
      x += 1;
    }
    return walkers;
  }
  std::shared_ptr<std::vector<std::string>> opened_;
};

// A friend's pinpoint takes no "Clicked": the screen numbers it by what it
// shows, and a typed tap presses and releases on it, which opens the popup
// of that friend and of no other.
TEST_F(WalkerPinpointScreenTest, AFriendsPinpointIsNumberedAndATypedTapOpensHisPopup) {
  auto walkers = Street();
  ASSERT_GE(walkers.size(), 5u);
  walkers[0]->SetFacebookFriend("f1", "Ana");
  walkers[4]->SetFacebookFriend("f2", "Bo");
  ASSERT_TRUE(RunUntil(
      [&] { return walkers[0]->Pinpoint->activeSelf() && walkers[4]->Pinpoint->activeSelf(); },
      kLimit));
  const std::string screen = Screen();
  const int ana = Numbered(screen, "[^\n]*\\(friend Ana, opens his popup\\)");
  const int bo = Numbered(screen, "[^\n]*\\(friend Bo, opens his popup\\)");
  ASSERT_GT(ana, 0) << screen;
  ASSERT_GT(bo, 0) << screen;
  EXPECT_EQ(screen.find("(friend ,"), std::string::npos) << "a walker with no friend" << screen;

  Type(std::to_string(bo));
  RunFor(1);
  ASSERT_EQ(opened_->size(), 1u);
  EXPECT_EQ(opened_->front(), game::FriendPopupScript::kPopupScene);
  EXPECT_EQ(game::WalkingPersonScript::MouseDown(), false) << "the press was released";
}

class CityNightScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
  }
  // The city up, its first pre-job screen closed by the back key.
  void EnterCity() {
    engine::SceneManager::LoadScene(game::CityScene::kRomeScene);
    ASSERT_TRUE(RunUntil(
        [] {
          return game::CityController::Instance() && game::CityController::Instance()->initiated;
        },
        kLimit));
    RunFor(2);
    world().input().PressBack();
    RunFor(1);
  }
};

// By day the weather display opens the weather popup, whose night button
// asks the backend once; the city turns to night, the popup goes and the
// screen lists the night places the city shows then.
TEST_F(CityNightScreenTest, TheNightButtonTurnsTheCityToNightAndItsNightPlacesShow) {
  EnterCity();
  EXPECT_TRUE(trekvale::NightPlaces().empty()) << "night places by day";
  std::string screen = Screen();
  // The road traffic has set out.
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nTraffic: [1-9][0-9]* vehicles moving\n")))
      << screen;
  const int display = Numbered(screen, "WeatherDisplay \\(day, opens the weather popup\\)");
  ASSERT_GT(display, 0) << screen;

  screen = Type(std::to_string(display));
  ASSERT_TRUE(RunUntil(
      [] {
        return game::PopupsManager::Existing() &&
               !game::PopupsManager::Existing()->Popups.empty() &&
               !game::PopupsManager::Existing()->Loading;
      },
      kLimit));
  RunFor(0.5);
  screen = Screen();
  EXPECT_NE(screen.find("\nPopups: WeatherPopUpScene\n"), std::string::npos) << screen;
  const int button = Numbered(screen, "NightButton [^\n]*\\(ends the day\\)");
  ASSERT_GT(button, 0) << screen;

  Type(std::to_string(button));
  EXPECT_TRUE(RunUntil([] { return !trekvale::NightPlaces().empty(); }, kLimit));
  RunFor(1);
  screen = Screen();
  EXPECT_EQ(TimesPosted("go_to_night.php"), 1);
  EXPECT_EQ(screen.find("WeatherPopUpScene"), std::string::npos) << "the popup stayed" << screen;
  EXPECT_NE(screen.find("; game day 1, night, weather "), std::string::npos) << screen;
  // The night places on the screen (one may lie under another) are the
  // city's shown night places.
  std::smatch m;
  int listed = 0;
  const std::vector<std::string> night = trekvale::NightPlaces();
  for (std::string rest = screen;
       std::regex_search(rest, m, std::regex("\\] ([A-Z_]+ [0-9]+) \\(night place\\)\n"));
       rest = m.suffix()) {
    ++listed;
    EXPECT_NE(std::find(night.begin(), night.end(), m[1].str()), night.end()) << m[1];
  }
  EXPECT_GE(listed, 1) << screen;
  EXPECT_NE(Numbered(screen, "WeatherDisplay \\(night, opens the weather popup\\)"), 0) << screen;
}

}  // namespace
