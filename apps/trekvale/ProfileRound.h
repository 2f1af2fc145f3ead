#pragma once
// Autoplay's passport registration, in the new city by day: it opens the
// passport, turns to its profile page (making the passport by hand when he
// has none), types his name, user name and e-mail, picks a year of birth on
// the wheel, saves, links the passport through the social stand-in, tells
// the profile and closes the book. Still in Rome, or by night, it tells
// why the book stays shut.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class ProfileRound : public Round {
 public:
  static constexpr const char* kPrefix = "Passport profile: ";
  // Game seconds the book, a save or the link has to come back.
  static constexpr double kOpenSeconds = 20;
  // Game seconds a shown control has to be reached by a tap, and a turn
  // to end.
  static constexpr double kReachSeconds = 5;
  // The year he picks on the wheel.
  static constexpr int kYear = 1990;

  explicit ProfileRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the passport was registered and linked, or left shut for a
  // reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string profile_;
};

}  // namespace trekvale
