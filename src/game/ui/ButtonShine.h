#pragma once
// A glint that sweeps over a sprite button, clipped to the button's shape,
// with an optional sparkle that bounces the button on each sweep. The
// objects are built on the first frame; the first sweep comes 2 s (plus
// extraDelay) later, then one every 5.1 s.
#include <memory>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class ButtonShine : public engine::Behaviour {
 public:
  static constexpr const char* kSparkleController =
      "GlobalResources/All/Buttons/Animators/2018/Sparkle";
  static constexpr const char* kMaskName = "ShineMask";
  static constexpr const char* kShineName = "Shine";
  static constexpr const char* kSparkleParentName = "SparkleParent";
  static constexpr const char* kSparkleName = "Sparkle";
  static constexpr const char* kBounce = "Bounce";
  static constexpr double kFirstWait = 2;
  static constexpr float kSweepSeconds = 2;
  static constexpr double kBounceSeconds = 0.1;
  static constexpr double kPauseSeconds = 5;
  static constexpr float kShineFromY = -3;
  static constexpr float kShineToY = 3;

  engine::Color GlowColor;
  std::shared_ptr<engine::Sprite> MaskSprite;
  std::shared_ptr<engine::Sprite> GlowSprite;
  float ShineRotation = 25;
  // A zero x means scale 1.
  engine::Vector3 glowSpriteScale{0, 0, 0};
  bool shouldSparkle = false;
  // A zero z means -0.2.
  engine::Vector3 sparklePosition{0, 0, 0};
  // A zero x means scale 1.
  engine::Vector3 sparkleScale{0, 0, 0};
  // Added to the wait before the first sweep, in seconds.
  float extraDelay = 0;
  bool started = false;
  bool stopped = false;
  engine::Ref<engine::GameObject> shineObject;
  engine::Ref<engine::GameObject> sparkleObject;
  engine::Ref<engine::GameObject> sparkleParent;

  // Runs again from the start, the first wait included.
  void Enable();
  // The loop ends before its next sweep.
  void Stop();

  void Start() override;
  void OnEnable() override;

 private:
  void Build();
  engine::Routine Loop();
  void StartLoop();

  engine::Coroutine loop_;
};

}  // namespace game
