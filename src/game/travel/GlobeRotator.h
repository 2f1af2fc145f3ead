#pragma once
// One of the two rotators the globe hangs in: the tilt one turns about its
// x axis, the spin one about its y axis. A city's selection turns them by
// script; during a trip they are switched off.
#include "engine/Behaviour.h"

namespace game {

class GlobeScript;
class GlobeZoomer;

class GlobeRotator : public engine::Behaviour {
 public:
  engine::Ref<GlobeScript> Globe;
  engine::Ref<GlobeZoomer> Zoomer;
  // The tilt rotator; the spin rotator when false.
  bool RotateX = false;
  // A scripted turn runs; drags are ignored.
  bool IsAnimating = false;
  bool UsesMaxValues = false;
  float MinRotation = -180;
  float MaxRotation = 180;
};

}  // namespace game
