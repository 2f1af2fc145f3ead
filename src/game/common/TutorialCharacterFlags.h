#pragma once
// Whether the guide character is on screen; the activity report's
// daily-reward wait polls it. The character inherits the flag, so its own
// code keeps the name.
namespace game {

struct TutorialCharacterFlags {
  static bool& Shown();
};

}  // namespace game
