#pragma once
// Registers the older street question's card with the current world.
namespace game {

void RegisterOlderStreetQuestionContent();

}  // namespace game
