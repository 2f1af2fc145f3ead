#pragma once
// Registers the two older travel scenes, opened by their names.
namespace game {

void RegisterOlderTravelContent();

}  // namespace game
