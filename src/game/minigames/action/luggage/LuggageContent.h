#pragma once
// The luggage sorting job's scene, registered under the job's scene name:
// bags drop onto a fixed belt that carries them to the right and off onto
// a switchable belt, whose lever sends them left into the London box or
// right into the Rome box.
#include "engine/Transform.h"

namespace game {

struct LuggageScene {
  static constexpr const char* kSceneName = "LuggageGame";
  static constexpr const char* kLondon = "London";
  static constexpr const char* kRome = "Rome";

  static constexpr engine::Vector3 kSpawnerAt{-1.7f, 3.4f, 0};
  // The fixed belt runs from x -2.2 to -0.3; a bag leaves it over the
  // middle of the switchable belt.
  static constexpr engine::Vector3 kBeltAt{-1.25f, 1.8f, 0};
  static constexpr engine::Vector2 kBeltSize{1.9f, 0.3f};
  // 1.5 units a second at the 50 physics steps a second.
  static constexpr float kBeltSpeed = 75;
  static constexpr engine::Vector3 kSwitchBeltAt{0, -0.6f, 0};
  static constexpr engine::Vector2 kSwitchBeltSize{3.2f, 0.3f};
  // To the right at first.
  static constexpr int kSwitchSpeed = 1;
  // The lever's top middle, in the view: below the switchable belt,
  // between the boxes.
  static constexpr float kLeverLeft = 0.5f;
  static constexpr float kLeverTop = 0.3f;
  static constexpr engine::Vector2 kLeverSize{0.8f, 0.8f};
  static constexpr float kBoxesY = -3;
  static constexpr float kBoxX = 1.9f;
  static constexpr engine::Vector2 kBoxSize{1.6f, 1.4f};
  static constexpr engine::Vector2 kBagSize{0.5f, 0.4f};
  static constexpr float kEffectSeconds = 1;

  static void Build();
};

void RegisterLuggageContent();

}  // namespace game
