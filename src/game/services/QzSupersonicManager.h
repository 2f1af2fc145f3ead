#pragma once
// The game's wrapper around ad mediation: starts the SDK, shows
// interstitials and rewarded videos by placement, and hands each reward to
// the screen that asked for it. A reward may be reported before or after its
// video closes; a screen's reward is paid once, when the video is off screen.
// Also credits the offer wall and reports each impression's revenue.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "game/common/UserPassMissionType.h"
#include "platform/AdMediation.h"

namespace game {

class QzSupersonicManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "QzSupersonicManager";

  // Rewarded placements, passed to the SDK as they stand.
  static constexpr const char* kDefaultRewardedVideo = "DefaultRewardedVideo";
  static constexpr const char* kRefillEnergy = "RefillEnergy";
  static constexpr const char* kIncreasedSalary = "IncreasedSalary";
  static constexpr const char* kSpinAgainPlacement = "SpinAgainPlacement";
  static constexpr const char* kPlayJobAgain = "PlayJobAgain";
  static constexpr const char* kContinueMiniGame = "ContinueMiniGame";
  static constexpr const char* kGuitarTime = "GuitarTime";
  static constexpr const char* kSleepOnStreet = "SleepOnStreet";
  static constexpr const char* kDefaultOfferWall = "DefaultOfferWall";

  // Rewarded videos paid on this device, never reset.
  static constexpr const char* kWatchedAdsPref = "WATCHED_ADS";
  static constexpr int kWatchedAdsMilestone = 20;
  static constexpr const char* kWatchedAds20Event = "Watched_Ads_20";
  // The consent the player gave in the consent popup (1 = accepted).
  static constexpr const char* kAcceptedConsentPref = "AcceptedGDPR";
  // The item a rewarded video pays when no screen claims it.
  static constexpr int kDefaultRewardItem = 7;
  // Analytics event of each impression and its parameters.
  static constexpr const char* kAdImpressionEvent = "ad_impression";

  // The one wrapper, or null before Init.
  static QzSupersonicManager* Instance();

  // What the rewards and the watched videos reach in the areas above,
  // filled in by their areas' registration; an empty slot is skipped.
  struct Hooks {
    // Counts an interstitial shown now for the ad gate.
    std::function<void()> adSeen;
    // Grants the open energy popup's free refill.
    std::function<void()> refillEnergyFree;
    // Shows an item received.
    std::function<void(int64_t itemId)> showReceivedItem;
    // Adds to the season pass's unfinished missions of that type.
    std::function<void(UserPassMissionType type, int64_t amount)> collectPassMissionScores;
    // The open cinema's pay for its film; none while no cinema is open.
    std::function<std::function<void()>()> cinemaReward;
    // The failed job's second try.
    std::function<void()> payRetryJob;
    // The extra salary, on the job card or else on the post-job popup.
    std::function<void()> payExtraSalary;
    // The wheel's spin again.
    std::function<void()> paySpinAgain;
    // The newspaper's job played again.
    std::function<void()> payPlayJobAgain;
    // The night on the street's and the guitar's watched videos.
    std::function<void()> paySleepOnStreet;
    std::function<void()> payGuitarTime;
    // Grants an item; done tells whether the backend granted it.
    std::function<void(int64_t itemId, std::function<void(bool granted)> done)> grantItem;
  };
  static Hooks& hooks();
  // From an interstitial's show request until it closes or fails to show.
  static bool& InterstitialShowing();
  // Set once the SDK reports a loaded banner.
  static bool& BannerLoaded();
  // A banner of the adaptive size at that position; no screen shows one yet.
  static void ShowBanner(platform::BannerPosition position);
  static void HideBanner();

  // Makes the wrapper once; the SDK starts on its first frame.
  static void Init();

  // Each: the SDK is started, a rewarded video is loaded and the placement
  // is not capped.
  static bool IsDefaultRewardedVideoAvailable();
  static bool IsExtraEnergyVideoAvailable();
  static bool IsExtraSalaryRewardedVideoAvailable();
  static bool IsSpinAgainRewardedVideoAvailable();
  static bool IsPlayAgainVideoAvailable();
  static bool IsJobRewardedVideoAvailable();
  static bool IsGuitarVideoAvailable();
  static bool IsSleepOnStreetRewardedVideoAvailable();

  // Each: false and nothing done when its placement is unavailable; else
  // the video is started and true (the reward comes later, if earned).
  static bool Show();
  static bool ShowRefillEnergyRewardedVideo();
  static bool ShowExtraSalaryRewardedVideo();
  static bool ShowSpinAgainRewardedVideo();
  static bool ShowPlayJobAgainVideo();
  static bool ShowJobRewardedVideo();
  static bool ShowGuitarVideo();
  static bool ShowSleepOnStreetRewardedVideo();

  static bool WillShowInterstitial();
  // Shows a loaded interstitial (true), or asks for one to load (false).
  static bool ShowInterstitial();
  static void ShowOfferwall(const std::string& placement = kDefaultOfferWall);

  // Rewards earned while their video was still open, paid when it closes.
  bool shouldGrantJobReward = false;
  bool shouldGrantSpinAgainReward = false;
  bool shouldGrantExtraSalaryReward = false;
  bool shouldGrantSleepOnStreetReward = false;
  bool shouldGrantRefillEnergyReward = false;
  bool shouldGrantGuitarReward = false;
  bool shouldGrantPlayJobAgainReward = false;
  // False from a rewarded video's opening until it closes.
  bool rewardedAdClosed = true;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // The SDK's notices.
  void RewardedVideoOpened();
  void RewardedVideoRewarded(const platform::AdPlacement* placement);
  void RewardedVideoClosed();
  void OfferwallCredited(const std::vector<std::pair<std::string, std::string>>& fields);
  void InterstitialReady();
  void InterstitialLoadFailed(const platform::AdError& error);
  void InterstitialShowSucceeded();
  void InterstitialClosed();
  void InterstitialShowFailed(const platform::AdError& error);
  void ImpressionSucceeded(const platform::ImpressionData* impression);

 private:
  static bool Available(const char* placement);
  static bool ShowPlacement(const char* placement, bool QzSupersonicManager::*pending);
  void PayDefaultReward();
  void Subscribe();
  void Unsubscribe();

  platform::AdListenerId listener_ = 0;
  platform::AdListenerId bannerListener_ = 0;
  bool sdkStarted_ = false;
};

}  // namespace game
