#pragma once
// The music volume slider: set from the stored volume shortly after it is
// shown, then every move of the knob is the new volume, on a decibel scale.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class SliderScript;

class MusicSettings : public engine::Behaviour {
 public:
  static constexpr double kSetDelaySeconds = 0.7;
  static constexpr float kMoveSeconds = 0.2f;
  static constexpr double kSettleSeconds = 0.2;
  static constexpr float kSilence = -80;
  // The sliders run from 0 to this.
  static constexpr int64_t kFullValue = 100;

  engine::Ref<SliderScript> Slider;
  engine::Ref<engine::GameObject> MusicOffSymbol;
  bool valueSet = false;
  int64_t currentValue = 0;

  // A slider value's volume: 20·log10(v / 100) dB, and silence for 0.
  static float DecibelsOf(int64_t value);
  // The fraction of the track a stored volume puts the knob at.
  static float LevelOf(float decibels);
  // The opening move of a volume slider to the stored volume.
  static engine::Routine MoveToVolume(engine::Ref<SliderScript> slider, float decibels,
                                      bool* valueSet);

  void Start() override;
  void Update() override;
};

}  // namespace game
