#pragma once
// Autoplay's invitations: it opens the invite popup from the city menu (or
// as the menu's entry does while the menu keeps it hidden), claims the
// tickets of the accepted invitations and tells the totals before and
// after; with none waiting it tells so and closes the popup.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class InviteRound : public Round {
 public:
  static constexpr const char* kPrefix = "Invite: ";
  // Game seconds the popup has to come and answer, and the tickets to land.
  static constexpr double kOpenSeconds = 15;
  static constexpr double kSettleSeconds = 2;

  explicit InviteRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the tickets were claimed and told, or none waited and it said so.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string told_;
};

}  // namespace trekvale
