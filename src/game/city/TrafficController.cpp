/*
 * Spawns vehicles over time and then moves them all with one transform job per frame. Spawning
 * fills a row of route points and an element of each array per vehicle, and sets init when the
 * last slot is done. Update then lends the arrays to the job and schedules it, and LateUpdate
 * waits for it and changes the pictures of vehicles that began a new segment. The arrays are the
 * job's between those two calls, so other code must call Complete on the handle before it touches
 * or frees them.
 */
#include "game/city/TrafficController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/TrafficVehicleScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kArrived = 0.01f;
// Compared with a squared distance: points less than 0.00001 apart count as the same.
constexpr float kSameSquared = 1e-10f;
constexpr float kStill = 0.00001f;
// The distance left before the first step, and after a target no slot of
// the route holds.
constexpr float kFarAway = 100;

bool Same(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d) < kSameSquared;
}

}  // namespace

void PositionUpdateJob::Execute(int index, engine::TransformAccess& transform) const {
  const auto i = static_cast<size_t>(index);
  const std::span<const Vector3> row =
      allTargets.subspan(i * TrafficController::MaxRoutePoints, TrafficController::MaxRoutePoints);
  Vector3 p = transform.localPosition();
  // The distance should shrink with each step. A vehicle that went past the target but ended
  // nearer to it is caught one step later, when the distance has grown.
  float b = glm::distance(p, nextTargets[i]);
  // Arrived, or passed the target since the last step (a long frame).
  if (b < kArrived || b > vehicleDistanceLeft[i]) {
    // Finds which route point was reached by comparing positions. The first match wins, so a
    // route's points must differ from one another.
    int k = -1;
    for (int slot = 0; slot < TrafficController::MaxRoutePoints; ++slot)
      if (Same(row[static_cast<size_t>(slot)], nextTargets[i])) {
        k = slot;
        break;
      }
    if (k < 0) {
      p = row[0];
      nextTargets[i] = row[1];
      b = kFarAway;
    } else {
      const auto reached = static_cast<size_t>(k);
      // With points A, B, C, reaching B sets course for C, and reaching C finds an empty slot and
      // starts over. Real points carry a depth, by default -0.002 to -0.001, so even one at x = 0,
      // y = 0 is not taken for the (0, 0, 0) end mark.
      if (k + 1 < TrafficController::MaxRoutePoints && !Same(row[reached + 1], Vector3(0))) {
        p = row[reached];
        nextTargets[i] = row[reached + 1];
      } else {
        // The route is done: back to its start, for ever.
        p = row[0];
        nextTargets[i] = row[1];
      }
      vehicleVelocities[i] = nextTargets[i] - p;
      b = glm::distance(p, nextTargets[i]);
      // Only a flag is set here, since the job runs off the main thread; LateUpdate switches the
      // picture.
      vehicleNewVelocities[i] = 1;
    }
  }
  vehicleDistanceLeft[i] = b;

  // Slow at both ends of a segment, fastest halfway.
  const Vector3 v = vehicleVelocities[i];
  const float length = glm::length(v);
  if (length > kStill) {
    // On a segment of length 2 with speeds 0.5 to 1.25, b = 2 gives 0.5, b = 1 gives 1.25 and b =
    // 0.5 about 1.03. The clamp keeps a b above the length from giving a negative value.
    const float along = std::clamp(std::sin(std::numbers::pi_v<float> * b / length), 0.0f, 1.0f);
    // The minimum must stay above 0: the sine is 0 at the start of a segment, and the vehicle
    // would never leave it.
    const float speed = minSpeed + (maxSpeed - minSpeed) * along;
    // The velocity gives only the direction. It includes z, so the depth shifts evenly along the
    // segment too.
    p += v / length * speed * deltaTime;
  }
  transform.set_localPosition(p);
}

void TrafficController::Start() { StartCoroutine(SpawnVehicles()); }

engine::Routine TrafficController::SpawnVehicles() {
  if (gameObject()->name().find(kTrainMark) != std::string::npos) {
    MinSpeed = kTrainMinSpeed;
    MaxSpeed = kTrainMaxSpeed;
  }
  // Seeded from the world's options, so the same seed and lists give the same choice of vehicles.
  random_.seed(engine::World::Current().options().randomSeed);
  VehicleCount = 2 * static_cast<int>(Routes.size());
  vehicleTransforms.assign(static_cast<size_t>(VehicleCount), nullptr);
  pictures_.assign(static_cast<size_t>(VehicleCount), {});
  vehicleTargets.Allocate(VehicleCount * MaxRoutePoints);
  nextTargets.Allocate(VehicleCount);
  vehicleVelocities.Allocate(VehicleCount);
  vehicleNewVelocities.Allocate(VehicleCount);
  vehicleDistanceLeft.Allocate(VehicleCount);
  // One null per slot keeps index i of this array in step with row i of the others, even when a
  // slot spawns nothing.
  const std::vector<engine::Transform*> empty(static_cast<size_t>(VehicleCount), nullptr);
  transformAccessArray = std::make_unique<engine::TransformAccessArray>(empty);

  for (int i = 0; i < VehicleCount; ++i)
    if (SpawnVehicle(i)) co_await Yielders::Get(static_cast<float>(kSpawnInterval));
  // Update and LateUpdate do nothing before this, so the vehicles stand at their starts until
  // then: six vehicles mean six waits, 1.8 s.
  init = true;
}

bool TrafficController::SpawnVehicle(int i) {
  using engine::GameObject;
  if (Vehicles.empty() || Routes.empty()) return false;
  std::uniform_int_distribution<size_t> pick(0, Vehicles.size() - 1);
  const engine::Prefab& vehicleTemplate = Vehicles[pick(random_)];
  if (!vehicleTemplate) return false;

  GameObject* vehicle = engine::Instantiate(vehicleTemplate, VehiclesContainer.get());
  if (!vehicle) return false;
  engine::Transform* t = vehicle->transform();
  t->set_localScale(t->localScale() * VehiclesScaler);
  const auto slot = static_cast<size_t>(i);
  vehicleTransforms[slot] = t;
  vehicleNewVelocities[i] = 1;
  auto* renderer = vehicle->GetComponent<engine::SpriteRenderer>();
  // The template's own picture is cleared because the direction children added below draw the
  // vehicle instead.
  if (renderer) renderer->sprite = nullptr;
  const auto* script = vehicle->GetComponent<TrafficVehicleScript>();
  for (size_t d = 0; d < 4; ++d) {
    const char* direction = TrafficVehicleScript::kDirections[d];
    GameObject* child = GameObject::Create(direction, t);
    auto* picture = child->AddComponent<engine::SpriteRenderer>();
    if (script) picture->sprite = script->Picture(direction);
    if (renderer) picture->sortingOrder = renderer->sortingOrder;
    child->SetActive(false);
    pictures_[slot][d] = child;
  }

  // Advanced before use and only once a vehicle was cloned: three routes are served in the order
  // 1, 2, 0, 1, 2, 0.
  routeIndex = (routeIndex + 1) % static_cast<int>(Routes.size());
  GameObject* route = Routes[static_cast<size_t>(routeIndex)].get();
  if (!route) {
    // An empty route undoes the clone and its flag, leaving the slot unused.
    engine::Destroy(vehicle);
    vehicleTransforms[slot] = nullptr;
    vehicleNewVelocities[i] = 0;
    return false;
  }

  CameraHandler* rig = CameraHandler::Instance(gameObject());
  engine::Camera* camera =
      rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
  // Children after the sixth are ignored, as a row has no room for them.
  const int points = std::min(route->transform()->childCount(), MaxRoutePoints);
  for (int n = 0; n < points; ++n) {
    const Vector3 at = route->transform()->GetChild(n)->localPosition();
    // The city picture at rest: local coordinates read as world ones.
    const float height =
        camera ? std::clamp(camera->WorldToViewportPoint({at.x, at.y, 0}).y, 0.0f, 1.0f) : 0;
    // A point a quarter of the way up the view gets the depth -0.002 + 0.001 * 0.25 = -0.00175.
    // Without a camera each point gets Zmin.
    vehicleTargets[i * MaxRoutePoints + n] = {at.x, at.y, Zmin + (Zmax - Zmin) * height};
  }
  const Vector3 start = vehicleTargets[i * MaxRoutePoints];
  // Relies on a route having at least two points.
  const Vector3 first = vehicleTargets[i * MaxRoutePoints + 1];
  nextTargets[i] = first;
  vehicleVelocities[i] = first - start;
  // Larger than the real distances here, so the job's first step does not take the vehicle for one
  // that has passed its target.
  vehicleDistanceLeft[i] = kFarAway;
  t->set_localPosition(start);
  transformAccessArray->SetTransform(i, t);
  UpdatePictures(i);
  return true;
}

void TrafficController::Update() {
  if (!init) return;
  // Set each frame, so changes to the speeds take effect at the next step.
  positionUpdateJob.allTargets = vehicleTargets.AsSpan();
  positionUpdateJob.nextTargets = nextTargets.AsSpan();
  positionUpdateJob.vehicleVelocities = vehicleVelocities.AsSpan();
  positionUpdateJob.vehicleNewVelocities = vehicleNewVelocities.AsSpan();
  positionUpdateJob.vehicleDistanceLeft = vehicleDistanceLeft.AsSpan();
  positionUpdateJob.deltaTime = static_cast<float>(engine::World::Current().time().deltaTime);
  positionUpdateJob.minSpeed = MinSpeed;
  positionUpdateJob.maxSpeed = MaxSpeed;
  positionUpdateJobHandle = engine::ScheduleTransformJob(positionUpdateJob, *transformAccessArray);
}

void TrafficController::LateUpdate() {
  if (!init) return;
  // The flags and velocities read below are written by the job, so it has to be finished first.
  positionUpdateJobHandle.Complete();
  for (int i = 0; i < VehicleCount; ++i)
    if (vehicleNewVelocities[i] == 1) UpdatePictures(i);
}

void TrafficController::UpdatePictures(int i) {
  vehicleNewVelocities[i] = 0;
  const Vector3 v = vehicleVelocities[i];
  if (v.x == 0 || v.y == 0) return;
  const char* shown =
      v.x > 0 ? (v.y > 0 ? TrafficVehicleScript::kUpRight : TrafficVehicleScript::kDownRight)
              : (v.y > 0 ? TrafficVehicleScript::kUpLeft : TrafficVehicleScript::kDownLeft);
  // The names are compared as text, and at most one child stays active.
  for (size_t d = 0; d < 4; ++d)
    if (engine::GameObject* child = pictures_[static_cast<size_t>(i)][d].get())
      child->SetActive(std::string(TrafficVehicleScript::kDirections[d]) == shown);
}

void TrafficController::OnDestroy() { ReleaseArrays(); }

void TrafficController::ReleaseArrays() {
  // No step may run on the arrays once they are gone.
  positionUpdateJobHandle.Complete();
  // A later Update or LateUpdate now returns before it reaches the released arrays.
  init = false;
  if (transformAccessArray) transformAccessArray->Dispose();
  transformAccessArray.reset();
  vehicleTargets.Dispose();
  nextTargets.Dispose();
  vehicleVelocities.Dispose();
  vehicleNewVelocities.Dispose();
  vehicleDistanceLeft.Dispose();
}

}  // namespace game
