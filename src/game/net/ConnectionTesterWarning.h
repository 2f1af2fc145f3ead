#pragma once
// The connection probe's warning sign: while it is shown its alpha pulses
// between 0.7 and 1, half a second each way; hiding it stops the pulse.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace game {

class AlphaScript;

class ConnectionTesterWarning : public engine::Behaviour {
 public:
  static constexpr float kLowAlpha = 0.7f;
  static constexpr float kHighAlpha = 1;
  static constexpr float kPulseSeconds = 0.5f;

  // The fade component whose alpha the pulse drives.
  engine::Ref<AlphaScript> alpha;

  void OnEnable() override;
  void OnDisable() override;

  // Whether the pulse runs.
  bool Pulsing() const { return pulse_.IsActive(); }

 private:
  engine::Tweener pulse_;
};

}  // namespace game
