// Frames of the start city by day, built as its scene builds it: every
// place shown, the traffic driving, the walkers walking. Once at its own
// size and once ten times as full (the places, the traffic and the walking
// people built ten times over). Each frame is timed on its own: the p99 and
// the worst of 10,000 frames, and the mean cost per object at both sizes
// with their ratio.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PathCrowd.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityPlaces.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointScript.h"
#include "game/city/TrafficRoutes.h"
#include "game/city/TrafficVehicleScript.h"
#include "game/city/WalkingPeople.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/startup/GameContent.h"

namespace {

constexpr int kFrames = 10000;
constexpr double kFrame = 1.0 / 60;
// Long enough for every vehicle to have been spawned (one every 0.3 s).
constexpr int kWarmupFrames = 600;

struct Counts {
  size_t places = 0, vehicles = 0, walkers = 0;
  size_t Objects() const { return places + vehicles + walkers; }
};

Counts Count() {
  Counts c;
  c.places = engine::FindObjectsOfType<game::PinPointScript>().size();
  c.vehicles = engine::FindObjectsOfType<game::TrafficVehicleScript>().size();
  for (auto* crowd : engine::FindObjectsOfType<engine::PathCrowd>())
    c.walkers += crowd->walkers().size();
  return c;
}

// The start city by day, with its places, traffic and walkers built
// `copies` times.
void BuildCity(int copies) {
  game::RegisterGameContent();
  game::Player::Data().currentCityId = game::CityScene::kRomeCityId;
  game::Player::Data().timeStatus = game::DayTime::Day;
  game::CurrencyManager::RenderCurrency(game::Json{{"energy", 20}, {"is_night", 0}});
  game::CityController* city =
      game::CityScene::Build(game::CityScene::kRomeScene, game::CityScene::kRomeCityId);
  engine::GameObject* root = city->gameObject();
  for (int i = 1; i < copies; ++i) {
    game::CityPlaces::Build(root, game::CityScene::kRomeCityId);
    game::TrafficRoutes::Build(root);
    game::WalkingPeople::Build(root);
  }
}

struct Frames {
  double p99 = 0, worst = 0, mean = 0;
  int overOneMs = 0;
  // The same on this thread's processor time: on a busy machine a frame's
  // wall time also holds the time the thread waited for a core.
  double worstCpu = 0;
  int overOneMsCpu = 0;
};

double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

Frames TimeFrames(engine::World& world) {
  Frames f;
  std::vector<double> us;
  us.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const double cpuStart = ThreadCpuMicros();
    const auto start = std::chrono::steady_clock::now();
    world.Step(kFrame);
    const auto end = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMicros() - cpuStart;
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    f.worstCpu = std::max(f.worstCpu, cpu);
    f.overOneMsCpu += cpu > 1000;
  }
  for (double t : us) {
    f.mean += t / kFrames;
    f.overOneMs += t > 1000;
  }
  std::sort(us.begin(), us.end());
  f.p99 = us[static_cast<size_t>(kFrames * 99 / 100)];
  f.worst = us.back();
  return f;
}

double g_perObject[2] = {0, 0};

// Runs the 10,000 frames once (one iteration) and reports them as counters.
void CityFrames(benchmark::State& state, int copies, int slot) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  BuildCity(copies);
  for (auto* p : engine::FindObjectsOfType<game::PinPointScript>()) p->Show();
  for (int i = 0; i < kWarmupFrames; ++i) world.Step(kFrame);
  const Counts counts = Count();
  Frames f;
  for (auto _ : state) f = TimeFrames(world);
  g_perObject[slot] = f.mean / static_cast<double>(counts.Objects());
  state.counters["places"] = static_cast<double>(counts.places);
  state.counters["vehicles"] = static_cast<double>(counts.vehicles);
  state.counters["walkers"] = static_cast<double>(counts.walkers);
  state.counters["mean_us"] = f.mean;
  state.counters["p99_us"] = f.p99;
  state.counters["worst_us"] = f.worst;
  state.counters["over_1ms"] = f.overOneMs;
  state.counters["worst_cpu_us"] = f.worstCpu;
  state.counters["over_1ms_cpu"] = f.overOneMsCpu;
  state.counters["us_per_object"] = g_perObject[slot];
  std::printf(
      "city x%d: %zu places, %zu vehicles, %zu walkers; frame mean %.1f us, p99 %.1f us, "
      "worst %.1f us, %d of %d over 1 ms; on the thread's processor time worst %.1f us, %d over "
      "1 ms; %.3f us per object\n",
      copies, counts.places, counts.vehicles, counts.walkers, f.mean, f.p99, f.worst, f.overOneMs,
      kFrames, f.worstCpu, f.overOneMsCpu, g_perObject[slot]);
}
BENCHMARK_CAPTURE(CityFrames, seeded, 1, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CityFrames, tenfold, 10, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (g_perObject[0] > 0 && g_perObject[1] > 0)
    std::printf("city per-object cost ratio (ten times as full / seeded) = %.2f\n",
                g_perObject[1] / g_perObject[0]);
  benchmark::Shutdown();
  return 0;
}
