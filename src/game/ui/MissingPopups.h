#pragma once
// Popups that built code opens but whose content the game does not have yet
// (their scene or template is not registered): the stack notes the name in
// place of failing, so that a player is told rather than shown nothing.
#include <optional>
#include <string>

namespace game::missing_popups {

inline constexpr const char* kNotInTheGameLog = "Popup not in the game yet: ";
// How long after the try the note is told.
inline constexpr double kToldSeconds = 3;

// Whether a popup of that name can be made now.
bool Available(const std::string& name, bool resourceTemplate);
// Notes the name, with a warning in the log.
void Note(const std::string& name);
// The name noted within the last kToldSeconds of game time, if any.
std::optional<std::string> Recent();

}  // namespace game::missing_popups
