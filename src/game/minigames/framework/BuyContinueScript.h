#pragma once
// The tickets-only continue offer over the time-only end popup: more
// seconds at the backend's price. A purchase leaves "purchased_continue" in
// the result bundle and closes the offer; the end popup below, on top
// again, resumes the game with its seconds.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class BuyContinueScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "BuyContinuePopup";
  static constexpr const char* kPlaceholder = "[0]";
  static constexpr const char* kPurchasedContinue = "purchased_continue";
  static constexpr float kCoverAfterPriceSeconds = 0.5f;
  static constexpr float kBuyDelaySeconds = 0.5f;

  // Opens the offer over the time-only end popup.
  static void ShowBuyContinuePopup();

  engine::Ref<engine::TextLabel> ContinuePriceText;
  engine::Ref<engine::TextLabel> ItemDescription;
  engine::Ref<engine::GameObject> LoadingContainer;
  // The price in tickets; 0 until loaded, negative once a purchase began.
  int32_t ticketsPrice = 0;

  // Pays the price in tickets.
  void Buy();
  void PlaceContinueTimeInItemDescription();
  void ShowLoading();
  void HideLoading();
  // Fetches the price; isBackPack has no effect.
  void loadItem(bool isBackPack);
  // The price has come, no purchase is on its way and the offer is on
  // top: its button takes taps.
  bool Ready() const;

  void Start() override;

 private:
  engine::Routine Purchase();
  engine::Routine HideCoverLater();

  bool priced_ = false;
  bool buying_ = false;
  bool granted_ = false;
};

class BuyContinueButtonScript : public engine::Behaviour {
 public:
  engine::Ref<BuyContinueScript> BuyContinue;
  void Awake() override;
  void Clicked();
};

}  // namespace game
