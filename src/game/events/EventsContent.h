#pragma once
// Registers the chest-key reveal with the current world.
namespace game {

void RegisterEventsContent();

}  // namespace game
