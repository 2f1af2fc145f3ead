// The sign-in-with-Apple stand-in.
#include <gtest/gtest.h>

#include <optional>

#include "StandInTest.h"
#include "platform/AppleSignInStandIn.h"

using namespace platform;
using platform_test::StandInTest;

namespace {

// The answer comes through the callback one frame after LogIn, not from inside the call. It is a
// refusal with an error text, so callers can test their failure path.
TEST_F(StandInTest, AppleSignInAlwaysAnswersNotConnected) {
  EXPECT_FALSE(AppleSignIn::Current().IsSupported());
  std::optional<AppleLoginResult> got;
  AppleSignIn::Current().LogIn([&](const AppleLoginResult& r) { got = r; });
  EXPECT_FALSE(got);
  Frames(1);
  // Fatal, because got is dereferenced below.
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->connected);
  EXPECT_TRUE(got->userId.empty());
  EXPECT_TRUE(got->identityToken.empty());
  EXPECT_FALSE(got->error.empty());
  EXPECT_EQ(AppleSignInStandIn::Current().calls().Count("LogIn"), 1u);
}

}  // namespace
