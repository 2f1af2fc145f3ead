#pragma once
// Registers the older job screens with the current world: the older result
// popup and the tourist center with its job card.
namespace game {

void RegisterOlderJobsContent();

}  // namespace game
