// The ad wrapper: rewards reach the screen that asked, once, in either order
// of the reward and close notices; the default reward; the offer wall;
// impression revenue; interstitials; the SDK's start with the player's
// consent and the configured application key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/activities/SleepOnStreetController.h"
#include "game/common/GameSettings.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/events/MoviesManager.h"
#include "game/items/GuitarPopupScript.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "platform/AdMediationStandIn.h"
#include "platform/CloudServices.h"

using engine::PlayerPrefs;
using game::QzSupersonicManager;
using platform::AdMediationStandIn;
using platform::RewardTiming;

namespace {

// Shared reply body for scripts where success is all the caller needs; scripts that must return a
// data object spell out their own JSON.
constexpr const char* kSuccess = R"({"success":true,"code":0})";

// Fixture for the tests here. SetUp prepares the backend's replies but does not start the wrapper,
// so each test can first set reward timing, consent, key or placement limits and then call Start.
// TimesPosted is made public because the lambdas in Screens() stand outside the class and reach it
// through a reference.
class AdWrapperTest : public testing_support::GameTest {
 public:
  using GameTest::TimesPosted;
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    for (const char* script : {"grant_item.php", "remove_guitar_time.php", "get_video_reward.php"})
      server().Handle(script, [](const backend::ScriptCall&) {
        return backend::Reply::Text(kSuccess, "application/json");
      });
    // The street's popup loads, and its night is taken, without a city.
    for (const char* script : {"get_sleep_on_street_info.php", "sleep.php"})
      server().Handle(script, [](const backend::ScriptCall&) {
        return backend::Reply::Text(R"({"success":true,"code":0,"data":{}})", "application/json");
      });
    // The continue offer asks for its price as it opens; without one it
    // closes before the video's reward arrives.
    server().Handle("get_continue_price.php", [](const backend::ScriptCall&) {
      return backend::Reply::Text(R"({"success":true,"code":0,"data":{"tickets":3}})",
                                  "application/json");
    });
    game::FirebaseManager::EnsureCreated();
  }

  // Looked up on each call instead of being kept in a member, so nothing in the fixture holds a
  // reference across RestartWorld.
  AdMediationStandIn& Sdk() { return AdMediationStandIn::Current(); }

  // The wrapper, started.
  QzSupersonicManager* Start() {
    // Whatever the SDK has to see as it starts must be set before this call. The frames after Init
    // give the start time to finish before a test uses the instance.
    QzSupersonicManager::Init();
    Frames(3);
    return QzSupersonicManager::Instance();
  }

  template <class T>
  T* Screen(const char* name) {
    // The component belongs to the new game object, so callers don't free the returned pointer; to
    // remove a screen, destroy its gameObject.
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  // Runs until the video has been closed.
  void WatchToEnd() {
    // The opening must be awaited first: a video that has not opened yet also counts as not
    // showing, so the second wait alone would pass at once. The closing frames let the notices
    // sent around the close be handled. A failed ASSERT leaves only this helper, not the calling
    // test.
    ASSERT_TRUE(RunUntil([this] { return Sdk().Showing(); }, 5));
    ASSERT_TRUE(RunUntil([this] { return !Sdk().Showing(); }, 30));
    Frames(3);
  }

  // Tells only whether the event was logged at least once; a test that cares how often must count
  // for itself.
  bool AnalyticsEvent(const std::string& name) {
    for (const auto& e : platform::CloudServices::Current().Events())
      if (e.name == name) return true;
    return false;
  }
};

// One screen that asks for a video: how it is set up, how the video is
// asked for, and how many times it has been paid.
struct ScreenCase {
  // Becomes part of the generated test name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  // Runs after the wrapper has started and before the video is asked for; it also plants any state
  // the reward is meant to change.
  std::function<void(AdWrapperTest&)> open;
  std::function<bool()> show;
  // Some cases give a real count, such as energy videos used; others turn a state into 0 or 1. It
  // must read 0 before the reward.
  std::function<int(AdWrapperTest&)> paid;
};

// The first parameter is an index into Screens(), the second says whether the reward notice comes
// before or after the close notice.
class RewardOrderTest : public AdWrapperTest,
                        public testing::WithParamInterface<std::tuple<int, RewardTiming>> {};

// The selected-job card takes its rewards while it shows a job.
void ShowCard() {
  auto* card = game::JobSpinnerSelectedJobOverlay::Create(nullptr, nullptr, nullptr);
  // The name is needed later: the SpinAgainPlacement case reads as paid once no object called
  // "Card" can be found.
  card->gameObject()->set_name("Card");
  card->gameObject()->SetActive(true);
  card->SetJob(game::JobModel{}, false);
}

// Built afresh on each call, both to run a case and to name it. Tests pick cases by position, so a
// case added here also needs the range in INSTANTIATE_TEST_SUITE_P widened.
std::vector<ScreenCase> Screens() {
  return {
      {"RefillEnergy",
       [](AdWrapperTest&) {
         // Five energy videos are left at the start, so one payment leaves 4 and reads as 5 - 4 =
         // 1, while two would read as 2.
         engine::GameObject::Create("Energy")->AddComponent<game::BuyEnergyPopup>();
       },
       &QzSupersonicManager::ShowRefillEnergyRewardedVideo,
       [](AdWrapperTest&) { return 5 - game::FirebaseManager::EnergyVideosLeft(); }},
      {"SleepOnStreet",
       [](AdWrapperTest&) {
         engine::GameObject::Create("Sleep")->AddComponent<game::SleepOnStreetController>();
       },
       &QzSupersonicManager::ShowSleepOnStreetRewardedVideo,
       [](AdWrapperTest&) { return game::SleepOnStreetController::Instance()->sleeping ? 1 : 0; }},
      {"ContinueMiniGame",
       [](AdWrapperTest&) {
         engine::GameObject::Create("TryAgain")->AddComponent<game::TryAgainScript>();
       },
       &QzSupersonicManager::ShowJobRewardedVideo,
       [](AdWrapperTest&) {
         // There may be no result bundle yet, so a null one counts as unpaid, just like one
         // without the key.
         auto results = game::ParameterPassing::GetResultBundle();
         return results && results->count("watched_ad_continue") ? 1 : 0;
       }},
      {"GuitarTime",
       [](AdWrapperTest&) {
         engine::GameObject::Create("Guitar")->AddComponent<game::GuitarPopupScript>();
       },
       &QzSupersonicManager::ShowGuitarVideo,
       [](AdWrapperTest& t) { return t.TimesPosted("remove_guitar_time.php"); }},
      {"IncreasedSalary", [](AdWrapperTest&) { ShowCard(); },
       &QzSupersonicManager::ShowExtraSalaryRewardedVideo,
       [](AdWrapperTest&) { return game::PostJobController::VideoExtraBoost() ? 1 : 0; }},
      {"PlayJobAgain",
       [](AdWrapperTest&) {
         // The newspaper holds today's jobs, so it asks the backend for none.
         game::NewspaperPopup::JobModels() = std::vector<game::JobModel>{game::JobModel{}};
         // The id 12 is part of both preference keys used below, so the three must change
         // together.
         engine::GameObject::Create("Paper")->AddComponent<game::NewspaperPopup>()->videoJobId = 12;
         // Marks the job as played so that the reward has something to clear. Without this, the
         // missing key would prove nothing.
         engine::PlayerPrefs::SetInt("JOB_PLAYED_12_0", 1);
       },
       &QzSupersonicManager::ShowPlayJobAgainVideo,
       [](AdWrapperTest&) {
         return engine::PlayerPrefs::GetInt("VIDEO_JOB_UNLOCKED_12_0") == 1 &&
                        !engine::PlayerPrefs::HasKey("JOB_PLAYED_12_0")
                    ? 1
                    : 0;
       }},
      {"SpinAgainPlacement", [](AdWrapperTest&) { ShowCard(); },
       &QzSupersonicManager::ShowSpinAgainRewardedVideo,
       [](AdWrapperTest&) { return engine::GameObject::Find("Card") ? 0 : 1; }},
  };
}

TEST_P(RewardOrderTest, PaysTheAskingScreenOnceAndNeverWhileTheVideoIsOpen) {
  auto [index, timing] = GetParam();
  // Copied out because the vector is a temporary that is gone after this statement.
  ScreenCase screen = Screens()[index];
  Sdk().rewardTiming = timing;
  // Keeps the video open long enough for the checks made while it is showing.
  Sdk().watch = platform::AfterSeconds(2);
  Start();
  screen.open(*this);
  Frames(1);

  // What the screen had been paid when the reward notice had been handled,
  // and whether the video was still open then.
  std::optional<int> paidAtReward;
  bool openAtReward = false;
  // Added after Start, so it is registered later than the wrapper and looks at the state the
  // wrapper leaves behind. It captures locals by reference and so must not be called once the test
  // body has ended.
  platform::AdListener watcher;
  watcher.rewardedVideoRewarded = [&](const platform::AdPlacement&) {
    paidAtReward = screen.paid(*this);
    openAtReward = !QzSupersonicManager::Instance()->rewardedAdClosed;
  };
  Sdk().AddListener(watcher);

  ASSERT_TRUE(screen.show()) << screen.name;
  ASSERT_TRUE(RunUntil([this] { return Sdk().Showing(); }, 5));
  Frames(2);
  EXPECT_FALSE(QzSupersonicManager::Instance()->rewardedAdClosed);
  // The game is muted while the video is open; the matching check after the close expects full
  // volume again.
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  EXPECT_EQ(screen.paid(*this), 0) << screen.name << " paid while the video was open";

  WatchToEnd();
  // Some screens tell the backend; give their request time to arrive.
  EXPECT_TRUE(RunUntil([&] { return screen.paid(*this) >= 1; }, 30)) << screen.name;
  // Gives a late second payment the chance to show up before the final count.
  Frames(5);
  ASSERT_TRUE(paidAtReward.has_value());
  EXPECT_EQ(openAtReward, timing == RewardTiming::BeforeClose);
  // The amount is checked only when the reward came first. After the close the screen may be paid
  // at once, so either 0 or 1 is fine at that moment.
  if (openAtReward) {
    EXPECT_EQ(*paidAtReward, 0) << screen.name << " paid while the video was open";
  }
  EXPECT_EQ(screen.paid(*this), 1) << screen.name;
  EXPECT_EQ(engine::AudioListener::volume(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("WATCHED_ADS"), 1);
}

// Range excludes its end, so it yields 0 to 6, and with two timings that makes 14 tests, named
// like RefillEnergy_RewardFirst.
INSTANTIATE_TEST_SUITE_P(Placements, RewardOrderTest,
                         testing::Combine(testing::Range(0, 7),
                                          testing::Values(RewardTiming::BeforeClose,
                                                          RewardTiming::AfterClose)),
                         [](const auto& info) {
                           return std::string(Screens()[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) == RewardTiming::BeforeClose
                                       ? "_RewardFirst"
                                       : "_CloseFirst");
                         });

TEST_F(AdWrapperTest, TheNextVideoFromAnotherScreenNeverPaysTheFirstAgain) {
  Sdk().rewardTiming = RewardTiming::BeforeClose;
  Start();
  Screen<game::BuyEnergyPopup>("Energy");
  Screen<game::SleepOnStreetController>("Sleep");
  Frames(1);
  ASSERT_TRUE(QzSupersonicManager::ShowRefillEnergyRewardedVideo());
  WatchToEnd();
  ASSERT_TRUE(QzSupersonicManager::ShowSleepOnStreetRewardedVideo());
  WatchToEnd();
  // One of five videos used leaves 4. Had the second reward also paid the energy popup, this would
  // be 3.
  EXPECT_EQ(game::FirebaseManager::EnergyVideosLeft(), 4);
  EXPECT_TRUE(game::SleepOnStreetController::Instance()->sleeping);
}

TEST_F(AdWrapperTest, ARewardForAScreenThatIsGoneIsDropped) {
  Sdk().rewardTiming = RewardTiming::BeforeClose;
  Sdk().watch = platform::AfterSeconds(2);
  Start();
  auto* popup = Screen<game::BuyEnergyPopup>("Energy");
  Frames(1);
  ASSERT_TRUE(QzSupersonicManager::ShowRefillEnergyRewardedVideo());
  // Destroyed after the request and before the reward, so the wrapper has a claim waiting but no
  // screen to pay.
  engine::Destroy(popup->gameObject());
  WatchToEnd();
  EXPECT_EQ(game::FirebaseManager::EnergyVideosLeft(), 5);
  // The claim must be dropped along with the reward; left standing, it could be taken up by a
  // later one.
  EXPECT_FALSE(QzSupersonicManager::Instance()->shouldGrantRefillEnergyReward);
}

TEST_F(AdWrapperTest, UnclaimedRewardsPayTheDefaultItemOrTheCinema) {
  // A placement name the wrapper does not know must end the same way as the default one.
  for (const char* placement : {"DefaultRewardedVideo", "NotAPlacement"}) {
    SCOPED_TRACE(placement);
    // A fresh world for each pass, so an item or request from the first cannot satisfy the second.
    RestartWorld();
    GiveDevice();
    PlayerPrefs::SetInt("MOVIES_FILM_AVAILABLE", 1);
    QzSupersonicManager* ads = Start();
    platform::AdPlacement reward{placement, "coins", 1};
    // Called directly, with no video requested, so no screen has a claim on the reward.
    ads->RewardedVideoRewarded(&reward);
    // The fallback of 1 makes a deleted key fail as well: the reward has to write 0.
    EXPECT_EQ(PlayerPrefs::GetInt("MOVIES_FILM_AVAILABLE", 1), 0);
    auto* item = engine::FindObjectOfType<game::ReceivedItemScript>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, 7);
    ASSERT_TRUE(RunUntil(
        [&] { return world().log().Contains(engine::LogLevel::Info, "Received item..."); }, 30));
    bool granted = false;
    // Form fields are text, hence "7". With several grants, the last one decides.
    for (const auto& call : server().Received())
      if (call.script == "grant_item.php") granted = call.Field("i") == "7";
    EXPECT_TRUE(granted);
  }

  RestartWorld();
  QzSupersonicManager* ads = Start();
  auto* cinema = Screen<game::MoviesManager>("Cinema");
  Frames(1);
  // A null placement is accepted too. With the cinema open the reward goes there, and no item
  // popup may appear.
  ads->RewardedVideoRewarded(nullptr);
  EXPECT_TRUE(cinema->afterMovieShown);
  EXPECT_EQ(engine::FindObjectOfType<game::ReceivedItemScript>(), nullptr);
}

TEST_F(AdWrapperTest, TheTwentiethRewardedVideoIsReportedOnce) {
  QzSupersonicManager* ads = Start();
  // Starting at 18 lets three rewards cross the mark: the 19th logs nothing, the 20th logs the
  // event and the 21st must not log it again.
  PlayerPrefs::SetInt("WATCHED_ADS", 18);
  platform::AdPlacement reward{"DefaultRewardedVideo", "coins", 1};
  auto count = [&] {
    int n = 0;
    for (const auto& e : platform::CloudServices::Current().Events())
      n += e.name == "Watched_Ads_20";
    return n;
  };
  for (int video = 19; video <= 21; ++video) {
    ads->RewardedVideoRewarded(&reward);
    EXPECT_EQ(count(), video >= 20 ? 1 : 0) << "after video " << video;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("WATCHED_ADS"), 21);
}

TEST_F(AdWrapperTest, OfferWallCreditsOnlyWholePositiveAmountsAndAddUpForTheCity) {
  QzSupersonicManager* ads = Start();
  // Zero, negative, non-numeric, empty, fractional and, last, a number beyond the 32-bit limit of
  // 2147483647. The valid totalCredits beside each must not be credited in its place.
  for (const char* bad : {"0", "-5", "abc", "", "12.5", "99999999999"})
    ads->OfferwallCredited({{"credits", bad}, {"totalCredits", "100"}});
  ads->OfferwallCredited({{"totalCredits", "100"}});
  EXPECT_EQ(game::CurrencyManager::Coins(), 0);
  EXPECT_FALSE(game::ParameterPassing::GetResultBundle() &&
               game::ParameterPassing::GetResultBundle()->count("only_show_cash"));

  ads->OfferwallCredited({{"credits", "30"}});
  ads->OfferwallCredited({{"credits", "20"}});
  // Read before another frame runs, so the sum is made as the credits arrive, without waiting for
  // the backend: 30 + 20 gives the text "50".
  EXPECT_EQ(game::ParameterPassing::GetResultBundle()->at("only_show_cash"), "50");
  ASSERT_TRUE(RunUntil([this] { return TimesPosted("add_coins.php") == 2; }, 30));
  // The reloads the two changes ask for end on the server's total.
  ASSERT_TRUE(RunUntil([this] { return TimesPosted("get_user_currency.php") == 2; }, 30));
  EXPECT_TRUE(RunUntil([] { return !game::CurrencyManager::Loading(); }, 30));
  // Leaves room for a late reload to change the balance, so the check sees the settled figure.
  Frames(30);
  EXPECT_EQ(game::CurrencyManager::Coins(), 50);
}

TEST_F(AdWrapperTest, ImpressionRevenueReachesAnalyticsWithItsParametersOnlyWhenItHasRevenue) {
  QzSupersonicManager* ads = Start();
  platform::ImpressionData d;
  d.adUnit = "rewarded_video";
  d.adNetwork = "netA";
  d.instanceName = "inst1";
  // The raw text mentions revenue while the revenue field is still unset; the field alone decides
  // whether an event is sent.
  d.allData = R"({"revenue":0.0125})";
  ads->ImpressionSucceeded(&d);
  ads->ImpressionSucceeded(nullptr);
  EXPECT_FALSE(AnalyticsEvent("ad_impression"));

  d.revenue = 0.0125;
  ads->ImpressionSucceeded(&d);
  const auto& events = platform::CloudServices::Current().Events();
  auto it = std::find_if(events.begin(), events.end(),
                         [](const auto& e) { return e.name == "ad_impression"; });
  ASSERT_NE(it, events.end());
  // The whole map is compared, so an extra parameter fails as surely as a missing one. The
  // instance name travels as ad_format, and the revenue as text.
  platform::EventParams expected{
      {"ad_platform", "ad_mediation"}, {"ad_source", "netA"}, {"ad_unit_name", "rewarded_video"},
      {"ad_format", "inst1"},          {"currency", "USD"},   {"value", "0.0125"}};
  EXPECT_EQ(it->params, expected);
}

TEST_F(AdWrapperTest, InterstitialFlagHoldsFromTheShowRequestUntilItCloses) {
  EXPECT_FALSE(QzSupersonicManager::ShowInterstitial());  // no wrapper yet: no load either
  Start();
  ASSERT_TRUE(RunUntil([] { return QzSupersonicManager::WillShowInterstitial(); }, 10));
  ASSERT_TRUE(QzSupersonicManager::ShowInterstitial());
  EXPECT_TRUE(QzSupersonicManager::InterstitialShowing());
  EXPECT_EQ(PlayerPrefs::GetInt("AdsCount"), 1);
  ASSERT_TRUE(RunUntil(
      [this] { return world().log().Contains(engine::LogLevel::Info, "OnInterstitialAdClosed"); },
      30));
  EXPECT_FALSE(QzSupersonicManager::InterstitialShowing());
  EXPECT_EQ(engine::AudioListener::volume(), 1);
  // The next interstitial loads after the close without the test asking for it.
  EXPECT_TRUE(RunUntil([] { return QzSupersonicManager::WillShowInterstitial(); }, 10));

  Sdk().answers.interstitialShow = platform::Answer::Fail("no fill");
  // Still returns true, because the request is accepted and the refusal arrives later as a notice.
  // That notice has to clear the flag just as a close does.
  ASSERT_TRUE(QzSupersonicManager::ShowInterstitial());
  ASSERT_TRUE(RunUntil(
      [this] {
        return world().log().Contains(engine::LogLevel::Info, "OnInterstitialAdShowFailed");
      },
      30));
  EXPECT_FALSE(QzSupersonicManager::InterstitialShowing());
}

TEST_F(AdWrapperTest, TheSdkStartsWithTheRecordedConsentAndTheConfiguredKeyNeverLogged) {
  struct Case {
    // Empty means the player has not answered, which must count as no consent.
    std::optional<int> accepted;
    bool consent;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{std::nullopt, false}}) {
    RestartWorld();
    if (c.accepted)
      PlayerPrefs::SetInt("AcceptedGDPR", *c.accepted);
    else
      PlayerPrefs::DeleteKey("AcceptedGDPR");
    Start();
    ASSERT_TRUE(Sdk().Initialised());
    EXPECT_EQ(Sdk().Consent(), c.consent);
    EXPECT_EQ(Sdk().AppKey(), game::GameSettings::kDefaultAdAppKey);
  }
  RestartWorld();
  // Set before Start, since the key is handed over as the SDK starts.
  game::GameSettings::Current().adAppKey = "0badc0de";
  Start();
  EXPECT_EQ(Sdk().AppKey(), "0badc0de");
  // Lets later log lines appear before the whole log is searched for the key.
  RunFor(2);
  EXPECT_FALSE(world().log().Contains("0badc0de"));
}

TEST_F(AdWrapperTest, NothingShowsBeforeTheSdkStartsOrWhenTheVideoIsCapped) {
  EXPECT_FALSE(QzSupersonicManager::IsDefaultRewardedVideoAvailable());
  EXPECT_FALSE(QzSupersonicManager::Show());
  // Limits this one placement, so the default video stays available while the guitar video is
  // refused.
  Sdk().ConfigurePlacement("GuitarTime", "minutes", 15, 0);
  Start();
  EXPECT_TRUE(QzSupersonicManager::IsDefaultRewardedVideoAvailable());
  EXPECT_FALSE(QzSupersonicManager::IsGuitarVideoAvailable());
  EXPECT_FALSE(QzSupersonicManager::ShowGuitarVideo());
  Sdk().SetRewardedVideoLoaded(false);
  EXPECT_FALSE(QzSupersonicManager::Show());
  // The refusals come from the wrapper itself; the SDK is not even asked to show a video.
  EXPECT_EQ(Sdk().calls().Count("ShowRewardedVideo"), 0u);
}

}  // namespace

namespace {

TEST_F(AdWrapperTest, BannerLoadedIsHeardEvenWhileTheWrapperIsDisabled) {
  QzSupersonicManager* wrapper = Start();
  ASSERT_NE(wrapper, nullptr);
  // Disabled before the banner is requested, so the loaded notice can only arrive while the
  // wrapper is off.
  wrapper->set_enabled(false);
  QzSupersonicManager::ShowBanner(platform::BannerPosition::Bottom);
  EXPECT_EQ(Sdk().calls().Count("LoadBanner"), 1u);
  EXPECT_FALSE(QzSupersonicManager::BannerLoaded());  // the notice comes later
  Frames(3);
  EXPECT_TRUE(QzSupersonicManager::BannerLoaded());
  EXPECT_TRUE(Sdk().BannerShown());
  // Hiding takes effect within the call, so no frames are needed before the check.
  QzSupersonicManager::HideBanner();
  EXPECT_FALSE(Sdk().BannerShown());
}

}  // namespace
