#pragma once
// The city's places as scene data: the "PinPoints" container with its
// places, the weather under "DragObject" and the night overlay.
#include "engine/GameObject.h"

namespace game {

class CityPlaces {
 public:
  // Builds the places of city `cityId` under the scene's root.
  static void Build(engine::GameObject* root, int cityId);
};

}  // namespace game
