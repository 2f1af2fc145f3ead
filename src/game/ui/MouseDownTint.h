#pragma once
// Press feedback without an animation: while a press that began on the
// object is on it, the first configured target shows the press (an object
// switched on, a tinted sprite, or a target shrunk a little).
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/ui/PressFeedbackButton.h"

namespace game {

class MouseDownTint : public PressFeedbackButton {
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kScaleSeconds = 0.1f;

  engine::Ref<engine::GameObject> ObjectToActivate;
  engine::Ref<engine::SpriteRenderer> SpriteToTint;
  engine::Color TintColor;
  engine::Ref<engine::GameObject> ObjectToScale;
  // Remembered at activation.
  engine::Color originalColor;
  engine::Vector3 originalScale{1, 1, 1};

  void OnEnable() override;
  void Tint(bool on);

 protected:
  void Held(bool onObject) override;
  void Released() override;

 private:
  bool tinted_ = false;
};

}  // namespace game
