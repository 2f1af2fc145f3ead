// The attribution fan-out: one event to the attribution service, analytics
// and the social network's app events; the SDK's one-time start; ad revenue
// records; the once-per-installation revenue milestone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/GameSettings.h"
#include "game/services/Kelm.h"
#include "game/services/OrvexSingular.h"
#include "platform/AttributionStandIn.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

class AttributionTest : public testing_support::GameTest {
 protected:
  platform::AttributionStandIn& attribution() { return platform::AttributionStandIn::Current(); }

  // Counts living objects by the SDK template's name. The alive() check keeps an object that is
  // already destroyed but still listed from being counted.
  int SdkObjects() {
    int count = 0;
    for (auto& o : world().objects())
      if (o->alive() && o->name() == OrvexSingular::kSdkTemplate) ++count;
    return count;
  }
};

TEST_F(AttributionTest, EventReachesAllThreeSinksWithOrWithoutArgs) {
  OrvexSingular::LogEvent("Watched_Ads_20");
  OrvexSingular::LogEvent("reach_paris", AttributionArgs{{"city", "2"}, {"day", "5"}});

  const auto& events = attribution().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "Watched_Ads_20");
  // An event logged without arguments must be marked as having no attributes, which an empty
  // attribute list alone would not show.
  EXPECT_FALSE(events[0].hasAttributes);
  EXPECT_EQ(events[1].name, "reach_paris");
  EXPECT_TRUE(events[1].hasAttributes);
  EXPECT_THAT(events[1].attributes, ElementsAre(Pair("city", "2"), Pair("day", "5")));

  // The analytics log also holds app_open, which this test did not send, so it is left out before
  // the exact comparison. The empty second member shows that analytics gets only the name: city
  // and day reach the other two sinks.
  std::vector<platform::LoggedEvent> analytics;
  for (const auto& event : platform::CloudServicesStandIn::Current().Events())
    if (event.name != "app_open") analytics.push_back(event);
  EXPECT_THAT(analytics, ElementsAre(platform::LoggedEvent{"Watched_Ads_20", {}},
                                     platform::LoggedEvent{"reach_paris", {}}));
  const auto& social = platform::SocialNetworkStandIn::Current().AppEvents();
  ASSERT_EQ(social.size(), 2u);
  EXPECT_EQ(social[0].name, "Watched_Ads_20");
  EXPECT_FALSE(social[0].valueToSum.has_value());
  EXPECT_THAT(social[0].params, IsEmpty());
  EXPECT_THAT(social[1].params, ElementsAre(Pair("city", "2"), Pair("day", "5")));
}

TEST_F(AttributionTest, SecondInitStartsTheSdkAgainWithOneObjectAndNoKeysLogged) {
  OrvexSingular::InitSingular();
  // The second call starts the SDK again, so InitCount() is 2, but it must reuse the object from
  // the first call, so SdkObjects() stays 1.
  OrvexSingular::InitSingular();
  EXPECT_TRUE(OrvexSingular::InstanceCreated());
  EXPECT_EQ(SdkObjects(), 1);
  EXPECT_TRUE(OrvexSingular::IsCreated());
  EXPECT_EQ(attribution().InitCount(), 2);
  EXPECT_EQ(attribution().Settings().apiKey, GameSettings::kDefaultAttributionApiKey);
  EXPECT_EQ(attribution().Settings().secret, GameSettings::kDefaultAttributionSecret);

  // The SDK's object and the singleton outlive a scene change.
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  // The Empty scene's builder creates nothing, so an SDK object found after the load must have
  // survived it.
  engine::SceneManager::LoadScene("Empty");
  Frames(2);
  EXPECT_EQ(SdkObjects(), 1);
  EXPECT_TRUE(OrvexSingular::IsCreated());

  // The log covers both starts and the scene change. Neither the key nor the secret may appear in
  // it, even as part of a longer line.
  for (const auto& line : world().log().Lines()) {
    EXPECT_EQ(line.text.find(GameSettings::kDefaultAttributionApiKey), std::string::npos);
    EXPECT_EQ(line.text.find(GameSettings::kDefaultAttributionSecret), std::string::npos);
  }
}

TEST_F(AttributionTest, ConfiguredKeysReachTheSdk) {
  // The settings are changed before InitSingular(), because the start is what hands them to the
  // SDK.
  GameSettings::Current().attributionApiKey = "other-key";
  GameSettings::Current().attributionSecret = "other-secret";
  OrvexSingular::InitSingular();
  EXPECT_EQ(attribution().Settings().apiKey, "other-key");
  EXPECT_EQ(attribution().Settings().secret, "other-secret");
}

TEST_F(AttributionTest, AdRevenueRecordMapsTheImpression) {
  platform::ImpressionData impression;
  impression.auctionId = "auction-1";
  impression.adUnit = "rewarded_video";
  impression.placement = "DoubleReward";
  impression.adNetwork = "netA";
  impression.instanceName = "Bidding";
  impression.instanceId = "inst-9";

  // The first record is logged before revenue is set and must carry 0. The second uses the same
  // impression with 0.0125, so only the amount differs.
  OrvexSingular::LogAdRevenue(impression);
  impression.revenue = 0.0125;
  OrvexSingular::LogAdRevenue(impression);

  const auto& records = attribution().Revenues();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].revenue, 0);
  EXPECT_EQ(records[1].revenue, 0.0125);
  EXPECT_EQ(records[0].adPlatform, OrvexSingular::kMediationPlatform);
  EXPECT_EQ(records[0].currency, "USD");
  // The names cross over here: the record's unit id and unit name come from the instance, while
  // the impression's adUnit ends up as adType.
  EXPECT_EQ(records[0].adUnitId, "inst-9");
  EXPECT_EQ(records[0].adUnitName, "Bidding");
  EXPECT_EQ(records[0].impressionId, "auction-1");
  EXPECT_EQ(records[0].networkName, "netA");
  EXPECT_EQ(records[0].placementName, "DoubleReward");
  EXPECT_EQ(records[0].adType, "rewarded_video");
}

TEST_F(AttributionTest, RevenueMilestoneGoesOncePerInstallation) {
  auto revenueCalls = [&] {
    int n = 0;
    for (auto& call : server().kelm().Received())
      if (call.script == Kelm::kRealtimeAdRevenueScript) ++n;
    return n;
  };
  Kelm::LogRealtimeAdRev(R"({"revenue":0.01})");
  Kelm::LogRealtimeAdRev(R"({"revenue":0.02})");
  // Both revenue reports reach the server, yet only the first adds the milestone event: two calls,
  // one event.
  EXPECT_TRUE(RunUntil([&] { return revenueCalls() == 2; }, 10));
  EXPECT_EQ(attribution().Events().size(), 1u);
  RestartWorld();
  Kelm::LogRealtimeAdRev(R"({"revenue":0.03})");
  EXPECT_TRUE(RunUntil([&] { return revenueCalls() == 3; }, 10));
  EXPECT_THAT(attribution().Events(), IsEmpty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Kelm::kGotRevenueTracked), 1);
}

TEST_F(AttributionTest, RevenueMilestoneIsSentToEverySink) {
  // A record without a revenue value is enough to set off the milestone. The sinks are read with
  // no frame in between, so the event must go out within the call and not after the server's
  // answer.
  Kelm::LogRealtimeAdRev("{}");
  ASSERT_EQ(attribution().Events().size(), 1u);
  EXPECT_EQ(attribution().Events()[0].name, "Got_Revenue");
  const auto& analytics = platform::CloudServicesStandIn::Current().Events();
  EXPECT_EQ(
      std::count(analytics.begin(), analytics.end(), platform::LoggedEvent{"Got_Revenue", {}}), 1);
  EXPECT_EQ(platform::SocialNetworkStandIn::Current().AppEvents().at(0).name, "Got_Revenue");
}

}  // namespace
