#pragma once
// The world fixture with the platform stand-ins at hand: this binary links
// the platform layer and the engine under it, never the game or the backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "platform/AdMediationStandIn.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/SocialNetworkStandIn.h"

namespace platform_test {

class StandInTest : public testing_support::WorldTest {
 protected:
  platform::SocialNetworkStandIn& social() { return platform::SocialNetworkStandIn::Current(); }
  platform::CloudServicesStandIn& cloud() { return platform::CloudServicesStandIn::Current(); }
  platform::AdMediationStandIn& ads() { return platform::AdMediationStandIn::Current(); }

  void InitSocial();
  platform::SocialLoginResult LogIn(const std::vector<std::string>& permissions = {"email",
                                                                                   "user_friends"});
  platform::GraphResult Graph(const std::string& query,
                              platform::GraphMethod method = platform::GraphMethod::Get);
};

}  // namespace platform_test
