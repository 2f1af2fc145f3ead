// Rebuilding one pipe runner segment of 16 quads round by 20 rings, as
// the tube does at every crossing: through PipeGamePipe.Generate (random
// bend, the three arrays, handing them to the mesh and its normals,
// clearing the old items) beside filling the same three arrays in a plain
// loop straight from the torus formula. The ratio is what the segment's
// shared ring edges, the mesh and its normals cost.
#include <cmath>
#include <numbers>
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kQuads = 16;
constexpr int kRings = 20;
constexpr float kRadius = 8;
constexpr float kTube = 1;

void GenerateThroughThePipe(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  auto* pipe = engine::GameObject::Create("Pipe")->AddComponent<game::PipeGamePipe>();
  pipe->pipeRadius = kTube;
  pipe->pipeSegmentCount = kQuads;
  pipe->ringDistance = 1;
  pipe->minCurveRadius = pipe->maxCurveRadius = kRadius;
  pipe->minCurveSegmentCount = pipe->maxCurveSegmentCount = kRings;
  for (auto _ : state) {
    pipe->Generate(false);
    benchmark::DoNotOptimize(pipe->mesh->normals().data());
  }
  state.SetItemsProcessed(state.iterations() * kQuads * kRings);
}
BENCHMARK(GenerateThroughThePipe)->Unit(benchmark::kMicrosecond);

void PlainLoop(benchmark::State& state) {
  std::vector<Vector3> vertices(kQuads * kRings * 4);
  std::vector<Vector2> uv(vertices.size());
  std::vector<int> triangles(kQuads * kRings * 6);
  const float uStep = 1 / kRadius;
  const float vStep = 2 * std::numbers::pi_v<float> / kQuads;
  auto point = [](float u, float v) {
    const float ring = kRadius + kTube * std::cos(v);
    return Vector3{ring * std::sin(u), ring * std::cos(u), kTube * std::sin(v)};
  };
  for (auto _ : state) {
    for (int k = 0; k < kRings; ++k)
      for (int q = 0; q < kQuads; ++q) {
        const int i = (k * kQuads + q) * 4;
        const float u0 = uStep * static_cast<float>(k), u1 = u0 + uStep;
        const float v0 = vStep * static_cast<float>(q), v1 = v0 + vStep;
        vertices[i] = point(u0, v0);
        vertices[i + 1] = point(u0, v1);
        vertices[i + 2] = point(u1, v0);
        vertices[i + 3] = point(u1, v1);
        uv[i] = {0, 0};
        uv[i + 1] = {1, 0};
        uv[i + 2] = {0, 1};
        uv[i + 3] = {1, 1};
        const int t = (k * kQuads + q) * 6;
        triangles[t] = i;
        triangles[t + 1] = triangles[t + 4] = i + 2;
        triangles[t + 2] = triangles[t + 3] = i + 1;
        triangles[t + 5] = i + 3;
      }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(uv.data());
    benchmark::DoNotOptimize(triangles.data());
  }
  state.SetItemsProcessed(state.iterations() * kQuads * kRings);
}
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"GenerateThroughThePipe", "PlainLoop"}});
}
