// One frame of scratching a lottery ticket: a finger's circle of 0.2 units
// swept across a board of nine squares of 30 tiles, found through the
// engine's 2D overlap query beside a plain distance loop over the same
// tiles' centres and half sizes. Both find the same tiles; the ratio is the
// query's overhead over the loop.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/OverlapCircle.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

namespace {

constexpr int kSquares = 9;
constexpr int kColumns = 6;
constexpr int kRows = 5;  // 30 tiles a square
constexpr float kSquare = 1.1f;
constexpr float kGap = 0.1f;
constexpr float kRadius = 0.2f;
constexpr int kPoints = 16;  // finger points in a frame's sweep
constexpr float kTileW = kSquare / kColumns;
constexpr float kTileH = kSquare / kRows;

struct Tile {
  float x, y;
};

std::vector<Tile> Board() {
  std::vector<Tile> tiles;
  for (int k = 0; k < kSquares; ++k) {
    const float sx = static_cast<float>(k % 3 - 1) * (kSquare + kGap);
    const int row = k / 3;
    const float sy = static_cast<float>(1 - row) * (kSquare + kGap);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        tiles.push_back({sx + (static_cast<float>(c) + 0.5f) * kTileW - kSquare / 2,
                         sy + kSquare / 2 - (static_cast<float>(r) + 0.5f) * kTileH});
  }
  return tiles;
}

// A diagonal sweep across the board.
engine::Vector2 Finger(int i) {
  const float t = static_cast<float>(i) / (kPoints - 1);
  return {-1.8f + 3.6f * t, 1.5f - 3.0f * t};
}

void OverlapQueryFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  for (const Tile& tile : Board()) {
    engine::GameObject* go = engine::GameObject::Create("Tile");
    go->set_tag("ScratchItem");
    go->set_layer(engine::kIgnoreRaycastLayer);
    go->transform()->set_position({tile.x, tile.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->size = {kTileW, kTileH};
  }
  size_t hits = 0;
  for (auto _ : state)
    for (int i = 0; i < kPoints; ++i)
      for (engine::Collider2D* c :
           engine::OverlapCircleAll(Finger(i), kRadius, 1 << engine::kIgnoreRaycastLayer))
        hits += c->gameObject()->CompareTag("ScratchItem");
  benchmark::DoNotOptimize(hits);
  state.counters["hits_per_frame"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(OverlapQueryFrame)->Unit(benchmark::kMicrosecond);

void PlainDistanceFrame(benchmark::State& state) {
  const std::vector<Tile> tiles = Board();
  size_t hits = 0;
  for (auto _ : state)
    for (int i = 0; i < kPoints; ++i) {
      const engine::Vector2 f = Finger(i);
      for (const Tile& tile : tiles) {
        const float dx = std::max(std::abs(f.x - tile.x) - kTileW / 2, 0.0f);
        const float dy = std::max(std::abs(f.y - tile.y) - kTileH / 2, 0.0f);
        hits += dx * dx + dy * dy <= kRadius * kRadius;
      }
    }
  benchmark::DoNotOptimize(hits);
  state.counters["hits_per_frame"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(PlainDistanceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"OverlapQueryFrame", "PlainDistanceFrame"}});
}
