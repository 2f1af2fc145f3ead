#pragma once
// Registers the shared interface templates: texts, tooltips, sound, the popup stack and the text
// popup with the current world.
namespace game {

void RegisterUiContent();

}  // namespace game
