#pragma once
// The milkshake pouring job's scene, registered under the job's scene name:
// three containers, one pipe layout with a chain per flavour, the glass on
// the floor and the puddle template.
#include "engine/Transform.h"

namespace game {

struct MilkshakeScene {
  static constexpr const char* kSceneName = "MilkshakeGame";
  static constexpr const char* kGlassName = "Glass";
  static constexpr const char* kGeneratorName = "MilkshakeGenerator";
  static constexpr const char* kModuleName = "ThreeFlavours";
  static constexpr float kGlassY = -2.8f;
  static constexpr float kContainerY = 3.5f;
  static constexpr float kContainerX = 2.2f;
  // Where each flavour's chain pours, left to right: vanilla, strawberry,
  // blueberry.
  static constexpr float kOutletX[] = {-1.5f, 0.3f, 1.6f};
  static constexpr const char* kFlavourNames[] = {"Vanilla", "Strawberry", "Blueberry"};

  static void Build();
};

void RegisterMilkshakeContent();

}  // namespace game
