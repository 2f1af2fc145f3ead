// One frame of the city traffic's movement job through the engine's
// parallel transform job (read the transforms, step, write back), beside
// the same steps in a plain serial loop over the transforms, for the start
// city's 8 vehicles (on the main thread alone), and for 1,000, 2,000 and
// 20,000 (on the worker threads, the 20,000 also writing back on them):
// the ratios are what the job costs or saves at each size.
#include <memory>
#include <random>
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NativeArray.h"
#include "engine/ParallelTransformJob.h"
#include "engine/World.h"
#include "game/city/TrafficController.h"

namespace {

using engine::Vector3;
using game::PositionUpdateJob;
using game::TrafficController;

constexpr int kCityVehicles = 8;
constexpr int kManyVehicles = 1000;
constexpr int kBusyVehicles = 2000;
constexpr int kCrowdVehicles = 20000;
constexpr int kRow = TrafficController::MaxRoutePoints;
constexpr float kFrame = 1.0f / 60;

// The controller's arrays for `vehicles` vehicles on routes of 2 to 6
// points, each vehicle at its route's start heading for point 1.
struct Traffic {
  std::vector<engine::Transform*> transforms;
  engine::NativeArray<Vector3> targets;
  engine::NativeArray<Vector3> next;
  engine::NativeArray<Vector3> velocities;
  engine::NativeArray<int> newVelocities;
  engine::NativeArray<float> distanceLeft;
  std::unique_ptr<engine::TransformAccessArray> access;

  explicit Traffic(int vehicles)
      : targets(vehicles * kRow),
        next(vehicles),
        velocities(vehicles),
        newVelocities(vehicles),
        distanceLeft(vehicles) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-2.5f, 2.5f);
    std::uniform_int_distribution<int> points(2, kRow);
    for (int i = 0; i < vehicles; ++i) {
      for (int n = points(random) - 1; n >= 0; --n)
        targets[i * kRow + n] = {coordinate(random), coordinate(random), -0.0015f};
      next[i] = targets[i * kRow + 1];
      velocities[i] = targets[i * kRow + 1] - targets[i * kRow];
      distanceLeft[i] = 100;
      engine::Transform* t = engine::GameObject::Create("Vehicle")->transform();
      t->set_localPosition(targets[i * kRow]);
      transforms.push_back(t);
    }
    access = std::make_unique<engine::TransformAccessArray>(transforms);
  }
  PositionUpdateJob Job() {
    return {targets.AsSpan(),
            next.AsSpan(),
            velocities.AsSpan(),
            newVelocities.AsSpan(),
            distanceLeft.AsSpan(),
            kFrame,
            0.5f,
            1.25f};
  }
};

void ParallelTrafficJob(benchmark::State& state, int vehicles) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  Traffic traffic(vehicles);
  const PositionUpdateJob job = traffic.Job();
  for (auto _ : state) engine::ScheduleTransformJob(job, *traffic.access).Complete();
  state.SetItemsProcessed(state.iterations() * vehicles);
  state.counters["threads"] = engine::JobWorkerThreadCount();
}
BENCHMARK_CAPTURE(ParallelTrafficJob, city, kCityVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParallelTrafficJob, many, kManyVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParallelTrafficJob, busy, kBusyVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParallelTrafficJob, crowd, kCrowdVehicles)->Unit(benchmark::kMicrosecond);

void SerialTrafficLoop(benchmark::State& state, int vehicles) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  Traffic traffic(vehicles);
  const PositionUpdateJob job = traffic.Job();
  for (auto _ : state)
    for (int i = 0; i < vehicles; ++i) {
      engine::Transform* t = traffic.transforms[static_cast<size_t>(i)];
      engine::TransformAccess access = engine::TransformAccess::Of(*t);
      job.Execute(i, access);
      access.ApplyTo(*t);
    }
  state.SetItemsProcessed(state.iterations() * vehicles);
}
BENCHMARK_CAPTURE(SerialTrafficLoop, city, kCityVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SerialTrafficLoop, many, kManyVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SerialTrafficLoop, busy, kBusyVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SerialTrafficLoop, crowd, kCrowdVehicles)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv,
                                      {{"ParallelTrafficJob/city", "SerialTrafficLoop/city"},
                                       {"ParallelTrafficJob/many", "SerialTrafficLoop/many"},
                                       {"ParallelTrafficJob/busy", "SerialTrafficLoop/busy"},
                                       {"ParallelTrafficJob/crowd", "SerialTrafficLoop/crowd"}});
}
