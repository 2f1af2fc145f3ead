#pragma once
// Autoplay's invite and campaign rows, in the new city by day right after
// the Pad's claims: it opens the Pad in the current city, installs the
// first campaign not installed yet (telling the address the phone opened)
// and claims the campaign that is ready, then shows Rome's Pad, whose task
// rows leave room for the invite row, claims the invite reward and shares
// the invite link (telling it), and tells the totals before and after.
// Still in Rome, or by night, it tells why the Pad is left alone.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class PadTasksRound : public Round {
 public:
  static constexpr const char* kPrefix = "Pad tasks: ";
  static constexpr int64_t kInviteCity = 6;
  // Game seconds the Pad has to come with its rows, and a claim to end.
  static constexpr double kOpenSeconds = 15;
  // Game seconds a shown button has to be reached by a tap.
  static constexpr double kReachSeconds = 3;
  // Game seconds the rows have to be drawn after a reply.
  static constexpr double kSettleSeconds = 1;

  explicit PadTasksRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the rows were played, or left alone for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string played_;
};

}  // namespace trekvale
