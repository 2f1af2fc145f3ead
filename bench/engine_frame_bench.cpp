// One frame of 10,000 active objects with an Update each, beside a plain
// loop making the same virtual calls: the ratio is the engine's overhead.
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

constexpr int kObjects = 10000;

class Spinner : public engine::Behaviour {
 public:
  void Update() override { angle += 0.5f; }
  float angle = 0;
};

void EngineFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  for (int i = 0; i < kObjects; ++i) engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
  world.Step(1.0 / 60);  // Start runs on the first frame
  for (auto _ : state) world.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

void PlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<engine::Component>> items;
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;  // components may look at the world; none is created in it
  items.reserve(kObjects);
  for (int i = 0; i < kObjects; ++i) items.push_back(std::make_unique<Spinner>());
  for (auto _ : state)
    for (auto& c : items) c->Update();
  benchmark::DoNotOptimize(items.data());
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"EngineFrame", "PlainLoop"}});
}
