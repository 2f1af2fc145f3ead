/*
 * Tells the state of the milkshake game from its live objects: the glass and its fill, what each
 * outlet's stream is doing, and the puddles. MilkshakeLines builds the screen lines and the
 * describer words the glass alone; both use InPlay to decide whether to suggest a drag. An outlet
 * is worded by Flavour, which looks at the start of its chain, and by StreamState, which compares
 * its x with the glass's.
 */
#include <cctype>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/milkshake/MilkshakeContent.h"
#include "game/minigames/action/milkshake/MilkshakeController.h"
#include "game/minigames/action/milkshake/MilkshakeGenerator.h"
#include "game/minigames/action/milkshake/MilkshakeGlass.h"
#include "game/minigames/action/milkshake/MilkshakePiece.h"
#include "game/minigames/action/milkshake/MilkshakePile.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"

namespace trekvale {
namespace {

using game::MilkshakePiece;

// Gives one decimal, with a rounded negative zero turned into plain 0.0.
std::string X(float v) {
  const float r = std::round(v * 10) / 10;
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << (r == 0 ? 0.0f : r);
  return out.str();
}

// The cast cuts and does not round, so 0.999 gives 99% and a glass is not told as 100% before its
// amount reaches 1.
std::string Percent(float amount) { return std::to_string(static_cast<int>(amount * 100)) + "%"; }

// The flavour of the liquid a chain carries, by its start piece's sprite.
std::string Flavour(const game::MilkshakeController& game, const MilkshakePiece& outlet) {
  // The sprite's index in the controller's list is also the index of its name, so both lists must
  // keep the same order. The loop stops at the shorter one, and a sprite with no match falls back
  // to "milkshake".
  const MilkshakePiece* start = outlet.startPiece.get();
  if (start && start->liquidObject && start->liquidObject->sprite)
    for (size_t i = 0;
         i < game.sprites.size() && i < std::size(game::MilkshakeScene::kFlavourNames); ++i)
      if (game.sprites[i] == start->liquidObject->sprite) {
        std::string name = game::MilkshakeScene::kFlavourNames[i];
        // tolower needs a value in the unsigned char range; a negative char passed straight in
        // would be undefined behaviour.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
      }
  return "milkshake";
}

// Liquid somewhere along the outlet's chain.
bool Flowing(const MilkshakePiece& outlet) {
  // The pieces of one chain share a parent, so the outlet's siblings are searched; a y scale other
  // than 0 on a piece's liquid counts as liquid.
  const engine::Transform* chain = outlet.transform()->parent();
  if (!chain) return false;
  for (engine::Transform* t : chain->children())
    if (auto* p = t->gameObject()->GetComponent<MilkshakePiece>())
      if (p->liquidObject && p->liquidObject->transform()->localScale().y != 0) return true;
  return false;
}

bool InPlay(const game::MilkshakeController& game) {
  return game.canClick && !game::MiniGameEndedPopup::Instance();
}

std::string StreamState(const game::MilkshakeController& game, const MilkshakePiece& outlet,
                        const game::MilkshakeGlass* glass) {
  // Once the outlet pours, the horizontal distance alone decides whether the glass catches it;
  // with no glass it goes to the floor.
  if (outlet.pourToGlass) {
    const bool over =
        glass && std::abs(glass->transform()->position().x - outlet.transform()->position().x) <
                     MilkshakePiece::kCatchRadius;
    // A glass on its way out neither fills nor lets it spill.
    if (over) return game.canClick ? "pouring into the glass" : "pouring past the glass";
    return "pouring onto the floor";
  }
  return Flowing(outlet) ? "on its way" : "dry";
}

}  // namespace

void MilkshakeLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::MilkshakeController>();
  if (!game) return;
  const game::MilkshakeGlass* glass = game->glass.get();
  std::ostringstream line;
  line << "Milkshake: a full glass pays " << game->SalaryPerItem;
  if (glass)
    line << "; the glass at x " << X(glass->transform()->position().x) << " is "
         << Percent(glass->amount) << " full";
  // A full glass with clicks off and no end popup is between two servings.
  if (glass && !game->canClick && glass->amount >= 1 && !game::MiniGameEndedPopup::Instance())
    line << "; it is swapped for an empty one";
  if (InPlay(*game))
    line << "; drag the glass under a stream (drag X1 Y1 X2 Y2 S, or drag N DX 0 from its "
            "number)";
  lines.push_back(line.str());

  std::ostringstream outlets;
  int n = 0;
  if (game->generator)
    for (MilkshakePiece* p :
         game->generator->gameObject()->GetComponentsInChildren<MilkshakePiece>()) {
      // Just the end pieces are outlets; the other pieces of a chain are passed over.
      if (p->type != MilkshakePiece::Type::End) continue;
      outlets << (n++ ? "; " : "Outlets: ") << Flavour(*game, *p) << " at x "
              << X(p->transform()->position().x) << ", " << StreamState(*game, *p, glass);
    }
  if (n) lines.push_back(outlets.str());
  size_t puddles = 0;
  // Entries that are not up stay in the list but are not counted.
  for (const auto& pile : game->piles) puddles += Up(pile) ? 1 : 0;
  if (puddles) lines.push_back("Puddles on the floor: " + std::to_string(puddles));
}

void AddMilkshakeDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    const auto* glass = go.GetComponent<game::MilkshakeGlass>();
    if (!glass) return std::nullopt;
    if (!glass->controller || !InPlay(*glass->controller))
      return "glass, " + Percent(glass->amount) + " full";
    return "glass, " + Percent(glass->amount) + " full: drag it under a stream";
  });
}

}  // namespace trekvale
