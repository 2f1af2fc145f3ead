#pragma once
// The salary counter's progress bar (also the simple-game score's): a fill
// between 0 and 1, animated over half a second. A sliced sprite fills by its
// drawn width, any other sprite by the object's x scale; a full scaled bar
// overshoots by 9 %.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

namespace game {

class GameProgressBarScript : public engine::Behaviour {
 public:
  static constexpr float kOvershoot = 1.09f;
  static constexpr engine::Vector2 kSlicedStartSize{0.1f, 0.6f};

  float animationTime = 0.5f;
  float FillFactor = 0;
  // Not used.
  float emptyScaleX = 0.001f;
  // Not used.
  float fullScaleX = 19;
  float startScaleX = 0;
  float startTime = 0;
  float endTime = 0;
  // Their emission is switched off on creation.
  std::vector<engine::Ref<engine::ParticleSystem>> GrowSystems;
  engine::Ref<engine::GameObject> leftSide;
  engine::Ref<engine::GameObject> rightSide;
  // A fill animation runs; the games wait for it before their end popup.
  bool isAnimating = false;
  // The bar's own sprite, taken on creation.
  engine::Ref<engine::SpriteRenderer> progressSprite;
  // Width of the full bar, for a sliced sprite.
  float fullSizeX = 0;
  float filledScale = 1;

  // `fillExtra` has no effect. A new fill takes over from a running one.
  void SetCapacity(float fillFactor, bool fillExtra = false, bool withAnimation = true,
                   bool extraFullMargin = true);

  void Awake() override;

 private:
  bool Sliced() const;
  engine::Routine FillScale(bool extraFullMargin);

  engine::Coroutine scaleFill_;
  // Tells a running width tween, which can't be stopped, that a newer fill
  // has taken over.
  int fill_ = 0;
};

}  // namespace game
