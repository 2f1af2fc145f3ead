// One frame of the passport's year wheel: its 125 entries, 1900 to 2024,
// each scaled by its distance to the selection bar, against a plain loop
// computing the same 125 scales from the same heights. The ratio is what
// the entries' own frame (their transforms' world places, the scale set
// back on each) costs over the arithmetic alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/passport/PassportSelectPopup.h"
#include "game/startup/GameContent.h"

namespace {

constexpr int kYears = 125;
constexpr double kFrame = 1.0 / 60;

struct Wheel {
  Wheel() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    game::RegisterGameContent();
    popup = game::BuildPassportSelectPopup(engine::GameObject::Create("SelectPopup"));
    game::PassportSelectPopup::Entries years;
    for (int y = 0; y < kYears; ++y) years.emplace_back(1900 + y, std::to_string(1900 + y));
    popup->Show(years, 1980);
    world.Step(kFrame);
    list = popup->SelectListItemTemplate->transform()->parent();
  }
  // Moves the list as a drag would, so that every frame has new distances.
  void Drag(int frame) { list->set_localPosition({0, static_cast<float>(frame % 150), 0}); }

  engine::World world;
  game::PassportSelectPopup* popup = nullptr;
  engine::Transform* list = nullptr;
};

// The same scales from the bar's and the entries' heights alone.
float PlainFrame(const std::vector<float>& heights, float listY, std::vector<float>& scales) {
  float sum = 0;
  for (size_t i = 0; i < heights.size(); ++i) {
    const float d = std::abs(heights[i] + listY);
    scales[i] = 1 + (0.7f - 1) * std::min(d / 1.3f, 1.0f);
    sum += scales[i];
  }
  return sum;
}

std::vector<float> Heights() {
  std::vector<float> heights(kYears);
  for (int i = 0; i < kYears; ++i)
    heights[static_cast<size_t>(i)] =
        -game::PassportSelectPopup::kEntrySpacing * static_cast<float>(i);
  return heights;
}

void BM_YearWheelFrame(benchmark::State& state) {
  Wheel w;
  int frame = 0;
  for (auto _ : state) {
    w.Drag(++frame);
    w.popup->ScaleEntries();
  }
}
BENCHMARK(BM_YearWheelFrame);

void BM_PlainScales(benchmark::State& state) {
  const std::vector<float> heights = Heights();
  std::vector<float> scales(kYears);
  int frame = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlainFrame(heights, static_cast<float>(++frame % 150), scales));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainScales);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"BM_YearWheelFrame", "BM_PlainScales"}});
}
