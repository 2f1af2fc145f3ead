#pragma once
// The passport's glow picture: its animation plays the passport
// notification sound through an event of this name.
#include "engine/Behaviour.h"

namespace game {

class PassportGlowImage : public engine::Behaviour {
 public:
  static constexpr const char* kSoundEvent = "PlayNotifSound";

  void Awake() override;
  void PlayNotifSound();
};

}  // namespace game
