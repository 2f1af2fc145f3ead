// One frame with 1,000 running move tweens, beside a plain loop making the
// same moves by hand: the ratio is the tween library's overhead. And
// killing tweens by their target one target after another, among 1,000
// and among 8,000 running ones: the same number of kills per iteration, so
// the ratio is how the cost of one kill grows with the tweens running.
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace {

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60;

void TweenFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform* t = engine::GameObject::Create("Mover")->transform();
    engine::Tweens::Move(t, {10.0f + static_cast<float>(i), 5, 0}, 1)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Step(kFrame);  // the runner starts on the first frame
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(TweenFrame)->Unit(benchmark::kMicrosecond);

void PlainMoves(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  std::vector<engine::Transform*> movers;
  movers.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    movers.push_back(engine::GameObject::Create("Mover")->transform());
  double time = 0;
  for (auto _ : state) {
    world.Step(kFrame);
    time += kFrame;
    float p = static_cast<float>(time - static_cast<double>(static_cast<long long>(time)));
    for (int i = 0; i < kTweens; ++i)
      movers[i]->set_position(engine::Vector3(0) +
                              (engine::Vector3(10.0f + static_cast<float>(i), 5, 0)) * p);
  }
  benchmark::DoNotOptimize(movers.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(PlainMoves)->Unit(benchmark::kMicrosecond);

constexpr int kKillsPerIteration = 8000;

// Every target has one move running; each is killed by its object, or by
// its transform, in turn.
void KillByTarget(benchmark::State& state, int running, bool byComponent) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  engine::Tweens::SetCapacity(running);
  std::vector<engine::Transform*> targets;
  targets.reserve(static_cast<size_t>(running));
  for (int i = 0; i < running; ++i)
    targets.push_back(engine::GameObject::Create("Mover")->transform());
  for (auto _ : state) {
    for (int round = 0; round < kKillsPerIteration / running; ++round) {
      state.PauseTiming();
      world.Step(kFrame);  // sweeps the killed ones
      for (engine::Transform* t : targets) engine::Tweens::Move(t, {10, 5, 0}, 1);
      state.ResumeTiming();
      for (engine::Transform* t : targets)
        if (byComponent)
          benchmark::DoNotOptimize(engine::Tweens::Kill(t));
        else
          benchmark::DoNotOptimize(engine::Tweens::Kill(t->gameObject()));
    }
  }
  state.SetItemsProcessed(state.iterations() * kKillsPerIteration);
}
BENCHMARK_CAPTURE(KillByTarget, object_x1, 1000, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KillByTarget, object_x8, 8000, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KillByTarget, transform_x1, 1000, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KillByTarget, transform_x8, 8000, true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv,
                                      {{"TweenFrame", "PlainMoves"},
                                       {"KillByTarget/object_x8", "KillByTarget/object_x1"},
                                       {"KillByTarget/transform_x8", "KillByTarget/transform_x1"}});
}
