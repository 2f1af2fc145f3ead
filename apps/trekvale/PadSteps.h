#pragma once
// What the rounds that play on the Pad share: the Pad as it shows a city,
// whether one of its requests is out, and its screen lines without their
// name.
#include <cstdint>
#include <string>

namespace game {
class PadController;
class PadChangeLocationItem;
}  // namespace game

namespace trekvale {

game::PadController* ShownPad();
bool PadLoading();
std::string WithoutPadPrefix(std::string line);
// The city switcher's tile of `city` as it shows, or null.
game::PadChangeLocationItem* PadTile(int64_t city);

}  // namespace trekvale
