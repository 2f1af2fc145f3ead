/*
 * Tells the slingshot game in text. SlingshotLines describes the stone by its state (in flight,
 * pulled back, or lying still) and then lists the values of the balloons that are up.
 * AddSlingshotDescribers adds the drag hint to the stone's touch area and blanks the labels that
 * hang on balloons. The functions read the game's objects afresh at each call and keep nothing
 * between calls.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/TextLabel.h"
#include "game/minigames/action/slingshot/Balloon.h"
#include "game/minigames/action/slingshot/SlingshotGameController.h"
#include "game/minigames/action/slingshot/SlingshotShooting.h"

namespace trekvale {
namespace {

// A point to 0.1, as the rest of the screen gives it.
std::string At(engine::Vector3 p) {
  std::ostringstream out;
  // Rounding comes first so that -0.04 prints as 0.0: it rounds to -0, which equals 0 and is
  // swapped for a plain 0.
  auto tenths = [](float v) {
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

// The stone can be taken up only when none of the three states holds; the drag hint below depends
// on this.
bool Resting(const game::SlingshotShooting& stone) {
  return !stone.paused && !stone.thrown && !stone.aiming;
}

}  // namespace

void SlingshotLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::SlingshotGameController>();
  if (!game) return;
  game::SlingshotShooting* stone = game->shooter;
  if (stone && Up(stone->gameObject())) {
    std::ostringstream line;
    line << "Slingshot: the stone ";
    // In flight it moves every frame: no place, or the screen would never
    // settle.
    if (stone->thrown)
      line << "in flight";
    else if (stone->aiming)
      line << "pulled back to " << At(stone->transform()->position()) << "; let go to shoot";
    else
      line << "at " << At(stone->transform()->position())
           << (stone->paused ? ", waiting for play"
                             : "; drag it back and let go: it flies the other way, the farther "
                               "the harder; the pull stops 3 from where you pressed");
    if (game->goldMultiplier > 0) line << "; this shot popped " << game->goldMultiplier;
    lines.push_back(line.str());
  }
  std::vector<int> values;
  // A balloon has its value from its first frame on.
  for (game::Balloon* balloon : engine::FindObjectsOfType<game::Balloon>())
    if (Up(balloon->gameObject()) && balloon->started()) values.push_back(balloon->goldValue);
  // With neither a balloon nor the stone up there is nothing to tell. With the stone up and no
  // balloon, the line still comes and reads "Balloons: 0 up".
  if (values.empty() && !(stone && Up(stone->gameObject()))) return;
  // Highest value first, so the text does not hang on the order in which the balloons are found.
  std::sort(values.begin(), values.end(), std::greater<>());
  std::ostringstream line;
  line << "Balloons: " << values.size() << " up";
  if (!values.empty()) {
    line << ", worth";
    for (size_t i = 0; i < values.size(); ++i) line << (i ? ", " : " ") << values[i];
    line << "; each further one a shot pops pays its value times its place; `look` shows where "
            "they are";
  }
  lines.push_back(line.str());
}

void AddSlingshotDescribers(TextView& view) {
  // The stone's touch area is what a press lands on.
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    // The stone's component sits on the parent of its touch area. Comparing the collider's own
    // object with this one keeps the stone's other children from getting the hint too.
    engine::Transform* parent = go.transform()->parent();
    auto* stone = parent ? parent->gameObject()->GetComponent<game::SlingshotShooting>() : nullptr;
    if (!stone || !stone->touchCollider || stone->touchCollider->gameObject() != &go ||
        !Resting(*stone))
      return std::nullopt;
    return std::string("drag it back and let go");
  });
  // A balloon's value moves with it; the balloons' line lists the values.
  view.AddRelabeler([](const engine::TextLabel& label) -> std::optional<std::string> {
    // A label directly under a balloon gets an empty string, which is an answer; nullopt, for the
    // other labels, is none.
    engine::Transform* parent = label.transform()->parent();
    if (!parent || !parent->gameObject()->GetComponent<game::Balloon>()) return std::nullopt;
    return std::string();
  });
}

}  // namespace trekvale
