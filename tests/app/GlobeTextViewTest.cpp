// The globe on the text view: its line with the zoom and the cities in view
// with where to tap them, a tapped city's panel with its button to travel
// there now, `drag DX DY` turning it (a quick drag leaves it spinning, told
// as turning until it is still) and `pinch F` zooming it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeZoomer.h"

namespace {

using testing_support::CityArrival;
using testing_support::kNoon;

class GlobeTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    server().accounts().SetClock([this] { return world().clock().UnixNow(); });
    GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    EnterCity(CityArrival::FromStartScreen);
    ASSERT_TRUE(LoadSeededTexts());
    trekvale::AddGameDescribers(view);
    engine::PlayerPrefs::SetInt(std::string(game::GlobeScript::kSeenEarlyAccessPref) + "7", 1);
    engine::SceneManager::LoadScene(game::GlobeScript::kSceneName);
    ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 15));
    RunFor(3.5);
  }

  static game::GlobeScript* Globe() { return engine::FindObjectOfType<game::GlobeScript>(); }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The line of the globe on the screen.
  std::string GlobeLine() {
    std::istringstream lines(Screen());
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Globe: ", 0) == 0) return line;
    return "";
  }
  // Where the globe line says to tap the city.
  std::string TapOf(const std::string& city) {
    const std::string line = GlobeLine();
    const size_t at = line.find(city + " at ");
    if (at == std::string::npos) return "";
    const size_t from = at + city.size() + 4;
    const size_t end = line.find_first_of(",", from);
    return "tap " + line.substr(from, end == std::string::npos ? std::string::npos : end - from);
  }

  // The number the screen gives the first object whose line holds `text`.
  std::string NumberOf(const std::string& text) {
    Screen();
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const std::string& state : list[i].states) line += " (" + state + ")";
      if (line.find(text) != std::string::npos) return std::to_string(i + 1);
    }
    ADD_FAILURE() << text << " is not listed\n" << out.str();
    return "0";
  }

  std::ostringstream out;
  trekvale::TextView view{out};
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(GlobeTextViewTest, DragPinchAndACityPanelPlayFromTheTerminal) {
  // Turned and zoomed in to his own city.
  const std::string line = GlobeLine();
  EXPECT_NE(line.find("zoom 2.5"), std::string::npos) << line;
  EXPECT_NE(line.find("Rome (here) at 0.00 0.00"), std::string::npos) << line;

  // A city's tap opens its panel, whose button travels there now; a tap on
  // the panel closes it.
  // The globe's first press counts as its double tap: it zooms out to
  // the default and taps nothing; the next tap reaches the city.
  commands.Run(TapOf("Lisbon"));
  RunFor(1);
  EXPECT_FALSE(game::GlobeLocationPopupScript::Instance()->gameObject()->activeSelf());
  const std::string tap = TapOf("Lisbon");
  ASSERT_FALSE(tap.empty()) << GlobeLine();
  commands.Run(tap);
  RunFor(3);
  auto* panel = game::GlobeLocationPopupScript::Instance();
  ASSERT_TRUE(panel && panel->gameObject()->activeSelf()) << out.str();
  std::string screen = Screen();
  EXPECT_NE(screen.find("travels now to Lisbon for 100 coins"), std::string::npos) << screen;
  commands.Run(NumberOf("closes the panel"));
  RunFor(1);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << out.str();

  // A drag turns it (a quick one may leave it spinning, told as turning);
  // once still, the cities are told again.
  game::GlobeRotator* spin = nullptr;
  for (auto* r : engine::FindObjectsOfType<game::GlobeRotator>())
    if (!r->RotateX) spin = r;
  ASSERT_NE(spin, nullptr);
  const float y = spin->transform()->localEulerAngles().y;
  commands.Run("drag 4 0");
  EXPECT_GT(std::abs(spin->transform()->localEulerAngles().y - y), 5) << out.str();
  if (spin->r && std::abs(spin->r->angularVelocity().y) > 0.1f) {
    EXPECT_NE(GlobeLine().find("turning"), std::string::npos) << out.str();
  }
  RunFor(20);
  EXPECT_NE(GlobeLine().find("cities in view"), std::string::npos) << out.str();

  // Two fingers half as far apart again: the zoom follows within its
  // bounds.
  const float before = Globe()->Zoomer->CurrentZoom;
  commands.Run("pinch 1.5");
  RunFor(0.5);
  const float after = Globe()->Zoomer->CurrentZoom;
  EXPECT_NEAR(after, before * 1.5f < game::GlobeZoomer().MAX_SCALE ? before * 1.5f : before, 0.05f);
  char told[32];
  std::snprintf(told, sizeof told, "zoom %.1f", static_cast<double>(after));
  EXPECT_NE(GlobeLine().find(told), std::string::npos) << GlobeLine();
}

}  // namespace
