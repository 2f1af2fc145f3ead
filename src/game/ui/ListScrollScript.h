#pragma once
// The drag-to-scroll list: the list is a physics body that a critically
// damped spring holds to an anchor point. Dragging moves the anchor within
// the scroll range and the spring carries the list after it, so it settles
// without overshooting. The list's root object carries a 2D box collider,
// the drag area.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/SpringJoint2D.h"

namespace game {

class ListScrollScript : public engine::Behaviour {
 public:
  enum class LockAnchor { None = 0, X = 1, Y = 2, Both = 3 };

  // The spring's settings, applied each time the list is activated.
  static constexpr float kSpringDampingRatio = 1;
  static constexpr float kSpringFrequency = 2;
  static constexpr float kSpringDistance = 0.005f;

  // Vertical list; otherwise horizontal.
  bool scrollY = false;
  // Anchor movement per world unit of finger movement.
  float scrollFactor = 1;
  // One end of the scroll range: the list's start on its axis, taken when
  // its body is added.
  float OrigScroll = 0;
  // The other end, set by the screen that fills the list. Vertical: the
  // highest anchor y, at least OrigScroll; horizontal: the lowest anchor x,
  // at most OrigScroll.
  float MaxScroll = 0;
  // User dragging and range clamping.
  bool AllowScroll = true;
  LockAnchor anchorLock = LockAnchor::None;
  // The lock holds the list's current position instead of 0.
  bool anchorLockPos = false;
  bool mouseDown = false;
  // The pointer's world position at the last drag step.
  engine::Vector3 lastPosition{0, 0, 0};
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SpringJoint2D> springJoint;
  engine::Ref<engine::BoxCollider2D> dragCollider;

  // Sends the list to `position` on its axis (the other axis stays where the
  // list is); the spring sets the speed, so `time` has no effect. Nothing
  // happens before the spring exists.
  void AnimateTo(float position, float time);
  // Holds the list where it is now.
  void RefreshSpringJoint();
  void EnableUserScroll();
  void DisableUserScroll();
  // Removes the spring and the body, forgets MaxScroll and disables the
  // component; the next activation takes a new OrigScroll.
  void Reset();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void FindCamera();
  void HandlePointer();
  void ClampAnchor();
  engine::Vector3 PointerWorld() const;
};

}  // namespace game
