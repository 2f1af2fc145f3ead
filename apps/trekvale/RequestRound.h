#pragma once
// Autoplay's coin request: from the settings' friends entry it opens the
// ask-for-coins popup, answers the first friend's request with the most
// the slider allows and tells the totals before and after. A guest has no
// social session, and so no requests: the round says so and does nothing.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class RequestRound : public Round {
 public:
  static constexpr const char* kPrefix = "Request: ";
  // Game seconds for the lists to come, and for an answer's reply.
  static constexpr double kListSeconds = 20;
  static constexpr double kReplySeconds = 10;

  explicit RequestRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): a request was answered, or the round did nothing for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string asker_;
  int64_t given_ = -1;
};

}  // namespace trekvale
