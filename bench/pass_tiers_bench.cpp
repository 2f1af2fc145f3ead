// A refresh of the season pass's 90 tier rows: each row asks whether the
// tokens reach it the way the pass manager answers it (the tracks merged
// afresh, then the costs summed through the tier), beside a plain loop that
// merges once and keeps a running sum. The ratio is what the rebuilt merge
// per row costs.
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "game/services/FirebaseManager.h"
#include "game/services/TrekvalePass.h"

namespace {

constexpr int kTokens = 4550;  // half way up the ladder

std::optional<game::TrekvalePass> SeasonOne() {
  game::FirebaseManager::EnsureCreated();
  return game::FirebaseManager::GetRemoteConfigValue<game::TrekvalePass>("trekvale_pass_1");
}

void TierRowsThroughTheReachRule(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  const std::optional<game::TrekvalePass> pass = SeasonOne();
  if (!pass) return state.SkipWithError("no season 1");
  const int tiers = static_cast<int>(pass->MergedRewards().size());
  for (auto _ : state) {
    int reached = 0;
    for (int t = 1; t <= tiers; ++t)
      reached += game::TrekvalePass::Reaches(pass->MergedRewards(), kTokens, t);
    benchmark::DoNotOptimize(reached);
  }
  state.SetItemsProcessed(state.iterations() * tiers);
}
BENCHMARK(TierRowsThroughTheReachRule)->Unit(benchmark::kMicrosecond);

void TierRowsByPrefixSum(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  const std::optional<game::TrekvalePass> pass = SeasonOne();
  if (!pass) return state.SkipWithError("no season 1");
  const int tiers = static_cast<int>(pass->MergedRewards().size());
  for (auto _ : state) {
    const std::vector<game::TrekvalePassReward> merged = pass->MergedRewards();
    int reached = 0;
    int64_t sum = 0;
    for (const auto& tier : merged) {
      sum += tier.TokenCost;
      reached += kTokens >= sum;
    }
    benchmark::DoNotOptimize(reached);
  }
  state.SetItemsProcessed(state.iterations() * tiers);
}
BENCHMARK(TierRowsByPrefixSum)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv,
                                      {{"TierRowsThroughTheReachRule", "TierRowsByPrefixSum"}});
}
