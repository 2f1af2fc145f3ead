// One frame of a list of 100 rows under a dragging finger (its body, its
// spring, the physics step and the pose written back), beside a plain loop
// that moves the same 100 row transforms by hand: the ratio is what the
// spring-driven list costs over scrolling its rows directly.
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/ui/ListScrollScript.h"

namespace {

constexpr int kRows = 100;
constexpr float kRowHeight = 0.5f;

struct ListScene {
  engine::GameObject* list = nullptr;
  std::vector<engine::Transform*> rows;
  engine::Camera* cam = nullptr;
};

ListScene BuildList() {
  ListScene s;
  engine::GameObject* rig = game::CameraHandler::BuildRig();
  s.cam = rig->GetComponent<game::CameraHandler>()->GetCamera(
      game::CameraHandlerCameraType::OrthographicCamera);
  engine::BuildScope scope;
  s.list = engine::GameObject::Create("List");
  s.list->AddComponent<engine::BoxCollider2D>()->size = {4, 8};
  auto* scroll = s.list->AddComponent<game::ListScrollScript>();
  scroll->scrollY = true;
  scroll->MaxScroll = kRows * kRowHeight;
  for (int i = 0; i < kRows; ++i) {
    engine::GameObject* row = engine::GameObject::Create("Row", s.list->transform());
    row->transform()->set_localPosition({0, -static_cast<float>(i) * kRowHeight, -1});
    row->AddComponent<engine::BoxCollider2D>()->size = {4, kRowHeight};
    s.rows.push_back(row->transform());
  }
  return s;
}

glm::vec2 Screen(const engine::Camera* cam, float y) {
  engine::Vector3 p = cam->WorldToScreenPoint({0, y, 0});
  return {p.x, p.y};
}

void ListDragFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  ListScene s = BuildList();
  world.Step(1.0 / 60);
  world.input().PointerDown(Screen(s.cam, 0));
  world.Step(1.0 / 60);
  // The finger goes up and down by a row a frame, so the list never rests.
  float y = 0;
  float step = kRowHeight;
  auto frame = [&] {
    y += step;
    if (y > 4 || y < 0) step = -step;
    world.input().PointerMove(Screen(s.cam, y));
    world.Step(1.0 / 60);
  };
  for (int i = 0; i < 10; ++i) frame();
  // A drag that moved nothing would time an idle frame.
  if (s.list->transform()->position().y == 0) state.SkipWithError("the list does not move");
  for (auto _ : state) frame();
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(ListDragFrame)->Unit(benchmark::kMicrosecond);

// The same rows moved by hand, each by the finger's step.
void PlainLoop(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  ListScene s = BuildList();
  world.Step(1.0 / 60);
  float step = kRowHeight;
  float y = 0;
  for (auto _ : state) {
    y += step;
    if (y > 4 || y < 0) step = -step;
    for (engine::Transform* row : s.rows)
      row->set_localPosition(row->localPosition() + engine::Vector3(0, step, 0));
  }
  benchmark::DoNotOptimize(s.rows.front()->position());
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"ListDragFrame", "PlainLoop"}});
}
