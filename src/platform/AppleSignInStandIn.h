#pragma once
// This platform has no sign-in with Apple: every login answers "not
// connected" in a later frame. Calls are recorded.
#include "platform/AppleSignIn.h"
#include "platform/CallLog.h"

namespace platform {

class AppleSignInStandIn final : public AppleSignIn {
 public:
  static constexpr const char* kNotSupported =
      "Sign-in with Apple is not available on this device.";

  static AppleSignInStandIn& Current();

  const CallLog& calls() const { return calls_; }

  bool IsSupported() const override { return false; }
  void LogIn(std::function<void(const AppleLoginResult&)> callback) override;

 private:
  CallLog calls_;
};

}  // namespace platform
