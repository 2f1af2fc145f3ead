/*
 * Turns left-button events into a press and a click on one pinpoint, using a point query at the
 * mouse position in the orthographic camera's world. Each pinpoint polls for itself: thisMouseDown
 * marks the one that owns the press, and the two shared MouseDown flags tell the rest of the city
 * about it. Subclasses supply only Click.
 */
#include "game/city/WalkingPersonPinpointBase.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/city/PinPointScript.h"
#include "game/city/WalkingPersonScript.h"
#include "game/common/CameraHandler.h"
#include "game/ui/AudioHandler.h"

namespace game {

void WalkingPersonPinpointBase::SetPressedLook(bool down) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kMouseIsDownParam, down);
}

void WalkingPersonPinpointBase::Update() {
  const bool down = engine::Input::GetMouseButtonDown(0);
  const bool up = engine::Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  engine::Camera* camera =
      rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
  if (!camera) return;
  const engine::Vector3 at = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  engine::Collider2D* collider = engine::Physics2D::OverlapPoint({at.x, at.y});
  engine::GameObject* hit = collider ? collider->gameObject() : nullptr;
  const bool onThis = hit == gameObject();

  if (down && PinPointScript::PassesInputGate(hit) && onThis) {
    WalkingPersonScript::MouseDown() = true;
    PinPointScript::MouseDown() = true;
    thisMouseDown = true;
    SetPressedLook(true);
  }
  if (!up || !PinPointScript::PassesInputGate(hit)) return;
  if (onThis && thisMouseDown) {
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySecondaryButton(kButtonVolume);
    // Runs while the shared flags are still set; they drop just below.
    Click();
  }
  // Only the pinpoint that raised the shared flags lowers them, so the others leave a foreign
  // press alone.
  if (thisMouseDown) {
    thisMouseDown = false;
    WalkingPersonScript::MouseDown() = false;
    PinPointScript::MouseDown() = false;
  }
  SetPressedLook(false);
}

}  // namespace game
