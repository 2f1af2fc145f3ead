#pragma once
// Ad mediation: rewarded videos by placement with per-placement capping,
// interstitials, the offer wall and the revenue of each impression. Every
// notice arrives later on the main thread through the listeners.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class AdUnit { RewardedVideo, Interstitial, Offerwall, Banner };
// Where a banner sits; its size is always the adaptive one.
enum class BannerPosition { Top, Bottom };

// The placement a reward was earned on.
struct AdPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

struct AdError {
  int code = 0;
  std::string description;
};

struct ImpressionData {
  std::string auctionId;
  std::string adUnit;  // "rewarded_video" or "interstitial"
  std::string country;
  std::string placement;
  std::string adNetwork;
  std::string instanceName;
  std::string instanceId;
  std::string precision;
  std::optional<double> revenue;  // none when the network didn't tell
  std::string allData;            // the whole record as JSON text
};

// Fields for the notices wanted; the others stay empty.
struct AdListener {
  std::function<void()> rewardedVideoOpened;
  std::function<void()> rewardedVideoStarted;
  std::function<void()> rewardedVideoEnded;
  std::function<void(const AdPlacement&)> rewardedVideoRewarded;
  std::function<void()> rewardedVideoClosed;
  std::function<void(const AdError&)> rewardedVideoShowFailed;
  std::function<void(bool available)> rewardedVideoAvailabilityChanged;

  std::function<void()> interstitialReady;
  std::function<void(const AdError&)> interstitialLoadFailed;
  std::function<void()> interstitialOpened;
  std::function<void()> interstitialShowSucceeded;
  std::function<void(const AdError&)> interstitialShowFailed;
  std::function<void()> interstitialClosed;

  std::function<void()> offerwallOpened;
  std::function<void(const AdError&)> offerwallShowFailed;
  // Fields "credits", "totalCredits" and "totalCreditsFlag", as text.
  std::function<void(const std::vector<std::pair<std::string, std::string>>&)> offerwallCredited;
  std::function<void()> offerwallClosed;

  std::function<void(const ImpressionData&)> impressionSucceeded;

  std::function<void()> bannerLoaded;
};

using AdListenerId = int;

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  static AdMediation& Current();

  virtual void SetConsent(bool consent) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  virtual AdListenerId AddListener(AdListener listener) = 0;
  virtual void RemoveListener(AdListenerId id) = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(const std::string& placement = {}) = 0;

  virtual bool IsOfferwallAvailable() const = 0;
  virtual void ShowOfferwall(const std::string& placement) = 0;
  // Asks for credits earned on the offer wall and not yet handed over.
  virtual void GetOfferwallCredits() = 0;

  virtual void LoadBanner(BannerPosition position) = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace platform
