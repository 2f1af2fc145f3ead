/*
 * Runs the offer to continue a lost game for tickets or for a rewarded video, and grants one
 * continue at most. Start fills in the texts and the price. Purchase and WatchAdContinue are the
 * two ways in; a success of either ends in Grant, which leaves the result flag and closes the
 * popup. The flags buying_, watching_, rewardWaiting_ and granted_ settle answers that arrive in
 * different orders, and the callbacks do nothing once the offer is gone.
 */
#include "game/minigames/framework/TryAgainScript.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/minigames/framework/EndPopupSupport.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/services/QzSupersonicManager.h"

namespace game {
namespace {

bool VideoAvailable() {
  return QzSupersonicManager::Instance() && QzSupersonicManager::IsJobRewardedVideoAvailable();
}

}  // namespace

TryAgainScript* TryAgainScript::instance() { return engine::InstanceSlot<TryAgainScript>().get(); }

void TryAgainScript::ShowTryAgainPopup() { ShowEndPopupScene(kSceneName); }

void TryAgainScript::Awake() { engine::InstanceSlot<TryAgainScript>() = this; }

void TryAgainScript::OnDestroy() {
  if (listener_) platform::AdMediation::Current().RemoveListener(listener_);
  listener_ = 0;
  // The slot is cleared only while it still points here, as a newer offer may have taken it over
  // in its Awake.
  if (instance() == this) engine::InstanceSlot<TryAgainScript>() = nullptr;
}

void TryAgainScript::Start() {
  loadItem(false);
  // The larger amount decides which text is shown: 1 life and 30 seconds show the time, 3 lives
  // and 0 seconds show the lives. Equal amounts show the lives.
  const bool time =
      MiniGameEndedPopup::ContinueGameLives() < MiniGameEndedPopup::ContinueGameTime();
  if (timeObject) timeObject->SetActive(time);
  if (livesObject) livesObject->SetActive(!time);
  InjectLivesInDescription();
  InjectTimeInDescription();
  if (!VideoAvailable()) DisableAdButton();
}

void TryAgainScript::loadItem(bool /*isBackPack*/) { LoadPrice(ticketCostText); }

void TryAgainScript::InjectTimeInDescription() {
  if (timeDescription)
    ReplacePlaceholder(timeDescription->text, kPlaceholder, MiniGameEndedPopup::ContinueGameTime());
}

void TryAgainScript::InjectLivesInDescription() {
  if (livesDescription)
    ReplacePlaceholder(livesDescription->text, kPlaceholder,
                       MiniGameEndedPopup::ContinueGameLives());
}

void TryAgainScript::DisableAdButton() {
  if (AdButton) AdButton->SetActive(false);
  if (TicketsButton) {
    const engine::Vector3 p = TicketsButton->transform()->localPosition();
    TicketsButton->transform()->set_localPosition({0, p.y, p.z});
  }
}

engine::Routine TryAgainScript::Purchase() {
  co_await Yielders::Get(kBuyDelaySeconds);
  // The video's late reward came first: it is the continue, and nothing is
  // spent.
  if (rewardWaiting_) {
    Grant(kWatchedAdContinue);
    co_return;
  }
  ShowLoading();
  PriceAsSpend();
  if (ticketsPrice == 0) {
    engine::Debug::Log(kFreeContinueLog);
    Grant(kPurchasedContinue);
    co_return;
  }
  engine::Ref<TryAgainScript> self(this);
  CurrencyManager::AddTickets(ticketsPrice, true, [self](bool spent) {
    if (!self) return;
    if (spent) {
      if (self->rewardWaiting_) engine::Debug::LogWarning(kPaidAndRewardedLog);
      self->Grant(kPurchasedContinue);
      return;
    }
    // The spend failed, but a reward that arrived in the meantime still earns the continue, now
    // flagged as the video's.
    if (self->rewardWaiting_) {
      self->Grant(kWatchedAdContinue);
      return;
    }
    self->PurchaseRefused();
  });
}

void TryAgainScript::WatchAdContinue() {
  if (buying_ || watching_ || granted_) return;
  if (!VideoAvailable()) {
    DisableAdButton();
    return;
  }
  ShowLoading();
  // The flag and the listener are set before the show call, so that a failure reported during the
  // call finds them ready. VideoGone does nothing while watching_ is false, and the loading cover
  // would stay up.
  watching_ = true;
  ListenToTheVideo();
  if (!QzSupersonicManager::ShowJobRewardedVideo()) {
    VideoGone();
    DisableAdButton();
  }
}

// The wrapper pays the reward; the offer hears of a video that ends without
// one, so the cover does not stay up for ever.
void TryAgainScript::ListenToTheVideo() {
  // One listener serves every video of this offer, since it stays registered until OnDestroy.
  if (listener_) return;
  engine::Ref<TryAgainScript> self(this);
  platform::AdListener l;
  l.rewardedVideoShowFailed = [self](const platform::AdError&) {
    if (!self) return;
    self->VideoGone();
    self->DisableAdButton();
  };
  l.rewardedVideoClosed = [self] {
    if (self) self->VideoGone();
  };
  listener_ = platform::AdMediation::Current().AddListener(std::move(l));
}

void TryAgainScript::VideoGone() {
  // A failed show can be reported both by the return value and by the listener; the second report
  // finds watching_ false and changes nothing here.
  if (granted_ || !watching_) return;
  watching_ = false;
  HideLoading();
}

// A reward that comes late, after the player has started to pay, waits for
// the spend: one continue, and paid tickets never go for nothing.
void TryAgainScript::WatchedAd() {
  if (buying_ && !granted_) {
    rewardWaiting_ = true;
    return;
  }
  Grant(kWatchedAdContinue);
}

void TryAgainScript::Grant(const char* flag) {
  // The first grant wins and later answers stop here. The slot is emptied before the popup closes,
  // so instance() no longer returns an offer that is already settled.
  if (granted_) return;
  granted_ = true;
  ParameterPassing::PutResult(flag, "1");
  if (instance() == this) engine::InstanceSlot<TryAgainScript>() = nullptr;
  ClosePopupObject(gameObject());
}

void TryAgainBuyButton::Awake() { Handle(messages::kClicked, &TryAgainBuyButton::Clicked); }
void TryAgainBuyButton::Clicked() {
  if (tryAgainScript) tryAgainScript->Buy();
}

void TryAgainWatchAdButton::Awake() { Handle(messages::kClicked, &TryAgainWatchAdButton::Clicked); }
void TryAgainWatchAdButton::Clicked() {
  if (tryAgainScript) tryAgainScript->WatchAdContinue();
}

}  // namespace game
