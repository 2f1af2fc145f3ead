/*
 * Answers each login with an unconnected result through ServiceQueue.
 */
#include "platform/AppleSignInStandIn.h"

#include "engine/World.h"
#include "platform/ServiceQueue.h"

namespace platform {

AppleSignIn& AppleSignIn::Current() { return AppleSignInStandIn::Current(); }

AppleSignInStandIn& AppleSignInStandIn::Current() {
  return engine::World::Current().State<AppleSignInStandIn>();
}

void AppleSignInStandIn::LogIn(std::function<void(const AppleLoginResult&)> callback) {
  calls_.Record("LogIn");
  ServiceQueue::Current().Post([cb = std::move(callback)] {
    AppleLoginResult result;
    // connected keeps its default of false, so the error text is the only field filled in. An
    // empty callback is accepted and skipped.
    result.error = kNotSupported;
    if (cb) cb(result);
  });
}

}  // namespace platform
