#pragma once
// Autoplay's résumé, after the night: it opens the résumé from the city
// menu's button, tells its order and each row as the popup shows them, and
// closes it.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class ResumeRound : public Round {
 public:
  static constexpr const char* kPrefix = "Resume: ";
  static constexpr const char* kButtonObject = "ResumeButton";
  // Game seconds for the button to show and the popup to come up with its
  // rows.
  static constexpr double kOpenSeconds = 8;

  explicit ResumeRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the résumé opened, its rows were told and it closed.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  size_t rows_ = 0;
};

}  // namespace trekvale
