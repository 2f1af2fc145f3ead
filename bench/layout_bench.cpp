// One frame with 1,000 per-frame layout components (pinned to a screen
// corner, holding a scale, a rotation or a world position), beside a plain
// loop writing the same transforms: the ratio is the components' overhead.
#include <vector>

#include "BenchRatio.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/ui/AnchoredPosition.h"
#include "game/ui/KeepRotation.h"
#include "game/ui/KeepScale.h"
#include "game/ui/KeepWorldPosition.h"

namespace {

// Split evenly over the four kinds by i % kKinds, 250 objects each.
constexpr int kComponents = 1000;
constexpr int kKinds = 4;
constexpr double kFrame = 1.0 / 60;

// Builds a camera rig in the current world, so the world must exist first. Both benchmarks call
// it, which keeps their scenes alike.
engine::Camera* RigCamera() {
  engine::GameObject* rig = game::CameraHandler::BuildRig();
  return rig->GetComponent<game::CameraHandler>()->GetCamera(
      game::CameraHandlerCameraType::OrthographicCamera);
}

// Each object sits under a parent that is scaled and turned, so every
// component has work to undo.
engine::GameObject* Child(int i) {
  // The parent doubles x and y and turns by 30 degrees; z scale stays 1. None of the scales may be
  // zero, because the plain loop divides by them.
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->transform()->set_localScale({2, 2, 1});
  parent->transform()->set_localEulerAngles({0, 0, 30});
  engine::GameObject* go = engine::GameObject::Create("Laid", parent->transform());
  go->transform()->set_localPosition({static_cast<float>(i % 10), 1, 0});
  return go;
}

void LayoutComponentsFrame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  engine::Camera* cam = RigCamera();
  for (int i = 0; i < kComponents; ++i) {
    engine::GameObject* go = Child(i);
    // Lives until the end of this pass, so the component is added and its fields are set within
    // one build scope.
    engine::BuildScope build;
    // The cases must keep the order of those in PlainLayoutLoop, or the two loops would do
    // different work for the same index.
    switch (i % kKinds) {
      case 0: {
        auto* a = go->AddComponent<game::AnchoredPosition>();
        a->anchor = game::AnchoredPosition::Anchor::TopRight;
        a->cam = cam;
        // Matches the q.x - 1 of the plain loop.
        a->xOffset = -1;
        break;
      }
      case 1: {
        auto* k = go->AddComponent<game::KeepScale>();
        k->UseParent = true;
        // Under a parent scaled by 2 a kept size of 1 needs a local scale of 0.5.
        k->sizeToKeepX = k->sizeToKeepY = k->sizeToKeepZ = 1;
        break;
      }
      case 2:
        go->AddComponent<game::KeepRotation>();
        break;
      default:
        go->AddComponent<game::KeepWorldPosition>();
        break;
    }
  }
  world.Step(kFrame);  // first frames and starts
  for (auto _ : state) world.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(LayoutComponentsFrame)->Unit(benchmark::kMicrosecond);

// Writes by hand what the four components hold, on the same parents and children but with no
// layout component added.
void PlainLayoutLoop(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  engine::Camera* cam = RigCamera();
  std::vector<engine::Transform*> laid;
  std::vector<engine::Vector3> kept;
  laid.reserve(kComponents);
  kept.reserve(kComponents);
  for (int i = 0; i < kComponents; ++i) {
    laid.push_back(Child(i)->transform());
    // World positions are taken once, before any write, and serve as the values that the last case
    // restores.
    kept.push_back(laid.back()->position());
  }
  for (auto _ : state) {
    // The world is stepped here too, so both figures contain the engine's own frame and differ by
    // the layout work.
    world.Step(kFrame);
    for (int i = 0; i < kComponents; ++i) {
      engine::Transform* t = laid[i];
      switch (i % kKinds) {
        case 0: {
          // The full pixel width and height name the top right corner. It is converted anew for
          // each object, not once a frame.
          const engine::Vector3 q = cam->ScreenToWorldPoint(
              {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight()), 0});
          // Only x and y follow the corner; the object keeps its own z.
          t->set_localPosition({q.x - 1, q.y, t->localPosition().z});
          break;
        }
        case 1: {
          const engine::Vector3 s = t->parent()->localScale();
          // The parent's (2, 2, 1) gives (0.5, 0.5, 1), which brings the child back to size 1.
          t->set_localScale({1 / s.x, 1 / s.y, 1 / s.z});
          break;
        }
        case 2:
          // Sets the world rotation, not the local one, so the parent's 30 degree turn is undone.
          t->set_rotation(engine::Quaternion(1, 0, 0, 0));
          break;
        default:
          t->set_position(kept[i]);
          break;
      }
    }
  }
  benchmark::DoNotOptimize(laid.data());
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(PlainLayoutLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"LayoutComponentsFrame", "PlainLayoutLoop"}});
}
