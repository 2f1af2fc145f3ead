#pragma once
// The activity spinner as a test sees it: whether it turns, and the record
// of every "Start" and "Stop".
#include "platform/ActivitySpinner.h"
#include "platform/CallLog.h"

namespace platform {

class ActivitySpinnerStandIn final : public ActivitySpinner {
 public:
  static constexpr const char* kStartCall = "Start";
  static constexpr const char* kStopCall = "Stop";

  static ActivitySpinnerStandIn& Current();

  const CallLog& calls() const { return calls_; }
  bool spinning() const { return spinning_; }

  void Start() override;
  void Stop() override;

 private:
  CallLog calls_;
  bool spinning_ = false;
};

}  // namespace platform
