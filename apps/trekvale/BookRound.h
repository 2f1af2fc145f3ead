#pragma once
// Autoplay's passport book, in the new city by day: it opens the passport
// from its HUD button, tells the page shown, turns one page with the arrow
// and tells that one, and closes the book. Still in Rome, or by night, it
// tells why the book stays shut.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class BookRound : public Round {
 public:
  static constexpr const char* kPrefix = "Passport book: ";
  // Game seconds the book has to come with its pages.
  static constexpr double kOpenSeconds = 20;
  // Game seconds a shown button has to be reached by a tap, and a turn to
  // end.
  static constexpr double kReachSeconds = 5;

  explicit BookRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the book was opened, read and turned, or left shut for a reason
  // told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string pages_;
};

}  // namespace trekvale
