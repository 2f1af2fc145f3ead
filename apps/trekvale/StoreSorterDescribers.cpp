/*
 * Puts the store sorter minigame into words: StoreSorterLines appends a summary line and a line
 * for the band, and the describer added to the TextView tells of a single grocery where it should
 * go. Both parts ask OnBand which groceries count, so they agree on what can still be dragged.
 * Nothing is kept between calls; each call reads the live game objects again.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/storesorter/StoreSorterBandHandler.h"
#include "game/minigames/action/storesorter/StoreSorterContainer.h"
#include "game/minigames/action/storesorter/StoreSorterController.h"
#include "game/minigames/action/storesorter/StoreSorterItem.h"
#include "game/minigames/action/storesorter/StoreSorterItemSpawner.h"

namespace trekvale {
namespace {

// A point as the screen gives it, to 0.1.
std::string At(engine::Vector3 p) {
  // Rounding comes before the stream so that a tiny negative cannot print as -0.0: -0.04 becomes
  // round(-0.4) / 10, a negative zero, which equals 0 and is replaced by plain 0.0.
  auto tenths = [](float v) {
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

const char* Kind(game::ItemType type) {
  switch (type) {
    case game::ItemType::Sallad:
      return "salad";
    case game::ItemType::Candy:
      return "candy";
    case game::ItemType::Meat:
      return "meat";
    case game::ItemType::Bread:
      return "bread";
    case game::ItemType::Other:
      break;
  }
  return "other";
}

// A grocery lying on the band, not on its way into a container.
bool OnBand(const game::StoreSorterItem& item) {
  return Up(item.gameObject()) && item.useBandSpeed && !item.removing;
}

std::string Picture(const game::StoreSorterItem& item) {
  return item.sprite && item.sprite->sprite ? item.sprite->sprite->name : std::string("grocery");
}

}  // namespace

// Adds two lines while the game is shown and none otherwise. The spawner may be null; the first
// line then names no container and the second says the band holds nothing.
void StoreSorterLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::StoreSorterController>();
  if (!game) return;
  game::StoreSorterItemSpawner* spawner = game->itemSpawner.get();
  std::ostringstream line;
  line << "Store sorter: containers";
  const char* sep = " ";
  if (spawner)
    for (const auto& c : spawner->containers) {
      if (!Up(c)) continue;
      line << sep << c->gameObject()->name() << " at " << At(c->transform()->position());
      sep = ", ";
    }
  if (spawner && spawner->bandHandler) {
    if (spawner->bandHandler->started) {
      // A stream of its own, since fixed and precision would stick to the line being built.
      std::ostringstream speed;
      speed.setf(std::ios::fixed);
      speed.precision(2);
      speed << spawner->bandHandler->speedX;
      line << "; the band runs at " << speed.str();
    } else {
      line << "; the band is stopped";
    }
  }
  if (game->canClick)
    line << "; drag each grocery onto the container of its kind (drag X1 Y1 X2 Y2, or drag N DX "
            "DY from its number); let other things ride past";
  lines.push_back(line.str());

  std::ostringstream band;
  int n = 0;
  if (spawner)
    for (engine::Transform* t : spawner->transform()->children()) {
      auto* item = t->gameObject()->GetComponent<game::StoreSorterItem>();
      if (!item || !OnBand(*item)) continue;
      band << (n++ ? ", " : "On the band: ") << Picture(*item) << " (" << Kind(item->type)
           << ") at " << At(t->position()) << (item->followMouse ? " held" : "");
    }
  if (n == 0) band << "On the band: nothing";
  lines.push_back(band.str());
}

void AddStoreSorterDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    const auto* item = go.GetComponent<game::StoreSorterItem>();
    if (!item || !OnBand(*item)) return std::nullopt;
    // A null name means that no container takes this kind. It is tested before a string is made
    // from it, as std::string must not be built from null.
    const char* into = game::StoreSorterContainer::NameFor(item->type);
    return Picture(*item) + ", " + Kind(item->type) + ": " +
           (into ? "drag it onto " + std::string(into) : std::string("let it ride past"));
  });
}

}  // namespace trekvale
