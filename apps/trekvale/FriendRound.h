#pragma once
// Autoplay's friend, in the new city by day: it taps the picture above a
// walker who stands for a friend, reads his card, sends him the slider's
// coins and tells the totals before and after, then closes the popup.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class FriendRound : public Round {
 public:
  static constexpr const char* kPrefix = "Friend: ";
  // Game seconds for a friend's walker to be up and tapped, and for his
  // card or the send's reply to come.
  static constexpr double kWalkerSeconds = 20;
  static constexpr double kReplySeconds = 8;

  explicit FriendRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): coins went to a friend, or the round did nothing for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string friend_;
  int64_t sent_ = 0;
};

}  // namespace trekvale
