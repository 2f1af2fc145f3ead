#pragma once
// The city's first-visit camera move. Taps are ignored while it runs.
namespace game {

class MoveCityFirstTime {
 public:
  static bool& IsMoving();
};

}  // namespace game
