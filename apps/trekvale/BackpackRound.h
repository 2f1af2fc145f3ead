#pragma once
// Autoplay's backpack, in the city: it opens the backpack from the city
// menu's button (or as the button does where the menu still hides it),
// tells each tab's tiles as the popup shows them, and closes it.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class BackpackRound : public Round {
 public:
  static constexpr const char* kPrefix = "Backpack: ";
  static constexpr const char* kButtonObject = "BackpackButton";
  // Game seconds for the button to be tapped and for a tab's tiles to come.
  static constexpr double kOpenSeconds = 6;

  explicit BackpackRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the backpack opened, its four tabs were told and it closed, or
  // it was left alone for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  int tabs_ = 0;
  size_t tiles_ = 0;
};

}  // namespace trekvale
