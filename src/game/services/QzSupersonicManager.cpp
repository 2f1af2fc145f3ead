/*
 * Wraps the ad mediation SDK: screens ask whether a placement can play, start it, and are paid
 * through hooks() when the SDK's notices arrive. Init creates the one persistent manager,
 * Subscribe routes the notices to its methods, and showing an ad needs sdkStarted_, which Start
 * sets. A reward may be credited before or after its video closes, so rewardedAdClosed decides
 * whether it waits in a flag or is paid at once. Impressions with a revenue go on to three
 * separate reports.
 */
#include "game/services/QzSupersonicManager.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/GameSettings.h"
#include "game/common/ParameterPassing.h"
#include "game/common/PreferenceKeys.h"
#include "game/services/Kelm.h"
#include "game/services/OrvexSingular.h"
#include "game/ui/CurrencyWallet.h"
#include "platform/CloudServices.h"

namespace game {
namespace {

struct BannerState {
  bool loaded = false;
};

constexpr const char* kRewardedVideoEvent = "rewarded_video";
constexpr const char* kInterstitialEvent = "interstitial_ad";
constexpr const char* kOfferwallRewardedEvent = "offerwall_rewarded";
constexpr const char* kCreditsField = "credits";
constexpr const char* kOnlyShowCash = "only_show_cash";

constexpr const char* kInterstitialReadyLog = "OnInterstitialAdReadyEvent";
constexpr const char* kInterstitialLoadFailedLog = "OnInterstitialAdLoadFailedEvent: ";
constexpr const char* kInterstitialClosedLog = "OnInterstitialAdClosed";
constexpr const char* kInterstitialShowFailedLog = "OnInterstitialAdShowFailed";
constexpr const char* kReceivedItemLog = "Received item...";
constexpr const char* kReceiverFailedLog = "A rewarded video's receiver failed: ";
constexpr const char* kSinkFailedLog = "Ad revenue could not be reported to ";

constexpr const char* kParamPlatform = "ad_platform";
constexpr const char* kParamSource = "ad_source";
constexpr const char* kParamUnitName = "ad_unit_name";
constexpr const char* kParamFormat = "ad_format";
constexpr const char* kParamCurrency = "currency";
constexpr const char* kParamValue = "value";

// Held by the current World rather than the manager, so the flag can be read and written without
// an instance.
struct AdState {
  bool interstitialShowing = false;
};

AdState& S() { return engine::World::Current().State<AdState>(); }

platform::AdMediation& Sdk() { return platform::AdMediation::Current(); }

// Calls a screen's reward; a screen that throws must not stop the others.
void Pay(const std::function<void()>& pay) {
  try {
    pay();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(kReceiverFailedLog) + e.what());
  }
}

// This and the pay functions below look up their hook at the moment of payment, so a screen may
// set or clear it while the video plays. With no hook set, nothing is paid.
void PayJob() {
  if (QzSupersonicManager::hooks().payRetryJob) QzSupersonicManager::hooks().payRetryJob();
}
void PayExtraSalary() {
  if (QzSupersonicManager::hooks().payExtraSalary) QzSupersonicManager::hooks().payExtraSalary();
}
void PaySleepOnStreet() {
  if (auto& pay = QzSupersonicManager::hooks().paySleepOnStreet) pay();
}
void PaySpinAgain() {
  if (QzSupersonicManager::hooks().paySpinAgain) QzSupersonicManager::hooks().paySpinAgain();
}
void PayPlayJobAgain() {
  if (QzSupersonicManager::hooks().payPlayJobAgain) QzSupersonicManager::hooks().payPlayJobAgain();
}
void PayGuitar() {
  if (auto& pay = QzSupersonicManager::hooks().payGuitarTime) pay();
}
void PayRefillEnergy() {
  if (const auto& refill = QzSupersonicManager::hooks().refillEnergyFree) refill();
}

// Ties a placement to its waiting flag and its pay function. A new placement needs a row in the
// table and an entry in kMatchOrder; if either is lacking, its video pays the default reward
// instead.
struct PendingReward {
  const char* placement;
  bool QzSupersonicManager::*flag;
  void (*pay)();
};

// In the order pending rewards are paid at the close.
constexpr PendingReward kPendingRewards[] = {
    {QzSupersonicManager::kContinueMiniGame, &QzSupersonicManager::shouldGrantJobReward, PayJob},
    {QzSupersonicManager::kIncreasedSalary, &QzSupersonicManager::shouldGrantExtraSalaryReward,
     PayExtraSalary},
    {QzSupersonicManager::kSleepOnStreet, &QzSupersonicManager::shouldGrantSleepOnStreetReward,
     PaySleepOnStreet},
    {QzSupersonicManager::kSpinAgainPlacement, &QzSupersonicManager::shouldGrantSpinAgainReward,
     PaySpinAgain},
    {QzSupersonicManager::kPlayJobAgain, &QzSupersonicManager::shouldGrantPlayJobAgainReward,
     PayPlayJobAgain},
    {QzSupersonicManager::kGuitarTime, &QzSupersonicManager::shouldGrantGuitarReward, PayGuitar},
    {QzSupersonicManager::kRefillEnergy, &QzSupersonicManager::shouldGrantRefillEnergyReward,
     PayRefillEnergy},
};

// A whole 32-bit number and nothing else.
std::optional<int32_t> ParseInt32(const std::string& text) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached, so "42" is read but "42x" is not. std::from_chars also refuses a
  // leading space or "+", and 2147483648 fails as out of range.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The shortest decimal text that reads back as the same number.
std::string DecimalText(double value) {
  char buffer[64];
  // std::to_string would keep six decimals and turn 0.0000004 into "0.000000", losing a small
  // revenue. std::to_chars writes no terminating zero, so the string is built from the end
  // pointer.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Each report gets its own guard, so one that fails with a standard exception is logged and the
// next still runs.
void Guarded(const char* sink, const std::function<void()>& report) {
  try {
    report();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(kSinkFailedLog) + sink + ": " + e.what());
  }
}

}  // namespace

QzSupersonicManager::Hooks& QzSupersonicManager::hooks() {
  // One set for the whole process, made on first use. Unlike the interstitial and banner flags it
  // does not belong to a World.
  static Hooks h;
  return h;
}

QzSupersonicManager* QzSupersonicManager::Instance() {
  return engine::InstanceSlot<QzSupersonicManager>().get();
}

bool& QzSupersonicManager::InterstitialShowing() { return S().interstitialShowing; }

void QzSupersonicManager::Init() {
  // Repeated calls keep the first manager and its subscriptions.
  if (Instance()) return;
  engine::GameObject* obj = engine::GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(obj);
  engine::InstanceSlot<QzSupersonicManager>() = obj->AddComponent<QzSupersonicManager>();
}

// ---- rewarded videos ----

bool QzSupersonicManager::Available(const char* placement) {
  QzSupersonicManager* self = Instance();
  // The SDK isn't asked anything before Start has initialised it; until then every placement
  // counts as unavailable.
  if (!self || !self->sdkStarted_) return false;
  // A loaded video is not enough: the placement must also be below its cap.
  return Sdk().IsRewardedVideoAvailable() && !Sdk().IsRewardedVideoPlacementCapped(placement);
}

bool QzSupersonicManager::ShowPlacement(const char* placement, bool QzSupersonicManager::*pending) {
  if (!Available(placement)) return false;
  // Cleared before the video starts, so a reward left waiting from an earlier one isn't paid when
  // this one closes. Available has already made sure there is an instance.
  if (pending) Instance()->*pending = false;
  Sdk().ShowRewardedVideo(placement);
  return true;
}

bool QzSupersonicManager::IsDefaultRewardedVideoAvailable() {
  return Available(kDefaultRewardedVideo);
}
bool QzSupersonicManager::IsExtraEnergyVideoAvailable() { return Available(kRefillEnergy); }
bool QzSupersonicManager::IsExtraSalaryRewardedVideoAvailable() {
  return Available(kIncreasedSalary);
}
bool QzSupersonicManager::IsSpinAgainRewardedVideoAvailable() {
  return Available(kSpinAgainPlacement);
}
bool QzSupersonicManager::IsPlayAgainVideoAvailable() { return Available(kPlayJobAgain); }
bool QzSupersonicManager::IsJobRewardedVideoAvailable() { return Available(kContinueMiniGame); }
bool QzSupersonicManager::IsGuitarVideoAvailable() { return Available(kGuitarTime); }
bool QzSupersonicManager::IsSleepOnStreetRewardedVideoAvailable() {
  return Available(kSleepOnStreet);
}

// The default reward has no waiting flag: PayDefaultReward runs as soon as the credit arrives, so
// there is nothing to clear.
bool QzSupersonicManager::Show() { return ShowPlacement(kDefaultRewardedVideo, nullptr); }
bool QzSupersonicManager::ShowRefillEnergyRewardedVideo() {
  return ShowPlacement(kRefillEnergy, &QzSupersonicManager::shouldGrantRefillEnergyReward);
}
bool QzSupersonicManager::ShowExtraSalaryRewardedVideo() {
  return ShowPlacement(kIncreasedSalary, &QzSupersonicManager::shouldGrantExtraSalaryReward);
}
// The only show that leaves its pending flag as it is.
bool QzSupersonicManager::ShowSpinAgainRewardedVideo() {
  return ShowPlacement(kSpinAgainPlacement, nullptr);
}
bool QzSupersonicManager::ShowPlayJobAgainVideo() {
  return ShowPlacement(kPlayJobAgain, &QzSupersonicManager::shouldGrantPlayJobAgainReward);
}
bool QzSupersonicManager::ShowJobRewardedVideo() {
  return ShowPlacement(kContinueMiniGame, &QzSupersonicManager::shouldGrantJobReward);
}
bool QzSupersonicManager::ShowGuitarVideo() {
  return ShowPlacement(kGuitarTime, &QzSupersonicManager::shouldGrantGuitarReward);
}
bool QzSupersonicManager::ShowSleepOnStreetRewardedVideo() {
  return ShowPlacement(kSleepOnStreet, &QzSupersonicManager::shouldGrantSleepOnStreetReward);
}

// ---- interstitials and the offer wall ----

bool QzSupersonicManager::WillShowInterstitial() {
  QzSupersonicManager* self = Instance();
  // Only asks; unlike ShowInterstitial, it doesn't start a load when none is ready.
  return self && self->sdkStarted_ && Sdk().IsInterstitialReady();
}

bool QzSupersonicManager::ShowInterstitial() {
  QzSupersonicManager* self = Instance();
  if (!self || !self->sdkStarted_) return false;
  // The caller gets false and goes on without an ad, while the load started here gives a later
  // call the chance to show one.
  if (!Sdk().IsInterstitialReady()) {
    Sdk().LoadInterstitial();
    return false;
  }
  if (hooks().adSeen) hooks().adSeen();
  // Raised before the SDK is called, so the flag already holds before any notice arrives.
  // InterstitialClosed and InterstitialShowFailed lower it again.
  InterstitialShowing() = true;
  Sdk().ShowInterstitial();
  return true;
}

void QzSupersonicManager::ShowOfferwall(const std::string& placement) {
  QzSupersonicManager* self = Instance();
  if (!self || !self->sdkStarted_) return;
  Sdk().ShowOfferwall(placement);
}

// ---- life ----

void QzSupersonicManager::OnEnable() {
  // Subscribing comes first, so that the answer to the credits request below finds a listener.
  // Before Start has run there is no request, as the SDK isn't initialised yet.
  Subscribe();
  if (sdkStarted_) Sdk().GetOfferwallCredits();
}

void QzSupersonicManager::Start() {
  platform::AdMediation& sdk = Sdk();
  sdk.ShouldTrackNetworkState(true);
  // The choice the player made in the consent popup, which runs first.
  sdk.SetConsent(engine::PlayerPrefs::GetInt(kAcceptedConsentPref) == 1);
  // Like the consent, the user id is handed over before Init, so the SDK starts with both. An
  // empty id is not passed on.
  if (!Kelm::PlayerId().empty()) sdk.SetUserId(Kelm::PlayerId());
  sdk.Init(GameSettings::Current().adAppKey,
           {platform::AdUnit::RewardedVideo, platform::AdUnit::Interstitial,
            platform::AdUnit::Offerwall, platform::AdUnit::Banner});
  // From here on the availability checks and the show methods reach the SDK.
  sdkStarted_ = true;
  // Loads the first interstitial ahead of need; each later one is requested when the previous
  // closes.
  sdk.LoadInterstitial();
}

void QzSupersonicManager::OnDisable() { Unsubscribe(); }

void QzSupersonicManager::OnDestroy() {
  // Does nothing if OnDisable has already removed the listener.
  Unsubscribe();
  engine::ReleaseInstanceSlot(this);
}

void QzSupersonicManager::OnApplicationPause(bool paused) {
  if (!sdkStarted_) return;
  // Runs on pausing and on resuming alike, so credits earned outside the game are asked for when
  // the player comes back.
  Sdk().GetOfferwallCredits();
  Sdk().OnApplicationPause(paused);
}

void QzSupersonicManager::Subscribe() {
  // A second listener would deliver each notice twice and so pay rewards twice.
  if (listener_) return;
  engine::Ref<QzSupersonicManager> self(this);
  // Notices may come after this wrapper is gone; they then do nothing.
  auto on = [self](auto fn) {
    return [self, fn](auto&&... args) {
      if (QzSupersonicManager* m = self.get()) (m->*fn)(args...);
    };
  };
  platform::AdListener l;
  l.rewardedVideoOpened = on(&QzSupersonicManager::RewardedVideoOpened);
  // Written out, as is the impression notice below, because the SDK hands over a reference while
  // the method takes a pointer that may be null.
  l.rewardedVideoRewarded = [self](const platform::AdPlacement& p) {
    if (QzSupersonicManager* m = self.get()) m->RewardedVideoRewarded(&p);
  };
  l.rewardedVideoClosed = on(&QzSupersonicManager::RewardedVideoClosed);
  l.offerwallCredited = on(&QzSupersonicManager::OfferwallCredited);
  l.interstitialReady = on(&QzSupersonicManager::InterstitialReady);
  l.interstitialLoadFailed = on(&QzSupersonicManager::InterstitialLoadFailed);
  l.interstitialShowSucceeded = on(&QzSupersonicManager::InterstitialShowSucceeded);
  l.interstitialClosed = on(&QzSupersonicManager::InterstitialClosed);
  l.interstitialShowFailed = on(&QzSupersonicManager::InterstitialShowFailed);
  l.impressionSucceeded = [self](const platform::ImpressionData& d) {
    if (QzSupersonicManager* m = self.get()) m->ImpressionSucceeded(&d);
  };
  listener_ = Sdk().AddListener(std::move(l));
  // The banner notice stays subscribed while the wrapper is disabled.
  if (!bannerListener_) {
    platform::AdListener banner;
    // Captures no manager, since the flag lives in the World's state.
    banner.bannerLoaded = [] { BannerLoaded() = true; };
    bannerListener_ = Sdk().AddListener(std::move(banner));
  }
}

bool& QzSupersonicManager::BannerLoaded() {
  return engine::World::Current().State<BannerState>().loaded;
}

void QzSupersonicManager::ShowBanner(platform::BannerPosition position) {
  Sdk().LoadBanner(position);
}

void QzSupersonicManager::HideBanner() { Sdk().DestroyBanner(); }

void QzSupersonicManager::Unsubscribe() {
  if (!listener_) return;
  Sdk().RemoveListener(listener_);
  // Zero stands for "not subscribed", which lets the next Subscribe add a listener again.
  listener_ = 0;
}

// ---- notices ----

void QzSupersonicManager::RewardedVideoOpened() {
  // From here until the close, credited rewards wait in their flags instead of being paid over the
  // running video.
  rewardedAdClosed = false;
  engine::AudioListener::set_volume(0);
}

void QzSupersonicManager::RewardedVideoRewarded(const platform::AdPlacement* placement) {
  Kelm::TrackEvent(kRewardedVideoEvent);
  // Counts each credited video, whatever its placement, and keeps the count across sessions.
  int watched = engine::PlayerPrefs::GetInt(kWatchedAdsPref) + 1;
  engine::PlayerPrefs::SetInt(kWatchedAdsPref, watched);
  // Tested for equality, so the event is sent as the count reaches the milestone and not again for
  // the videos after it.
  if (watched == kWatchedAdsMilestone) OrvexSingular::LogEvent(kWatchedAds20Event);

  // Matched in this order; the table's order is the one of the close.
  static constexpr const char* kMatchOrder[] = {
      kContinueMiniGame, kIncreasedSalary, kRefillEnergy, kSpinAgainPlacement,
      kPlayJobAgain,     kGuitarTime,      kSleepOnStreet};
  if (placement) {
    for (const char* name : kMatchOrder) {
      if (placement->name != name) continue;
      for (const PendingReward& reward : kPendingRewards) {
        // Compared as text, because comparing two char pointers would compare addresses.
        if (std::string_view(reward.placement) != name) continue;
        // A guitar video credited while still open only raises its flag, and RewardedVideoClosed
        // pays it. Credited after the close, it is paid right here, as no further close would come
        // to do so.
        if (!rewardedAdClosed)
          this->*reward.flag = true;
        else
          Pay(reward.pay);
        return;
      }
    }
  }
  // Reached without a placement, or with a name that is not in the list, such as the default one.
  PayDefaultReward();
}

void QzSupersonicManager::PayDefaultReward() {
  if (hooks().cinemaReward) {
    // The hook returns the payment to make, or an empty function when the cinema doesn't claim
    // this video. A claimed video pays nothing else, even if its receiver throws a standard
    // exception.
    if (std::function<void()> pay = hooks().cinemaReward()) {
      Pay(pay);
      return;
    }
  }
  engine::PlayerPrefs::SetInt(MoviesKeys::kFilmAvailablePref, 0);
  // The result passed to the callback is ignored; the log line is written either way.
  if (auto& grant = hooks().grantItem)
    grant(kDefaultRewardItem, [](bool) { engine::Debug::Log(kReceivedItemLog); });
  if (hooks().showReceivedItem) hooks().showReceivedItem(kDefaultRewardItem);
}

void QzSupersonicManager::RewardedVideoClosed() {
  // Set before the flags are read, so a credit that comes after this is paid directly and not left
  // waiting.
  rewardedAdClosed = true;
  // Cleared before paying, so a receiver that starts the next video cannot
  // be paid this one's reward again.
  bool pending[std::size(kPendingRewards)];
  for (size_t i = 0; i < std::size(kPendingRewards); ++i) {
    // All flags are copied and cleared before the first payment; clearing them one by one while
    // paying would also wipe a flag that a receiver had just caused to be set.
    pending[i] = this->*kPendingRewards[i].flag;
    this->*kPendingRewards[i].flag = false;
  }
  for (size_t i = 0; i < std::size(kPendingRewards); ++i)
    if (pending[i]) Pay(kPendingRewards[i].pay);
  // Comes after the payments; Pay catches standard exceptions, so a failing receiver doesn't leave
  // the game muted.
  engine::AudioListener::set_volume(1);
}

void QzSupersonicManager::OfferwallCredited(
    const std::vector<std::pair<std::string, std::string>>& fields) {
  std::optional<int32_t> credits;
  // With several credits fields the last one counts, even when it is unreadable.
  for (const auto& [key, value] : fields)
    if (key == kCreditsField) credits = ParseInt32(value);
  // Missing, unreadable, zero and negative credits all end here, before the wallet is touched.
  if (!credits || *credits < 1) return;
  int64_t amount = *credits;
  CurrencyWallet::AddCoins(amount, true, {}, CurrencyWallet::kSourceOfferwall);
  if (hooks().collectPassMissionScores)
    hooks().collectPassMissionScores(UserPassMissionType::Coins, amount);
  // Adds to an amount already waiting in the result bundle, so credits that arrive in a row are
  // shown as one sum: 50 waiting and 30 new give 80. A missing or unreadable amount counts as 0.
  // The wallet and the mission hook get just the new 30.
  int64_t total = amount;
  if (std::optional<Bundle> results = ParameterPassing::GetResultBundle()) {
    auto it = results->find(kOnlyShowCash);
    if (it != results->end())
      if (std::optional<int32_t> before = ParseInt32(it->second)) total += *before;
  }
  ParameterPassing::PutResult(kOnlyShowCash, std::to_string(total));
  Kelm::TrackEvent(kOfferwallRewardedEvent);
}

void QzSupersonicManager::InterstitialReady() { engine::Debug::Log(kInterstitialReadyLog); }

void QzSupersonicManager::InterstitialLoadFailed(const platform::AdError& error) {
  engine::Debug::Log(kInterstitialLoadFailedLog + error.description);
}

void QzSupersonicManager::InterstitialShowSucceeded() {
  engine::AudioListener::set_volume(0);
  Kelm::TrackEvent(kInterstitialEvent);
  // ShowInterstitial has raised this already; setting it again changes nothing.
  InterstitialShowing() = true;
}

void QzSupersonicManager::InterstitialClosed() {
  engine::AudioListener::set_volume(1);
  engine::Debug::Log(kInterstitialClosedLog);
  InterstitialShowing() = false;
  // Requests the next one now, since ShowInterstitial only plays an interstitial that is ready.
  Sdk().LoadInterstitial();
}

void QzSupersonicManager::InterstitialShowFailed(const platform::AdError& /*error*/) {
  engine::Debug::Log(kInterstitialShowFailedLog);
  // Undoes the flag that ShowInterstitial raised in advance; without this the game would go on
  // believing an ad is on screen. The sound needs no change, as it is muted only once a show
  // succeeds.
  InterstitialShowing() = false;
}

void QzSupersonicManager::ImpressionSucceeded(const platform::ImpressionData* impression) {
  // An impression without a revenue is reported nowhere, so the reports below can read the value
  // directly.
  if (!impression || !impression->revenue) return;
  const platform::ImpressionData& d = *impression;
  Guarded("analytics", [&d] {
    platform::CloudServices::Current().LogEvent(
        kAdImpressionEvent, {{kParamPlatform, OrvexSingular::kMediationPlatform},
                             {kParamSource, d.adNetwork},
                             {kParamUnitName, d.adUnit},
                             {kParamFormat, d.instanceName},
                             {kParamCurrency, OrvexSingular::kRevenueCurrency},
                             {kParamValue, DecimalText(*d.revenue)}});
  });
  Guarded("attribution", [&d] { OrvexSingular::LogAdRevenue(d); });
  // Receives allData as the SDK delivered it, rather than the single fields picked out for
  // analytics.
  Guarded("Kelm", [&d] { Kelm::LogRealtimeAdRev(d.allData); });
}

}  // namespace game
