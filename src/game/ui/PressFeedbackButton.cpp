/*
 * Turns the primary pointer's state into Pressed, Held and Released calls for subclasses. A press
 * starts only on a hit of the button's own collider, while a release counts wherever the pointer
 * is.
 */
#include "game/ui/PressFeedbackButton.h"

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/common/CameraHandler.h"

namespace game {

engine::Camera* PressFeedbackButton::FindCamera(engine::GameObject* go) {
  CameraHandler* rig = CameraHandler::Instance(go);
  return rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
}

bool PressFeedbackButton::HitTest(engine::Camera* camera, engine::GameObject* go) {
  if (!camera || !go) return false;
  engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint({ray.origin.x, ray.origin.y});
  return hit && hit->gameObject() == go;
}

// A press cut off by disabling is forgotten here, without a Released call.
void PressFeedbackButton::OnEnable() { mouseDown = false; }

void PressFeedbackButton::Update() {
  if (!cam) cam = FindCamera(gameObject());
  if (engine::Input::GetMouseButtonDown(0) && HitTest(cam, gameObject())) {
    mouseDown = true;
    Pressed();
  } else if (mouseDown && engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
    inside = false;
    Released();
  }
  // The frame of the press goes on to Held; the frame of the release stops here.
  if (!mouseDown) return;
  inside = HitTest(cam, gameObject());
  Held(inside);
}

}  // namespace game
