/*
 * Plays one of three tweened motions on a particle and then removes it. Awake hides it at scale
 * zero and Start picks the motion, so type, time and target must be set before Start. Each motion
 * ends in Finish, which gives the emitter its slot back. Callbacks check their references because
 * tweens may outlast the particle.
 */
#include "game/ui/SimpleUIParticle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/TweenPath.h"
#include "game/ui/SimpleUIParticles.h"

namespace game {
namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

// The rotation about z of a value running 0..1.
void SetTurn(engine::Transform* t, float v) {
  // Half a turn in total: 0.5 gives 90 degrees.
  t->set_localEulerAngles({0, 0, std::clamp(v, 0.0f, 1.0f) * 180});
}

// Control points for a cubic curve that leaves and arrives 30% of the way in along x, each dipping
// by 20% of the height difference. From (0, 0) to (100, 50) the inner points are (30, -10) and
// (70, 40). The sign of d keeps them between the ends when the target lies to the left.
std::vector<Vector3> ArcControls(const Vector3& p, const Vector3& r) {
  const float dx = std::abs(r.x - p.x);
  const float dy = std::abs(r.y - p.y);
  const float d = r.x > p.x ? -0.3f * dx : 0.3f * dx;
  const float e = 0.2f * dy;
  return {p, {p.x - d, p.y - e, p.z}, {r.x + d, r.y - e, r.z}, r};
}

}  // namespace

Vector3 SimpleUIParticle::ArcPoint(const Vector3& start, const Vector3& target, float fraction) {
  if (glm::length(target - start) == 0) return start;
  return engine::TweenPath(engine::TweenPath::Kind::Bezier, ArcControls(start, target))
      .PointAt(fraction);
}

void SimpleUIParticle::Awake() { transform()->set_localScale({0, 0, 0}); }

void SimpleUIParticle::Start() {
  switch (ParticleType) {
    case SimpleUIParticleType::ScaleDown:
      RunScaleDown(AnimationTime);
      break;
    case SimpleUIParticleType::ScaleRotate:
      RunScaleRotate(AnimationTime);
      break;
    case SimpleUIParticleType::MoveRandom:
      RunMoveRandom(AnimationTime);
      break;
  }
}

void SimpleUIParticle::RunScaleDown(float t) {
  engine::Ref<SimpleUIParticle> self = this;
  engine::Sequence s = Tweens::NewSequence();
  // The three parts add up to the whole time: 2 s gives 0.8 s growing, 0.6 s to half size and 0.6
  // s vanishing.
  s.Append(Tweens::Scale(transform(), {1, 1, 1}, 0.4f * t).SetEase(Ease::InOutSine))
      .Append(Tweens::Scale(transform(), {0.5f, 0.5f, 0.5f}, 0.3f * t).SetEase(Ease::InOutSine))
      .Append(Tweens::Scale(transform(), {0, 0, 0}, 0.3f * t).SetEase(Ease::InOutSine));
  s.OnComplete([self] {
    if (self) self->Finish();
  });
}

void SimpleUIParticle::RunScaleRotate(float t) {
  engine::Ref<SimpleUIParticle> self = this;
  engine::Ref<engine::Transform> tr = transform();
  // A value tween has no target to outlive, so it checks its own.
  Tweens::Value(0, 1, t, [tr](float v) {
    if (tr) SetTurn(tr.get(), v);
  });
  engine::Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Scale(transform(), {1, 1, 1}, 0.5f * t).SetEase(Ease::InOutSine))
      .Append(Tweens::Scale(transform(), {0, 0, 0}, 0.5f * t).SetEase(Ease::InOutSine));
  s.OnComplete([self] {
    if (self) self->Finish();
  });
}

void SimpleUIParticle::RunMoveRandom(float t) {
  const Vector3 start = transform()->position();
  const Vector3 target = RandomPosition;
  // Scales the time by distance so that long and short paths have the same average speed: 100
  // units at an AnimationTime of 2 take 1 s.
  t = t * glm::length(target - start) / kReferenceDistance;
  engine::Ref<SimpleUIParticle> self = this;
  engine::Ref<engine::Transform> tr = transform();
  std::shared_ptr<engine::TweenPath> path;
  // With no distance there is no path, and the callback below holds the particle at its start.
  if (glm::length(target - start) > 0)
    path = std::make_shared<engine::TweenPath>(engine::TweenPath::Kind::Bezier,
                                               ArcControls(start, target));
  Tweens::Scale(transform(), {1, 1, 1}, 0.1f * t).SetEase(Ease::InOutSine);
  Tweens::Value(0, 1, t, [tr, path, start](float v) {
    if (!tr) return;
    SetTurn(tr.get(), v);
    tr->set_position(path ? path->PointAt(v) : start);
  }).SetEase(Ease::InOutSine);
  engine::Sequence s = Tweens::NewSequence();
  // Waits while the other two tweens grow and move the particle, then shrinks it over the last
  // tenth, so it vanishes on arrival.
  s.AppendInterval(0.9f * t).Append(
      Tweens::Scale(transform(), {0, 0, 0}, 0.1f * t).SetEase(Ease::InOutSine));
  s.OnComplete([self] {
    if (self) self->Finish();
  });
}

void SimpleUIParticle::Finish() {
  // Pairs with the increment in the emitter's Spawn; a capped emitter waits for this count to
  // fall.
  if (Particles) --Particles->CurrentParticles;
  engine::Destroy(gameObject());
}

}  // namespace game
