#pragma once
// Autoplay's scratch ticket, in the new city: it buys a lottery ticket as
// the item store does, opens the backpack, uses the ticket from its tab, scratches the ticket's
// squares with drags across them, and tells the prize the ticket shows and the totals after it was
// paid.
#include <cstdint>
#include <string>

#include "Round.h"

namespace trekvale {

class LotteryRound : public Round {
 public:
  static constexpr const char* kPrefix = "Lottery: ";
  static constexpr const char* kButtonObject = "BackpackButton";
  static constexpr int64_t kTicketItem = 80;
  // Game seconds for a screen to come, and for the reveal to end.
  static constexpr double kOpenSeconds = 6;
  static constexpr double kRevealSeconds = 20;
  // Pointer moves of one drag across a row of squares.
  static constexpr int kDragSteps = 12;

  explicit LotteryRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the ticket was scratched and paid, or left alone for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string prize_;
  int drags_ = 0;
};

}  // namespace trekvale
