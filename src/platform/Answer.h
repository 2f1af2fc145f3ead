#pragma once
// How a stand-in answers a call: the outcome, its error text and when the
// answer arrives. A test sets these; the defaults answer with success on the
// next frame.
#include <string>
#include <utility>

namespace platform {

enum class Outcome { Success, Failure, Cancelled };

// An answer arrives once at least `frames` frames (never fewer than one) and
// `seconds` of unscaled time have passed since the call.
struct Delay {
  int frames = 1;
  double seconds = 0;
};

inline Delay AfterFrames(int frames) { return Delay{frames, 0}; }
inline Delay AfterSeconds(double seconds) { return Delay{1, seconds}; }

struct Answer {
  Outcome outcome = Outcome::Success;
  std::string error;  // for a failure; each service has its own default text
  Delay delay;

  static Answer Ok(Delay delay = {}) { return {Outcome::Success, {}, delay}; }
  static Answer Fail(std::string error = {}, Delay delay = {}) {
    return {Outcome::Failure, std::move(error), delay};
  }
  static Answer Cancel(Delay delay = {}) { return {Outcome::Cancelled, {}, delay}; }

  bool ok() const { return outcome == Outcome::Success; }
  // The error text, or the fallback when none was set.
  std::string ErrorOr(const std::string& fallback) const {
    return error.empty() ? fallback : error;
  }
};

}  // namespace platform
