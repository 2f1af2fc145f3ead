#pragma once
// The collect button of the older result popup: dim and untappable until
// the popup's reveal is over.
#include "engine/Behaviour.h"

namespace game {

class PostJobCollectButton : public engine::Behaviour {
 public:
  static constexpr const char* kFakeClick = "fakeClick";
  static constexpr float kDimAlpha = 0.2f;
  static constexpr float kFadeSeconds = 0.4f;

  bool mayClick = true;

  void OnEnable() override;
  void ActivateButton();
};

}  // namespace game
