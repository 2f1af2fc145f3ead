#pragma once
// Registers the outside services' screens: attribution, notifications, social sign-in and sharing,
// the push question, the cross-promotion popup and the settings popup with
// the current world.
namespace game {

void RegisterServicesContent();

}  // namespace game
