/*
 * Copies the chosen layer name to the object's particle system at start, if present.
 */
#include "game/city/ManualSortingLayer.h"

#include "engine/ParticleSystem.h"

namespace game {

void ManualSortingLayer::Start() {
  if (auto* particles = GetComponent<engine::ParticleSystem>())
    particles->sortingLayerName = sortingLayerName;
}

}  // namespace game
