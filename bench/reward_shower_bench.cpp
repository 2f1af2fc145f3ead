// One frame of a coin shower in the air (20 coins dropping, sliding and
// flying home) and one of a burst of 100 spinning pieces, each beside the
// tween library moving as many bare objects: the ratios are what the
// reward effects cost over plain tweens.
#include "BenchRatio.h"
#include "BenchRounds.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/economy/ReceivedBurst.h"
#include "game/economy/ReceivedCoinsScript.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/economy/RewardsContent.h"
#include "game/ui/UiContent.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// The most coins one shower drops.
constexpr int64_t kShowerAmount = game::ReceivedCoinsScript::kFullAmount;
constexpr int kCoins = 20;
constexpr int kBurstPieces = 100;
// Long enough for every piece of a burst to be out before the first goes.
constexpr float kBurstPieceSeconds = 10;
// Frames measured while every piece is in the air: a coin lives at least
// 1.8 s, the last one is made 1 s after the first.
constexpr int kMeasuredFrames = 30;
// Long enough for a round's overlay or pieces to be gone.
constexpr int kShowerSettleFrames = 720;
constexpr int kBurstSettleFrames = 660;
constexpr int kSpawnLimitFrames = 600;

void Quiet() { engine::Debug::SetConsoleLevel(engine::LogLevel::Off); }

// Opens a coin overlay and steps until all its coins are out; the shower,
// or null when they did not all come.
game::ReceivedCoinsScript* StartShower(engine::World& world) {
  engine::GameObject* o =
      engine::Instantiate(engine::Resources::Load(game::ReceivedItemScript::kTemplatePath));
  auto* overlay = o ? o->GetComponent<game::ReceivedItemScript>() : nullptr;
  if (!overlay) return nullptr;
  overlay->SetItemId(kShowerAmount, game::ReceivedItemType::COINS);
  engine::Ref<game::ReceivedCoinsScript> shower = overlay->ReceivedCoins.get();
  for (int i = 0; i < kSpawnLimitFrames && shower && !shower->started; ++i) world.Step(kFrame);
  return shower && shower->started ? shower.get() : nullptr;
}

void ShowerFrame(benchmark::State& state) {
  Quiet();
  engine::World world;
  game::RegisterUiContent();
  game::RegisterRewardsContent();
  game::ReceivedCoinsScript* shower = StartShower(world);
  if (!shower || shower->CoinParent->transform()->childCount() != kCoins + 1) {
    state.SkipWithError("the shower did not put every coin in the air");
    return;
  }
  bench_support::StepInRounds(state, world, kFrame, kMeasuredFrames, kShowerSettleFrames,
                              [&] { StartShower(world); });
  state.SetItemsProcessed(state.iterations() * kCoins);
}
BENCHMARK(ShowerFrame)->Unit(benchmark::kMicrosecond);

void BareTweens(benchmark::State& state, int count) {
  Quiet();
  engine::World world;
  for (int i = 0; i < count; ++i) {
    engine::Transform* t = engine::GameObject::Create("Mover")->transform();
    engine::Tweens::Move(t, {-2, 3.6f, 0}, 1).SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Step(kFrame);  // the tweens start on the first frame
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}

void ShowerTweens(benchmark::State& state) { BareTweens(state, kCoins); }
BENCHMARK(ShowerTweens)->Unit(benchmark::kMicrosecond);

// Activates the burst again and steps until all its pieces are out.
bool StartBurst(engine::World& world, game::ReceivedBurst* burst) {
  burst->gameObject()->SetActive(false);
  burst->gameObject()->SetActive(true);
  for (int i = 0; i < kSpawnLimitFrames; ++i) {
    if (burst->transform()->childCount() == kBurstPieces) return true;
    world.Step(kFrame);
  }
  return false;
}

void BurstFrame(benchmark::State& state) {
  Quiet();
  engine::World world;
  game::RegisterUiContent();
  game::RegisterRewardsContent();
  engine::GameObject* o = engine::GameObject::Create("Burst");
  o->SetActive(false);
  auto* burst = o->AddComponent<game::ReceivedBurst>();
  burst->ReceivedType = game::ReceivedItemType::COINS;
  burst->Amount = 100;
  burst->Bursts = kBurstPieces;
  burst->BurstItem = engine::Prefab("BurstItem", [] {
    engine::GameObject* piece = engine::GameObject::Create("BurstItem");
    piece->SetActive(false);
    auto* item = piece->AddComponent<game::ReceivedBurstItem>();
    item->time = kBurstPieceSeconds;
    item->maxDiffX = 3;
    item->fromY = -2;
    item->toY = 2;
    return piece;
  });
  if (!StartBurst(world, burst)) {
    state.SkipWithError("the burst did not put every piece out");
    return;
  }
  bench_support::StepInRounds(state, world, kFrame, kMeasuredFrames, kBurstSettleFrames,
                              [&] { StartBurst(world, burst); });
  state.SetItemsProcessed(state.iterations() * kBurstPieces);
}
BENCHMARK(BurstFrame)->Unit(benchmark::kMicrosecond);

void BurstTweens(benchmark::State& state) { BareTweens(state, kBurstPieces); }
BENCHMARK(BurstTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv, {{"ShowerFrame", "ShowerTweens"}, {"BurstFrame", "BurstTweens"}});
}
