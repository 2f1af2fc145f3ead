// The walking crowd's frame with 100 and with 800 walkers on the same two
// paths; the same number of walker steps per iteration (8 frames of the
// small crowd, one of the large), so the ratio is how the cost of one
// walker's step grows with the crowd.
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PathCrowd.h"
#include "engine/World.h"

namespace {

constexpr int kStepsPerIteration = 800;
constexpr double kFrame = 1.0 / 60;

void CrowdFrame(benchmark::State& state, int walkers) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  auto* crowd = engine::GameObject::Create("Crowd")->AddComponent<engine::PathCrowd>();
  auto path = [&](std::vector<engine::Vector3> points, bool loop) {
    auto* p = engine::GameObject::Create("Path")->AddComponent<engine::WalkPath>();
    p->points = std::move(points);
    p->loop = loop;
    crowd->paths.push_back(p);
  };
  path({{-2, -1, 0}, {-1, -0.5f, 0}, {0, -1, 0}, {1, -0.5f, 0}, {2, -1, 0}, {2.5f, 0, 0}}, false);
  path({{-1, 1, 0}, {1, 1, 0}, {1, 2, 0}, {-1, 2, 0}}, true);
  for (int i = 0; i < walkers; ++i) {
    engine::GameObject* o = engine::GameObject::Create("Walker");
    engine::Transform* look = engine::GameObject::Create("Look", o->transform())->transform();
    crowd->AddWalker(o->transform(), look);
  }
  world.Step(kFrame);  // places every walker
  for (auto _ : state)
    for (int frame = 0; frame < kStepsPerIteration / walkers; ++frame) crowd->Update();
  state.SetItemsProcessed(state.iterations() * kStepsPerIteration);
}
BENCHMARK_CAPTURE(CrowdFrame, x1, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CrowdFrame, x8, 800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"CrowdFrame/x8", "CrowdFrame/x1"}});
}
