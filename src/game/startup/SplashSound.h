#pragma once
// The splash jingle. It survives scene changes, plays at the player's
// stored music and effects levels, and removes itself when it has ended.
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"

namespace game {

class SplashSound : public engine::Behaviour {
 public:
  static constexpr float kCheckSeconds = 0.1f;

  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void Start() override;

 private:
  engine::Routine WaitForEnd();
};

}  // namespace game
