#pragma once
// The sound-effects volume slider; it works as the music slider does.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SliderScript;

class SoundSettings : public engine::Behaviour {
 public:
  engine::Ref<SliderScript> Slider;
  engine::Ref<engine::GameObject> SoundOffSymbol;
  bool valueSet = false;
  int64_t currentValue = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
