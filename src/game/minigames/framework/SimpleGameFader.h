#pragma once
// The kit's fader: the object's alpha (its renderers, its text label and
// those of its direct children) from `from` to `to` over `time` along
// fadeCurve, then onFadeComplete, and again when looping (swapped for a
// ping-pong). "Fade" starts it once more.
#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/EventList.h"
#include "engine/Tween.h"
#include "game/minigames/framework/SimpleGameMotion.h"

namespace game {

class SimpleGameFader : public engine::Behaviour {
 public:
  engine::EventList onFadeComplete;
  float from = 0;
  float to = 1;
  float time = 1;
  bool onStart = false;
  engine::AnimationCurve fadeCurve = simple_game::FlatCurve01();
  bool loop = false;
  bool pingpong = false;

  float FromAlpha() const { return from; }
  void SetFromAlpha(float a) { from = a; }
  float ToAlpha() const { return to; }
  void SetToAlpha(float a) { to = a; }
  float TimeAlpha() const { return time; }
  void SetTimeAlpha(float t) { time = t; }

  void Fade();

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void SetAlpha(float alpha);

  engine::Tweener fade_;
};

}  // namespace game
