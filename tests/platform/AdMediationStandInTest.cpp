// The ad-mediation stand-in: rewarded videos, interstitials, the
// offerwall and impressions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "StandInTest.h"
#include "engine/Debug.h"
#include "platform/AdMediationStandIn.h"
#include "platform/Answer.h"
#include "platform/CallLog.h"
#include "platform/ServiceQueue.h"

using namespace platform;
using platform_test::StandInTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Json = nlohmann::json;

// Turns each notice into a short string in one list, so a test can compare the order of notices as
// well as their content. Interstitial notices start with "i-" and offerwall notices with "w-".
class AdsTest : public StandInTest {
 protected:
  static constexpr const char* kAppKey = "ab12cd34";

  // The listener is registered before Init, so that the tests also see notices sent before or
  // during initialisation.
  AdsTest() {
    AdListener l;
    l.rewardedVideoOpened = [this] { events.push_back("opened"); };
    l.rewardedVideoStarted = [this] { events.push_back("started"); };
    l.rewardedVideoEnded = [this] { events.push_back("ended"); };
    // Name, reward and amount are joined into one string, such as
    // "rewarded:RefillEnergy:Energy:5", so a reward for the wrong placement fails the comparison.
    l.rewardedVideoRewarded = [this](const AdPlacement& p) {
      events.push_back("rewarded:" + p.name + ":" + p.rewardName + ":" +
                       std::to_string(p.rewardAmount));
    };
    l.rewardedVideoClosed = [this] { events.push_back("closed"); };
    l.rewardedVideoShowFailed = [this](const AdError& e) {
      events.push_back("failed:" + std::to_string(e.code));
    };
    l.interstitialReady = [this] { events.push_back("i-ready"); };
    l.interstitialLoadFailed = [this](const AdError&) { events.push_back("i-load-failed"); };
    l.interstitialOpened = [this] { events.push_back("i-opened"); };
    l.interstitialShowSucceeded = [this] { events.push_back("i-shown"); };
    l.interstitialShowFailed = [this](const AdError& e) {
      events.push_back("i-failed:" + std::to_string(e.code));
    };
    l.interstitialClosed = [this] { events.push_back("i-closed"); };
    l.offerwallOpened = [this] { events.push_back("w-opened"); };
    l.offerwallClosed = [this] { events.push_back("w-closed"); };
    l.offerwallShowFailed = [this](const AdError&) { events.push_back("w-failed"); };
    // Credits go to a list of their own and leave no entry in events. The offerwall checks on
    // events therefore see only opening, closing and failure.
    l.offerwallCredited = [this](const std::vector<std::pair<std::string, std::string>>& c) {
      credits.push_back(c);
    };
    l.impressionSucceeded = [this](const ImpressionData& d) {
      events.push_back("impression");
      impressions.push_back(d);
    };
    listener = AdMediation::Current().AddListener(l);
  }
  // Not called from the constructor, because some tests need the state before Init. Consent is
  // given first, and the frame afterwards lets the initialisation take effect.
  void Start() {
    AdMediation::Current().SetConsent(true);
    AdMediation::Current().Init(
        kAppKey, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Offerwall, AdUnit::Banner});
    Frames(1);
  }

  std::vector<std::string> events;
  std::vector<ImpressionData> impressions;
  std::vector<std::vector<std::pair<std::string, std::string>>> credits;
  // Kept so that a test can remove the fixture's listener in the middle of a video.
  AdListenerId listener = 0;
};

// The timing setting moves only the reward, to just before or just after "closed". A cancelled
// video gives neither "ended" nor a reward, and a failed show gives its error without ever
// opening.
TEST_F(AdsTest, RewardedNoticesComeInTheConfiguredOrder) {
  struct Case {
    RewardTiming timing;
    Answer answer;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {RewardTiming::BeforeClose,
       Answer::Ok(),
       {"opened", "impression", "started", "ended", "rewarded:RefillEnergy:Energy:5", "closed"}},
      {RewardTiming::AfterClose,
       Answer::Ok(),
       {"opened", "impression", "started", "ended", "closed", "rewarded:RefillEnergy:Energy:5"}},
      {RewardTiming::AfterClose, Answer::Cancel(), {"opened", "impression", "started", "closed"}},
      {RewardTiming::BeforeClose, Answer::Fail(), {"failed:4"}},
  };
  for (const auto& c : cases) {
    // The cases share one world, so the notices of the previous case must go first.
    events.clear();
    ads().rewardTiming = c.timing;
    ads().answers.rewardedShow = c.answer;
    ads().ConfigurePlacement("RefillEnergy", "Energy", 5);
    if (!ads().Initialised()) Start();
    ASSERT_TRUE(AdMediation::Current().IsRewardedVideoAvailable());
    AdMediation::Current().ShowRewardedVideo("RefillEnergy");
    // Showing only starts the work. No listener is called from inside ShowRewardedVideo.
    EXPECT_THAT(events, IsEmpty());
    RunUntil([&] { return !ads().Showing(); }, 5);
    // Extra frames for notices that are still to come once Showing() is false, so that a late or
    // doubled one would be caught too.
    Frames(3);
    EXPECT_EQ(events, c.expected);
  }
}

// A second show is asked for while the first still runs. It must be refused without disturbing the
// first video or its reward.
TEST_F(AdsTest, NoVideoIsAvailableWhileOneShowsAndRewardsNeverCrossIntoTheNextVideo) {
  Start();
  // Five frames of watching keep the first video on screen through the three frames run below.
  ads().watch = AfterFrames(5);
  AdMediation::Current().ShowRewardedVideo("SleepOnStreet");
  // Availability drops inside the show call, before any frame has run.
  EXPECT_FALSE(AdMediation::Current().IsRewardedVideoAvailable());
  AdMediation::Current().ShowRewardedVideo("GuitarTime");
  Frames(3);
  EXPECT_THAT(events, ::testing::Contains("failed:5"));
  RunUntil([&] { return !ads().Showing(); }, 5);
  Frames(2);
  // Exactly one reward, and it names the first placement. This placement was never configured, so
  // it pays the default reward, "Reward" with an amount of 1.
  EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded:SleepOnStreet:Reward:1"), 1);
  EXPECT_TRUE(AdMediation::Current().IsRewardedVideoAvailable());
}

TEST_F(AdsTest, PlacementCapsAndMissingFillRefuseTheShow) {
  Start();
  // The last argument is the cap, here two shows.
  ads().ConfigurePlacement("GuitarTime", "Time", 1, 2);
  for (int i = 0; i < 2; ++i) {
    // Checked before each show, so the placement must still be open after one of its two shows.
    EXPECT_FALSE(AdMediation::Current().IsRewardedVideoPlacementCapped("GuitarTime"));
    AdMediation::Current().ShowRewardedVideo("GuitarTime");
    RunUntil([&] { return !ads().Showing(); }, 5);
    Frames(2);
  }
  EXPECT_TRUE(AdMediation::Current().IsRewardedVideoPlacementCapped("GuitarTime"));
  // The cap counts per placement, so using up one leaves the others open.
  EXPECT_FALSE(AdMediation::Current().IsRewardedVideoPlacementCapped("RefillEnergy"));
  events.clear();
  AdMediation::Current().ShowRewardedVideo("GuitarTime");
  Frames(1);
  EXPECT_THAT(events, ElementsAre("failed:3"));
  // The refused third attempt does not count as a show.
  EXPECT_EQ(ads().ShowsOf("GuitarTime"), 2);

  // Starts as true, so that only a notice carrying false can change it.
  bool availability = true;
  AdListener l;
  l.rewardedVideoAvailabilityChanged = [&](bool a) { availability = a; };
  AdMediation::Current().AddListener(l);
  // Takes the loaded video away. Listeners hear of the change, and a show then fails with code 2,
  // not with the 3 of a capped placement.
  ads().SetRewardedVideoLoaded(false);
  Frames(1);
  EXPECT_FALSE(availability);
  EXPECT_FALSE(AdMediation::Current().IsRewardedVideoAvailable());
  events.clear();
  AdMediation::Current().ShowRewardedVideo("RefillEnergy");
  Frames(1);
  EXPECT_THAT(events, ElementsAre("failed:2"));
}

// Start is left out on purpose. A load before Init is still answered, with a failure one frame
// later, so a caller waiting for a notice does not hang.
TEST_F(AdsTest, NothingIsAvailableBeforeInit) {
  EXPECT_FALSE(AdMediation::Current().IsRewardedVideoAvailable());
  EXPECT_FALSE(AdMediation::Current().IsInterstitialReady());
  EXPECT_FALSE(AdMediation::Current().IsOfferwallAvailable());
  AdMediation::Current().LoadInterstitial();
  Frames(1);
  EXPECT_THAT(events, ElementsAre("i-load-failed"));
}

// An interstitial must be loaded before each show. The test goes through a show without a load, a
// full round, a failed load and a failed show.
TEST_F(AdsTest, InterstitialLoadsShowsOnceAndReportsFailures) {
  Start();
  AdMediation::Current().ShowInterstitial();
  Frames(1);
  EXPECT_THAT(events, ElementsAre("i-failed:2"));

  events.clear();
  AdMediation::Current().LoadInterstitial();
  // Loading takes a frame, so the ad is not ready straight after the call.
  EXPECT_FALSE(AdMediation::Current().IsInterstitialReady());
  Frames(1);
  EXPECT_TRUE(AdMediation::Current().IsInterstitialReady());
  AdMediation::Current().ShowInterstitial();
  // The show uses up the loaded ad at once, before any notice arrives, so a second show needs a
  // new load.
  EXPECT_FALSE(AdMediation::Current().IsInterstitialReady());
  Frames(3);
  EXPECT_THAT(events, ElementsAre("i-ready", "i-opened", "i-shown", "impression", "i-closed"));
  EXPECT_EQ(impressions.back().adUnit, "interstitial");

  events.clear();
  ads().answers.interstitialLoad = Answer::Fail();
  AdMediation::Current().LoadInterstitial();
  Frames(1);
  EXPECT_THAT(events, ElementsAre("i-load-failed"));

  events.clear();
  ads().answers.interstitialLoad = Answer::Ok();
  // The load succeeds and only the show fails. That gives code 4 with no "i-opened", where a show
  // without a load gave code 2.
  ads().answers.interstitialShow = Answer::Fail("render error");
  AdMediation::Current().LoadInterstitial();
  Frames(1);
  AdMediation::Current().ShowInterstitial();
  Frames(1);
  EXPECT_THAT(events, ElementsAre("i-ready", "i-failed:4"));
}

// Queued credits are held until they are asked for or the offerwall closes. Each queued entry
// arrives as a delivery of its own, in the order of queueing.
TEST_F(AdsTest, OfferwallCreditsArriveOnRequestAndOnCloseAsGiven) {
  Start();
  ads().QueueOfferwallCredits(30);
  // This form passes its pairs on unchanged, even when the value is not a number.
  ads().QueueOfferwallCredit({{"credits", "abc"}});
  AdMediation::Current().GetOfferwallCredits();
  EXPECT_THAT(credits, IsEmpty());
  Frames(1);
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[0][0], (std::pair<std::string, std::string>{"credits", "30"}));
  EXPECT_EQ(credits[1][0].second, "abc");

  ads().QueueOfferwallCredits(20);
  AdMediation::Current().ShowOfferwall("DefaultOfferWall");
  Frames(3);
  EXPECT_THAT(events, ElementsAre("w-opened", "w-closed"));
  ASSERT_EQ(credits.size(), 3u);
  // The third delivery came with the close, without another request. The total is 30 + 20 = 50, so
  // the "abc" entry added nothing.
  EXPECT_EQ(credits[2][1], (std::pair<std::string, std::string>{"totalCredits", "50"}));

  events.clear();
  ads().offerwallAvailable = false;
  AdMediation::Current().ShowOfferwall("DefaultOfferWall");
  Frames(1);
  EXPECT_THAT(events, ElementsAre("w-failed"));
}

// Goes through an impression with revenue, one without revenue, and no impression at all.
TEST_F(AdsTest, ImpressionsCarryRevenueOrNone) {
  Start();
  AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
  RunUntil([&] { return !ads().Showing(); }, 5);
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].placement, "DefaultRewardedVideo");
  EXPECT_EQ(impressions[0].adUnit, "rewarded_video");
  // Fatal, because the optional is dereferenced below.
  ASSERT_TRUE(impressions[0].revenue);
  Json all = Json::parse(impressions[0].allData);
  // The revenue appears both as a field and in the JSON text, and the two must agree.
  EXPECT_EQ(all["revenue"], *impressions[0].revenue);
  EXPECT_EQ(all["auctionId"], impressions[0].auctionId);

  ads().impression->revenue.reset();
  AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
  RunUntil([&] { return !ads().Showing(); }, 5);
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_FALSE(impressions[1].revenue);
  // Missing revenue leaves the key out of the JSON altogether, rather than giving it as null or
  // zero.
  EXPECT_FALSE(Json::parse(impressions[1].allData).contains("revenue"));
  // Every show here gets its own auction id, although the configured impression is the same.
  EXPECT_NE(impressions[1].auctionId, impressions[0].auctionId);

  ads().impression.reset();
  AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
  RunUntil([&] { return !ads().Showing(); }, 5);
  // With no impression configured, the video still runs to its end but sends no impression notice.
  EXPECT_EQ(impressions.size(), 2u);
}

// The key itself can be read through AppKey(), while the call record holds a placeholder and the
// log does not contain it.
TEST_F(AdsTest, InitKeepsTheKeyOutOfTheRecordAndTheLog) {
  AdMediation::Current().SetUserId("kelm-7");
  AdMediation::Current().ShouldTrackNetworkState(true);
  Start();
  EXPECT_EQ(ads().AppKey(), kAppKey);
  EXPECT_EQ(ads().Consent(), true);
  EXPECT_EQ(ads().UserId(), "kelm-7");
  const ServiceCall* init = ads().calls().Last("Init");
  ASSERT_TRUE(init);
  EXPECT_EQ(init->Arg("appKey"), kRedacted);
  std::vector<std::string> units;
  // The record repeats the name "unit" for each ad unit, so the arguments are walked through
  // instead of looked up by name.
  for (const auto& [k, v] : init->args)
    if (k == "unit") units.push_back(v);
  EXPECT_THAT(units, ElementsAre("rewarded_video", "interstitial", "offerwall", "banner"));
  // Calls are recorded in the order made, which also shows that consent was given before Init.
  EXPECT_THAT(ads().calls().Names(),
              ElementsAre("SetUserId", "ShouldTrackNetworkState", "SetConsent", "Init"));
  EXPECT_FALSE(world().log().Contains(kAppKey));
}

// The listener is removed one frame into the video. The later notices, among them "started" and
// "closed", must not reach it, although the video plays on.
TEST_F(AdsTest, ARemovedListenerHearsNothing) {
  Start();
  AdMediation::Current().ShowRewardedVideo("DefaultRewardedVideo");
  Frames(1);
  AdMediation::Current().RemoveListener(listener);
  RunUntil([&] { return !ads().Showing(); }, 5);
  EXPECT_THAT(events, ElementsAre("opened", "impression"));
}

}  // namespace
