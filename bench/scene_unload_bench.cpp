// Unloading a scene of 1,000 and of 8,000 objects, each with a routine
// waiting, and destroying 1,000 and 8,000 siblings one by one: the ratio of
// the time per object between the two sizes shows whether the work grows
// with its objects (1) or faster. Each size runs five times and the fastest
// run counts, which a busy machine disturbs least.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 8000;

engine::Routine WaitLong() { co_await engine::WaitForSeconds(1e9); }

class Waiter : public engine::Behaviour {
 public:
  void Start() override { StartCoroutine(WaitLong()); }
};

// The objects as roots of the scene, or all under one root.
void Unload(benchmark::State& state, int objects, bool underOneRoot) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  engine::SceneManager::Register("Crowd", [objects, underOneRoot](engine::Scene&) {
    engine::Transform* root =
        underOneRoot ? engine::GameObject::Create("Root")->transform() : nullptr;
    for (int i = 0; i < objects; ++i)
      engine::GameObject::Create("Waiter", root)->AddComponent<Waiter>();
  });
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  for (auto _ : state) {
    engine::SceneManager::LoadScene("Crowd");
    world.Step(1.0 / 60);  // built
    world.Step(1.0 / 60);  // started: every routine waits
    if (world.routineCount() != static_cast<size_t>(objects)) state.SkipWithError("not started");
    engine::SceneManager::LoadScene("Empty");
    auto begin = std::chrono::steady_clock::now();
    world.Step(1.0 / 60);  // the unload
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  state.SetItemsProcessed(state.iterations() * objects);
}

// Every child of one root destroyed on its own, first child first (each
// leaves its parent's list at the front), all in one frame.
void DestroySiblings(benchmark::State& state, int objects) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  engine::Transform* root = engine::GameObject::Create("Root")->transform();
  std::vector<engine::GameObject*> children;
  for (auto _ : state) {
    children.clear();
    for (int i = 0; i < objects; ++i) children.push_back(engine::GameObject::Create("Child", root));
    world.Step(1.0 / 60);
    for (engine::GameObject* c : children) engine::Destroy(c);
    auto begin = std::chrono::steady_clock::now();
    world.Step(1.0 / 60);  // the destroys
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    if (root->childCount() != 0) state.SkipWithError("children left");
  }
  state.SetItemsProcessed(state.iterations() * objects);
}

void UnloadSmall(benchmark::State& s) { Unload(s, kSmall, false); }
void UnloadLarge(benchmark::State& s) { Unload(s, kLarge, false); }
void UnloadSmallTree(benchmark::State& s) { Unload(s, kSmall, true); }
void UnloadLargeTree(benchmark::State& s) { Unload(s, kLarge, true); }
void DestroySiblingsSmall(benchmark::State& s) { DestroySiblings(s, kSmall); }
void DestroySiblingsLarge(benchmark::State& s) { DestroySiblings(s, kLarge); }
constexpr int kRuns = 5;
BENCHMARK(UnloadSmall)->UseManualTime()->Repetitions(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(UnloadLarge)->UseManualTime()->Repetitions(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(UnloadSmallTree)->UseManualTime()->Repetitions(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(UnloadLargeTree)->UseManualTime()->Repetitions(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(DestroySiblingsSmall)->UseManualTime()->Repetitions(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(DestroySiblingsLarge)->UseManualTime()->Repetitions(kRuns)->Unit(benchmark::kMillisecond);

// Keeps the fastest run of each benchmark.
class FastestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      double& best = fastest[r.run_name.function_name];
      const double t = r.GetAdjustedRealTime();
      if (best <= 0 || t < best) best = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> fastest;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.fastest;
  auto perObjectRatio = [&](const std::string& small, const std::string& large) {
    auto a = t.find(small);
    auto b = t.find(large);
    if (a == t.end() || b == t.end() || a->second <= 0) return;
    std::printf("ratio of time per object %s / %s = %.2f\n", large.c_str(), small.c_str(),
                (b->second / kLarge) / (a->second / kSmall));
  };
  perObjectRatio("UnloadSmall", "UnloadLarge");
  perObjectRatio("UnloadSmallTree", "UnloadLargeTree");
  perObjectRatio("DestroySiblingsSmall", "DestroySiblingsLarge");
  benchmark::Shutdown();
  return 0;
}
