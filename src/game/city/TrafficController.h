#pragma once
// The city's road traffic: vehicles that drive along fixed routes, spawned
// two per route, one every 0.3 s, and then moved every frame by one
// parallel transform job (the only game work off the main thread). A
// controller whose object's name holds "Train" drives trains, which creep.
// Traffic is decoration: nothing else reads or steers it.
#include <array>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/NativeArray.h"
#include "engine/ParallelTransformJob.h"
#include "engine/SceneManager.h"

namespace game {

class TrafficVehicleScript;

// One frame's movement of every vehicle. Step i touches only vehicle i's
// transform and the elements of index i (row i of the targets); the arrays
// are the controller's, shared, not copied.
struct PositionUpdateJob {
  // Row i (MaxRoutePoints slots) holds vehicle i's route; slots past the
  // route stay (0, 0, 0) and mark its end.
  std::span<const engine::Vector3> allTargets;
  std::span<engine::Vector3> nextTargets;
  std::span<engine::Vector3> vehicleVelocities;
  std::span<int> vehicleNewVelocities;
  std::span<float> vehicleDistanceLeft;
  float deltaTime = 0;
  float minSpeed = 0;
  float maxSpeed = 0;

  void Execute(int index, engine::TransformAccess& transform) const;
};

class TrafficController : public engine::Behaviour {
 public:
  static constexpr int MaxRoutePoints = 6;
  static constexpr const char* kTrainMark = "Train";
  static constexpr float kTrainMinSpeed = 0.01f;
  static constexpr float kTrainMaxSpeed = 1;
  static constexpr double kSpawnInterval = 0.3;

  float MinSpeed = 0.5f;
  float MaxSpeed = 1.25f;
  float VehiclesScaler = 1;
  // Templates carrying TrafficVehicleScript; empty entries are allowed.
  std::vector<engine::Prefab> Vehicles;
  // The children's local positions, in order, are a route's 2 to 6
  // points; empty entries are allowed.
  std::vector<engine::Ref<engine::GameObject>> Routes;
  // The vehicles' parent; route points are its local coordinates.
  engine::Ref<engine::Transform> VehiclesContainer;
  int routeIndex = 0;
  // Depth of the vehicles: lower is drawn in front, so the ones lower on
  // the screen cover those behind them.
  float Zmin = -0.002f;
  float Zmax = -0.001f;

  int VehicleCount = 0;
  bool init = false;
  std::vector<engine::Ref<engine::Transform>> vehicleTransforms;
  std::unique_ptr<engine::TransformAccessArray> transformAccessArray;
  engine::NativeArray<engine::Vector3> vehicleTargets;
  engine::NativeArray<engine::Vector3> nextTargets;
  engine::NativeArray<engine::Vector3> vehicleVelocities;
  engine::NativeArray<int> vehicleNewVelocities;
  engine::NativeArray<float> vehicleDistanceLeft;
  PositionUpdateJob positionUpdateJob;
  engine::JobHandle positionUpdateJobHandle;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Shows the picture of vehicle i's segment direction; a segment along
  // an axis keeps the picture it had.
  void UpdatePictures(int i);

 private:
  engine::Routine SpawnVehicles();
  // Clones a template for slot i; false when nothing was spawned.
  bool SpawnVehicle(int i);
  void ReleaseArrays();

  // Picks the templates. Its own source, so decoration never shifts the
  // rolls of the world's shared one that the game's features draw from.
  std::mt19937 random_;
  // Each vehicle's direction children, in TrafficVehicleScript::kDirections
  // order.
  std::vector<std::array<engine::Ref<engine::GameObject>, 4>> pictures_;
};

}  // namespace game
