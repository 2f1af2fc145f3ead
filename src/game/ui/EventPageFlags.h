#pragma once
// Whether a city event's page is on screen: the city's drag and pinch, the
// totals' refresh and the go-to-city message hold back while it is. The page
// inherits the flag, so its own code keeps the name.
namespace game {

struct EventPageFlags {
  static bool& Showing();
};

}  // namespace game
