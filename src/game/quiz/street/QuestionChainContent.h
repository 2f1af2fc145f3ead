#pragma once
// Registers the question chain's popup with the current world.
namespace game {

void RegisterQuestionChainContent();

}  // namespace game
