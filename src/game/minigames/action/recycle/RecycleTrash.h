#pragma once
// One piece of waste. The player presses it, drags it under the finger and
// lets it go; let go over a bin's drop area it is sorted there (paid,
// penalised or taken for nothing) and fades out. A piece nobody sorts goes
// after its lifetime, unless it is held then.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace game {

class RecycleCollector;
class RecycleController;

class RecycleTrash : public engine::Behaviour {
 public:
  // The kind of a piece to avoid.
  static constexpr const char* kBombKind = "bomb";
  static constexpr float kLifetime = 5;
  static constexpr float kFadeSeconds = 0.75f;
  // Seconds more that a piece made a trigger by a touch lives.
  static constexpr float kTriggerExtraLife = 3;
  static constexpr engine::Color kSortedColor{1, 1, 1, 0.01f};

  std::string collectName;
  bool MakeTriggerOnTouch = false;
  engine::Ref<RecycleCollector> Collector;
  engine::Ref<RecycleController> ControllerScript;
  engine::Ref<engine::Collider2D> collider2d;
  engine::Ref<engine::Rigidbody2D> body;
  float ScoreMultiplier = 1;
  bool isMouseDown = false;
  bool mouseHasBeenDown = false;
  bool collected = false;
  bool isDestroyed = false;
  bool canBePickedUp = true;
  engine::Ref<engine::Camera> cam;
  float addOnTime = 0;

  // A new piece like this template (an inactive scene object carrying the
  // piece, its sprite, a box or circle collider and a body), active, named
  // after it with "(Clone)", at the world point under `parent`.
  engine::GameObject* Clone(engine::Vector3 at, engine::Transform* parent) const;

  void mouseDown();
  void mouseUp();
  void CollectTrash();
  // The bin nearest to the piece, by squared distance; the first of the
  // list on a tie; null for an empty list.
  RecycleCollector* FindClosestTarget(
      const std::vector<engine::Ref<RecycleCollector>>& collectorsList) const;
  // Waits timeWait, then addOnTime as it is by then, and removes the piece
  // unless it is held.
  engine::Routine DestroyAfterTime(float timeWait);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnTriggerStay2D(engine::Collider2D* other);
  void OnTriggerExit2D(engine::Collider2D* other);
  engine::Camera* Cam();
  bool PressedOnMe();
};

}  // namespace game
