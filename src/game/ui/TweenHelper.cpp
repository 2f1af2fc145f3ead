/*
 * Starts single tweens from the engine's tween library on an object passed by pointer. The methods
 * go the same way: TransformOf checks the object, a Tweens function starts the tween on its
 * transform or renderer, and Shape sets the ease and the delay before the handle goes back to the
 * caller. Nothing is stored here between calls, so the returned handle is all the caller gets to
 * hold.
 */
#include "game/ui/TweenHelper.h"

#include "engine/Debug.h"
#include "engine/Renderer.h"

namespace game {
namespace {

// Logged from TransformOf for all the methods alike, so the text doesn't tell which tween was
// asked for.
constexpr const char* kNoObject = "TweenHelper was given no object; nothing moves.";
// Logged by Color alone; Alpha passes over children without a renderer in silence.
constexpr const char* kNoRenderer = "TweenHelper: the object has no renderer to colour.";

// The setters act on the local handle, which is then returned, so a Tweens call can be wrapped in
// one expression and still come back with its ease and delay set.
engine::Tweener Shape(engine::Tweener t, engine::Ease type, float delay) {
  t.SetEase(type).SetDelay(delay);
  return t;
}

// Doubles as the null check of the whole class: a null object logs one warning and gives a null
// transform, which the callers turn into an inactive handle or an empty list.
engine::Transform* TransformOf(engine::GameObject* go) {
  if (go) return go->transform();
  engine::Debug::LogWarning(kNoObject);
  return nullptr;
}

}  // namespace

using engine::Tweens;

std::vector<engine::Tweener> TweenHelper::Alpha(engine::GameObject* ob, float to,
                                                float durationInSeconds, Ease type, float delay) {
  std::vector<engine::Tweener> started;
  // Called for its check and warning only; the loop below reads the transform from the object
  // again.
  if (!TransformOf(ob)) return started;
  // The handles come in child order, one per renderer found: three children of which two have a
  // renderer give two handles. Deeper descendants are not reached.
  for (engine::Transform* child : ob->transform()->children())
    if (auto* r = child->gameObject()->GetComponent<engine::ColoredRenderer>())
      started.push_back(Shape(Tweens::Alpha(r, to, durationInSeconds), type, delay));
  // An empty list therefore means either a null object, which was logged, or no child with a
  // renderer, which was not.
  return started;
}

// Sets the pattern for the transform tweens below: the conditional reaches the Tweens call only
// with a transform in hand, so a null object starts nothing and the default-built Tweener serves
// as the inactive handle.
engine::Tweener TweenHelper::Move(engine::GameObject* objectToMove, const Vector3& position,
                                  float durationInSeconds, Ease type, float delay) {
  engine::Transform* t = TransformOf(objectToMove);
  return t ? Shape(Tweens::Move(t, position, durationInSeconds), type, delay) : engine::Tweener();
}

engine::Tweener TweenHelper::MoveX(engine::GameObject* objectToMove, float x,
                                   float durationInSeconds, Ease type, float delay) {
  engine::Transform* t = TransformOf(objectToMove);
  return t ? Shape(Tweens::MoveX(t, x, durationInSeconds), type, delay) : engine::Tweener();
}

engine::Tweener TweenHelper::MoveY(engine::GameObject* objectToMove, float y,
                                   float durationInSeconds, Ease type, float delay) {
  engine::Transform* t = TransformOf(objectToMove);
  return t ? Shape(Tweens::MoveY(t, y, durationInSeconds), type, delay) : engine::Tweener();
}

engine::Tweener TweenHelper::MoveZ(engine::GameObject* objectToMove, float z,
                                   float durationInSeconds, Ease type, float delay) {
  engine::Transform* t = TransformOf(objectToMove);
  return t ? Shape(Tweens::MoveZ(t, z, durationInSeconds), type, delay) : engine::Tweener();
}

engine::Tweener TweenHelper::MoveLocal(engine::GameObject* objectToMove, const Vector3& position,
                                       float durationInSeconds, Ease type, float delay) {
  engine::Transform* t = TransformOf(objectToMove);
  return t ? Shape(Tweens::MoveLocal(t, position, durationInSeconds), type, delay)
           : engine::Tweener();
}

engine::Tweener TweenHelper::Scale(engine::GameObject* objectToScale, const Vector3& scale,
                                   float durationInSeconds, Ease type, float delay) {
  engine::Transform* t = TransformOf(objectToScale);
  return t ? Shape(Tweens::Scale(t, scale, durationInSeconds), type, delay) : engine::Tweener();
}

// The angle is how far to turn, such as 90 for a quarter turn, with the axis given apart; Rotate
// and RotateLocal take one rotation vector instead.
engine::Tweener TweenHelper::RotateAround(engine::GameObject* objectToRotate,
                                          const Vector3& direction, float angle, float duration,
                                          Ease type, float delay) {
  engine::Transform* t = TransformOf(objectToRotate);
  return t ? Shape(Tweens::RotateAround(t, direction, angle, duration), type, delay)
           : engine::Tweener();
}

engine::Tweener TweenHelper::Rotate(engine::GameObject* objectToRotate, const Vector3& rotation,
                                    float duration, Ease type, float delay) {
  engine::Transform* t = TransformOf(objectToRotate);
  return t ? Shape(Tweens::Rotate(t, rotation, duration), type, delay) : engine::Tweener();
}

engine::Tweener TweenHelper::RotateLocal(engine::GameObject* objectToRotate,
                                         const Vector3& rotation, float duration, Ease type,
                                         float delay) {
  engine::Transform* t = TransformOf(objectToRotate);
  return t ? Shape(Tweens::RotateLocal(t, rotation, duration), type, delay) : engine::Tweener();
}

// Looks for the renderer on the object itself, the reverse of Alpha, which looks only at the
// children. A missing object and a missing renderer log different warnings but return the same
// inactive handle.
engine::Tweener TweenHelper::Color(engine::GameObject* ob, const engine::Color& color,
                                   float duration, Ease type, float delay) {
  if (!TransformOf(ob)) return {};
  auto* r = ob->GetComponent<engine::ColoredRenderer>();
  if (!r) {
    engine::Debug::LogWarning(kNoRenderer);
    return {};
  }
  return Shape(Tweens::Color(r, color, duration), type, delay);
}

engine::Tweener TweenHelper::MoveSpline(engine::GameObject* go,
                                        const std::vector<Vector3>& positions, float duration,
                                        bool orientToPath, Ease type, float delay) {
  engine::Transform* t = TransformOf(go);
  return t ? Shape(Tweens::Spline(t, positions, duration, orientToPath), type, delay)
           : engine::Tweener();
}

// The points are handed on as given, so the caller must keep their order and number: four
// positions, anchor, control, control, anchor, describe one curve piece.
engine::Tweener TweenHelper::MoveAlongPath(engine::GameObject* go,
                                           const std::vector<Vector3>& positions, float duration,
                                           bool orientToPath, Ease type, float delay) {
  engine::Transform* t = TransformOf(go);
  return t ? Shape(Tweens::BezierPath(t, positions, duration, orientToPath), type, delay)
           : engine::Tweener();
}

}  // namespace game
