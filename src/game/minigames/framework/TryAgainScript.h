#pragma once
// The continue offer over the end popup of a lost mini game: more seconds
// or more lives, paid in tickets at the backend's price or with a rewarded
// video. A granted continue leaves its flag in the result bundle and closes
// the offer; the end popup below, on top again, resumes the game. What a
// continue grants is the end popup's.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/minigames/framework/ContinueOffer.h"
#include "platform/AdMediation.h"

namespace game {

class TryAgainScript : public ContinueOffer {
 public:
  static constexpr const char* kSceneName = "TryAgainPopup";
  static constexpr const char* kPaidAndRewardedLog =
      "The continue was paid for and its video rewarded too; granted once, as the purchase";

  // The open offer, or null.
  static TryAgainScript* instance();
  // Opens the offer over the end popup.
  static void ShowTryAgainPopup();

  engine::Ref<engine::GameObject> timeObject;
  engine::Ref<engine::GameObject> livesObject;
  engine::Ref<engine::TextLabel> timeDescription;
  engine::Ref<engine::TextLabel> livesDescription;
  engine::Ref<engine::TextLabel> ticketCostText;
  engine::Ref<engine::GameObject> AdButton;
  engine::Ref<engine::GameObject> TicketsButton;

  // Shows the continue video.
  void WatchAdContinue();
  // The video's reward, from the ad wrapper.
  void WatchedAd();
  // The tickets button alone, centred.
  void DisableAdButton();
  void InjectTimeInDescription();
  void InjectLivesInDescription();
  // Fetches the price; isBackPack has no effect.
  void loadItem(bool isBackPack);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Purchase() override;
  bool Watching() const override { return watching_; }
  void Grant(const char* flag);
  void ListenToTheVideo();
  void VideoGone();

  bool watching_ = false;
  // A video's reward that came while tickets were being spent; it is
  // settled when the spend answers.
  bool rewardWaiting_ = false;
  platform::AdListenerId listener_ = 0;
};

class TryAgainBuyButton : public engine::Behaviour {
 public:
  engine::Ref<TryAgainScript> tryAgainScript;
  void Awake() override;
  void Clicked();
};

class TryAgainWatchAdButton : public engine::Behaviour {
 public:
  engine::Ref<TryAgainScript> tryAgainScript;
  void Awake() override;
  void Clicked();
};

}  // namespace game
