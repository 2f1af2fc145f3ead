#pragma once
// Registers the question screen with the current world.
namespace game {

void RegisterQuizContent();

}  // namespace game
