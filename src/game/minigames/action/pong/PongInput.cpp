/*
 * Each frame, turns the height of the touch or mouse into a vertical velocity for the paddle's
 * body, then holds the paddle inside the range the controller gives.
 */
#include "game/minigames/action/pong/PongInput.h"

#include <algorithm>

#include "engine/Input.h"
#include "game/minigames/action/pong/PongController.h"

namespace game {

void PongInput::Update() {
  if (!rb || !controller) return;
  if (!cam) cam = controller->cam.get();
  float vy = 0;
  if (isSelected && cam) {
    const glm::vec3 screen = engine::Input::touchCount() > 0
                                 ? glm::vec3(engine::Input::GetTouch(0).position, 0)
                                 : engine::Input::mousePosition();
    const float target = cam->ScreenToWorldPoint(screen).y;
    const float at = transform()->position().y;
    // With the paddle at 1.0, a target of 1.05 lies in the dead zone and gives velocity 0, while
    // 1.2 gives +speed.
    if (target > at + kDeadZone)
      vy = speed;
    else if (target < at - kDeadZone)
      vy = -speed;
  }
  rb->set_velocity({0, vy});
  const engine::Vector3 p = transform()->position();
  const float y = std::clamp(p.y, controller->PaddleMinY(), controller->PaddleMaxY());
  if (y != p.y) {
    transform()->set_position({p.x, y, p.z});
    rb->set_position({p.x, y});
  }
}

}  // namespace game
