// 10,000 points along a rocket path of four segments: through the spline
// component, which picks the segment and turns the point into world space
// by its object's transform (under a parent, as a level's path is), beside
// the bare cubic formula on the same control points with the same segment
// pick: the ratio is what the component and its transform cost.
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/minigames/action/rocket/RocketGameBezierSpline.h"

namespace {

using engine::Vector3;

constexpr int kPoints = 10000;

const std::vector<Vector3> kControlPoints{
    {-2, -3, 0}, {-3, -1, 0}, {-1, 1, 0}, {0, 0, 0},  {1, -1, 0}, {3, -1, 0}, {2, 1, 0},
    {1, 3, 0},   {0, 4, 0},   {-2, 3, 0}, {-3, 1, 0}, {-2, 0, 0}, {-2, -3, 0}};

float T(int i) { return static_cast<float>(i) / (kPoints - 1); }

void SplineThroughItsTransform(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  engine::GameObject* scene = engine::GameObject::Create("Levels");
  scene->transform()->set_position({0, -0.5f, 0});
  engine::GameObject* level = engine::GameObject::Create("Level", scene->transform());
  level->transform()->set_localPosition({0.5f, -1, 0});
  level->transform()->set_localEulerAngles({0, 0, 15});
  auto* path = level->AddComponent<game::RocketGameBezierSpline>();
  path->points = kControlPoints;
  for (auto _ : state)
    for (int i = 0; i < kPoints; ++i) {
      Vector3 p = path->GetPoint(T(i));
      benchmark::DoNotOptimize(p);
    }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(SplineThroughItsTransform)->Unit(benchmark::kMicrosecond);

void BareCubicFormula(benchmark::State& state) {
  const std::vector<Vector3> p = kControlPoints;
  const int curves = static_cast<int>(p.size() - 1) / 3;
  for (auto _ : state)
    for (int i = 0; i < kPoints; ++i) {
      float t = T(i);
      size_t first = p.size() - 4;
      if (t < 1) {
        t *= static_cast<float>(curves);
        const int segment = static_cast<int>(t);
        t -= static_cast<float>(segment);
        first = 3 * static_cast<size_t>(segment);
      } else {
        t = 1;
      }
      const float u = 1 - t;
      Vector3 point = u * u * u * p[first] + 3 * u * u * t * p[first + 1] +
                      3 * u * t * t * p[first + 2] + t * t * t * p[first + 3];
      benchmark::DoNotOptimize(point);
    }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BareCubicFormula)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv,
                                      {{"SplineThroughItsTransform", "BareCubicFormula"}});
}
