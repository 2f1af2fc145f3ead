#pragma once
// A horizontal slider: the knob's local x between LeftMost and RightMost
// maps to a whole number between MinValue and MaxValue, shown in a text, a
// fill and an optional tint.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class SliderButtonScript;

class SliderScript : public engine::Behaviour {
 public:
  // The ends are measured this long after the first frame, once the track
  // has its final size.
  static constexpr float kEdgeDelay = 0.6f;
  // The size of a sliced or tiled fill at the full track.
  static constexpr float kFillWidth = 4;
  static constexpr float kFillHeight = 0.24f;

  int64_t MinValue = 0;
  int64_t MaxValue = 0;
  // The current value; valid once edgesSet.
  int64_t SliderValue = 0;
  // The knob's local x at the two ends; measured from the track when both
  // are 0.
  float LeftMost = 0;
  float RightMost = 0;
  engine::Ref<engine::SpriteRenderer> BackgroundSprite;
  engine::Ref<engine::GameObject> ValueSprite;
  engine::Ref<engine::TextLabel> ValueText;
  bool UsesText = true;
  engine::Ref<SliderButtonScript> SliderButton;
  engine::Ref<engine::SpriteRenderer> LeftSprite;
  engine::Ref<engine::SpriteRenderer> MidSprite;
  bool LerpSpriteColor = false;
  bool FlipLerpSpriteColor = false;
  engine::Color FromColor;
  engine::Color ToColor;
  bool edgesSet = false;

  int64_t GetValue() const { return SliderValue; }
  // For the caller to run: moves the knob to the fraction newValue (0..1)
  // of the track over `time` seconds, once the ends are known.
  engine::Routine SetValue(float newValue, float time);
  // Set the bound and recompute the value from the knob where it is.
  void SetMaxValue(int64_t maxValue);
  void SetMinValue(int64_t minValue);
  // The value, tint, text and fill for a knob at local x.
  void NewPosition(float positionX);

  void Start() override;

 private:
  engine::Routine MeasureEdges();
  float KnobX() const;
};

}  // namespace game
