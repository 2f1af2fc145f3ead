#pragma once
// Registers the fly-in templates: the world and canvas currency fly-ins and
// the experience label.
namespace game {

void RegisterFlyInContent();

}  // namespace game
