/*
 * Puts the luggage game into words: LuggageLines adds the boxes, switch belts, bags and end popup
 * to the caller's list, and the describer words a single lever. Both take the belt's direction
 * from Way, which asks RunsTo for the box on that side, so the two texts agree. Nothing is kept
 * between calls; the scene is read afresh.
 */
#include <cmath>
#include <sstream>
#include <string>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/luggage/LuggageSortingBagSpawner.h"
#include "game/minigames/action/luggage/LuggageSortingBelt.h"
#include "game/minigames/action/luggage/LuggageSortingBox.h"
#include "game/minigames/action/luggage/LuggageSortingGameController.h"
#include "game/minigames/action/luggage/LuggageSortingLuggage.h"
#include "game/minigames/framework/JobEndedPopup.h"

namespace trekvale {
namespace {

// A point as the screen gives it, to 0.1.
std::string At(engine::Vector3 p) {
  auto tenths = [](float v) {
    // Rounding can leave a negative zero: -0.04 becomes -0, which equals 0 and is replaced, so it
    // prints as 0.0 and not -0.0.
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

// The destination of the box on the side the lever's belt runs to.
std::string RunsTo(const game::LuggageSortingGameLever& lever) {
  // An empty result means no destination can be told: no effector, a speed of 0, or no shown box
  // on that side.
  if (!lever.effector || lever.effector->speed == 0) return "";
  const float beltX = lever.effector->transform()->position().x;
  for (game::LuggageSortingBox* box : engine::FindObjectsOfType<game::LuggageSortingBox>()) {
    const float side = box->transform()->position().x - beltX;
    // Offset and speed must share a sign: with the belt at x 1, speed -2 and a box at x -2, the
    // product is -3 * -2 = 6, so that box is taken.
    if (Up(box->gameObject()) && side * lever.effector->speed > 0) return box->dest;
  }
  return "";
}

std::string Way(const game::LuggageSortingGameLever& lever) {
  const std::string to = RunsTo(lever);
  // Just a negative speed reads as left; a missing effector or a speed of 0 reads as right, and
  // RunsTo then adds no destination.
  const char* side = lever.effector && lever.effector->speed < 0 ? "left" : "right";
  return std::string("runs ") + side + (to.empty() ? "" : ", to " + to);
}

}  // namespace

void LuggageLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::LuggageSortingGameController>();
  if (!game) return;
  std::ostringstream line;
  line << "Luggage: boxes";
  const char* sep = " ";
  for (game::LuggageSortingBox* box : engine::FindObjectsOfType<game::LuggageSortingBox>()) {
    line << sep << box->dest << " at " << At(box->transform()->position());
    sep = ", ";
  }
  for (game::LuggageSortingGameLever* lever :
       engine::FindObjectsOfType<game::LuggageSortingGameLever>())
    line << "; the switch belt " << Way(*lever);
  game::LuggageSortingBagSpawner* spawner = game->spawner.get();
  // The hint needs an enabled spawner and a game that is not paused.
  const bool playing = spawner && spawner->enabled() && !game->isPaused;
  if (playing)
    line << "; tap the lever to turn the belt about, so that each bag falls into the box of its "
            "flag";
  lines.push_back(line.str());

  std::ostringstream bags;
  int n = 0;
  if (spawner)
    for (engine::GameObject* go : spawner->Bags()) {
      const auto* bag = go->GetComponent<game::LuggageSortingLuggage>();
      // n also picks the lead: the first bag gets the heading, later ones a comma.
      bags << (n++ ? ", " : "Bags: ") << bag->dest << " bag at " << At(go->transform()->position());
    }
  if (n == 0) bags << "Bags: none";
  if (n > 0 && game->isPaused) bags << "; they stand still";
  lines.push_back(bags.str());

  game::JobEndedPopup* popup = game::JobEndedPopup::Instance();
  if (!popup || !Up(popup->gameObject())) return;
  std::ostringstream end;
  end << "Game over: earned " << popup->Earned << "; diploma "
      << (popup->Success ? "earned" : "not earned");
  if (Up(popup->GameFailContainer))
    end << "; a continue gives " << game::JobEndedPopup::ContinueGameTime() << " s";
  lines.push_back(end.str());
}

void AddLuggageDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    const auto* lever = go.GetComponent<game::LuggageSortingGameLever>();
    if (!lever) return std::nullopt;
    return "lever: the belt " + Way(*lever) + "; a tap turns it about";
  });
}

}  // namespace trekvale
