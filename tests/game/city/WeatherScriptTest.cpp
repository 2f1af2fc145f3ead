// Day and night in the city and the weather of the game day: night at once
// even over popups, day only once the last popup has closed, a real
// daybreak against entering by day, and the weather before and from game
// day 15.
#include <gtest/gtest.h>

#include <string>

#include "PinPointTestCity.h"
#include "engine/AudioSource.h"
#include "engine/PlayerPrefs.h"
#include "game/city/WeatherScript.h"
#include "game/common/AlphaScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::PlayerPrefs;

namespace places_test {
namespace {

// The tests turn day and night by writing the player's timeStatus and then running frames, so the
// weather script has to notice the change by itself.
class WeatherScriptTest : public CityPlacesTestBase {
 protected:
  WeatherScript* Weather() const { return WeatherScript::Instance(); }
  // Returns inactive children too, which the weather checks need to see that the other kinds are
  // hidden. Null means that there is no child of that name.
  GameObject* Child(const char* name) const {
    engine::Transform* t = GameObject::Find(WeatherScript::kWeatherObject)->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  }
  // Waits until the popup is on the manager's list, since that list is what holds the daybreak
  // back. A failed ASSERT here leaves only this helper, and the calling test goes on.
  void OpenPopup() {
    PopupsManager::Instance()->ShowPopup("HotelPopup", true, false, false, false, true);
    ASSERT_TRUE(RunUntil([] { return !PopupsManager::Existing()->Popups.empty(); }, 2));
  }
  // A running total since the city was built, so a test compares it with a known total or with a
  // value taken earlier.
  int RefreshSteps() const { return PinPointManager::Instance()->refreshStepsRun; }
};

struct WeatherCase {
  int64_t day;
  const char* text;
  float factor;
  WeatherTypes weather;
  float factorAfter;
  const char* shownChild;  // none for sun
};

TEST_F(WeatherScriptTest, TheDaysWeatherShowsFromGameDay15) {
  // Days 14 and 15 are the two sides of the limit. Before it the text and the factor are both
  // overruled: rain with 2.5 on day 14 becomes cloud with 1. From day 15 the text must match in
  // lower case; "Rain" and "" fall back to sun but keep their factor, 2 and 1.1.
  const WeatherCase cases[] = {
      {14, "rain", 2.5f, WeatherTypes::Cloud, 1, WeatherScript::kCloudObject},
      {1, "snow", 3, WeatherTypes::Cloud, 1, WeatherScript::kCloudObject},
      {15, "rain", 2.5f, WeatherTypes::Rain, 2.5f, WeatherScript::kRainObject},
      {20, "snow", 1.5f, WeatherTypes::Snow, 1.5f, WeatherScript::kSnowObject},
      {20, "cloud", 1.2f, WeatherTypes::Cloud, 1.2f, WeatherScript::kCloudObject},
      {20, "sun", 1, WeatherTypes::Sun, 1, nullptr},
      {20, "Rain", 2, WeatherTypes::Sun, 2, nullptr},
      {20, "", 1.1f, WeatherTypes::Sun, 1.1f, nullptr},
  };
  BuildCity(1);
  Frames(2);
  // All cases run in the same city, so each one also checks that the previous weather's child and
  // sound are switched off.
  for (const WeatherCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on day " + std::to_string(c.day));
    // Set before SetWeather, which judges the weather by the current day.
    CurrencyManager::SetTrekvaleDay(c.day);
    Weather()->SetWeather(c.text, 0, c.factor);
    EXPECT_EQ(Player::Data().weather, c.weather);
    EXPECT_FLOAT_EQ(Player::Data().weatherEnergyFactor, c.factorAfter);
    for (const char* child :
         {WeatherScript::kCloudObject, WeatherScript::kRainObject, WeatherScript::kSnowObject})
      EXPECT_EQ(Child(child)->activeSelf(), c.shownChild && std::string(child) == c.shownChild)
          << child;
    // Only rain has its sound checked as playing; cloud, snow and sun must leave it silent.
    EXPECT_EQ(Weather()->soundRain->isPlaying(), c.weather == WeatherTypes::Rain);
  }
  EXPECT_EQ(
      GameObject::Find(WeatherScript::kWeatherObject)->transform()->parent()->gameObject()->name(),
      WeatherScript::kDragObject);
}

TEST_F(WeatherScriptTest, ACityEnteredByDayIsNoDaybreak) {
  // Set to 0 first and read with a default of -1, so the 1 found later can only have been written
  // on entering the city.
  PlayerPrefs::SetInt(WeatherScript::kMoviesFilmAvailablePref, 0);
  BuildCity(1, DayTime::Day);
  Frames(1);
  EXPECT_EQ(Weather()->shownDayTime, DayTime::Day);
  EXPECT_EQ(PlayerPrefs::GetInt(WeatherScript::kMoviesFilmAvailablePref, -1), 1);
  EXPECT_TRUE(Player::Data().hasShownEnergyLowPopUp) << "reset only at a real daybreak";
  EXPECT_FALSE(Weather()->NightOverlay->activeSelf());
  Settle();
  // A daybreak would refresh the places again and push the total above 6.
  EXPECT_EQ(RefreshSteps(), 6) << "only the registry's own refresh ran";
}

TEST_F(WeatherScriptTest, ACityEnteredAtNightFadesInWithoutATurn) {
  BuildCity(1, DayTime::Night);
  Frames(1);
  WeatherScript* weather = Weather();
  EXPECT_EQ(weather->shownDayTime, DayTime::Night);
  ASSERT_TRUE(weather->NightOverlay->activeSelf());
  AlphaScript* fader = weather->NightOverlay->GetComponent<AlphaScript>();
  EXPECT_FLOAT_EQ(weather->maxAlphaValueNight, CityPlaces::kNightAlpha);
  // After one frame the overlay is already active but still fully transparent; the fade to the
  // night's alpha happens during the RunFor below.
  EXPECT_FLOAT_EQ(fader->alpha, 0);
  RunFor(2);
  EXPECT_FLOAT_EQ(fader->alpha, CityPlaces::kNightAlpha);
  EXPECT_EQ(RefreshSteps(), 4) << "one night refresh, no turn";
  EXPECT_TRUE(Place(PinPointTypes::HOTEL)->IsShown());
}

TEST_F(WeatherScriptTest, NightComesOverPopupsAndDayWaitsForTheLastOne) {
  BuildCity(1, DayTime::Day);
  Settle();
  OpenPopup();
  // Taken after the popup has opened and the city has settled, so any increase comes from the turn
  // to night.
  const int steps = RefreshSteps();

  Player::Data().timeStatus = DayTime::Night;
  Frames(1);
  EXPECT_EQ(Weather()->shownDayTime, DayTime::Night) << "night waits for no popup";
  EXPECT_TRUE(Weather()->NightOverlay->activeSelf());
  Settle();
  EXPECT_EQ(PinPointManager::Instance()->PinPointsTime, DayTime::Night);
  EXPECT_GT(RefreshSteps(), steps) << "the turn refreshed the places";
  EXPECT_TRUE(Place(PinPointTypes::HOTEL)->IsShown());
  EXPECT_FALSE(Place(PinPointTypes::GUITAR)->IsShown());

  Player::Data().timeStatus = DayTime::Day;
  // Leaves daybreak enough time to come too early; the night must still be showing afterwards.
  RunFor(2);
  EXPECT_EQ(Weather()->shownDayTime, DayTime::Night) << "day came over an open popup";
  EXPECT_FALSE(Weather()->RunningDayShift);

  PopupsManager::Existing()->CloseAllPopups();
  ASSERT_TRUE(RunUntil([&] { return Weather()->shownDayTime == DayTime::Day; }, 2));
  // The shown time changes to day at the start of the sunrise, not at its end, so for a while both
  // the day and the running shift are seen together.
  EXPECT_TRUE(Weather()->RunningDayShift) << "the sunrise runs";
  EXPECT_FALSE(Player::Data().hasShownEnergyLowPopUp);
  EXPECT_TRUE(Weather()->SunriseSleepingParticles->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !Weather()->RunningDayShift; }, 5));
  // The places follow only after the sunrise, so their time is checked once things have settled.
  Settle();
  EXPECT_EQ(PinPointManager::Instance()->PinPointsTime, DayTime::Day);
  EXPECT_TRUE(Place(PinPointTypes::GUITAR)->IsShown());
  EXPECT_FALSE(Place(PinPointTypes::HOTEL)->IsShown());
  // The overlay and the particles outlast the shift and need this extra time to go.
  RunFor(3);
  EXPECT_FALSE(Weather()->NightOverlay->activeSelf());
  EXPECT_FALSE(Weather()->SunriseSleepingParticles->gameObject()->activeSelf());
}

TEST_F(WeatherScriptTest, EachTurnRerollsTheWeatherAndBeforeDay15ItIsCloudy) {
  CurrencyManager::SetTrekvaleDay(3);
  BuildCity(1, DayTime::Day);
  Settle();
  // Starts from sun, so the cloud seen after the turn has to come from the roll.
  Player::Data().weather = WeatherTypes::Sun;
  int rolls = 0;
  // Replaces the shared roll by a counting one. It captures a local by reference, so it must be
  // taken out again before the test ends. Calling done hands the result back to the weather
  // script.
  WeatherScript::RollForWeather() = [&rolls](int64_t city,
                                             const WeatherScript::WeatherCallback& done) {
    ++rolls;
    EXPECT_EQ(city, 1);
    Player::Data().weather = WeatherTypes::Cloud;
    done(WeatherTypes::Cloud, -1);
  };
  Player::Data().timeStatus = DayTime::Night;
  Frames(1);
  EXPECT_EQ(rolls, 1);
  EXPECT_TRUE(Child(WeatherScript::kCloudObject)->activeSelf());
  Player::Data().timeStatus = DayTime::Day;
  // Long enough for the whole sunrise, whereas the night's roll came within a single frame.
  RunFor(6);
  EXPECT_EQ(rolls, 2) << "the sunrise rolls again";

  // The roll the city starts with keeps days before 15 cloudy.
  WeatherScript::RollForWeather() = nullptr;
  // Rain and a factor of 3 are put in by hand; on day 3 the turn to night has to replace them by
  // cloud and 1.
  Player::Data().weather = WeatherTypes::Rain;
  Player::Data().weatherEnergyFactor = 3;
  Player::Data().timeStatus = DayTime::Night;
  Frames(1);
  EXPECT_EQ(Player::Data().weather, WeatherTypes::Cloud);
  EXPECT_FLOAT_EQ(Player::Data().weatherEnergyFactor, 1);
  EXPECT_TRUE(Child(WeatherScript::kCloudObject)->activeSelf());
  EXPECT_FALSE(Child(WeatherScript::kRainObject)->activeSelf());
}

TEST_F(WeatherScriptTest, ATapOnTheWeatherOpensTheGlobe) {
  BuildCity(1, DayTime::Day);
  Settle();
  // Fatal, as waiting for the globe makes sense only if the tap found its target.
  ASSERT_TRUE(Tap(WeatherScript::kWeatherObject));
  EXPECT_TRUE(RunUntil([&] { return Opened("scene GlobeScene"); }, 10));
}

}  // namespace
}  // namespace places_test
