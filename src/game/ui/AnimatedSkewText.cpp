/*
 * Bends a text's characters along a curve and animates that curve. Start launches the chosen
 * animation and the WarpText coroutine; the animations only write VertexCurve or CurveScale
 * through tweens, and WarpText notices the change and reshapes the characters through Warp. Each
 * finished tween starts the next round unless Once is set.
 */
#include "game/ui/AnimatedSkewText.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <random>

#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

constexpr float kTangentStep = 0.0001f;
constexpr float kShortestTangent = 0.00001f;
constexpr float kShearScale = 0.01f;

}  // namespace

// A label assigned beforehand is kept. WarpText ends at once when there is no geometry for it.
void AnimatedSkewText::Awake() {
  if (!m_TextComponent) m_TextComponent = GetComponent<engine::TextLabel>();
  geometry_ = engine::TextGeometry::Of(m_TextComponent.get());
}

void AnimatedSkewText::Start() {
  started_ = true;
  StartAnimation();
}

void AnimatedSkewText::OnEnable() {
  // The first enable comes before Start, which launches the animation itself. The flag is used up,
  // so one request gives one restart.
  if (!started_ || !ShouldRestart) return;
  ShouldRestart = false;
  StartAnimation();
}

void AnimatedSkewText::StartAnimation() {
  switch (AnimationType) {
    case AnimatedSkewTextTypes::JumpingText:
      animateCurve();
      break;
    case AnimatedSkewTextTypes::ScaleCurve:
      animateCurveScale();
      break;
    case AnimatedSkewTextTypes::Static:
      break;
  }
  StartCoroutine(WarpText());
}

void AnimatedSkewText::animateCurve() {
  // Checked because a finished tween calls this too, and the text may have been switched off by
  // then; the repetition then ends.
  if (isActiveAndEnabled()) StartCoroutine(Bump());
}

void AnimatedSkewText::animateCurveScale() {
  if (isActiveAndEnabled()) StartCoroutine(Pulse());
}

engine::Routine AnimatedSkewText::Bump() {
  std::uniform_real_distribution<float> delay(kMinDelay, kMaxDelay);
  co_await engine::WaitForSeconds(delay(engine::World::Current().random()));
  // The tween can outlive the text, so its callbacks hold a reference they can test instead of
  // using this.
  engine::Ref<AnimatedSkewText> self(this);
  engine::Tweens::Value(0, 1, kBumpSeconds,
                        [self](float v) {
                          if (!self) return;
                          // The middle key runs from 0 to 1 while its height follows half a sine
                          // wave. With MaxY 0.35, v 0.25 gives a height of about 0.25 and v 0.5
                          // the full 0.35. The clamp removes the tiny negative value that rounding
                          // can give at v 1.
                          const float peak =
                              std::clamp(std::sin(std::numbers::pi_v<float> * v), 0.0f, 1.0f);
                          self->VertexCurve.keys = {{0, 0}, {v, peak * self->MaxY}, {1, 0}};
                        })
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (self && !self->Once) self->animateCurve();
      });
}

engine::Routine AnimatedSkewText::Pulse() {
  co_await Yielders::Get(kPulseDelay);
  engine::Ref<AnimatedSkewText> self(this);
  auto set = [self](float v) {
    if (self) self->CurveScale = v;
  };
  // Overshoots by a quarter and settles: a target of 1 is reached by way of 1.25, after 0.4
  // seconds up and 0.2 down. A later round starts from the value the last one left.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Value(CurveScale, kPulseUp * CurveScaleTarget, kPulseUpSeconds, set)
                  .SetEase(engine::Ease::InOutSine))
      .Append(engine::Tweens::Value(kPulseUp * CurveScaleTarget, CurveScaleTarget,
                                    kPulseDownSeconds, set)
                  .SetEase(engine::Ease::InOutSine))
      .OnComplete([self] {
        if (self && !self->Once) self->animateCurveScale();
      });
}

// This one value stands for the whole curve in WarpText's change test, so a change to other keys
// or to key times alone goes unnoticed.
float AnimatedSkewText::MiddleKeyValue() const {
  return VertexCurve.keys.size() > 1 ? VertexCurve.keys[1].value : 0;
}

engine::Routine AnimatedSkewText::WarpText() {
  VertexCurve.preWrapMode = engine::WrapMode::Clamp;
  VertexCurve.postWrapMode = engine::WrapMode::Clamp;
  // Forces the first warp, since the old values taken below equal the current ones.
  if (geometry_) geometry_->MarkChanged();
  float oldScale = CurveScale;
  float oldShear = ShearAmount;
  engine::AnimationCurve oldCurve = VertexCurve;
  while (geometry_) {
    const float oldMiddle = oldCurve.keys.size() > 1 ? oldCurve.keys[1].value : 0;
    if (!geometry_->changed() && CurveScale == oldScale && ShearAmount == oldShear &&
        MiddleKeyValue() == oldMiddle) {
      // Both paths wait for the next frame, so the loop warps at most once per frame and never
      // spins.
      co_await engine::NextFrame{};
      continue;
    }
    oldScale = CurveScale;
    oldShear = ShearAmount;
    oldCurve = VertexCurve;
    Warp();
    co_await engine::NextFrame{};
  }
}

void AnimatedSkewText::Warp() {
  if (!geometry_) return;
  // Starts from rebuilt quads, so that one warp does not pile on top of the last.
  geometry_->Rebuild();
  auto& characters = geometry_->characters();
  const float minX = geometry_->minX();
  const float maxX = geometry_->maxX();
  const float width = maxX - minX;
  // Written as a negation so that a NaN width is refused too; a zero width would be a divisor
  // below.
  if (characters.empty() || !(width > 0)) return;
  const float k = ShearAmount * kShearScale;
  for (engine::CharacterQuad& q : characters) {
    auto& v = q.vertices;
    // The pivot is the middle of the character on its baseline; the vertices are made relative to
    // it for the shear and the turn.
    const engine::Vector3 mid((v[0].x + v[2].x) / 2, q.baseline, 0);
    for (auto& p : v) p -= mid;

    // Vertices 1 and 2 are the top pair, 0 and 3 the bottom pair. Each pair slides by its distance
    // from the baseline: with ShearAmount 1, a top 2 units above it moves right by 0.02, while the
    // baseline stays put.
    const float up = k * (q.top - q.baseline);
    const float down = k * (q.baseline - q.bottom);
    v[1].x += up;
    v[2].x += up;
    v[0].x -= down;
    v[3].x -= down;

    const float x0 = (mid.x - minX) / width;
    const float x1 = x0 + kTangentStep;
    const float y0 = VertexCurve.Evaluate(x0) * CurveScale;
    const float y1 = VertexCurve.Evaluate(x1) * CurveScale;
    // The x part reduces to kTangentStep times the width, so a text 10 wide gives 0.001. Together
    // with the height difference it is the curve's direction at this character.
    const engine::Vector2 tangent(x1 * width + minX - mid.x, y1 - y0);
    const float length = glm::length(tangent);
    const float nx = length < kShortestTangent ? 0.0f : tangent.x / length;
    float angle = glm::degrees(std::acos(std::clamp(nx, -1.0f, 1.0f)));
    // acos covers only 0 to 180 degrees, so a slope that does not rise is mirrored: 45 degrees
    // downward becomes 315, and a level one becomes 360, which is no turn.
    if (!(y1 - y0 > 0)) angle = 360 - angle;

    // The matrix applies its last factor first, so the character is turned about its pivot and
    // then lifted; adding mid puts it back in its place.
    engine::Matrix4 m = glm::translate(engine::Matrix4(1), engine::Vector3(0, y0, 0));
    m = glm::rotate(m, glm::radians(angle), engine::Vector3(0, 0, 1));
    for (auto& p : v) p = engine::Vector3(m * glm::vec4(p, 1)) + mid;
  }
}

}  // namespace game
