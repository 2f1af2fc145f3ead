#pragma once
// The street guitar's place in the city: its picture and how far its wait
// has run. The values come with every currency object and outlive the
// place, so a guitar made later shows them at once.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

class GuitarPinpointScript : public engine::Behaviour {
 public:
  // The guitar of the current city, or null.
  static GuitarPinpointScript* Instance();

  // Keeps the guitar's picture and wait progress (0 to 1) and redraws the
  // guitar when there is one.
  static void SetValuesNew(const std::string& imageUrl, float progress);
  // The values last handed over.
  static const std::string& ImageUrl();
  static float Progress();

  // The marker's local place at progress 0 and 1.
  static engine::Vector3 StartPosition() { return {0, -0.81f, -0.67f}; }
  static engine::Vector3 ToPosition() { return {0, 1.03f, 0}; }
  // The marker's local place for a progress, clamped to 0..1.
  static engine::Vector3 MarkerAt(float progress);

  // What the guitar shows now.
  std::string shownImageUrl;
  float shownProgress = 0;
  // The marker that rises as the wait runs out.
  engine::Ref<engine::GameObject> PinpointProgress;

  void Awake() override;
  void OnDestroy() override;
  void Redraw();
};

}  // namespace game
