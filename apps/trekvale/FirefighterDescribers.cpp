/*
 * Tells the firefighter game as text that can be acted on: which windows burn, how big each fire
 * is and where to hold the finger. The header lines cover the whole game and the callback one
 * window, and both take their numbers from the same helpers, so the hold points agree.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/firefighter/FirefighterController.h"
#include "game/minigames/action/firefighter/FirefighterFireScript.h"
#include "game/minigames/action/firefighter/FirefighterWaterBeam.h"
#include "game/minigames/action/firefighter/FirefighterWindow.h"

namespace trekvale {
namespace {

// Rounds to one decimal, so 1.26 gives 1.3. A value such as -0.04 rounds to minus zero, which
// equals 0 and is printed as "0.0" instead of "-0.0".
std::string Tenths(float v) {
  const float r = std::round(v * 10) / 10;
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << (r == 0 ? 0.0f : r);
  return out.str();
}

std::string At(engine::Vector3 p) { return "(" + Tenths(p.x) + ", " + Tenths(p.y) + ")"; }

// Where a finger holds the jet on the window: the jet aims above it.
engine::Vector3 FingerFor(const game::FirefighterWindow& window) {
  // The jet goes to a point kAimLift above the finger, so the finger has to be that much below the
  // window: with a lift of 0.8, a window at height 2.0 is held at 1.2.
  return window.transform()->position() -
         engine::Vector3{0, game::FirefighterWaterBeam::kAimLift, 0};
}

// Gives null both for a window without a fire and for a fire that is not burning, so callers need
// one check.
const game::FirefighterFireScript* BurningFire(const game::FirefighterWindow& window) {
  const game::FirefighterFireScript* fire = window.Fire.get();
  return fire && fire->Burning ? fire : nullptr;
}

}  // namespace

void FirefighterLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::FirefighterController>();
  if (!game) return;
  std::ostringstream line;
  line << "Firefighter: a fire put out pays " << game->SalaryPerItem
       << " times its size when the water first reached it (1.2 at most)";
  const game::FirefighterWaterBeam* jet = game->WaterBeam.get();
  // The hint on aiming is left out while the jet may not be moved.
  if (jet && jet->allowMove)
    line << "; the jet is at " << At(jet->transform()->position())
         << " and aims 0.8 above the finger at 2.5 a second: hold X Y S at a burning window's "
            "hold point to put water on it";
  lines.push_back(line.str());

  std::ostringstream fires;
  int n = 0;
  for (const auto& window : game->Windows) {
    if (!window) continue;
    const game::FirefighterFireScript* fire = BurningFire(*window);
    if (!fire) continue;
    // n is 0 only for the first burning window, which gets the heading; the later ones get a
    // separator. It also tells below whether there is a line to add.
    fires << (n++ ? "; " : "Burning: ") << window->gameObject()->name() << " at "
          << At(window->transform()->position()) << " size "
          << Tenths(fire->transform()->localScale().x) << (fire->reducing ? " shrinking" : "")
          << ", hold at " << At(FingerFor(*window));
  }
  if (n) lines.push_back(fires.str());
}

void AddFirefighterDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    const auto* window = go.GetComponent<game::FirefighterWindow>();
    if (!window) return std::nullopt;
    const game::FirefighterFireScript* fire = BurningFire(*window);
    if (!fire) return std::string("window, not burning");
    return "burning window, fire size " + Tenths(fire->transform()->localScale().x) +
           ": hold the jet on it (hold " + Tenths(FingerFor(*window).x) + " " +
           Tenths(FingerFor(*window).y) + " S)";
  });
}

}  // namespace trekvale
