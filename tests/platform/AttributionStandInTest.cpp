// The attribution stand-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StandInTest.h"
#include "engine/Debug.h"
#include "platform/AttributionStandIn.h"
#include "platform/CallLog.h"

using namespace platform;
using platform_test::StandInTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST_F(StandInTest, AttributionRecordsEventsRevenueAndHandsOverTheAttribution) {
  auto& a = AttributionStandIn::Current();
  // Handed to the handler as it stands, one frame after Init.
  a.attributionAfterInit = R"({"tracker_token":"abc1234"})";
  std::vector<std::string> got;
  Attribution::Current().SetAttributionHandler([&](const std::string& j) { got.push_back(j); });
  Attribution::Current().Init({"api-key-value", "secret-value"});
  EXPECT_THAT(got, IsEmpty());
  Frames(1);
  EXPECT_THAT(got, ElementsAre(R"({"tracker_token":"abc1234"})"));
  EXPECT_EQ(a.Settings().apiKey, "api-key-value");
  // The secret is replaced in the call record and kept out of the log, while the API key can be
  // read from Settings().
  EXPECT_EQ(a.calls().Last("Init")->Arg("secret"), kRedacted);
  EXPECT_FALSE(world().log().Contains("secret-value"));

  // A repeated Init is not ignored: it is counted, and the handler gets the attribution a second
  // time.
  Attribution::Current().Init({"api-key-value", "secret-value"});
  Frames(1);
  EXPECT_EQ(a.InitCount(), 2);
  EXPECT_EQ(got.size(), 2u);

  Attribution::Current().Event("Watched_Ads_20");
  Attribution::Current().Event("reach_paris", {{"city", "paris"}});
  ASSERT_EQ(a.Events().size(), 2u);
  // The flag tells an event sent without attributes from one sent with them.
  EXPECT_FALSE(a.Events()[0].hasAttributes);
  EXPECT_TRUE(a.Events()[1].hasAttributes);
  EXPECT_EQ(a.Events()[1].attributes[0].second, "paris");

  Attribution::Current().AdRevenue(
      {"platform", "USD", 0, "id", "name", "auction", "net", "place", "rewarded_video"});
  // Revenue of zero is still recorded, as "0" in the call record, and not dropped as empty.
  ASSERT_EQ(a.Revenues().size(), 1u);
  EXPECT_EQ(a.calls().Last("AdRevenue")->Arg("revenue"), "0");
  Attribution::Current().SetCustomUserId("4711");
  EXPECT_EQ(a.CustomUserId(), "4711");

  std::string link;
  Attribution::Current().SetDeepLinkHandler([&](const std::string& u) { link = u; });
  // The link reaches the handler in the next frame, like the attribution.
  a.DeliverDeepLink("trekvale://city/paris");
  Frames(1);
  EXPECT_EQ(link, "trekvale://city/paris");
}

}  // namespace
