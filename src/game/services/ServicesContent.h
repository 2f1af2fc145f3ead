#pragma once
// Registers the outside services' screens: attribution, notifications, social sign-in and sharing,
// the push question with the current world.
namespace game {

void RegisterServicesContent();

}  // namespace game
