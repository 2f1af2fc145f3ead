/*
 * Turns a mouse press on this object's collider into the paddle's isSelected flag, which PongInput
 * reads in its own Update. Start fills only the references that are still unset, and finds the
 * input through the player.
 */
#include "game/minigames/action/pong/PongInputDrag.h"

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/pong/PongController.h"
#include "game/minigames/action/pong/PongInput.h"

namespace game {

void PongInputDrag::Start() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  if (!player)
    for (engine::GameObject* go :
         engine::GameObject::FindGameObjectsWithTag(PongController::kPlayerTag))
      if (go->GetComponent<PongInput>()) player = go;
  if (player && !input) input = player->GetComponent<PongInput>();
}

void PongInputDrag::mouseDown() {
  if (input) input->isSelected = true;
}

void PongInputDrag::mouseUp() {
  if (input) input->isSelected = false;
}

void PongInputDrag::Update() {
  if (engine::Input::GetMouseButtonDown(0) && cam) {
    const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    // Zero direction and zero length make this a test of the single point under the pointer.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {0, 0}, 0);
    if (hit && hit.collider && hit.collider->gameObject() == gameObject()) mouseDown();
  }
  // The release is not tested against the collider, so letting go anywhere deselects the paddle.
  if (engine::Input::GetMouseButtonUp(0)) mouseUp();
}

}  // namespace game
