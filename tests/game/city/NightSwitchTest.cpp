// The weather popup's night button: one request per opening, the popup
// gone only once the backend agreed, and the city turned to night by the
// totals reloaded after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/city/CityController.h"
#include "game/city/CityMusic.h"
#include "game/city/CityNightParts.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointManager.h"
#include "game/city/WeatherPopUpController.h"
#include "game/city/WeatherPopUpNightButton.h"
#include "game/city/WeatherScript.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Drives the weather popup against a test server and checks the button, the popup, the player's
// time of day and the requests sent. Each test starts as a logged-in player by day. Open waits
// until the button exists, TapNight sends the click, and Answered waits for the reply before
// results are read. The full path starts in the city scene with a tap on the weather display,
// while the table of bad replies opens the popup directly. Post counts run on through a whole
// test, so expected numbers add up and do not restart with each case.
constexpr double kLimit = 15;
constexpr const char* kScript = WeatherPopUpNightButton::kGoToNightScript;
using testing_support::kNoon;
constexpr int64_t kDay = 86400;

class NightSwitchTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The server reads this fixed time as its clock, so the time given to GiveLoggedInPlayer, 20 *
    // 86400 = 1728000 s earlier, is equally far away on every run.
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon - 20 * kDay, 40);
    Player::Data().timeStatus = DayTime::Day;
  }

  static GameObject* Popup() { return GameObject::Find(WeatherPopUpController::kSceneName); }
  // Null while no popup is open. The true argument includes inactive children, so the button is
  // also found at night, when the popup has it switched off.
  static WeatherPopUpNightButton* Button() {
    GameObject* popup = Popup();
    return popup ? popup->GetComponentInChildren<WeatherPopUpNightButton>(true) : nullptr;
  }
  void Open() {
    PopupsManager::Instance()->ShowPopup(WeatherPopUpController::kSceneName);
    ASSERT_TRUE(RunUntil([] { return Button() != nullptr; }, kLimit));
  }
  void TapNight() {
    ASSERT_NE(Button(), nullptr);
    Button()->gameObject()->SendMessage("Clicked");
  }
  // Until the request has been answered and handled.
  void Answered(int posts) {
    // A matching count alone does not show that the reply was handled, so the list of pending
    // calls must be empty too. The count is compared with ==, so a request too many makes the wait
    // fail instead of passing unnoticed.
    ASSERT_TRUE(RunUntil(
        [&] { return TimesPosted(kScript) == posts && WwwManager::PendingCalls().empty(); },
        kLimit));
    RunFor(0.5);
  }
  // The first pause is needed because a popup just opened does not close yet; the last one lets it
  // go before the next case opens it again.
  void CloseAll() {
    RunFor(0.5);
    PopupsManager::Instance()->CloseAllPopups();
    RunFor(1);
  }
};

TEST_F(NightSwitchTest, TheNightButtonTurnsTheCityToNightAndTheSwitchCloses) {
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  // The instances appear while the scene loads, so each is tested for null before its state is
  // read.
  ASSERT_TRUE(RunUntil(
      [] {
        return CityController::Instance() && CityController::Instance()->initiated &&
               WeatherScript::Instance() && WeatherScript::Instance()->shownDayTime == DayTime::Day;
      },
      kLimit));
  RunFor(1);
  GameObject* display = GameObject::Find(CityNightParts::kWeatherDisplayObject);
  ASSERT_NE(display, nullptr);
  display->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return Button() != nullptr; }, kLimit));
  auto* controller = Popup()->GetComponent<WeatherPopUpController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->DayContainer->activeSelf());
  EXPECT_FALSE(controller->NightContainer->activeSelf());
  // The controller's own reference and the button found by searching must be one object, or the
  // taps below would test a different button.
  EXPECT_EQ(controller->popupNightButton.get(), Button());
  auto* label = Button()->gameObject()->GetComponentInChildren<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, WeatherPopUpController::kNightButtonTerm);

  // The backend takes its time: the popup waits for its word.
  server().InjectFault(kScript, backend::Fault::Delay(std::chrono::milliseconds(600)));
  // Three taps fall inside the 600 ms delay: two in one frame and a third two frames later. The
  // count of 1 checked further down shows that the extra taps sent nothing.
  TapNight();
  TapNight();
  Frames(2);
  TapNight();
  RunFor(0.3);
  EXPECT_NE(Popup(), nullptr);
  EXPECT_EQ(Player::Data().timeStatus, DayTime::Day);

  // Popup, weather and registry hold their state separately, so one of them turning to night would
  // not prove the others followed.
  ASSERT_TRUE(RunUntil(
      [] {
        return !Popup() && WeatherScript::Instance()->shownDayTime == DayTime::Night &&
               PinPointManager::Instance() &&
               PinPointManager::Instance()->PinPointsTime == DayTime::Night;
      },
      kLimit));
  EXPECT_EQ(TimesPosted(kScript), 1);
  // The search for the totals starts at the night request, so a reload posted while the city was
  // loading does not count. If the night request were missing, the search would start at the end
  // and fail as well.
  const std::vector<std::string> posted = ScriptsPosted();
  const auto night = std::find(posted.begin(), posted.end(), kScript);
  EXPECT_NE(std::find(night, posted.end(), CurrencyManager::kUserCurrencyScript), posted.end())
      << "the totals are reloaded after the switch";
  EXPECT_EQ(Player::Data().timeStatus, DayTime::Night);
  ASSERT_TRUE(
      RunUntil([] { return CityMusic::Instance() && CityMusic::Instance()->IsNight(); }, kLimit));
}

// Whatever stops the switch, the popup stays and the city keeps its day. A
// refusal spends the button until the popup is opened again; a reply that
// could not be used is told by the error popup and the button takes
// another tap.
TEST_F(NightSwitchTest, WithoutTheBackendsYesThePopupStaysAndTheCityKeepsItsDay) {
  struct Case {
    const char* name;
    std::optional<std::string> body;  // none: the transfer fails
    bool spent;                       // the button is spent, no error popup
  } cases[] = {
      {"refused", R"({"success":false,"code":1,"data":{}})", true},
      {"success not a JSON flag", R"({"success":"true","code":0,"data":{}})", false},
      {"no success at all", R"({"code":0,"data":{}})", false},
      {"success with data not an object", R"({"success":true,"code":0,"data":null})", false},
      {"not an object", R"([true])", false},
      {"transport failure", std::nullopt, false},
  };
  // The running total: the refused case ends at 2, its second tap adding nothing. Each of the four
  // unusable bodies adds 3, which makes 14, and the failed transfer adds 2 + 1 + 1 for a final 18.
  int posts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    if (c.body)
      Answer(kScript, *c.body);
    else  // a failed transfer is tried twice
      server().InjectFault(kScript, backend::Fault::HttpError(500), 2);
    Open();
    TapNight();
    posts += c.body ? 1 : 2;
    Answered(posts);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_EQ(Button()->mayClick, !c.spent);
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance() != nullptr, !c.spent)
        << "the error popup tells a reply that could not be used";
    EXPECT_EQ(Player::Data().timeStatus, DayTime::Day);
    if (c.spent) {
      TapNight();
      RunFor(1);
      EXPECT_EQ(TimesPosted(kScript), posts) << "the spent button sent again";
    } else {
      SimplePopupHandler::SimplePopupInstance()->OkeyButton->SendMessage("Clicked");
      RunFor(0.5);
      server().ClearFaults();
      // A refusal suits the retry because it spends the button but leaves the popup open, so
      // mayClick turning false proves that this tap was sent and answered.
      Answer(kScript, R"({"success":false,"code":1,"data":{}})");
      TapNight();
      Answered(++posts);
      EXPECT_FALSE(Button()->mayClick) << "the button took another tap";
    }
    CloseAll();
    // Stops the test here, since the next Open would otherwise find the old popup and its used
    // button.
    ASSERT_EQ(Popup(), nullptr);

    // Opened again, it takes one tap.
    Open();
    EXPECT_TRUE(Button()->mayClick);
    server().ClearFaults();
    Answer(kScript, R"({"success":false,"code":1,"data":{}})");
    TapNight();
    TapNight();
    Answered(++posts);
    CloseAll();
  }
}

TEST_F(NightSwitchTest, AtNightThePopupShowsTheNightAndNoButton) {
  // Phase and weather are set before the popup opens, because it is filled from them.
  Player::Data().timeStatus = DayTime::Night;
  Player::Data().weather = WeatherTypes::Rain;
  Open();
  auto* controller = Popup()->GetComponent<WeatherPopUpController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->DayContainer->activeSelf());
  EXPECT_TRUE(controller->NightContainer->activeSelf());
  EXPECT_FALSE(Button()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(controller->RainObject->activeSelf());
  EXPECT_FALSE(controller->SunObject->activeSelf());
  EXPECT_FALSE(controller->CloudObject->activeSelf());
  EXPECT_FALSE(controller->SnowObject->activeSelf());
}

}  // namespace
