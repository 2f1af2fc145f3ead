/*
 * Moves a vector, read from one transform and applied to this object, from a start to an end. Run
 * starts the Running coroutine, which sets up the tweens for a pass, waits until a shared flag
 * reports the end, calls onReached and then stops or loops. Linear movement uses one eased tween;
 * otherwise x and y have a tween each.
 */
#include "game/minigames/framework/SimpleGameMotion.h"

#include <utility>

#include "game/minigames/framework/SimpleGameInfoContainer.h"

namespace game {

engine::AnimationCurve simple_game::FlatCurve01() {
  // Both keys have zero tangents, so the curve leaves 0 and arrives at 1 without a jolt.
  return engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 0, 0)});
}

void SimpleGameMotion::Start() {
  // A spawned object takes its path once, on its first frame.
  if (auto* path = GetComponent<SimpleGameInfoContainer>()) {
    from = path->movementFrom;
    to = path->movementTo;
  }
  if (onStart) Run();
}

void SimpleGameMotion::OnDisable() { KillTweens(); }

void SimpleGameMotion::Run() {
  // The old coroutine goes along with its tweens; left alone, it would wait for a flag that its
  // killed tweens no longer set.
  if (run_.running()) StopCoroutine(run_);
  KillTweens();
  run_ = StartCoroutine(Running());
}

void SimpleGameMotion::KillTweens() {
  tweenX_.Kill();
  tweenY_.Kill();
}

engine::Routine SimpleGameMotion::Running() {
  for (;;) {
    // An unset end stands for the object itself, so with only a target given it starts from where
    // it is.
    const engine::Transform* a = from ? from.get() : transform();
    const engine::Transform* b = to ? to.get() : transform();
    // Both ends are read once per pass; a target that moves meanwhile counts from the next pass.
    const engine::Vector3 start = Read(*a);
    const engine::Vector3 end = Read(*b);
    Apply(start);
    // Shared with the tween callback, which may outlive this coroutine's frame.
    auto done = std::make_shared<bool>(false);
    engine::Ref<SimpleGameMotion> self(this);
    if (movementType == MovementType::Linear) {
      const bool withZ = LinearMovesZ();
      tweenY_ = engine::Tweens::Value(0, 1, lerpTime,
                                      [self, start, end, withZ](float u) {
                                        if (!self) return;
                                        engine::Vector3 v = start + (end - start) * u;
                                        // Without z movement the start's depth is kept, whatever
                                        // the target's is.
                                        if (!withZ) v.z = start.z;
                                        self->Apply(v);
                                      })
                    .SetEase(easeType)
                    .OnComplete([done] { *done = true; });
    } else {
      // x and y each along its own curve; the value tween runs linearly
      // and the curve shapes it.
      auto value = std::make_shared<engine::Vector3>(start);
      const engine::AnimationCurve cx = easeCurveX;
      const engine::AnimationCurve cy = easeCurveY;
      tweenX_ = engine::Tweens::Value(0, 1, lerpTime, [self, value, start, end, cx](float u) {
        if (!self) return;
        // Each tween writes only its own axis of the shared vector, so Apply always gets the
        // latest x and y together; z stays at the start's.
        value->x = start.x + (end.x - start.x) * cx.Evaluate(u);
        self->Apply(*value);
      });
      // Both tweens last lerpTime, and this one alone reports the end of the pass.
      tweenY_ = engine::Tweens::Value(0, 1, lerpTime, [self, value, start, end, cy](float u) {
                  if (!self) return;
                  value->y = start.y + (end.y - start.y) * cy.Evaluate(u);
                  self->Apply(*value);
                }).OnComplete([done] { *done = true; });
    }
    auto reached = [done] { return *done; };
    co_await engine::WaitUntil(reached);
    onReached.Invoke();
    if (!loop) co_return;
    // A pass from A to B is followed by one from B to A; without the swap the next one jumps back
    // to A.
    if (pingpong) std::swap(from, to);
  }
}

}  // namespace game
