#pragma once
// The loading screen's progress bar: a sliced sprite whose width follows the
// progress, and a percentage label.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"

namespace game {

class LoadingSceneProgressbar : public engine::Behaviour {
 public:
  static constexpr float kTweenSeconds = 0.1f;

  // The bar of the screen shown now, or null.
  static LoadingSceneProgressbar* Instance();

  // The width at progress 1.
  float maxX = 1;
  engine::Ref<engine::SpriteRenderer> ProgressSprite;
  engine::Ref<engine::TextLabel> Text;

  // Moves the width to maxX × progress in 0.1 s, cancelling a running move,
  // and shows ceil(progress × 100) + "%".
  void SetProgress(float progress);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Tweener tween_;
};

}  // namespace game
