/*
 * Keeps the volume in the current world's state rather than in any listener, so all listeners
 * share it; non-finite values become 0, silence.
 */
#include "engine/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace engine {
namespace {
struct ListenerState {
  float volume = 1;
};
}  // namespace

float AudioListener::volume() { return World::Current().State<ListenerState>().volume; }

void AudioListener::set_volume(float v) {
  World::Current().State<ListenerState>().volume =
      std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
