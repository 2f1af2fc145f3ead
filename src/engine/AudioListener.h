#pragma once
// The ears of the scene. Its volume is global to the world: 0 silences every
// source, 1 is full level.
#include "engine/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  static float volume();
  // Clamped to 0..1.
  static void set_volume(float v);
};

}  // namespace engine
