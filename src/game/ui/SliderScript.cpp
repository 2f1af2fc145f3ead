/*
 * Converts a knob position into a value and its display. NewPosition is the shared path: dragging,
 * the animated SetValue and changes of bounds all end there. MeasureEdges finds the track's ends
 * after a delay and sets edgesSet, which SetValue waits for before it computes a target.
 */
#include "game/ui/SliderScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Time.h"
#include "game/common/Yielders.h"
#include "game/ui/SliderButtonScript.h"

namespace game {

void SliderScript::Start() { StartCoroutine(MeasureEdges()); }

engine::Routine SliderScript::MeasureEdges() {
  co_await Yielders::Get(kEdgeDelay);
  // Ends that were set by hand are kept.
  if (LeftMost == 0 && RightMost == 0 && BackgroundSprite) {
    engine::Transform* track = BackgroundSprite->transform();
    float scale = track->lossyScale().x;
    // Brings the world width back to local units: a width of 8 at scale 2 gives a half of 2, so a
    // track centred on 0 runs from -2 to 2.
    float half = scale != 0 ? BackgroundSprite->boundsSize().x * 0.5f / scale : 0;
    float x = track->localPosition().x;
    LeftMost = x - half;
    RightMost = x + half;
  }
  edgesSet = true;
}

float SliderScript::KnobX() const {
  return SliderButton ? SliderButton->transform()->localPosition().x : LeftMost;
}

void SliderScript::SetMaxValue(int64_t maxValue) {
  MaxValue = maxValue;
  // The knob stays put and the number changes: halfway with bounds 0 and 10 is 5, and raising the
  // maximum to 20 makes it 10.
  NewPosition(KnobX());
}

void SliderScript::SetMinValue(int64_t minValue) {
  MinValue = minValue;
  NewPosition(KnobX());
}

void SliderScript::NewPosition(float positionX) {
  // Until the ends are known they may coincide: the knob then counts as at
  // the left end.
  float span = RightMost - LeftMost;
  float r = span != 0 ? (positionX - LeftMost) / span : 0;
  if (!std::isfinite(r)) r = 0;
  float c = std::clamp(r, 0.0f, 1.0f);

  if (LerpSpriteColor && MidSprite) {
    engine::Color from = FlipLerpSpriteColor ? ToColor : FromColor;
    engine::Color to = FlipLerpSpriteColor ? FromColor : ToColor;
    // Alpha comes from the sprite, so a separate fade is not overwritten by the tint.
    engine::Color tint{from.r + c * (to.r - from.r), from.g + c * (to.g - from.g),
                       from.b + c * (to.b - from.b), MidSprite->color().a};
    MidSprite->set_color(tint);
    if (LeftSprite) LeftSprite->set_color(tint);
  }

  // Halves go to the even neighbour (the default rounding mode).
  double value = static_cast<double>(c) * static_cast<double>(MaxValue - MinValue) +
                 static_cast<double>(MinValue);
  // With bounds 10 and 20, a quarter of the track gives 12.5, which rounds to 12.
  SliderValue = static_cast<int64_t>(std::nearbyint(value));
  if (MaxValue <= 0) return;

  if (UsesText && ValueText) ValueText->text = std::to_string(SliderValue);
  if (!ValueSprite) return;
  auto* fill = ValueSprite->GetComponentInChildren<engine::SpriteRenderer>(true);
  // Sliced and tiled sprites are resized so that their borders keep their shape; others are scaled
  // along x.
  if (fill && fill->drawMode != engine::SpriteRenderer::DrawMode::Simple)
    fill->size = {r * kFillWidth, kFillHeight};
  else
    ValueSprite->transform()->set_localScale({r, 1, 1});
}

engine::Routine SliderScript::SetValue(float newValue, float time) {
  while (!edgesSet) co_await engine::NextFrame{};
  engine::Ref<SliderButtonScript> knob = SliderButton;
  if (!knob) co_return;
  // A full value uses RightMost itself, free of rounding. With ends -2 and 2, 0.25 gives -1.
  float target = newValue == 1 ? RightMost : LeftMost + newValue * (RightMost - LeftMost);
  engine::Vector3 start = knob->transform()->localPosition();
  engine::Vector3 end{target, start.y, start.z};
  double elapsed = 0;
  // A time of zero or less skips straight to the end position. The knob is checked again after
  // each wait, as it may be destroyed meanwhile.
  while (elapsed < time) {
    if (!knob) co_return;
    float t = static_cast<float>(elapsed / time);
    engine::Vector3 p = start + (end - start) * t;
    knob->transform()->set_localPosition(p);
    NewPosition(p.x);
    elapsed += engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  if (!knob) co_return;
  knob->transform()->set_localPosition(end);
  NewPosition(end.x);
}

}  // namespace game
