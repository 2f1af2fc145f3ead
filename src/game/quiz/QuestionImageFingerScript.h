#pragma once
// The pulsing hint fingers: each breathes between its own size and 1.1
// until its local preference says the player has found what it points at,
// then shrinks away. QuestionImageFingerScript points at a question picture
// (retired by the first tap on one), GameTicketFinger at the retry ticket
// (retired by its first use).
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

class HintFinger : public engine::Behaviour {
 public:
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kPulseScale = 1.1f;

  void Awake() override;
  void Start() override;
  void Update() override;

  engine::Routine doAnimate(engine::Vector3 fromScale, engine::Vector3 toScale, float time);
  engine::Routine hideAnimate(engine::Vector3 fromScale, engine::Vector3 toScale, float time);

 protected:
  // The local preference that retires this finger once it is 1.
  virtual const char* SeenKey() const = 0;

 private:
  bool Seen() const;
  void HideIfSeen();
  // Scales linearly on game time from one scale to the other.
  engine::Routine Scale(engine::Vector3 fromScale, engine::Vector3 toScale, float time);
};

class QuestionImageFingerScript : public HintFinger {
 public:
  static constexpr const char* kSeenKey = "QUESTION_IMAGE_FINGER_SEEN";

 protected:
  const char* SeenKey() const override { return kSeenKey; }
};

}  // namespace game
