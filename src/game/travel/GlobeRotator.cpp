/*
 * Turns pointer drags into rotation of the globe. Update only notes presses and releases;
 * FixedUpdate consumes them, then starts, ends or continues a drag according to IsRotating. While
 * the button is held the rotator turns by the pointer's movement since the last step, and on
 * release the spin rotator's body gets a torque from the last such movement. InputAllowed is asked
 * at the physics step, so a panel, a popup or a scripted turn also ends a drag in progress.
 */
#include "game/travel/GlobeRotator.h"

#include <cmath>
#include <random>

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/travel/GlobeCityList.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeZoomer.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

bool PopupOpen() {
  PopupsManager* stack = PopupsManager::Existing();
  return stack && !stack->Popups.empty();
}

// An angle in degrees moved into (-180, 180].
float Signed(float degrees) {
  // fmod keeps the sign of its input, so a negative remainder is lifted first: -190 becomes 170,
  // and 300 becomes -60.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}

}  // namespace

void GlobeRotator::GlobeSoundRandomizer(bool isLongSound) {
  AudioHandler* audio = AudioHandler::Instance();
  if (!audio) return;
  std::uniform_int_distribution<int> pick(isLongSound ? 0 : 2, isLongSound ? 1 : 5);
  const int index = pick(engine::World::Current().random());
  audio->PlayGlobeRotateSound(index, 1, 0);
}

void GlobeRotator::Start() {
  sensitivityX = kSensitivity;
  sensitivityY = kSensitivity;
  if (!r) r = GetComponent<engine::Rigidbody>();
}

engine::Vector3 GlobeRotator::Pointer() const {
  const engine::Vector3 screen = engine::Input::mousePosition();
  return orthographicCamera ? orthographicCamera->ScreenToWorldPoint(screen) : screen;
}

bool GlobeRotator::InputAllowed() const {
  if (!Globe || !Globe->Loaded || IsAnimating) return false;
  GlobeLocationPopupScript* panel = GlobeLocationPopupScript::Instance();
  if (panel && panel->gameObject()->activeSelf()) return false;
  return !PopupOpen();
}

bool GlobeRotator::PressOnListRow() const {
  if (!GlobeCityList || !GlobeCityList->Shown || !orthographicCamera) return false;
  const engine::Ray ray = orthographicCamera->ScreenPointToRay(engine::Input::mousePosition());
  // With no direction and no length the ray is a point test at the pointer's place.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {0, 0},
                                                              0, engine::kDefaultRaycastLayers);
  return hit && hit.collider->gameObject()->GetComponent<GlobeCityListItem>() != nullptr;
}

void GlobeRotator::Clamp() {
  engine::Vector3 e = transform()->localEulerAngles();
  // Compared as a signed angle: a tilt read as 300 means -60 and would otherwise count as beyond a
  // maximum of 60.
  const float x = Signed(e.x);
  if (x < MinRotation)
    e.x = MinRotation;
  else if (x > MaxRotation)
    e.x = MaxRotation;
  else
    return;
  transform()->set_localEulerAngles(e);
}

void GlobeRotator::Update() {
  // A step that ran in this frame has read the button itself; noting the press again would hand it
  // to the next step a second time.
  if (steppedFrame_ == engine::Time::frameCount()) return;
  if (engine::Input::GetMouseButtonDown(0)) pressPending_ = true;
  if (engine::Input::GetMouseButtonUp(0)) releasePending_ = true;
}

void GlobeRotator::FixedUpdate() {
  steppedFrame_ = engine::Time::frameCount();
  const bool pressed = engine::Input::GetMouseButtonDown(0) || pressPending_;
  const bool released = engine::Input::GetMouseButtonUp(0) || releasePending_;
  // Cleared before the early returns, so a press made while input is blocked is not replayed once
  // it is allowed again.
  pressPending_ = false;
  releasePending_ = false;
  if (GlobeScript::MONITOR) return;
  const bool spinBody = !RotateX && r;
  if (spinBody) {
    if (!IsAnimating) {
      // Physics may only spin it.
      transform()->set_localEulerAngles({0, transform()->localEulerAngles().y, 0});
    } else if (r->angularVelocity() != engine::Vector3(0, 0, 0)) {
      // A scripted turn owns the pose; a spin left from a flick would fight it.
      r->set_angularVelocity({0, 0, 0});
    }
  }
  if (!orthographicCamera)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      orthographicCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  if (!InputAllowed()) {
    IsRotating = false;
    return;
  }
  const float zoom = Zoomer && Zoomer->CurrentZoom > 0 ? Zoomer->CurrentZoom : 1;
  if (pressed && !IsRotating) {
    IsRotating = true;
    mouseReference = Pointer();
    if (spinBody) {
      r->set_angularVelocity({0, 0, 0});
      if (SpinnerRigidbody) SpinnerRigidbody->set_angularVelocity({0, 0, 0});
    }
    // Tested after the spin is stopped: a press on a row still halts the globe, it just starts no
    // drag.
    if (PressOnListRow()) IsRotating = false;
  }
  if (released && IsRotating) {
    IsRotating = false;
    // The reference moved at the last step, so this offset is only the final bit of the drag and
    // measures its speed. At zoom 1 and a step of 0.02 s, 0.2 units give a torque of -(0.2 * 11) /
    // 0.02 = -110, which sounds short.
    mouseOffset = Pointer() - mouseReference;
    if (spinBody) {
      const float torque = -(mouseOffset.x * sensitivityY / zoom) /
                           static_cast<float>(engine::Time::fixedDeltaTime());
      r->AddTorque({0, torque, 0});
      const float size = std::abs(torque);
      if (size > 0 && size < kShortSoundTorque)
        GlobeSoundRandomizer(false);
      else if (size > kLongSoundTorque)
        GlobeSoundRandomizer(true);
    }
  }
  if (engine::Input::touchCount() <= 1 && engine::Input::GetMouseButton(0) && !PopupOpen()) {
    if (!IsRotating) return;
    const engine::Vector3 pointer = Pointer();
    mouseOffset = pointer - mouseReference;
    if (RotateX) {
      transform()->Rotate({sensitivityX / zoom * mouseOffset.y, 0, 0});
    } else {
      const float a = -(mouseOffset.x * sensitivityY / zoom);
      if (SpinnerRigidbody) SpinnerRigidbody->AddTorque({0, a, 0});
      transform()->Rotate({0, a, 0});
    }
    if (UsesMaxValues) Clamp();
    // Moving the reference along makes each step turn only by new movement; otherwise the whole
    // drag would be applied again each time.
    mouseReference = pointer;
  } else {
    IsRotating = false;
  }
}

}  // namespace game
