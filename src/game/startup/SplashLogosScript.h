#pragma once
// The splash with the maker's logo. Done once the logo has played; Hide
// fades the background away once that is so, and only once.
#include "engine/Behaviour.h"

namespace game {

class AlphaScript;

class SplashLogosScript : public engine::Behaviour {
 public:
  static constexpr float kLogoDelay = 0.2f;
  static constexpr float kLogoFade = 0.5f;
  static constexpr float kAfterLogo = 0.5f;
  static constexpr float kBackgroundFade = 1.0f;
  static constexpr float kAfterBackground = 1.1f;

  bool Done = false;
  engine::Ref<AlphaScript> Orvex;
  engine::Ref<AlphaScript> Background;
  bool hiding = false;

  void Start() override;
  void Hide();

 private:
  engine::Routine PlayLogo();
  engine::Routine Hiding();
};

}  // namespace game
