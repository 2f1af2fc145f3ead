#pragma once
// The rounds not yet written as routines: a state machine, a step a frame.
#include <ostream>
#include <string>

#include "Round.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {

// A round's steps are `Step`, which has the steps Done and Failed; the
// round names its step in `Derived::StepName`.
template <class Derived, class Step>
class PollingRound {
 public:
  // The round came to its end well.
  bool ok() const { return step_ == Step::Done; }
  // Ends the round at its current step with a reason (autoplay gave up).
  void Fail(const std::string& why) {
    if (step_ == Step::Done || step_ == Step::Failed) return;
    why_ = "at " + static_cast<const Derived&>(*this).StepName() + ": " + why;
    step_ = Step::Failed;
    Say("stopped " + why_);
  }

 protected:
  PollingRound(std::ostream& out, const char* prefix, Step first)
      : out_(out), prefix_(prefix), step_(first) {}

  void Say(const std::string& line) { out_ << prefix_ << line << std::endl; }
  void Next(Step step) {
    step_ = step;
    seenAt_ = -1;
    stepAt_ = engine::Time::time();
  }
  // The round has come to its end, well or not.
  bool over() const { return step_ == Step::Done || step_ == Step::Failed; }
  bool TapWhenSeen(engine::GameObject* target) { return TapOnScreenWhenSeen(target, seenAt_); }
  // Game seconds since the step began; the first call begins the first.
  double Waited() {
    if (stepAt_ < 0) stepAt_ = engine::Time::time();
    return engine::Time::time() - stepAt_;
  }
  // Past `seconds` of the step the round stops waiting and fails with
  // `why`; whether it has.
  bool GaveUp(double seconds, const std::string& why) {
    if (Waited() <= seconds) return false;
    Fail(why);
    return true;
  }
  // Taps `target` once it has been up for the dwell time; true once
  // tapped. When it is not up within `seconds` of the step, the round
  // fails with `missing`.
  bool TapOnceUp(engine::GameObject* target, double seconds, const std::string& missing) {
    if (Up(target)) return TapWhenSeen(target);
    GaveUp(seconds, missing);
    return false;
  }
  // Whether the popup the round reads, up now or not (`up`), has gone
  // again since it first came up.
  bool PopupWentAway(bool up) {
    if (up) popupSeen_ = true;
    return !up && popupSeen_;
  }
  // Closes the popups one at a time, each once up for the dwell time; true
  // once none is up or on its way.
  bool CloseAllPopups() {
    if (NoPopup()) return true;
    if (Waited() < kDwellSeconds) return false;
    if (game::PopupsManager* popups = game::PopupsManager::Existing()) popups->ClosePopup();
    stepAt_ = engine::Time::time();
    return false;
  }
  // A popup is up or on its way, or the currency is loading: the step's
  // wait begins again.
  bool Busy() {
    if (NoPopup() && !game::CurrencyManager::Loading()) return false;
    stepAt_ = engine::Time::time();
    return true;
  }

  std::ostream& out_;
  const char* prefix_;
  Step step_;
  // When the target of the tap came up, and when the step began.
  double seenAt_ = -1;
  double stepAt_ = -1;
  // The popup the round reads has been up.
  bool popupSeen_ = false;
  std::string why_;
};

}  // namespace trekvale
