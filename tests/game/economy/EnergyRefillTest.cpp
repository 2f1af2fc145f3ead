// The widgets beside the city's energy counter: the refill countdown and
// its 30-second reload in the time-based energy mode, the weather symbols
// for weather the player is not protected from, and what a tap on the
// counter and on a symbol opens.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyPopupScript.h"
#include "game/economy/EnergyRefillManager.h"
#include "game/economy/EnergyWeatherSymbols.h"
#include "game/economy/EnergyWidgets.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"

using namespace game;
using engine::GameObject;

namespace {

// Builds the HUD's energy widgets on their own. The order matters: set the energy mode, build the
// HUD, run a frame or more, then read or tap the widgets.
class EnergyRefillTest : public testing_support::GameTest {
 protected:
  // Closes every popup once the stack takes taps again after the last
  // opening.
  void CloseAll() {
    RunFor(0.5);
    PopupsManager::Instance()->CloseAllPopups();
    RunFor(1);
  }

  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    // TimeBased writes straight into the remote configuration, so its owner has to exist first.
    FirebaseManager::EnsureCreated();
    // Bare popups under the real scene names suffice, as the tests check which scene opens. The
    // name is captured by value because the loop variable is gone by the time the scene is built.
    for (const char* name : {BuyItemPopup::kSceneName, EnergyPopupScript::kSceneName})
      engine::SceneManager::Register(
          name, [name](engine::Scene&) { GameObject::Create(name)->AddComponent<Popup>(); });
  }

  // To be called before BuildHud: widgets built with the mode off have no refill manager at all.
  static void TimeBased(bool on) {
    (*FirebaseManager::RemoteConfig())[FirebaseManager::kTimeBasedEnergy] = on ? "1" : "0";
  }

  // A HUD with an energy counter and the energy widgets, built as the
  // city scene builds it.
  CityHUD* BuildHud() {
    engine::BuildScope scope;
    GameObject* hudObject = GameObject::Create("HUD");
    auto* hud = hudObject->AddComponent<CityHUD>();
    GameObject* energy = GameObject::Create("Energy", hudObject->transform());
    energy->transform()->set_localPosition({2.2f, 3.6f, 0});
    // Set before the widgets are built, since BuildEnergyWidgets is handed this HUD.
    hud->Energy = energy->AddComponent<ButtonTemplate>();
    BuildEnergyWidgets(hudObject, hud);
    return hud;
  }

  // Looks the widget up by name, so it needs a HUD built beforehand.
  static EnergyWeatherSymbols* Symbols() {
    return GameObject::Find(kEnergyWeatherSymbolsObject)->GetComponent<EnergyWeatherSymbols>();
  }

  static std::optional<std::string> Parameter(const std::string& key) {
    auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle || !bundle->count(key)) return std::nullopt;
    return bundle->at(key);
  }
};

// Parts are cut off, not rounded: 3 h 59 min 50 s reads "3h 59m". Hours do not roll over into
// days, so 25 hours stay "25h". Zero still uses minutes and seconds, but a time already past gives
// "0h 0m".
TEST_F(EnergyRefillTest, TheCountdownTextShowsHoursAndMinutesFromAnHourOnElseMinutesAndSeconds) {
  struct Case {
    double secondsLeft;
    const char* text;
  };
  const Case cases[] = {
      {3 * 3600 + 59 * 60 + 50, "3h 59m"},
      {25 * 3600 + 3 * 60 + 59, "25h 3m"},
      {3600, "1h 0m"},
      {59 * 60 + 59, "59m 59s"},
      {12 * 60 + 40, "12m 40s"},
      {0, "0m 0s"},
      {-1, "0h 0m"},
  };
  // One fixed moment serves both arguments, so the time the test itself takes cannot shift a text
  // by a second.
  const DateTime now = DateTime::Now();
  for (const Case& c : cases)
    EXPECT_EQ(EnergyRefillManager::TimeLeftText(now.AddSeconds(c.secondsLeft), now), c.text)
        << c.secondsLeft;
}

TEST_F(EnergyRefillTest, TheCountdownShowsOnlyWhileEnergyRefillsInTheTimeBasedMode) {
  TimeBased(true);
  BuildHud();
  auto* manager = GameObject::Find(kEnergyRefillObject)->GetComponent<EnergyRefillManager>();
  ASSERT_NE(manager, nullptr);
  struct Case {
    double secondsLeft;
    bool shown;
    const char* text;
  };
  // The extra half second keeps the text steady while the frames run: 12 min 40.5 s may lose a
  // little and still read "12m 40s". A time in the past hides the container, and its text is then
  // not checked.
  const Case cases[] = {
      {12 * 60 + 40.5, true, "12m 40s"},
      {3 * 3600 + 59 * 60 + 50.5, true, "3h 59m"},
      {-1, false, nullptr},
  };
  for (const Case& c : cases) {
    CurrencyManager::Data().energyFullAt = DateTime::Now().AddSeconds(c.secondsLeft);
    Frames(30);
    EXPECT_EQ(manager->Container->activeSelf(), c.shown) << c.secondsLeft;
    if (c.text) {
      EXPECT_EQ(manager->TimeLeft->text, c.text);
    }
  }
}

TEST_F(EnergyRefillTest, WithoutTimeBasedEnergyThereIsNoCountdownAndNoReload) {
  TimeBased(false);
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  BuildHud();
  // Ten minutes are left, so a countdown would have something to show if the mode were on.
  CurrencyManager::Data().energyFullAt = DateTime::Now().AddSeconds(600);
  Frames(2);
  // Taken after the first frames, so that loads made at the start are not mistaken for timed ones.
  const int reloads = TimesPosted(CurrencyManager::kUserCurrencyScript);
  // Longer than two reload periods of 30 s, so a timed reload would have been seen.
  RunFor(70);
  EXPECT_EQ(GameObject::Find(kEnergyRefillObject)->GetComponent<EnergyRefillManager>(), nullptr);
  EXPECT_FALSE(GameObject::Find(kEnergyRefillTimeObject));  // inactive all along
  EXPECT_EQ(TimesPosted(CurrencyManager::kUserCurrencyScript), reloads);
}

TEST_F(EnergyRefillTest, TheTotalsAreReloadedAboutEveryThirtySeconds) {
  TimeBased(true);
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  BuildHud();
  Frames(2);
  // The first load must be over before counting starts, or its request could be taken for a
  // reload.
  RunUntil([] { return CurrencyManager::Initiated() && !CurrencyManager::Loading(); }, 10);
  // Each reload's reply comes back before the next frame, as on a quick
  // network: a reply held up by a loaded machine would stamp the reload late.
  const auto runAnswered = [this](double seconds) {
    const double end = world().time().unscaledTime + seconds;
    while (world().time().unscaledTime < end) {
      Frames(1);
      // A real-time limit for each frame, so a request that never ends cannot hang the test.
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (world().web().inFlight() > 0 && std::chrono::steady_clock::now() < give_up) {
        world().web().Wait(20);
        world().web().Pump();
      }
    }
  };
  const int before = TimesPosted(CurrencyManager::kUserCurrencyScript);
  runAnswered(25);
  // 25 s is short of the 30 s period, so nothing may have gone out yet.
  EXPECT_EQ(TimesPosted(CurrencyManager::kUserCurrencyScript), before);
  // The stamp of the last reload sets the next: 30 s on, not every 30th
  // frame.
  runAnswered(70);
  // Together the two runs last about 95 s. Reloads near 30, 60 and 90 s make three, but each is
  // stamped a little late and pushes the next one back, so two are accepted as well.
  const int reloads = TimesPosted(CurrencyManager::kUserCurrencyScript) - before;
  EXPECT_GE(reloads, 2);
  EXPECT_LE(reloads, 3);
}

// A symbol needs both its weather and the lack of the matching item. Another item does not help:
// rain with only the sun item still shows the rain symbol.
TEST_F(EnergyRefillTest, AWeatherSymbolShowsOnlyForWeatherWhoseItemIsMissing) {
  struct Case {
    const char* name;
    WeatherTypes weather;
    bool sunItem, rainItem, snowItem;
    bool sun, rain, snow;
  };
  const Case cases[] = {
      {"clouds", WeatherTypes::Cloud, false, false, false, false, false, false},
      {"rain, protected", WeatherTypes::Rain, false, true, false, false, false, false},
      {"rain, only the sun item", WeatherTypes::Rain, true, false, false, false, true, false},
      {"snow, unprotected", WeatherTypes::Snow, false, false, false, false, false, true},
      {"sun, unprotected", WeatherTypes::Sun, false, true, true, true, false, false},
      {"sun, protected", WeatherTypes::Sun, true, false, false, false, false, false},
  };
  BuildHud();
  Frames(1);
  EnergyWeatherSymbols* symbols = Symbols();
  for (const Case& c : cases) {
    PlayerRecord& player = Player::Data();
    player.weather = c.weather;
    player.HasSunItem = c.sunItem;
    player.HasRainItem = c.rainItem;
    player.HasSnowItem = c.snowItem;
    // Changed player data does not reach the symbols until Refresh is called.
    symbols->Refresh();
    EXPECT_EQ(symbols->SunSymbol->gameObject()->activeSelf(), c.sun) << c.name;
    EXPECT_EQ(symbols->RainSymbol->gameObject()->activeSelf(), c.rain) << c.name;
    EXPECT_EQ(symbols->SnowSymbol->gameObject()->activeSelf(), c.snow) << c.name;
  }
}

TEST_F(EnergyRefillTest, ANewlyOwnedItemTakesEffectAtTheNextRefresh) {
  Player::Data().weather = WeatherTypes::Rain;
  Player::Data().HasRainItem = false;
  BuildHud();
  Frames(1);
  EnergyWeatherSymbols* symbols = Symbols();
  EXPECT_TRUE(symbols->RainSymbol->gameObject()->activeSelf());  // shown as it starts
  // The currency reply also carries item ownership, and rendering it sets the player's flag.
  CurrencyManager::RenderCurrency(Json{{"has_rain_item", 1}});
  ASSERT_TRUE(Player::Data().HasRainItem);
  // Five frames go by with the item owned and the symbol still lit, which shows that the widget
  // does not watch the flag.
  Frames(5);
  EXPECT_TRUE(symbols->RainSymbol->gameObject()->activeSelf());
  symbols->Refresh();
  EXPECT_FALSE(symbols->RainSymbol->gameObject()->activeSelf());
}

TEST_F(EnergyRefillTest, TapsOnTheCounterAndOnASymbolOpenTheirPopups) {
  // The camera rig with its raycast handler turns taps into clicks on objects; one rig serves both
  // passes, while the HUD is rebuilt for each.
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  Player::Data().weather = WeatherTypes::Snow;
  Player::Data().HasSnowItem = false;
  for (bool timeBased : {false, true}) {
    SCOPED_TRACE(timeBased);
    TimeBased(timeBased);
    CityHUD* hud = BuildHud();
    Frames(2);
    ASSERT_TRUE(Tap("Energy"));
    // The mode decides what the counter opens: the purchase of energy when it is time-based,
    // otherwise the energy overview.
    if (timeBased) {
      EXPECT_TRUE(RunUntil([] { return BuyEnergyPopup::Instance() != nullptr; }, 5));
    } else {
      EXPECT_TRUE(RunUntil([] { return GameObject::Find(EnergyPopupScript::kSceneName); }, 5));
    }
    // The symbol is tapped with no popup left open from the counter.
    CloseAll();

    ASSERT_TRUE(Tap("SnowSymbol"));
    EXPECT_TRUE(RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName); }, 5));
    // The missing snow item is offered under id 15, in either energy mode.
    EXPECT_EQ(Parameter(BuyItemPopup::kItemIdKey), "15");
    EXPECT_EQ(Parameter(BuyItemPopup::kConsumableKey), "0");
    CloseAll();
    // The next pass finds its widgets by name, so the old HUD has to be gone before a new one with
    // the same names is built.
    engine::Destroy(hud->gameObject());
    Frames(2);
  }
}

}  // namespace
