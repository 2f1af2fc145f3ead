#pragma once
// The names of the messages that more than one part of the game sends or
// handles (engine::Component::Handle, GameObject::SendMessage).

namespace game::messages {

// A tap on an object's collider, sent by the tap dispatcher.
inline constexpr const char* kClicked = "Clicked";
// A tap the tutorial let through to the object it points at.
inline constexpr const char* kTutorialClicked = "TutorialClicked";
// The popup stack asks a popup to close itself.
inline constexpr const char* kClose = "Close";
// A mini game's music track ended; its audio controller starts the next.
inline constexpr const char* kBackgroundMusic = "BackgroundMusic";
// A mini game's count-down before play ended.
inline constexpr const char* kAfterCountdown = "AfterCountdown";
// The bouncing-ball game lets pins be placed again.
inline constexpr const char* kCanPlace = "CanPlace";

}  // namespace game::messages
