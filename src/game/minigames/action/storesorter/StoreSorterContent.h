#pragma once
// The store sorter job's scene, registered under the job's scene name.
#include "engine/Transform.h"

namespace game {

struct StoreSorterScene {
  static constexpr const char* kSceneName = "StoreSorterGame";
  // The spawner at half scale: the band's stretch of local x from -2 to
  // -12 runs from right of the middle to past the left edge of a portrait
  // screen.
  static constexpr engine::Vector3 kSpawnerAt{2.4f, 0.8f, 0};
  static constexpr float kSpawnerScale = 0.5f;
  // Below the band by more than a drop's reach, so that only a drag sorts.
  static constexpr float kContainersY = -2.6f;
  static constexpr float kContainersX[] = {-2.1f, -0.7f, 0.7f, 2.1f};
  static constexpr int kSlots = 6;
  // Salad, candy, meat, bread, other.
  static constexpr float kWeights[] = {1, 1, 1, 1, 0.6f};

  static void Build();
  // Where items land on the band, in world space.
  static engine::Vector3 BandEntry();
};

void RegisterStoreSorterContent();

}  // namespace game
