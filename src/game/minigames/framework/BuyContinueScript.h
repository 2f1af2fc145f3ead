#pragma once
// The tickets-only continue offer over the time-only end popup: more
// seconds at the backend's price. A purchase leaves "purchased_continue" in
// the result bundle and closes the offer; the end popup below, on top
// again, resumes the game with its seconds.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/minigames/framework/ContinueOffer.h"

namespace game {

class BuyContinueScript : public ContinueOffer {
 public:
  static constexpr const char* kSceneName = "BuyContinuePopup";

  // Opens the offer over the time-only end popup.
  static void ShowBuyContinuePopup();

  engine::Ref<engine::TextLabel> ContinuePriceText;
  engine::Ref<engine::TextLabel> ItemDescription;

  void PlaceContinueTimeInItemDescription();
  // Fetches the price; isBackPack has no effect.
  void loadItem(bool isBackPack);

  void Start() override;

 private:
  engine::Routine Purchase() override;
};

class BuyContinueButtonScript : public engine::Behaviour {
 public:
  engine::Ref<BuyContinueScript> BuyContinue;
  void Awake() override;
  void Clicked();
};

}  // namespace game
