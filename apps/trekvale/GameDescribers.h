#pragma once
// What the game adds to the text view: the settings controls' state on
// their lines (a switch on or off, a box ticked or not, a slider's value),
// and in a city once its data is in, the city's totals, day or night, the
// weather, the HUD elements shown and how far the picture is zoomed and
// moved above the screen, with the city's shown places listed by their kind
// and bound id.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
class PinPointScript;
}

namespace trekvale {

// The city as the text view and autoplay tell it.
struct CityView {
  std::string name;
  int64_t coins = 0;
  int64_t tickets = 0;
  int64_t energy = 0;
  int64_t maxEnergy = 0;
  int64_t gameDay = 0;
  bool night = false;
  std::string weather;
  // The HUD elements on screen, by object name, in the HUD's order.
  std::vector<std::string> hud;
  // The shown places under "PinPoints", as PlaceName gives them.
  std::vector<std::string> places;
};

// The city of the current scene once its data has been handed out; none
// elsewhere or before.
std::optional<CityView> ReadCity();
// A place as the screen names it: its kind, then its bound id ("JOB_QUIZ 12").
std::string PlaceName(const game::PinPointScript& place);
// The lines the text view shows for the city.
std::vector<std::string> CityLines(const CityView& city);
// How far the city's picture is zoomed and moved from its rest ("View:
// zoom 1.50, moved (0.4, -1.2)"), in world units; none outside a city.
std::optional<std::string> CityViewLine();

void AddGameDescribers(TextView& view);

}  // namespace trekvale
