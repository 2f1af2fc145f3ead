/*
 * Turns the social network's callbacks into plain calls by running frames until the answer is
 * there.
 */
#include "StandInTest.h"

#include <optional>

namespace platform_test {

void StandInTest::InitSocial() {
  social().Init({});
  Frames(1);
  // A failure here ends only this helper; the calling test goes on.
  ASSERT_TRUE(social().IsInitialized());
}

platform::SocialLoginResult StandInTest::LogIn(const std::vector<std::string>& permissions) {
  std::optional<platform::SocialLoginResult> got;
  platform::SocialNetwork::Current().LogInWithReadPermissions(
      permissions, [&](const platform::SocialLoginResult& r) { got = r; });
  // The callback writes to a local, so the wait must end before returning. Without an answer the
  // test fails and gets an empty result.
  EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, 5));
  return got.value_or(platform::SocialLoginResult{});
}

platform::GraphResult StandInTest::Graph(const std::string& query, platform::GraphMethod method) {
  std::optional<platform::GraphResult> got;
  platform::SocialNetwork::Current().GraphRequest(query, method,
                                                  [&](const platform::GraphResult& r) { got = r; });
  EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, 5));
  return got.value_or(platform::GraphResult{"no answer", ""});
}

}  // namespace platform_test
