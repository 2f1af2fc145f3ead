// The text view in the city of a real backend: the street questions and
// the night places numbered by day and by night, shown, folded away or
// locked, each saying what it is and what a tap does, and a typed tap doing
// just that; and a language chosen in the settings by numbers, which
// reloads the city in that language.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTextViewSupport.h"
#include "backend/Server.h"
#include "engine/Localization.h"
#include "game/city/CityController.h"
#include "game/common/Player.h"
#include "game/startup/BuiltInTexts.h"
#include "game/startup/LocalisationSourceLoader.h"

namespace {

using testing_support::CityArrival;
using testing_support::kNoon;
using text_view_test::Match;

constexpr double kLimit = 30;
constexpr int64_t kMidnight = kNoon + 12 * 3600;

class CityPlacesTextViewTest : public testing_support::CityEntry<text_view_test::GameTextViewTest> {
 protected:
  // A new player's device stays in the start city's onboarding, where the
  // street questions and the night places are locked; a player who has
  // logged in finds them open.
  void Arrive(int64_t at, bool loggedIn) {
    server().accounts().SetClock([at] { return at; });
    if (loggedIn) {
      ASSERT_FALSE(GiveLoggedInPlayer(kNoon, 40).empty());
    } else {
      ASSERT_FALSE(GiveDevice().empty());
      ASSERT_TRUE(RegisterInStartCity());
    }
    EnterCity(CityArrival::FromStartScreen);
  }
  // Waits until a listed object's line (with its texts) holds `text`; its
  // number, or empty.
  std::string WaitForLine(const std::string& text) {
    for (int i = 0; i < 50; ++i) {
      Screen();
      if (std::string n = NumberIfListed(text, Match::LineWithTexts); !n.empty()) return n;
      commands.Run("wait 0.1");
    }
    return "";
  }
};

struct PlaceCase {
  const char* name;
  bool night;
  bool loggedIn;
  // The place's line after its number.
  const char* line;
  // What the screen shows once a tap on it has played out.
  const char* after;
};

const PlaceCase kPlaceCases[] = {
    {"LockedStreetQuestionByDay", false, false,
     "SINGLEQUESTION 0 (street question, locked in this city; a tap still opens a question for 10 "
     "energy)",
     "\nStreet question: "},
    {"StreetQuestionFoldedAwayByNight", true, true,
     "SINGLEQUESTION 0 (street question, folded away by night; a tap still opens a question for 10 "
     "energy)",
     "\nStreet question: "},
    {"LockedHotelByNight", true, false,
     "HOTEL 0 (night place: the hotel, locked in this city; a tap still opens HotelPopup)",
     "\nHotel: "},
    {"HotelShownByNight", true, true, "HOTEL 0 (night place: the hotel; opens HotelPopup)",
     "\nHotel: "},
    {"ShutCinemaFoldedAwayByDay", false, true,
     "MOVIES_CLOSED 0 (night place: the shut cinema, folded away by day; a tap still tells it is "
     "closed)",
     "\nPopups: TextPopup\n"},
};

class StreetAndNightPlaceTest : public CityPlacesTextViewTest,
                                public testing::WithParamInterface<PlaceCase> {};

// Each is listed with what it is and does, and its number reaches it.
TEST_P(StreetAndNightPlaceTest, IsNumberedWithWhatItDoesAndItsNumberDoesThat) {
  const PlaceCase& c = GetParam();
  Arrive(c.night ? kMidnight : kNoon, c.loggedIn);
  ASSERT_EQ(game::Player::Data().timeStatus == game::DayTime::Night, c.night);
  std::string screen = Screen();
  const std::string n = NumberOf(c.line);
  ASSERT_NE(n, "0");
  EXPECT_TRUE(Has(screen, "] " + std::string(c.line) + "\n")) << screen;

  commands.Run(n);
  RunFor(1);
  screen = Screen();
  EXPECT_TRUE(Has(screen, c.after)) << screen;
}

INSTANTIATE_TEST_SUITE_P(CityPlaces, StreetAndNightPlaceTest, testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// By day a street question the registry shows says so, without the night
// places that wait folded away for the night: a tap opens its question.
TEST_F(CityPlacesTextViewTest, AShownStreetQuestionOpensItsQuestion) {
  Arrive(kNoon, true);
  const std::string screen = Screen();
  const std::string n = NumberOf("(street question; opens a question for 10 energy)");
  EXPECT_FALSE(Has(screen, "(night place: the hotel; ")) << screen;
  commands.Run(n);
  RunFor(1);
  EXPECT_TRUE(Has(Screen(), "\nStreet question: ")) << out.str();
}

// The settings opened from the city by numbers, German chosen in the
// language list (a row next to the one in the middle takes taps once it
// has left the middle) and the list closed: the city comes again in German.
TEST_F(CityPlacesTextViewTest, GermanChosenByNumbersReloadsTheCityInGerman) {
  // By day, whatever the hour the test runs at: the night city lays out its
  // HUD otherwise.
  server().accounts().SetClock([] { return kNoon; });
  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(RegisterInStartCity());
  // The texts as the program has them: its own, then the bundle's.
  game::AddBuiltInTexts();
  game::LocalisationSourceLoader::Load(BaseUrl() + "bundles/");
  ASSERT_TRUE(RunUntil(
      [&] { return Logged(engine::LogLevel::Info, game::LocalisationSourceLoader::kLoadedLog); },
      kLimit));
  EnterCity(CityArrival::FromStartScreen);
  const engine::Ref<game::CityController> before(game::CityController::Instance());
  EXPECT_TRUE(Has(Screen(), "] TrekvaleDayMarker \"Day\" \"1\"\n")) << out.str();

  commands.Run(NumberOf("CitySettingsButton"));
  const std::string row = WaitForLine("LanguageRow \"Language\"");
  ASSERT_FALSE(row.empty()) << out.str();
  commands.Run(row);
  // The list settles on the language in use before it takes a choice.
  commands.Run("wait 1");
  const std::string far = WaitForLine("\"Dansk\"");
  ASSERT_FALSE(far.empty()) << out.str();
  commands.Run(far);
  const std::string german = WaitForLine("\"Deutsch\"");
  ASSERT_FALSE(german.empty()) << out.str();
  commands.Run(german);
  ASSERT_FALSE(WaitForLine("\"Deutsch\" (chosen)").empty()) << out.str();
  commands.Run(NumberOf("LanguageCloseButton"));

  ASSERT_TRUE(RunUntil(
      [&] {
        auto* city = game::CityController::Instance();
        return !before && city && city->initiated;
      },
      kLimit));
  RunFor(2);
  EXPECT_EQ(engine::LocalizationManager::CurrentLanguageCode(), "de");
  // Come again from the settings, the city shows its first held job's
  // card over the HUD, whose texts read in German.
  const std::string screen = Screen();
  EXPECT_TRUE(Has(screen, "\n  Tag\n  1\n")) << screen;
  EXPECT_TRUE(Has(screen, "\n  Lebenslauf\n")) << screen;
  EXPECT_FALSE(Has(screen, "\n  Day\n")) << screen;
  EXPECT_TRUE(Has(screen, "== Scene: Rome ==\n")) << screen;
}

}  // namespace
