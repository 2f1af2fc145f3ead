#pragma once
// What the kit's movement and scaler share: a change between the `from`
// and `to` transforms over lerpTime, either one eased tween (Linear) or x
// and y along curves of their own (Curve, the y curve's end counting as
// the end), then onReached, and again when looping (the ends swapped for a
// ping-pong, else a jump back to `from`). A missing end is the object's
// own transform, so a component without ends stays and reports after lerpTime.
#include <memory>

#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/EventList.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace game {

enum class MovementType { Linear = 0, Curve = 1 };

namespace simple_game {
// Two keys from (0, 0) to (1, 1) with flat tangents.
engine::AnimationCurve FlatCurve01();
}  // namespace simple_game

class SimpleGameMotion : public engine::Behaviour {
 public:
  MovementType movementType = MovementType::Linear;
  engine::Ease easeType = engine::Ease::Linear;
  engine::AnimationCurve easeCurveX = simple_game::FlatCurve01();
  engine::AnimationCurve easeCurveY = simple_game::FlatCurve01();
  engine::Ref<engine::Transform> from;
  engine::Ref<engine::Transform> to;
  bool onStart = false;
  float lerpTime = 1;
  bool loop = false;
  bool pingpong = false;
  engine::EventList onReached;

  engine::Transform* FromTransform() const { return from.get(); }
  void SetFromTransform(engine::Transform* t) { from = t; }
  engine::Transform* ToTransform() const { return to.get(); }
  void SetToTransform(engine::Transform* t) { to = t; }

  // Starts once more, ending a run in progress.
  void Run();

  void Start() override;
  void OnDisable() override;

 protected:
  // The value changed: the position (x, y; z stays) or the local scale.
  virtual engine::Vector3 Read(const engine::Transform& end) const = 0;
  virtual void Apply(engine::Vector3 value) = 0;
  // Whether a curve run also carries z along (the scaler's Linear does).
  virtual bool LinearMovesZ() const = 0;

 private:
  engine::Routine Running();
  void KillTweens();

  engine::Coroutine run_;
  engine::Tweener tweenX_;
  engine::Tweener tweenY_;
};

}  // namespace game
