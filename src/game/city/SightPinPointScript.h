#pragma once
// A sight place's cinematic parts. For now only the flag that a cinematic
// waits to play, which the passport's star announcement waits for.
namespace game {

class SightPinPointScript {
 public:
  static bool& PendingCinematic();
};

}  // namespace game
