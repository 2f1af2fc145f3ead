#pragma once
// What the kit's input components read of the primary pointer: the orthographic
// camera of the shared camera rig and the pointer's world point under it.
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/common/CameraHandler.h"

namespace game::simple_game {

inline engine::Camera* OrthographicCamera(engine::GameObject* from) {
  if (CameraHandler* rig = CameraHandler::Instance(from))
    if (engine::Camera* cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera))
      return cam;
  return engine::Camera::main();
}

inline engine::Vector2 PointerWorldPoint(const engine::Camera* cam) {
  const glm::vec3 screen = engine::Input::mousePosition();
  if (!cam) return {screen.x, screen.y};
  const engine::Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {p.x, p.y};
}

}  // namespace game::simple_game
