#pragma once
// The older after-game popup a game shows inside its scene: the coins
// earned, a button that collects them and goes back ("GoBack" to
// "GameHandler") and a try-again for a ticket ("ResetGame"). The ticket
// try-again resets the game only once the backend has accepted the spend;
// a refused one leaves the popup open. A video try-again did nothing, so
// the popup has none.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"

namespace game {

class AfterMiniGamePopUp : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "AfterMiniGamePopUp";
  static constexpr const char* kPlaceholder = "{}";
  static constexpr const char* kGoBack = "GoBack";
  static constexpr const char* kResetGame = "ResetGame";
  static constexpr const char* kBackgroundName = "TransparentBackground";
  static constexpr const char* kCloseParameter = "close";
  static constexpr float kFadeSeconds = 0.4f;
  // The backdrop's colour after every reset: red, green and blue 255 (not
  // 1), alpha 1.
  static constexpr engine::Color kOpaqueBackdrop{255, 255, 255, 1};

  engine::Ref<engine::TextLabel> afterGameDescription;
  // Not built: the video try-again had no effect.
  engine::Ref<engine::GameObject> tryAgainMovieButton;
  engine::Ref<engine::GameObject> tryAgainTicketButton;
  engine::Ref<engine::GameObject> transparentBackground;
  std::vector<engine::Ref<engine::TextLabel>> numberOfCoinsObjects;

  void SetNumberOfCoins(int32_t numberOfCoins);

  void Awake() override;
  void OnEnable() override;

  // The popup's layout under `parent`, inactive: backdrop, description,
  // coin count, the collect button and the ticket try-again in its panel.
  static AfterMiniGamePopUp* Build(engine::Transform* parent);

 private:
  void ResetBackdrop();
};

}  // namespace game
