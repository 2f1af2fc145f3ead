/*
 * Turns pointer drags into movement of a spring's connected anchor. Awake finds the camera and
 * strips the bodies of child objects, and OnEnable prepares the list's own body and spring. Each
 * Update reads the pointer, shifts the anchor and clamps it, then LateUpdate applies the axis lock
 * on top. The handlers share springJoint and do nothing to the anchor while it is null.
 */
#include "game/ui/ListScrollScript.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody2D.h"
#include "game/common/CameraHandler.h"

namespace game {

void ListScrollScript::FindCamera() {
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
}

engine::Vector3 ListScrollScript::PointerWorld() const {
  return cam->ScreenToWorldPoint(engine::Input::mousePosition());
}

void ListScrollScript::Awake() {
  FindCamera();
  if (!dragCollider) dragCollider = GetComponent<engine::BoxCollider2D>();
  // Items keep still inside the list: only the list's own body moves.
  engine::Rigidbody2D* own = GetComponent<engine::Rigidbody2D>();
  for (engine::Rigidbody2D* body : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true))
    if (body != own) {
      body->set_enabled(false);  // out of the simulation now, gone at the frame's end
      engine::Destroy(body);
    }
}

// Runs on every activation and reuses the body and spring if they exist, so the settings are
// applied again without adding second components.
void ListScrollScript::OnEnable() {
  using engine::RigidbodyConstraints2D;
  engine::Vector3 position = transform()->position();
  engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
  if (!body) {
    body = gameObject()->AddComponent<engine::Rigidbody2D>();
    // Taken only along with a new body: a list that is switched off while scrolled and on again
    // keeps its first range start.
    OrigScroll = scrollY ? position.y : position.x;
  }
  body->gravityScale = 0;
  body->angularDrag = 0;
  // Only its spring moves the list: its drag area and rows touch no other
  // collider of the screen.
  body->excludeLayers = ~0;
  body->constraints =
      RigidbodyConstraints2D::FreezeRotation |
      (scrollY ? RigidbodyConstraints2D::FreezePositionX : RigidbodyConstraints2D::FreezePositionY);
  engine::SpringJoint2D* spring = GetComponent<engine::SpringJoint2D>();
  if (!spring) spring = gameObject()->AddComponent<engine::SpringJoint2D>();
  springJoint = spring;
  spring->connectedBody = nullptr;
  spring->autoConfigureDistance = false;
  spring->autoConfigureConnectedAnchor = false;
  spring->dampingRatio = kSpringDampingRatio;
  spring->frequency = kSpringFrequency;
  spring->distance = kSpringDistance;
  // The anchor starts at the list's present position, so activation does not pull it anywhere.
  spring->connectedAnchor = {position.x, position.y};
  // A drag cut off by deactivation must not resume with an old lastPosition.
  mouseDown = false;
}

void ListScrollScript::Update() {
  // Keeps the vertical range from turning inside out: with OrigScroll 3 and MaxScroll 0, both ends
  // become 3 and the list stays put.
  if (scrollY && MaxScroll < OrigScroll) MaxScroll = OrigScroll;
  if (!cam) FindCamera();
  if (springJoint) springJoint->anchor = {0, 0};

  if (AllowScroll) {
    HandlePointer();
    ClampAnchor();
  } else if (engine::Input::GetMouseButtonUp(0)) {
    // The release must still be seen while scrolling is off, or an old press would go on as a drag
    // once AllowScroll returns.
    mouseDown = false;
  }

  // The drag area stays put in the parent while the list moves.
  if (dragCollider) {
    engine::Vector3 local = transform()->localPosition();
    // The offset cancels the list's own shift: at local y 2 it is -2, which for an unscaled list
    // leaves the area where it was.
    dragCollider->offset = scrollY ? engine::Vector2(0, -local.y) : engine::Vector2(-local.x, 0);
  }
}

void ListScrollScript::HandlePointer() {
  if (!cam) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    // The drag area counts even under the items' own colliders.
    engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    for (const engine::RaycastHit2D& hit : engine::Physics2D::GetRayIntersectionAll(ray))
      if (hit.collider->gameObject() == gameObject()) {
        mouseDown = true;
        // The first step measures from the press point, so pressing alone does not move the list.
        lastPosition = PointerWorld();
        break;
      }
  } else if (mouseDown && engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
  }
  if (!mouseDown || !springJoint) return;
  engine::Vector3 pointer = PointerWorld();
  if (pointer.x == lastPosition.x && pointer.y == lastPosition.y) return;
  engine::Vector2 anchor = springJoint->connectedAnchor;
  // With scrollFactor 2, a pointer moving 0.5 units up raises the anchor by 1.
  if (scrollY)
    anchor.y += (pointer.y - lastPosition.y) * scrollFactor;
  else
    anchor.x += (pointer.x - lastPosition.x) * scrollFactor;
  springJoint->connectedAnchor = anchor;
  ClampAnchor();
  // Advances even when the clamp held the anchor back, so turning round after pulling past an end
  // moves the list at once.
  lastPosition = pointer;
}

// The two directions run opposite ways. Vertical from 0 to 6 turns 7 into 6 and -1 into 0;
// horizontal from 0 to -6 turns -7 into -6 and 1 into 0.
void ListScrollScript::ClampAnchor() {
  if (!springJoint) return;
  engine::Vector2 anchor = springJoint->connectedAnchor;
  if (scrollY) {
    if (anchor.y > MaxScroll)
      anchor.y = MaxScroll;
    else if (anchor.y < OrigScroll)
      anchor.y = OrigScroll;
  } else {
    if (anchor.x < MaxScroll)
      anchor.x = MaxScroll;
    else if (anchor.x > OrigScroll)
      anchor.x = OrigScroll;
  }
  springJoint->connectedAnchor = anchor;
}

void ListScrollScript::LateUpdate() {
  if (!springJoint) return;
  engine::Vector3 position = transform()->position();
  engine::Vector2 anchor = springJoint->connectedAnchor;
  if (anchorLock == LockAnchor::X) anchor.x = anchorLockPos ? position.x : 0;
  if (anchorLock == LockAnchor::Y) anchor.y = anchorLockPos ? position.y : 0;
  springJoint->connectedAnchor = anchor;
}

// The target is not clamped here; the next Update with AllowScroll on brings it into the range.
void ListScrollScript::AnimateTo(float position, float /*time*/) {
  if (!springJoint) return;
  engine::Vector3 current = transform()->position();
  springJoint->connectedAnchor =
      scrollY ? engine::Vector2(current.x, position) : engine::Vector2(position, current.y);
}

void ListScrollScript::RefreshSpringJoint() {
  if (!springJoint) return;
  engine::Vector3 current = transform()->position();
  springJoint->connectedAnchor = {current.x, current.y};
}

void ListScrollScript::EnableUserScroll() {
  if (dragCollider) dragCollider->set_enabled(true);
}

void ListScrollScript::DisableUserScroll() {
  if (dragCollider) dragCollider->set_enabled(false);
}

// Destroy takes effect at the frame's end, and OnEnable takes a new OrigScroll only once the old
// body is gone. Clearing springJoint stops the anchor handlers at once.
void ListScrollScript::Reset() {
  if (springJoint) engine::Destroy(springJoint.get());
  springJoint = nullptr;
  if (auto* body = GetComponent<engine::Rigidbody2D>()) engine::Destroy(body);
  MaxScroll = 0;
  mouseDown = false;
  set_enabled(false);
}

}  // namespace game
