#pragma once
// Registers the season pass popup and fills the city HUD's pass slot with
// its button.
namespace game {

void RegisterPassContent();

}  // namespace game
