// One frame with ten coin fly-ins in the air (200 icons on their curves,
// fading and shrinking), beside the tween library moving 200 objects in
// straight lines: the ratio is what the effect costs over plain tweens.
#include <vector>

#include "BenchRatio.h"
#include "BenchRounds.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/ui/CurrencyReceivedItem.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/FlyInContent.h"
#include "game/ui/UiContent.h"

namespace {

constexpr int kEffects = 10;
constexpr int kAmount = 1000;  // the most icons one effect shows: 20
constexpr int kIcons = kEffects * game::FastCurrencyReceived::kMaxIcons;
constexpr double kFrame = 1.0 / 60;
// Frames to let every icon spawn, then frames measured while all of them
// are still in the air (an icon lives 1.75 s, 105 frames).
constexpr int kSpawnFrames = game::FastCurrencyReceived::kMaxIcons + 2;
constexpr int kMeasuredFrames = 60;
// Long enough for every effect of a round to end.
constexpr int kSettleFrames = 300;

void StartRound(engine::World& world, engine::GameObject* target) {
  for (int i = 0; i < kEffects; ++i)
    game::FastCurrencyReceived::Init(game::FastCurrencyReceivedType::Coins, kAmount,
                                     {-4.0f + static_cast<float>(i), -3, 0}, target);
  for (int i = 0; i < kSpawnFrames; ++i) world.Step(kFrame);
}

void FlyInFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  game::RegisterUiContent();
  game::RegisterFlyInContent();
  engine::GameObject* target = engine::GameObject::Create("CoinsIcon");
  target->transform()->set_position({-2, 3.6f, 0});
  StartRound(world, target);
  if (engine::FindObjectsOfType<game::CurrencyReceivedItem>().size() != kIcons) {
    state.SkipWithError("the fly-ins did not put every icon in the air");
    return;
  }
  bench_support::StepInRounds(state, world, kFrame, kMeasuredFrames, kSettleFrames,
                              [&] { StartRound(world, target); });
  state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(FlyInFrame)->Unit(benchmark::kMicrosecond);

void StraightTweens(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  for (int i = 0; i < kIcons; ++i) {
    engine::Transform* t = engine::GameObject::Create("Mover")->transform();
    engine::Tweens::Move(t, {-2, 3.6f, 0}, 1).SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Step(kFrame);  // the tweens start on the first frame
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(StraightTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"FlyInFrame", "StraightTweens"}});
}
