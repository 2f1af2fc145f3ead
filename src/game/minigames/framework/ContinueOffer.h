#pragma once
// What both continue offers over the end popups do: fetch the price in
// tickets behind the loading cover and take one purchase at a time. Each
// offer keeps its texts, how it pays and how it leaves the flag of a
// granted continue for the end popup below.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

// Opens an end popup or one of its offers over the popup stack.
void ShowEndPopupScene(const char* sceneName);

class ContinueOffer : public engine::Behaviour {
 public:
  static constexpr const char* kPlaceholder = "[0]";
  // The result keys of a granted continue.
  static constexpr const char* kPurchasedContinue = "purchased_continue";
  static constexpr const char* kWatchedAdContinue = "watched_ad_continue";
  static constexpr float kCoverAfterPriceSeconds = 0.5f;
  static constexpr float kBuyDelaySeconds = 0.5f;
  static constexpr const char* kFreeContinueLog =
      "The continue costs nothing; granted without a spend";

  engine::Ref<engine::GameObject> LoadingContainer;
  // The price in tickets; 0 until loaded, negative once a purchase began.
  int32_t ticketsPrice = 0;

  // Pays the price in tickets.
  void Buy();
  void ShowLoading();
  void HideLoading();
  // The price has come, no purchase or other way to the continue is on
  // its way and the offer is on top: its buttons take taps.
  bool Ready() const;

 protected:
  // Fetches the price into the label, one of the offer's own members;
  // without a price the offer closes.
  void LoadPrice(const engine::Ref<engine::TextLabel>& priceText);
  // The spend itself, after the delay a purchase waits.
  virtual engine::Routine Purchase() = 0;
  // Another way to the continue, such as a video, is on its way.
  virtual bool Watching() const { return false; }
  // Makes the price a spend: kept negative, so a purchase after a refusal
  // spends the same again.
  void PriceAsSpend();
  // A refused spend: the offer takes taps and may be left again.
  void PurchaseRefused();

  bool priced_ = false;
  bool buying_ = false;
  bool granted_ = false;

 private:
  engine::Routine HideCoverLater();
};

}  // namespace game
