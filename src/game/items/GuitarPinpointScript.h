#pragma once
// The street guitar's place in the city: its picture and how far its wait
// has run. The values come with every currency object and outlive the
// place, so a guitar made later shows them at once.
#include <string>

#include "engine/Behaviour.h"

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

  // What the guitar shows now.
  std::string shownImageUrl;
  float shownProgress = 0;

  void Awake() override;
  void OnDestroy() override;
  void Redraw();
};

}  // namespace game
