/*
 * Turns a viewport point into a world position and moves the object there, shifted by half its
 * sprite's size. Without a camera nothing moves and no message is sent.
 */
#include "game/minigames/action/luggage/LuggageSortingLeverPlacement.h"

#include "engine/SpriteRenderer.h"
#include "game/common/CameraHandler.h"

namespace game {

void LuggageSortingLeverPlacement::Start() { setPosition(); }

void LuggageSortingLeverPlacement::setPosition() {
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    chosenCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  if (!chosenCamera) chosenCamera = cam;
  if (!chosenCamera) return;
  engine::Transform* t = transform();
  const engine::Vector3 here = t->position();
  // The distance in front of the camera: an object at z 0 and a camera at z -10 give 10.
  const float depth = here.z - chosenCamera->transform()->position().z;
  const engine::Vector3 v = chosenCamera->ViewportToWorldPoint({leftPos, topPos, depth});
  lastPosition = v;
  float w = 0;
  float h = 0;
  if (auto* r = GetComponent<engine::SpriteRenderer>()) {
    w = r->boundsSize().x / 2;
    h = r->boundsSize().y / 2;
  }
  float x = here.x;
  if (setX) {
    // alignRight wins over alignCenterX. With v.x 1 and a half width of 0.4, x becomes 0.6 for
    // right, 1 for centre and 1.4 otherwise.
    if (alignRight)
      x = v.x - w;
    else if (alignCenterX)
      x = v.x;
    else
      x = v.x + w;
  }
  float y = here.y;
  if (setY) y = alignBottom ? v.y + h : v.y - h;
  t->set_position({x, y, v.z});
  if (PositionedCallback) PositionedCallback->SendMessage(kPositioned);
}

}  // namespace game
