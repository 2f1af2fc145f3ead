#pragma once
// Registers the tutorial with the current world: what the chain walk reads
// from the economy, the city and the quiz, and the city tutorials that the
// city scenes build.
namespace game {

void RegisterTutorialContent();

}  // namespace game
