#pragma once
// Shortcuts that start one tween of the engine's tween library on an object,
// with an ease (linear by default) and a start delay in seconds. A missing
// object (or renderer, for colours) logs a warning and gives an inactive
// handle.
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace game {

class TweenHelper {
 public:
  using Ease = engine::Ease;
  using Vector3 = engine::Vector3;

  // One alpha tween for each direct child with a renderer; none on ob itself.
  static std::vector<engine::Tweener> Alpha(engine::GameObject* ob, float to,
                                            float durationInSeconds, Ease type = Ease::Linear,
                                            float delay = 0);
  static engine::Tweener Move(engine::GameObject* objectToMove, const Vector3& position,
                              float durationInSeconds, Ease type = Ease::Linear, float delay = 0);
  static engine::Tweener MoveX(engine::GameObject* objectToMove, float x, float durationInSeconds,
                               Ease type = Ease::Linear, float delay = 0);
  static engine::Tweener MoveY(engine::GameObject* objectToMove, float y, float durationInSeconds,
                               Ease type = Ease::Linear, float delay = 0);
  static engine::Tweener MoveZ(engine::GameObject* objectToMove, float z, float durationInSeconds,
                               Ease type = Ease::Linear, float delay = 0);
  static engine::Tweener MoveLocal(engine::GameObject* objectToMove, const Vector3& position,
                                   float durationInSeconds, Ease type = Ease::Linear,
                                   float delay = 0);
  static engine::Tweener Scale(engine::GameObject* objectToScale, const Vector3& scale,
                               float durationInSeconds, Ease type = Ease::Linear, float delay = 0);
  // A turn by `angle` degrees about the world axis `direction`.
  static engine::Tweener RotateAround(engine::GameObject* objectToRotate, const Vector3& direction,
                                      float angle, float duration, Ease type = Ease::Linear,
                                      float delay = 0);
  static engine::Tweener Rotate(engine::GameObject* objectToRotate, const Vector3& rotation,
                                float duration, Ease type = Ease::Linear, float delay = 0);
  static engine::Tweener RotateLocal(engine::GameObject* objectToRotate, const Vector3& rotation,
                                     float duration, Ease type = Ease::Linear, float delay = 0);
  // The colour of ob's renderer (sprite or text).
  static engine::Tweener Color(engine::GameObject* ob, const engine::Color& color, float duration,
                               Ease type = Ease::Linear, float delay = 0);
  // The library's Catmull-Rom spline through `positions`.
  static engine::Tweener MoveSpline(engine::GameObject* go, const std::vector<Vector3>& positions,
                                    float duration, bool orientToPath, Ease type = Ease::Linear,
                                    float delay = 0);
  // The library's Bezier path built from `positions` (anchor, two control
  // points, anchor, ...).
  static engine::Tweener MoveAlongPath(engine::GameObject* go,
                                       const std::vector<Vector3>& positions, float duration,
                                       bool orientToPath, Ease type = Ease::Linear,
                                       float delay = 0);
};

}  // namespace game
