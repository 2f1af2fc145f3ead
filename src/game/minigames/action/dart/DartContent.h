#pragma once
// The dart job's scene, registered under the job's scene name.
#include "engine/Transform.h"

namespace game {

struct DartScene {
  static constexpr const char* kSceneName = "DartGame";
  // Where the parts sit, in world units. The board's centre is where the
  // scoring measures from; the dart in hand rests at kAmmoAt and throws to
  // three units above the finger.
  static constexpr engine::Vector3 kBoardAt{0, -0.45f, 0};
  static constexpr float kBoardRadius = 2.3f;
  static constexpr engine::Vector3 kStackAt{1, -3.6f, 0};
  static constexpr engine::Vector3 kAmmoAt{0, -3.6f, 0};
  static constexpr engine::Vector2 kAmmoSize{0.8f, 1.6f};
  static constexpr engine::Vector3 kBannerAt{0, 2.2f, 0};
  static constexpr const char* kBannerTexts[] = {"Bullseye!", "Double bullseye!",
                                                 "Triple bullseye!"};

  static void Build();
};

void RegisterDartContent();

}  // namespace game
