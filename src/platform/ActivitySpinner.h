#pragma once
// The device's small activity spinner, shown over the screen while a
// request the player waits for runs.
namespace platform {

class ActivitySpinner {
 public:
  virtual ~ActivitySpinner() = default;

  static ActivitySpinner& Current();

  virtual void Start() = 0;
  virtual void Stop() = 0;
};

}  // namespace platform
