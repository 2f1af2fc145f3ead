#pragma once
// The photo scene's camera: a press flashes the screen white, then shows a
// new photo in place of any shown; presses during the flash are ignored.
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class SightCameraButton : public engine::Behaviour {
 public:
  // The flash's alpha rises and falls this much a second of game time.
  static constexpr float kFlashSpeed = 4;
  static constexpr engine::Color kPressedColor{1, 1, 1, 0.5f};

  bool isActive = true;
  engine::Ref<engine::AudioSource> soundCameraShutter;

  void Update() override;

 private:
  engine::Routine Flash();
  void SetColor(const engine::Color& color);
};

}  // namespace game
