// The text view of the living city: the walkers' friend pinpoints numbered
// and opened by a typed tap (press and release), the weather popup's night
// button turning a real city to night with its night places listed, and
// the city's suggested weather item offered by day and opening its buy
// popup, or not asked for when he owns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "CityLifeDescribers.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/CityScripts.h"
#include "backend/Server.h"
#include "backend/ShopScripts.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PathCrowd.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/SuggestedWeatherItem.h"
#include "game/city/WalkingPeople.h"
#include "game/city/WalkingPersonScript.h"
#include "game/city/WalkingPersonSocialPinpointScript.h"
#include "game/city/WeatherScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/economy/BuyItemPopup.h"
#include "game/passport/FriendPopupScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using testing_support::CityArrival;
using trekvale::TextView;

namespace {

constexpr double kLimit = 30;
// Noon UTC of an ordinary day: the city's day, when the night may be asked
// for.
using testing_support::kNoon;

// The number of the screen's line that matches `line` (after its number),
// or 0.
int Numbered(const std::string& screen, const std::string& line) {
  std::smatch m;
  if (!std::regex_search(screen, m, std::regex("\n\\[([0-9]+)\\] " + line + "\n"))) return 0;
  return std::stoi(m[1]);
}

// A popup is up and none is on its way.
bool PopupUp() {
  game::PopupsManager* popups = game::PopupsManager::Existing();
  return popups && !popups->Popups.empty() && !popups->Loading;
}

class ScreenTest : public testing_support::GameTest {
 protected:
  // The screen as the text view that takes the typed commands prints it
  // now: numbers stay with their objects from one screen to the next.
  std::string Screen() {
    out_.str("");
    View().Show();
    std::string screen = out_.str();
    out_.str("");
    return screen;
  }
  // Types one command into a text view of the game's describers, which
  // numbers the screen as it is now (as Screen() does) first; what the
  // command printed.
  std::string Type(const std::string& line) {
    View().Show();
    out_.str("");
    commands_->Run(line);
    return out_.str();
  }
  TextView& View() {
    if (!view_) {
      view_ = std::make_unique<TextView>(out_);
      trekvale::AddGameDescribers(*view_);
      commands_ = std::make_unique<trekvale::Commands>(
          *view_, trekvale::Commands::Driver{[this](int n) { Frames(n); },
                                             [this](double s) { RunFor(s); }});
    }
    return *view_;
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

class CityNightScreenTest : public testing_support::CityEntry<ScreenTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
  }
};

// By day the weather display opens the weather popup, whose night button
// asks the backend once; the city turns to night, the popup goes and the
// screen lists the night places the city shows then.
TEST_F(CityNightScreenTest, TheNightButtonTurnsTheCityToNightAndItsNightPlacesShow) {
  EnterCity(CityArrival::ClosingFirstPreJob);
  EXPECT_TRUE(trekvale::NightPlaces().empty()) << "night places by day";
  std::string screen = Screen();
  // The road traffic has set out.
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nTraffic: [1-9][0-9]* vehicles moving\n")))
      << screen;
  const int display = Numbered(screen, "WeatherDisplay \\(day, opens the weather popup\\)");
  ASSERT_GT(display, 0) << screen;

  screen = Type(std::to_string(display));
  ASSERT_TRUE(RunUntil(PopupUp, kLimit));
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
  // The night places on the screen listed as shown (one may lie under
  // another) are the city's shown night places.
  std::smatch m;
  int listed = 0;
  const std::vector<std::string> night = trekvale::NightPlaces();
  for (std::string rest = screen; std::regex_search(
           rest, m, std::regex("\\] ([A-Z_]+ [0-9]+) \\(night place: [^,;\n]+; [^\n]*\\)\n"));
       rest = m.suffix()) {
    ++listed;
    EXPECT_NE(std::find(night.begin(), night.end(), m[1].str()), night.end()) << m[1];
  }
  EXPECT_GE(listed, 1) << screen;
  EXPECT_NE(Numbered(screen, "WeatherDisplay \\(night, opens the weather popup\\)"), 0) << screen;
}

// The city data's weather and weather item as a test sets them; the rest
// of the reply as the backend has it.
class SuggestedItemScreenTest : public CityNightScreenTest {
 protected:
  static constexpr int64_t kDay = 86400;

  void CityWeather(const std::string& weather, int64_t item) {
    backend::Server::Handler data;
    for (auto& [script, handler] :
         backend::CityScripts::Handlers(server().Db(), server().accounts()))
      if (script == backend::CityScripts::kCityDataScript) data = handler;
    ASSERT_TRUE(data);
    server().Handle(backend::CityScripts::kCityDataScript,
                    [data, weather, item](const backend::ScriptCall& call) {
                      backend::Reply reply = data(call);
                      auto root = nlohmann::ordered_json::parse(reply.body, nullptr, false);
                      if (root.is_object() && root["data"].is_object()) {
                        root["data"]["weather"] = weather;
                        root["data"]["weather_item"] = item;
                        reply.body = root.dump();
                      }
                      return reply;
                    });
  }
  int64_t Account() {
    return server()
        .Db()
        .Query("SELECT account_id FROM devices")
        .at(0)
        .at("account_id")
        .get<int64_t>();
  }
  // The screen's number of the suggested item that offers `item`, or 0.
  int Offer(const std::string& screen, int64_t item) {
    return Numbered(screen, "[^\n]*\\(suggests item " + std::to_string(item) + ", buys it\\)");
  }
};

// On a cloudy day the city's weather item offers itself: the screen lists
// it by day, it does not fly away, and a typed tap opens its buy popup.
TEST_F(SuggestedItemScreenTest, OnACloudyDayTheCitysItemIsOfferedStaysAndATapOpensItsBuyPopup) {
  constexpr int64_t kItem = backend::ShopScripts::kRainItem;
  // The first game day: the client takes the weather as cloud.
  CityWeather("cloud", kItem);
  EnterCity(CityArrival::ClosingFirstPreJob);
  std::string screen;
  ASSERT_TRUE(RunUntil(
      [&] {
        screen = Screen();
        return Offer(screen, kItem) > 0;
      },
      kLimit))
      << screen;
  EXPECT_EQ(game::Player::Data().weather, game::WeatherTypes::Cloud);
  EXPECT_EQ(TimesPosted(game::SuggestedWeatherItem::kItemInfoScript), 1);

  // Past the time sun, rain and snow fly it away.
  RunFor(game::SuggestedWeatherItem::kBackstopSeconds + 4);
  screen = Screen();
  const int offer = Offer(screen, kItem);
  ASSERT_GT(offer, 0) << "the cloudy day's item went\n" << screen;
  EXPECT_FALSE(game::SuggestedWeatherItem::Instance()->isHiding);

  Type(std::to_string(offer));
  ASSERT_TRUE(RunUntil(PopupUp, kLimit));
  RunFor(0.5);
  screen = Screen();
  EXPECT_NE(screen.find(std::string("\nPopups: ") + game::BuyItemPopup::kSceneName),
            std::string::npos)
      << screen;
}

// On a day the weather counts, an item he owns for it is neither asked for
// nor offered.
TEST_F(SuggestedItemScreenTest, AWeatherItemHeOwnsIsNotAskedForNorOffered) {
  constexpr int64_t kItem = backend::ShopScripts::kRainItem;
  server().Db().Execute("UPDATE accounts SET registered_at = ? WHERE id = ?",
                        {kNoon - (game::WeatherScript::kWeatherFromDay - 1) * kDay, Account()});
  server().Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, 0, 1)",
      {Account(), kItem});
  CityWeather("rain", kItem);
  EnterCity(CityArrival::ClosingFirstPreJob);
  RunFor(3);
  ASSERT_EQ(game::Player::Data().weather, game::WeatherTypes::Rain) << "the day's weather counts";
  ASSERT_TRUE(game::Player::Data().HasRainItem);
  EXPECT_EQ(TimesPosted(game::SuggestedWeatherItem::kItemInfoScript), 0);
  const std::string screen = Screen();
  EXPECT_EQ(screen.find("suggests item"), std::string::npos) << screen;
}

}  // namespace
