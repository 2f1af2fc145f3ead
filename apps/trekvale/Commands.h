#pragma once
// What the player types under the text view: a number taps that object,
// "back" presses the back key, "wait N" lets N seconds pass, "quit" ends.
// The screen is shown again once a command has had its effect.
#include <functional>
#include <string>

#include "TextView.h"

namespace trekvale {

class Commands {
 public:
  static constexpr const char* kHelp =
      "Type a number to tap it, back, wait N (seconds, up to 3600) or quit.";
  static constexpr double kMaxWait = 3600;
  // A tap's press and release land in separate frames; the release is
  // where "Clicked" is sent.
  static constexpr int kTapFrames = 2;
  static constexpr int kBackFrames = 1;

  // How the world moves on while a command takes effect: the program runs
  // its real-time loop, tests step a virtual clock.
  struct Driver {
    std::function<void(int frames)> frames;
    std::function<void(double seconds)> wait;
  };

  Commands(TextView& view, Driver driver) : view_(view), driver_(std::move(driver)) {}

  // Runs one typed line; false once the player has quit.
  bool Run(const std::string& line);

 private:
  void Tap(long long number);
  // Shows the screen unless the command already printed it unchanged.
  void ShowAfter(long printsBefore);

  TextView& view_;
  Driver driver_;
};

}  // namespace trekvale
