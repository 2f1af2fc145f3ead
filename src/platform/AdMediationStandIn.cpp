/*
 * Plays the part of an ad service: calls from the game are recorded, answered from preset outcomes
 * and turned into listener notices that arrive later through ServiceQueue. A show first passes a
 * chain of refusal checks; an accepted one sets showing_, which rewarded videos, interstitials and
 * the offer wall share so that one runs at a time, and then plays a list of timed steps. RunSteps
 * chains those steps and NotifyAll carries each notice to the listeners. Shows, interstitial
 * loads, banners and credit hand-overs take effect only once Init has succeeded. Queued work finds
 * the instance again through Current() instead of capturing this.
 */
#include "platform/AdMediationStandIn.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "platform/ServiceQueue.h"

namespace platform {

namespace {

constexpr const char* kNotInitialisedText = "The ad mediation is not initialised.";
constexpr const char* kNoFillText = "No ads to show.";
constexpr const char* kCappedText = "The placement is capped.";
constexpr const char* kShowFailedText = "The ad failed to show.";
constexpr const char* kAlreadyShowingText = "An ad is already showing.";
constexpr const char* kLoadFailedText = "No fill.";
constexpr const char* kDefaultRewardName = "Reward";
constexpr const char* kRewardedUnit = "rewarded_video";
constexpr const char* kInterstitialUnit = "interstitial";

using Step = std::pair<Delay, std::function<void()>>;

// Runs the steps one after another, each its own delay after the one before.
void RunSteps(const std::shared_ptr<std::vector<Step>>& steps, size_t at = 0) {
  if (at >= steps->size()) return;
  const Delay delay = (*steps)[at].first;
  // The next step is posted only after this one has run, so its delay counts from that moment and
  // steps can't overtake each other. Each closure holds the shared_ptr, which keeps the list alive
  // until the chain ends. With delays of 1, 1 and 5 frames, the steps run at the earliest 1, 2 and
  // 7 frames after the start.
  ServiceQueue::Current().Post(
      [steps, at] {
        (*steps)[at].second();
        RunSteps(steps, at + 1);
      },
      delay);
}

const char* UnitName(AdUnit u) {
  switch (u) {
    case AdUnit::RewardedVideo:
      return "rewarded_video";
    case AdUnit::Interstitial:
      return "interstitial";
    case AdUnit::Offerwall:
      return "offerwall";
    case AdUnit::Banner:
      return "banner";
  }
  // Reached only for a value outside the enumerators, since the switch has no default.
  return "";
}

}  // namespace

AdMediation& AdMediation::Current() { return AdMediationStandIn::Current(); }

AdMediationStandIn& AdMediationStandIn::Current() {
  return engine::World::Current().State<AdMediationStandIn>();
}

AdMediationStandIn::AdMediationStandIn() {
  ImpressionData d;
  d.country = "US";
  d.adNetwork = "stand_in_network";
  d.instanceName = "Bidding";
  d.instanceId = "0";
  d.precision = "BID";
  d.revenue = 0.0125;
  impression = d;
}

void AdMediationStandIn::NotifyAll(const std::function<void(const AdListener&)>& fn) {
  // Walks a copy, because a listener may add or remove listeners from inside its notice, which
  // would invalidate iterators into listeners_. A listener added during the round isn't in the
  // copy and first hears the next notice.
  auto listeners = Current().listeners_;
  for (const auto& [id, l] : listeners) {
    // The live list is looked at again for each entry, so a listener removed by an earlier one in
    // the same round is skipped.
    const auto& now = Current().listeners_;
    bool still = false;
    for (const auto& e : now) still = still || e.first == id;
    if (still) fn(l);
  }
}

void AdMediationStandIn::SetConsent(bool consent) {
  calls_.Record("SetConsent", {{"consent", consent ? "1" : "0"}});
  consent_ = consent;
}

void AdMediationStandIn::ShouldTrackNetworkState(bool track) {
  calls_.Record("ShouldTrackNetworkState", {{"track", track ? "1" : "0"}});
}

void AdMediationStandIn::SetUserId(const std::string& userId) {
  calls_.Record("SetUserId", {{"userId", userId}});
  userId_ = userId;
}

void AdMediationStandIn::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  CallArgs args{{"appKey", kRedacted}};
  // Every unit becomes its own argument under the same key, so one call can log several "unit"
  // entries.
  for (AdUnit u : units) args.emplace_back("unit", UnitName(u));
  calls_.Record("Init", std::move(args));
  appKey_ = appKey;
  // Copied now, so changing answers.init later doesn't alter a start already under way. The other
  // calls copy their answers for the same reason.
  Answer answer = answers.init;
  ServiceQueue::Current().Post(
      [answer] {
        auto& self = Current();
        // A failed or cancelled start leaves initialised_ false and sends no notice. A repeated
        // successful start stops here, so availability isn't announced twice.
        if (!answer.ok() || self.initialised_) return;
        self.initialised_ = true;
        // SetRewardedVideoLoaded sends nothing before the start, so this is where listeners first
        // learn that a video is loaded.
        if (self.rewardedLoaded_)
          NotifyAll([](const AdListener& l) {
            if (l.rewardedVideoAvailabilityChanged) l.rewardedVideoAvailabilityChanged(true);
          });
      },
      answer.delay);
}

void AdMediationStandIn::OnApplicationPause(bool paused) {
  calls_.Record("OnApplicationPause", {{"paused", paused ? "1" : "0"}});
}

AdListenerId AdMediationStandIn::AddListener(AdListener listener) {
  // Ids count up and aren't reused, so a stale id can't remove a newer listener.
  AdListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void AdMediationStandIn::RemoveListener(AdListenerId id) {
  std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
}

void AdMediationStandIn::SetRewardedVideoLoaded(bool loaded) {
  if (loaded == rewardedLoaded_) return;
  rewardedLoaded_ = loaded;
  if (!initialised_) return;
  // The value is captured per change: setting false and then true posts two notices, one with each
  // value.
  ServiceQueue::Current().Post([loaded] {
    NotifyAll([loaded](const AdListener& l) {
      if (l.rewardedVideoAvailabilityChanged) l.rewardedVideoAvailabilityChanged(loaded);
    });
  });
}

void AdMediationStandIn::ConfigurePlacement(const std::string& name, std::string rewardName,
                                            int rewardAmount, int cap) {
  // Replaces earlier settings of the same name but leaves its count in shows_, so after two shows
  // a new cap of 2 applies at once.
  placements_[name] = Placement{std::move(rewardName), rewardAmount, cap};
}

int AdMediationStandIn::ShowsOf(const std::string& placement) const {
  auto it = shows_.find(placement);
  return it == shows_.end() ? 0 : it->second;
}

bool AdMediationStandIn::IsRewardedVideoAvailable() const {
  // showing_ is also set by interstitials and the offer wall, so either of them makes this false
  // while it is up.
  return initialised_ && rewardedLoaded_ && !showing_;
}

bool AdMediationStandIn::IsRewardedVideoPlacementCapped(const std::string& placement) const {
  auto it = placements_.find(placement);
  // A placement that was never configured has no cap. With a cap of 2, counts 0 and 1 pass and the
  // third show is refused; a cap of 0 refuses the first.
  return it != placements_.end() && it->second.cap >= 0 && ShowsOf(placement) >= it->second.cap;
}

ImpressionData AdMediationStandIn::ImpressionFor(const std::string& unit,
                                                 const std::string& placement) {
  // Needs impression to hold a value, which both callers check first. Working on a copy keeps the
  // blank fields of the record blank, so they are filled afresh for the next show.
  ImpressionData d = *impression;
  if (d.adUnit.empty()) d.adUnit = unit;
  if (d.placement.empty()) d.placement = placement;
  // The counter moves only when an id is generated: the first is "auction-1". This must come
  // before the JSON is built, which includes the id.
  if (d.auctionId.empty()) d.auctionId = "auction-" + std::to_string(++auctions_);
  if (d.allData.empty()) {
    // ordered_json keeps the keys in the order written here, so the text is the same for the same
    // fields.
    nlohmann::ordered_json j{{"auctionId", d.auctionId},   {"adUnit", d.adUnit},
                             {"country", d.country},       {"placement", d.placement},
                             {"adNetwork", d.adNetwork},   {"instanceName", d.instanceName},
                             {"instanceId", d.instanceId}, {"precision", d.precision}};
    // Without a revenue the key is left out, not written as null or 0.
    if (d.revenue) j["revenue"] = *d.revenue;
    d.allData = j.dump();
  }
  return d;
}

void AdMediationStandIn::ShowRewardedVideo(const std::string& placement) {
  calls_.Record("ShowRewardedVideo", {{"placement", placement}});
  Answer answer = answers.rewardedShow;
  AdError error;
  // The first matching reason wins, so a capped placement with no video loaded reports kNoFill.
  // Cancelled isn't a refusal here: such a show opens and RewardedSteps cuts it short.
  if (!initialised_)
    error = {kNotInitialised, kNotInitialisedText};
  else if (showing_)
    error = {kAlreadyShowing, kAlreadyShowingText};
  else if (!rewardedLoaded_)
    error = {kNoFill, kNoFillText};
  else if (IsRewardedVideoPlacementCapped(placement))
    error = {kCapped, kCappedText};
  else if (answer.outcome == Outcome::Failure)
    error = {kShowFailed, answer.ErrorOr(kShowFailedText)};
  // The error codes start at 1, so 0 means that no check refused the show.
  if (error.code) {
    ServiceQueue::Current().Post(
        [error] {
          NotifyAll([&](const AdListener& l) {
            if (l.rewardedVideoShowFailed) l.rewardedVideoShowFailed(error);
          });
        },
        answer.delay);
    return;
  }
  // Set at the call and not when the ad opens, so a second show asked for during answer.delay is
  // refused with kAlreadyShowing.
  showing_ = true;
  RewardedSteps(placement, answer);
}

void AdMediationStandIn::RewardedSteps(const std::string& placement, const Answer& answer) {
  // A placement that was never configured pays 1 of the default reward.
  AdPlacement reward{placement, kDefaultRewardName, 1};
  if (auto it = placements_.find(placement); it != placements_.end()) {
    reward.rewardName = it->second.rewardName;
    reward.rewardAmount = it->second.rewardAmount;
  }
  auto opened = [placement] {
    auto& self = Current();
    // Counted on opening, so refused shows don't use up the cap, while cancelled ones do.
    ++self.shows_[placement];
    NotifyAll([](const AdListener& l) {
      if (l.rewardedVideoOpened) l.rewardedVideoOpened();
    });
    if (!self.impression) return;
    ImpressionData d = self.ImpressionFor(kRewardedUnit, placement);
    NotifyAll([&](const AdListener& l) {
      if (l.impressionSucceeded) l.impressionSucceeded(d);
    });
  };
  auto started = [] {
    NotifyAll([](const AdListener& l) {
      if (l.rewardedVideoStarted) l.rewardedVideoStarted();
    });
  };
  auto ended = [] {
    NotifyAll([](const AdListener& l) {
      if (l.rewardedVideoEnded) l.rewardedVideoEnded();
    });
  };
  auto rewarded = [reward] {
    NotifyAll([&](const AdListener& l) {
      if (l.rewardedVideoRewarded) l.rewardedVideoRewarded(reward);
    });
  };
  auto closed = [] {
    // Cleared before the notice, so a listener can start the next show from inside its close
    // handler.
    Current().showing_ = false;
    NotifyAll([](const AdListener& l) {
      if (l.rewardedVideoClosed) l.rewardedVideoClosed();
    });
  };

  auto steps = std::make_shared<std::vector<Step>>();
  steps->emplace_back(answer.delay, opened);
  steps->emplace_back(Delay{}, started);
  // A cancelled video is opened and started, then closed after the watch time, with neither an end
  // nor a reward notice.
  if (answer.outcome == Outcome::Cancelled) {
    steps->emplace_back(watch, closed);
  } else {
    steps->emplace_back(watch, ended);
    // Both orders take the same number of steps. With AfterClose, showing_ is already false when
    // the reward arrives, so another show may have begun by then.
    if (rewardTiming == RewardTiming::BeforeClose) {
      steps->emplace_back(Delay{}, rewarded);
      steps->emplace_back(Delay{}, closed);
    } else {
      steps->emplace_back(Delay{}, closed);
      steps->emplace_back(Delay{}, rewarded);
    }
  }
  RunSteps(steps);
}

void AdMediationStandIn::LoadInterstitial() {
  calls_.Record("LoadInterstitial");
  Answer answer = answers.interstitialLoad;
  ServiceQueue::Current().Post(
      [answer] {
        auto& self = Current();
        AdError error;
        // Checked when the answer arrives, not at the call, so a load requested while Init is
        // pending can still succeed if Init finishes first.
        if (!self.initialised_)
          error = {kNotInitialised, kNotInitialisedText};
        else if (!answer.ok())
          error = {kNoFill, answer.ErrorOr(kLoadFailedText)};
        if (error.code) {
          NotifyAll([&](const AdListener& l) {
            if (l.interstitialLoadFailed) l.interstitialLoadFailed(error);
          });
          return;
        }
        self.interstitialReady_ = true;
        NotifyAll([](const AdListener& l) {
          if (l.interstitialReady) l.interstitialReady();
        });
      },
      answer.delay);
}

void AdMediationStandIn::ShowInterstitial(const std::string& placement) {
  calls_.Record("ShowInterstitial", {{"placement", placement}});
  Answer answer = answers.interstitialShow;
  AdError error;
  // Unlike a rewarded video, a Cancelled answer counts as a failed show here.
  if (!initialised_)
    error = {kNotInitialised, kNotInitialisedText};
  else if (showing_)
    error = {kAlreadyShowing, kAlreadyShowingText};
  else if (!interstitialReady_)
    error = {kNoFill, kNoFillText};
  else if (answer.outcome != Outcome::Success)
    error = {kShowFailed, answer.ErrorOr(kShowFailedText)};
  // A shown or failed interstitial is used up either way.
  interstitialReady_ = false;
  if (error.code) {
    ServiceQueue::Current().Post(
        [error] {
          NotifyAll([&](const AdListener& l) {
            if (l.interstitialShowFailed) l.interstitialShowFailed(error);
          });
        },
        answer.delay);
    return;
  }
  showing_ = true;
  auto steps = std::make_shared<std::vector<Step>>();
  steps->emplace_back(answer.delay, [placement] {
    auto& self = Current();
    NotifyAll([](const AdListener& l) {
      if (l.interstitialOpened) l.interstitialOpened();
    });
    NotifyAll([](const AdListener& l) {
      if (l.interstitialShowSucceeded) l.interstitialShowSucceeded();
    });
    // Looked up when the ad opens, so clearing impression before then suppresses the notice.
    if (!self.impression) return;
    ImpressionData d = self.ImpressionFor(kInterstitialUnit, placement);
    NotifyAll([&](const AdListener& l) {
      if (l.impressionSucceeded) l.impressionSucceeded(d);
    });
  });
  steps->emplace_back(watch, [] {
    Current().showing_ = false;
    NotifyAll([](const AdListener& l) {
      if (l.interstitialClosed) l.interstitialClosed();
    });
  });
  RunSteps(steps);
}

void AdMediationStandIn::LoadBanner(BannerPosition position) {
  calls_.Record("LoadBanner", {{"position", position == BannerPosition::Top ? "top" : "bottom"}});
  // Before the start the call is only recorded: no banner and no notice.
  if (!initialised_) return;
  bannerShown_ = true;
  ServiceQueue::Current().Post([] {
    NotifyAll([](const AdListener& l) {
      if (l.bannerLoaded) l.bannerLoaded();
    });
  });
}

void AdMediationStandIn::DestroyBanner() {
  calls_.Record("DestroyBanner");
  bannerShown_ = false;
}

void AdMediationStandIn::ShowOfferwall(const std::string& placement) {
  calls_.Record("ShowOfferwall", {{"placement", placement}});
  Answer answer = answers.offerwallShow;
  AdError error;
  // The placement is only recorded; no cap applies and no impression is reported for the wall.
  if (!initialised_)
    error = {kNotInitialised, kNotInitialisedText};
  else if (showing_)
    error = {kAlreadyShowing, kAlreadyShowingText};
  else if (!offerwallAvailable)
    error = {kNoFill, kNoFillText};
  else if (answer.outcome != Outcome::Success)
    error = {kShowFailed, answer.ErrorOr(kShowFailedText)};
  if (error.code) {
    ServiceQueue::Current().Post(
        [error] {
          NotifyAll([&](const AdListener& l) {
            if (l.offerwallShowFailed) l.offerwallShowFailed(error);
          });
        },
        answer.delay);
    return;
  }
  showing_ = true;
  auto steps = std::make_shared<std::vector<Step>>();
  steps->emplace_back(answer.delay, [] {
    NotifyAll([](const AdListener& l) {
      if (l.offerwallOpened) l.offerwallOpened();
    });
  });
  steps->emplace_back(watch, [] {
    Current().showing_ = false;
    NotifyAll([](const AdListener& l) {
      if (l.offerwallClosed) l.offerwallClosed();
    });
    // Runs after the close notice, so credits that a listener queues while handling it are handed
    // over too.
    Current().HandOverCredits();
  });
  RunSteps(steps);
}

void AdMediationStandIn::QueueOfferwallCredits(int credits) {
  // The total runs on across hand-overs: queueing 50 and then 30 gives a second record with
  // credits 30 and totalCredits 80. Records passed straight to QueueOfferwallCredit don't change
  // it.
  totalCredits_ += credits;
  QueueOfferwallCredit({{"credits", std::to_string(credits)},
                        {"totalCredits", std::to_string(totalCredits_)},
                        {"totalCreditsFlag", "false"}});
}

void AdMediationStandIn::QueueOfferwallCredit(
    std::vector<std::pair<std::string, std::string>> fields) {
  credits_.push_back(std::move(fields));
}

void AdMediationStandIn::GetOfferwallCredits() {
  calls_.Record("GetOfferwallCredits");
  ServiceQueue::Current().Post([] { Current().HandOverCredits(); });
}

void AdMediationStandIn::HandOverCredits() {
  // Before the start the credits stay queued for a later request.
  if (!initialised_) return;
  // The queue is emptied before any notice goes out, so credits queued by a listener wait for the
  // next hand-over and don't disturb this loop. Each record goes out as its own notice.
  auto credits = std::move(credits_);
  credits_.clear();
  for (const auto& c : credits)
    NotifyAll([&](const AdListener& l) {
      if (l.offerwallCredited) l.offerwallCredited(c);
    });
}

}  // namespace platform
