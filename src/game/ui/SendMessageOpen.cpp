/*
 * Finds the rig's camera object in Start and messages it on a tap; without a rig, a tap still
 * shows the target.
 */
#include "game/ui/SendMessageOpen.h"

#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"

namespace game {

void SendMessageOpen::Awake() { Handle(messages::kClicked, &SendMessageOpen::Clicked); }

void SendMessageOpen::Start() {
  if (engine::GameObject* rig = engine::GameObject::Find(CameraHandler::kRigName))
    if (auto* handler = rig->GetComponent<CameraHandler>())
      orthographicCamera_ = handler->OrthographicCamera;
}

void SendMessageOpen::Clicked() {
  if (objectToOpen) objectToOpen->SetActive(true);
  // RequireReceiver makes a camera object with no handler for this message an error instead of a
  // silent miss.
  if (inactiveAllClicks && orthographicCamera_)
    orthographicCamera_->SendMessage(kInactiveClicks, {},
                                     engine::SendMessageOptions::RequireReceiver);
}

}  // namespace game
