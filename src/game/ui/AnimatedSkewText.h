#pragma once
// A text bent along a curve: each visible character is lifted to the curve's
// height at its place, turned along its slope and sheared. The curve itself
// can move: a bump that runs along the text, or a pulse of its scale.
#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/TextGeometry.h"
#include "engine/TextLabel.h"

namespace game {

enum class AnimatedSkewTextTypes { JumpingText = 0, ScaleCurve = 1, Static = 2 };

class AnimatedSkewText : public engine::Behaviour {
 public:
  static constexpr float kMinDelay = 1;
  static constexpr float kMaxDelay = 3;
  static constexpr float kBumpSeconds = 1;
  static constexpr float kPulseDelay = 0.25f;
  static constexpr float kPulseUp = 1.25f;
  static constexpr float kPulseUpSeconds = 0.4f;
  static constexpr float kPulseDownSeconds = 0.2f;

  float MaxY = 0.35f;
  engine::AnimationCurve VertexCurve{{{0, 0}, {0, 0}, {1, 0}}};
  AnimatedSkewTextTypes AnimationType = AnimatedSkewTextTypes::JumpingText;
  bool Once = false;
  float CurveScaleTarget = 1;
  float CurveScale = 1;
  float ShearAmount = 1;
  bool ShouldRestart = false;
  engine::Ref<engine::TextLabel> m_TextComponent;

  void animateCurve();
  void animateCurveScale();
  // Bends the characters once by the current curve, scale and shear.
  void Warp();
  engine::TextGeometry* geometry() const { return geometry_.get(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void StartAnimation();
  engine::Routine Bump();
  engine::Routine Pulse();
  engine::Routine WarpText();
  float MiddleKeyValue() const;

  engine::Ref<engine::TextGeometry> geometry_;
  bool started_ = false;
};

}  // namespace game
