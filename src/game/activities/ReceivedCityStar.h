#pragma once
// The overlay that announces a newly earned city star and leads to the Pad.
// For now it only says that it would open.
namespace game {

class ReceivedCityStar {
 public:
  static constexpr const char* kShowLog = "A new city star is announced";

  static void Show();
};

}  // namespace game
