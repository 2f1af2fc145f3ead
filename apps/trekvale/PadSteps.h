#pragma once
// What the rounds that play on the Pad share: the Pad as it shows a city,
// whether one of its requests is out, and its screen lines without their
// name.
#include <string>

namespace game {
class PadController;
}  // namespace game

namespace trekvale {

game::PadController* ShownPad();
bool PadLoading();
std::string WithoutPadPrefix(std::string line);

}  // namespace trekvale
