#pragma once
// Ad mediation as a test drives it: whether videos are loaded, the caps of
// each placement, how shows end, the order of the reward and close notices,
// the impression record, offer-wall credits, and the record of every call.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdMediation.h"
#include "platform/Answer.h"
#include "platform/CallLog.h"

namespace platform {

enum class RewardTiming { BeforeClose, AfterClose };

class AdMediationStandIn final : public AdMediation {
  bool bannerShown_ = false;

 public:
  // Error codes of this stand-in.
  static constexpr int kNotInitialised = 1;
  static constexpr int kNoFill = 2;
  static constexpr int kCapped = 3;
  static constexpr int kShowFailed = 4;
  static constexpr int kAlreadyShowing = 5;

  static AdMediationStandIn& Current();

  // A rewarded show that is cancelled is closed before it ends and pays
  // nothing; a failed show or load gives the failure notice with the error.
  struct Answers {
    Answer init;
    Answer rewardedShow;
    Answer interstitialLoad;
    Answer interstitialShow;
    Answer offerwallShow;
  } answers;

  RewardTiming rewardTiming = RewardTiming::BeforeClose;
  Delay watch;  // from the start of a video or the opening of a wall to its end
  bool offerwallAvailable = true;
  // The record each shown ad reports; its unit, placement, auction id and
  // JSON text are filled in per show when left empty. None: no impression.
  std::optional<ImpressionData> impression;

  AdMediationStandIn();

  // Whether a rewarded video is loaded; a change tells the listeners.
  void SetRewardedVideoLoaded(bool loaded);
  // cap < 0: no cap. Shows count from the start of the run.
  void ConfigurePlacement(const std::string& name, std::string rewardName, int rewardAmount,
                          int cap = -1);
  // Credits the wall hands over at the next credits request or wall close.
  void QueueOfferwallCredits(int credits);
  void QueueOfferwallCredit(std::vector<std::pair<std::string, std::string>> fields);

  const CallLog& calls() const { return calls_; }
  // Kept for the test only; the call record holds kRedacted.
  const std::string& AppKey() const { return appKey_; }
  std::optional<bool> Consent() const { return consent_; }
  const std::string& UserId() const { return userId_; }
  bool Initialised() const { return initialised_; }
  int ShowsOf(const std::string& placement) const;
  bool Showing() const { return showing_; }

  // The game's side.
  void SetConsent(bool consent) override;
  void ShouldTrackNetworkState(bool track) override;
  void SetUserId(const std::string& userId) override;
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void OnApplicationPause(bool paused) override;
  AdListenerId AddListener(AdListener listener) override;
  void RemoveListener(AdListenerId id) override;
  bool IsRewardedVideoAvailable() const override;
  bool IsRewardedVideoPlacementCapped(const std::string& placement) const override;
  void ShowRewardedVideo(const std::string& placement) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement = {}) override;
  bool IsOfferwallAvailable() const override { return initialised_ && offerwallAvailable; }
  void ShowOfferwall(const std::string& placement) override;
  void LoadBanner(BannerPosition position) override;
  void DestroyBanner() override;
  bool BannerShown() const { return bannerShown_; }
  void GetOfferwallCredits() override;

 private:
  struct Placement {
    std::string rewardName;
    int rewardAmount = 1;
    int cap = -1;
  };
  // Tells the listeners that are still there when it runs.
  static void NotifyAll(const std::function<void(const AdListener&)>& fn);
  ImpressionData ImpressionFor(const std::string& unit, const std::string& placement);
  void RewardedSteps(const std::string& placement, const Answer& answer);
  void HandOverCredits();

  CallLog calls_;
  std::vector<std::pair<AdListenerId, AdListener>> listeners_;
  AdListenerId nextListener_ = 1;
  std::map<std::string, Placement> placements_;
  std::map<std::string, int> shows_;
  std::vector<std::vector<std::pair<std::string, std::string>>> credits_;
  std::string appKey_;
  std::string userId_;
  std::optional<bool> consent_;
  bool initialised_ = false;
  bool rewardedLoaded_ = true;
  bool interstitialReady_ = false;
  bool showing_ = false;
  long totalCredits_ = 0;
  int auctions_ = 0;
};

}  // namespace platform
