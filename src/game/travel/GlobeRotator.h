#pragma once
// One of the two rotators the globe hangs in: the tilt one turns about its
// x axis within limits, the spin one about its y axis and carries a
// physics body, so that a flick leaves the globe spinning and slowing down
// by itself. Drags are read at the physics step and divided by the zoom.
// A city's selection turns them by script; during a trip they are off.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Rigidbody.h"

namespace game {

class GlobeCityListScript;
class GlobeScript;
class GlobeZoomer;

class GlobeRotator : public engine::Behaviour {
 public:
  static constexpr float kSensitivity = 11;
  // A flick's torque below this sounds short, above kLongSoundTorque long;
  // in between, and at none, nothing sounds.
  static constexpr float kShortSoundTorque = 999;
  static constexpr float kLongSoundTorque = 1000;

  engine::Ref<GlobeScript> Globe;
  engine::Ref<GlobeZoomer> Zoomer;
  // A press on one of its rows while it is in does not start a drag.
  engine::Ref<GlobeCityListScript> GlobeCityList;
  // The tilt rotator; the spin rotator when false.
  bool RotateX = false;
  // A scripted turn runs; drags are ignored.
  bool IsAnimating = false;
  bool UsesMaxValues = false;
  float MinRotation = -180;
  float MaxRotation = 180;
  // A drag is in progress.
  bool IsRotating = false;
  // A second body that receives the drag as torque; none in our scene.
  engine::Ref<engine::Rigidbody> SpinnerRigidbody;
  engine::Ref<engine::Camera> orthographicCamera;
  float sensitivityX = kSensitivity;
  float sensitivityY = kSensitivity;
  engine::Vector3 mouseReference{0, 0, 0};
  engine::Vector3 mouseOffset{0, 0, 0};
  engine::Ref<engine::Rigidbody> r;

  // One spin sound: a long one drawn from the first two, a short one from
  // the next four.
  static void GlobeSoundRandomizer(bool isLongSound);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::Vector3 Pointer() const;
  bool InputAllowed() const;
  bool PressOnListRow() const;
  void Clamp();

  // A press or release seen in a frame without a physics step waits for
  // the next step, which would otherwise miss it.
  long steppedFrame_ = -1;
  bool pressPending_ = false;
  bool releasePending_ = false;
};

}  // namespace game
