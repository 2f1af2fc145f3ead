// One frame with 200 interface particles flying their arcs (the MoveRandom
// motion: turn, arc-length point on a Bezier curve, growing and shrinking),
// beside the tween library moving 200 objects in straight lines: the ratio
// is what the particle motion costs over plain position tweens.
#include <cmath>
#include <random>

#include "BenchRatio.h"
#include "BenchRounds.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/ui/SimpleUIParticle.h"

namespace {

constexpr int kParticles = 200;
constexpr double kFrame = 1.0 / 60;
// A particle flies 200 units in 4 s (240 frames); rounds measure 60
// frames while every one is in the air, then let them land.
constexpr float kAnimationTime = 4;
constexpr float kDistance = game::SimpleUIParticle::kReferenceDistance;
constexpr int kMeasuredFrames = 60;
constexpr int kSettleFrames = 260;
// Each particle holds four tweens at its start; leave room for both rounds.
constexpr int kTweenCapacity = 4000;

void StartRound(engine::World& world, std::mt19937& random) {
  std::uniform_real_distribution<float> coordinate(-300, 300);
  for (int i = 0; i < kParticles; ++i) {
    engine::GameObject* o = engine::GameObject::Create("Particle");
    engine::Vector3 from{coordinate(random), coordinate(random), 0};
    o->transform()->set_position(from);
    auto* p = o->AddComponent<game::SimpleUIParticle>();
    p->ParticleType = game::SimpleUIParticleType::MoveRandom;
    p->AnimationTime = kAnimationTime;
    // Every path just as long, so all of them are in the air together.
    float angle = coordinate(random);
    p->RandomPosition = from + engine::Vector3(std::cos(angle), std::sin(angle), 0) * kDistance;
  }
  world.Step(kFrame);  // the particles start their motion
}

void MoveRandomFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  engine::Tweens::SetCapacity(kTweenCapacity);
  std::mt19937 random(7);
  StartRound(world, random);
  if (engine::FindObjectsOfType<game::SimpleUIParticle>().size() != kParticles) {
    state.SkipWithError("not every particle took off");
    return;
  }
  bench_support::StepInRounds(state, world, kFrame, kMeasuredFrames, kSettleFrames,
                              [&] { StartRound(world, random); });
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(MoveRandomFrame)->Unit(benchmark::kMicrosecond);

void PlainPositionTweens(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  engine::Tweens::SetCapacity(kTweenCapacity);
  for (int i = 0; i < kParticles; ++i) {
    engine::Transform* t = engine::GameObject::Create("Mover")->transform();
    engine::Tweens::Move(t, {kDistance, 0, 0}, kAnimationTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Step(kFrame);  // the tweens start on the first frame
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(PlainPositionTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"MoveRandomFrame", "PlainPositionTweens"}});
}
