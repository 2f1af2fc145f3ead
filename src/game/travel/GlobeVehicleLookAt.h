#pragma once
// One of the globe's four vehicles: keeps itself on the globe's surface,
// turned toward its target, and runs a trip's movement: a flight (the trip
// moves it; it grows, rises and shrinks back) or a drive along a route.
//
// The vehicle's object carries a Rigidbody (no gravity) with a solid
// collider: on a route it drives under physics and hears the trigger
// spheres it puts on the route points.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/PathAnimator.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class GlobeScript;

class GlobeVehicleLookAt : public engine::Behaviour {
 public:
  GlobeScript* Globe = nullptr;
  // Moves the camera along a prepared path while the vehicle travels; may
  // be absent, and the camera then rides on the vehicle.
  engine::Ref<engine::PathAnimator> CameraPath;
  // The current steering target; none until set.
  engine::Ref<engine::Transform> LookAt;
  // Keep the vehicle's bottom toward the globe's centre.
  bool AlignBottom = true;
  // Small at a trip's start and end; MoveScale while travelling.
  engine::Vector3 MinScale{0.5f, 0.5f, 0.5f};
  engine::Vector3 MoveScale{1, 1, 1};

  // Driving under physics (a route).
  bool moving = false;
  float totalDistance = 0;
  // Height above the surface (flights).
  float heightDiff = 0;
  // The perspective camera's local place before the vehicle took it over;
  // Euler angles in degrees, each in 0..360.
  engine::Vector3 originalPcPosition{0, 0, 0};
  engine::Vector3 originalPcRotation{0, 0, 0};
  std::function<void()> callbackDone;
  float nextDistance = 0;
  float maxVelocity = 0;
  engine::Ref<engine::GameObject> currentTarget;
  std::vector<engine::Ref<engine::GameObject>> path;
  // The final shrink has begun.
  bool reducing = false;

  // A flight of `time` seconds; with skipHeight the vehicle keeps to the
  // surface.
  void StartFlightObjectAnimation(float time, bool skipHeight = false);
  // A drive along `path` (origin first, at least two points); callbackDone
  // runs once the vehicle has stopped at the last point.
  void AnimatePath(std::vector<engine::Ref<engine::GameObject>> path,
                   std::function<void()> callbackDone = {});

  // The signed angle in degrees from `from` to `to` about `axis`. The axis
  // is not normalised: its length scales the sine term.
  static float AngleSigned(const engine::Vector3& from, const engine::Vector3& to,
                           const engine::Vector3& axis);

  GlobeVehicleLookAt();
  void Update() override;
  void LateUpdate() override;

 private:
  void OnTriggerEnter(engine::Collider* other);
  engine::Routine FlightCurve(float time, bool skipHeight);
  engine::Routine Drive();
  engine::Routine ReduceSize();
  // The camera tweens back to where it was before the vehicle took it.
  void ReturnCamera();
  // Runs callbackDone at most once per route trip.
  void Done();
  bool IsLast(const engine::GameObject* point) const;
  engine::Rigidbody* Body() const;
  engine::Transform* PerspectiveCamera() const;
  void StoreCamera(engine::Transform* camera);
  void PlayCameraPath(engine::Transform* camera);
  void StopCameraPath();

  // What the camera path aims its target at while it plays.
  engine::Ref<engine::Transform> cameraLookAt_;
  engine::Vector3 originalPcScale_{1, 1, 1};
  engine::Tweener growTween_;
  engine::Tweener speedTween_;
  bool doneCalled_ = false;
};

}  // namespace game
