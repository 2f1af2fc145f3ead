#pragma once
// The press of a world-space sprite button: a press counts only when it
// began on the button, and the button follows the pointer until release.
// The hit test looks through the camera rig's orthographic camera at the
// 2D collider under the primary pointer and is positive when that collider
// is the button's own.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace game {

class PressFeedbackButton : public engine::Behaviour {
 public:
  // The press began on this object and is not yet released.
  bool mouseDown = false;
  // The pointer is on the object now.
  bool inside = false;
  engine::Ref<engine::Camera> cam;

  // The orthographic camera of the rig that serves the object, or null.
  static engine::Camera* FindCamera(engine::GameObject* go);
  // Whether the collider under the primary pointer, as cam sees it,
  // belongs to go.
  static bool HitTest(engine::Camera* camera, engine::GameObject* go);

  void OnEnable() override;
  void Update() override;

 protected:
  // The press began on the object this frame.
  virtual void Pressed() {}
  // Each frame of the press, the pointer on the object or not.
  virtual void Held(bool onObject) = 0;
  // The press ended.
  virtual void Released() = 0;
};

}  // namespace game
