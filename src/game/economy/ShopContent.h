#pragma once
// Registers the booster shop's template with the current world.
namespace game {

void RegisterShopContent();

}  // namespace game
