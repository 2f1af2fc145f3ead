#pragma once
// Scene data of the city's sight cinematics and its suggested weather item:
// the visual parts under every sight place (signs, halo, spotlights, the
// wide-screen frame, particles) and the item's picture with its halo.
#include "engine/GameObject.h"

namespace game {

class CityCinematicContent {
 public:
  static constexpr const char* kSightObject = "Sight";
  static constexpr const char* kLockedObject = "Locked";
  static constexpr const char* kUnlockedObject = "Unlocked";
  static constexpr const char* kCompletedObject = "Completed";
  static constexpr const char* kHaloObject = "Halo";
  static constexpr const char* kWideScreenTemplate = "WideScreen";
  static constexpr const char* kSpotlightTemplate = "Spotlight";
  static constexpr const char* kCompletedParticles = "SightParticles";
  static constexpr const char* kUnlockedParticles = "UnlockParticles";
  static constexpr const char* kItemAnchor = "SuggestedWeatherItemAnchor";
  static constexpr const char* kItemObject = "Item";
  static constexpr const char* kItemImage = "ItemImage";
  static constexpr const char* kItemHalo = "ItemHalo";
  static constexpr const char* kItemParticles = "ItemParticles";

  // Adds the parts to the sight places under the root's place container
  // and the suggested item under the root; the places come first.
  static void Build(engine::GameObject* root);
};

}  // namespace game
