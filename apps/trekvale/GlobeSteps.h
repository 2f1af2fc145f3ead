#pragma once
// What the rounds that play on the globe share: the globe and its city
// panel as they show, and whether the globe has come to rest.
namespace game {
class GlobeScript;
class GlobeLocationPopupScript;
}  // namespace game

namespace trekvale {

game::GlobeScript* ShownGlobe();
game::GlobeLocationPopupScript* ShownGlobePanel();
// Loaded, and nothing on it moves by script: no turn and no zoom.
bool GlobeStill();
// Still, and no city's panel shown or on its way.
bool GlobeAtRest();

}  // namespace trekvale
