/*
 * Moves a vehicle over the globe, turns it towards its target and takes the camera along. Update
 * runs in both modes: it corrects heading, velocity and distance from the centre each frame. In a
 * flight the caller moves the vehicle while FlightCurve sets its height and size. On a route
 * AnimatePath starts Drive, which gives the body its speed; trigger contacts then advance
 * currentTarget until ReduceSize shrinks the vehicle at the end and Done calls back. The flags
 * moving, reducing and doneCalled_ keep these overlapping routines in order.
 */
#include "game/travel/GlobeVehicleLookAt.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/Debug.h"
#include "engine/LookRotation.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TransportationNetwork.h"
#include "game/travel/TransportationPoint.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kNear = 0.00001f;
// This lift is added to GlobeSize as a length, while the constant of the same name in
// GlobeTraveler scales a position by a factor.
constexpr float kFlightLift = 0.1f;
constexpr float kPi = 3.14159265358979f;
constexpr float kDriveCameraSeconds = 3;
constexpr float kDriveStartSeconds = 2;
constexpr float kGrowSeconds = 10;
constexpr float kSpeedUpSeconds = 5;
constexpr float kVanishSeconds = 0.5f;
constexpr float kCameraBackSeconds = 1;
// Where the camera rides on a vehicle without a camera path.
const Vector3 kRidePosition{0, 1.87f, -2.14f};
const Vector3 kRideRotation{35, 0, 0};

Vector3 Normalised(const Vector3& v) {
  // A vector of almost no length gives zero instead of a division that would blow up, so a vehicle
  // already at its target gets no direction to turn to.
  const float length = glm::length(v);
  return length > kNear ? v / length : Vector3(0, 0, 0);
}

}  // namespace

GlobeVehicleLookAt::GlobeVehicleLookAt() {
  Handle(engine::kOnTriggerEnter, &GlobeVehicleLookAt::OnTriggerEnter);
}

float GlobeVehicleLookAt::AngleSigned(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // The result lies between -180 and 180 degrees. The axis is not normalised, so its length weighs
  // the sine: a true 45 degrees around a perpendicular axis of length 5 comes out as about 79. Two
  // zero products give 0.
  return glm::degrees(std::atan2(glm::dot(axis, glm::cross(from, to)), glm::dot(from, to)));
}

void GlobeVehicleLookAt::Update() {
  engine::Transform* self = transform();
  const float dt = static_cast<float>(engine::Time::deltaTime());

  if (engine::Transform* target = LookAt.get()) {
    // A turn about the axis through the globe's centre and the vehicle
    // changes only the heading; the farther from the centre, the faster.
    const Vector3 p = self->position();
    const Vector3 d = Normalised(target->position() - p);
    // Only the share angle * dt is turned in a frame, so 40 degrees at a dt of 0.02 turns 0.8, and
    // the heading eases in instead of snapping.
    const float angle = AngleSigned(self->forward(), d, p);
    if (glm::length(p) > kNear)
      self->set_rotation(glm::angleAxis(glm::radians(angle * dt), glm::normalize(p)) *
                         self->rotation());
  }

  if (AlignBottom && Globe) {
    // The old forward direction is the up hint, so the heading survives while the underside is
    // turned to the centre.
    engine::LookAt(*self, Globe->transform()->position(), self->forward());
    self->Rotate({-90, 0, 0});
  }

  if (moving) {
    // The body would otherwise keep flying in its old direction. Only the direction changes here;
    // the speed comes from the tween in Drive and stays after that tween ends.
    if (engine::Rigidbody* body = Body())
      body->set_velocity(self->forward() * glm::length(body->velocity()));
  }

  // Straight movement leaves the sphere, so the position is pulled back to the wanted radius. This
  // comes before the camera rig is placed, which copies the result.
  if (Globe)
    self->set_localPosition(Normalised(self->localPosition()) * (Globe->GlobeSize + heightDiff));

  if (engine::PathAnimator* cameraPath = CameraPath.get()) {
    engine::Transform* rig = cameraPath->transform();
    rig->set_position(self->position());
    engine::LookAt(*rig, Vector3(0, 0, 0));
    rig->Rotate({-90, 0, 0});
  }
}

void GlobeVehicleLookAt::LateUpdate() {
  // The prepared camera path lies in its object's frame, which follows the
  // vehicle; the camera on it keeps aiming at its look-at object.
  engine::PathAnimator* cameraPath = CameraPath.get();
  if (!cameraPath) return;
  engine::Transform* camera = cameraPath->target.get();
  if (!camera) return;
  if (cameraPath->path)
    camera->set_position(cameraPath->transform()->TransformPoint(
        cameraPath->path->PointAt(cameraPath->pathPosition())));
  if (engine::Transform* aim = cameraLookAt_.get())
    engine::LookAt(*camera, aim->position(), cameraPath->transform()->forward());
}

engine::Rigidbody* GlobeVehicleLookAt::Body() const {
  return gameObject()->GetComponent<engine::Rigidbody>();
}

engine::Transform* GlobeVehicleLookAt::PerspectiveCamera() const {
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  if (!rig || !rig->PerspectiveCamera) return nullptr;
  return rig->PerspectiveCamera->transform();
}

void GlobeVehicleLookAt::StoreCamera(engine::Transform* camera) {
  // The values are local to the camera's current parent, so they have to be read before Drive
  // hangs the camera under the vehicle.
  if (!camera) return;
  originalPcPosition = camera->localPosition();
  originalPcRotation = camera->localEulerAngles();
  originalPcScale_ = camera->localScale();
}

void GlobeVehicleLookAt::PlayCameraPath(engine::Transform* camera) {
  engine::PathAnimator* cameraPath = CameraPath.get();
  if (!cameraPath) return;
  cameraLookAt_ = transform();
  cameraPath->target = camera;
  cameraPath->gameObject()->SetActive(true);
  cameraPath->Play();
}

void GlobeVehicleLookAt::StopCameraPath() {
  cameraLookAt_.reset();
  if (engine::PathAnimator* cameraPath = CameraPath.get()) {
    // Without a target LateUpdate leaves the camera alone; otherwise it would overwrite the tweens
    // that ReturnCamera starts next.
    cameraPath->target.reset();
    cameraPath->Stop();
  }
}

void GlobeVehicleLookAt::ReturnCamera() {
  engine::Transform* camera = PerspectiveCamera();
  if (!camera) return;
  engine::Tweens::MoveLocal(camera, originalPcPosition, kCameraBackSeconds)
      .SetEase(engine::Ease::InOutSine);
  engine::Tweens::RotateLocal(camera, originalPcRotation, kCameraBackSeconds)
      .SetEase(engine::Ease::InOutSine);
}

void GlobeVehicleLookAt::StartFlightObjectAnimation(float time, bool skipHeight) {
  transform()->set_localScale(MoveScale);
  StartCoroutine(FlightCurve(time, skipHeight));
  // Kept with or without a camera path: the camera then tweens back to
  // where it is, not to the rig's origin inside the globe.
  engine::Transform* camera = PerspectiveCamera();
  StoreCamera(camera);
  if (CameraPath && camera) PlayCameraPath(camera);
}

engine::Routine GlobeVehicleLookAt::FlightCurve(float time, bool skipHeight) {
  const double start = engine::Time::time();
  while (engine::Time::time() < start + time) {
    const float elapsed = static_cast<float>(engine::Time::time() - start);
    // Height and size rise and fall with half a sine wave. With a time of 30, second 5 gives 0.5
    // and so a lift of 0.05, and second 15 gives the full 0.1. skipHeight flattens the height but
    // not the change of size. A time of 0 skips the loop and its division.
    const float a = std::clamp(std::sin(kPi * elapsed / time), 0.0f, 1.0f);
    heightDiff = skipHeight ? 0 : kFlightLift * a;
    transform()->set_localScale(MinScale + (MoveScale - MinScale) * a);
    co_await engine::NextFrame{};
  }
  heightDiff = 0;
  StopCameraPath();
  engine::Tweens::Scale(transform(), Vector3(0, 0, 0), kVanishSeconds)
      .SetEase(engine::Ease::InOutSine);
  ReturnCamera();
}

void GlobeVehicleLookAt::AnimatePath(std::vector<engine::Ref<engine::GameObject>> route,
                                     std::function<void()> done) {
  callbackDone = std::move(done);
  path = std::move(route);
  doneCalled_ = false;
  reducing = false;
  transform()->set_localScale(MinScale);
  if (path.size() < 2) {
    // Nothing to drive: the trip ends where it stands.
    engine::Debug::LogWarning("A vehicle was given a route of fewer than two points");
    Done();
    return;
  }

  for (size_t i = 0; i < path.size(); ++i) {
    engine::GameObject* point = path[i].get();
    if (!point) continue;
    // The trigger colliders are what makes OnTriggerEnter fire along the route, and TravelIndex
    // tells it how far the vehicle has come.
    point->AddComponent<engine::SphereCollider>()->isTrigger = true;
    if (auto* tp = point->GetComponent<TransportationPoint>())
      tp->TravelIndex = static_cast<int>(i);
  }

  const TransportationPoint* last =
      path.back() ? path.back()->GetComponent<TransportationPoint>() : nullptr;
  totalDistance = last ? last->distance : 0;
  // Up to a distance of 20 the speed grows with the length, so at full speed such routes take
  // about 20 seconds: 10 units at 0.5. Longer routes are held at 1 and take longer.
  maxVelocity = std::clamp(totalDistance / 20, 0.0f, 1.0f);

  currentTarget = path[1];
  if (engine::GameObject* target = currentTarget.get()) {
    engine::LookAt(*transform(), target->transform()->position(), transform()->position());
    LookAt = target->transform();
  }

  StartCoroutine(Drive());
  // With two points the first target is already the last, so shrinking is requested at once.
  // ReduceSize still waits for moving, but reducing is set before Drive's pause ends, which makes
  // Drive leave out the growth.
  if (path.size() == 2) {
    transform()->set_localScale(MoveScale / 1.5f);
    StartCoroutine(ReduceSize());
  }
}

engine::Routine GlobeVehicleLookAt::Drive() {
  engine::Transform* camera = PerspectiveCamera();
  StoreCamera(camera);
  if (CameraPath) {
    PlayCameraPath(camera);
  } else if (camera) {
    camera->SetParent(transform());
    engine::Tweens::MoveLocal(camera, kRidePosition, kDriveCameraSeconds)
        .SetEase(engine::Ease::InOutSine);
    engine::Tweens::RotateLocal(camera, kRideRotation, kDriveCameraSeconds);
  }

  co_await engine::WaitForSeconds(kDriveStartSeconds);

  // This comes before the speed tween, whose callback ignores a vehicle that is not moving, and it
  // also releases a waiting ReduceSize.
  moving = true;
  if (!reducing)
    growTween_ = engine::Tweens::Scale(transform(), MoveScale, kGrowSeconds)
                     .SetEase(engine::Ease::InOutSine);
  // A value tween has no object to end with, so it checks the vehicle.
  engine::Ref<GlobeVehicleLookAt> self(this);
  speedTween_ = engine::Tweens::Value(0, maxVelocity, kSpeedUpSeconds, [self](float speed) {
                  GlobeVehicleLookAt* vehicle = self.get();
                  if (!vehicle || !vehicle->moving) return;
                  if (engine::Rigidbody* body = vehicle->Body())
                    body->set_velocity(vehicle->transform()->forward() * speed);
                }).SetEase(engine::Ease::InOutSine);
}

bool GlobeVehicleLookAt::IsLast(const engine::GameObject* point) const {
  return point && !path.empty() && path.back().get() == point;
}

void GlobeVehicleLookAt::OnTriggerEnter(engine::Collider* other) {
  // Contacts matter only on a route.
  if (!other || path.empty()) return;
  engine::GameObject* object = other->gameObject();

  if (IsLast(object) && !reducing) {
    // Reached the end with a point missed on the way.
    Done();
    return;
  }

  auto* point = object->GetComponent<TransportationPoint>();
  const bool onRoute = point && std::any_of(path.begin(), path.end(),
                                            [&](const auto& p) { return p.get() == object; });
  engine::GameObject* target = currentTarget.get();
  const TransportationPoint* targetPoint =
      target ? target->GetComponent<TransportationPoint>() : nullptr;
  // A contact further along than the target counts too: with target 2, touching point 3 makes 4
  // the next target. Earlier points, such as the start, change nothing, and a target that is the
  // last point is kept.
  if (onRoute && targetPoint && point->TravelIndex >= targetPoint->TravelIndex && !IsLast(target)) {
    const int next = point->TravelIndex + 1;
    currentTarget.reset();
    for (const auto& p : path) {
      const TransportationPoint* tp = p ? p->GetComponent<TransportationPoint>() : nullptr;
      if (tp && tp->TravelIndex == next) {
        currentTarget = p;
        break;
      }
    }
    if (currentTarget) LookAt = currentTarget->transform();
  }

  // Several contacts may reach this line; ReduceSize returns early when it has already begun.
  if (!currentTarget || IsLast(currentTarget.get())) StartCoroutine(ReduceSize());
}

engine::Routine GlobeVehicleLookAt::ReduceSize() {
  if (reducing) co_return;
  reducing = true;
  while (!moving) co_await engine::NextFrame{};

  // Without a target left the vehicle heads for the route's end.
  engine::GameObject* target = currentTarget ? currentTarget.get() : path.back().get();
  const Vector3 end = target ? target->transform()->position() : transform()->position();
  const float arc = TransportationNetwork::ArcLength(transform()->position(), end);
  // A route of no length has no speed: it shrinks at once.
  const float seconds = maxVelocity > 0 ? arc / maxVelocity : 0;

  // Both tweens write the scale, so the growth has to stop before the shrinking starts.
  growTween_.Kill();
  engine::Tweens::Scale(transform(), MinScale, seconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([this, end] {
        engine::Tweens::Scale(transform(), Vector3(0, 0, 0), kVanishSeconds)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([this, end] {
              // The flag and the tween go first, so that nothing sets the velocity again after it
              // is zeroed. The vehicle is then put exactly on the end, which its timed approach
              // may have missed.
              moving = false;
              speedTween_.Kill();
              if (engine::Rigidbody* body = Body()) body->set_velocity(Vector3(0, 0, 0));
              transform()->set_position(end);
              if (CameraPath) {
                StopCameraPath();
              } else if (engine::Transform* camera = PerspectiveCamera()) {
                if (CameraHandler* rig = CameraHandler::Instance(gameObject())) {
                  // Under a vehicle of no size the camera would keep none.
                  camera->SetParent(rig->transform());
                  camera->set_localScale(originalPcScale_);
                }
              }
              // The stored values are local to the camera's former parent, so this has to follow
              // the SetParent above.
              ReturnCamera();
              Done();
            });
      });
}

void GlobeVehicleLookAt::Done() {
  // Both a contact with the last point and the end of the shrinking can lead here, but a route
  // calls back once. The flag is set before the callback, so a nested call returns too.
  if (doneCalled_) return;
  doneCalled_ = true;
  if (callbackDone) {
    // The callback may end the scene; a copy outlives this component.
    std::function<void()> callback = callbackDone;
    callback();
  }
}

}  // namespace game
