#pragma once
// The older street question's picture: a tap enlarges it over the card and
// a second tap puts it back; the first tap also retires the picture's hint
// finger on this device.
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/quiz/QuestionImageFingerScript.h"

namespace game {

class SingleQuestionImageZoomScript : public engine::Behaviour {
 public:
  static constexpr const char* kFingerSeenKey = "SINGLEQUESTION_IMAGE_FINGER_SEEN";
  static constexpr float kZoomSeconds = 0.2f;
  static constexpr float kZoomInY = -0.82f;
  static constexpr float kZoomInZ = -1;
  static constexpr float kZoomInScale = 1.67f;

  bool zoomed = false;
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Vector3 originalScale{1, 1, 1};

  void Awake() override;
  void Start() override;
  void Clicked();

 private:
  engine::Routine doZoomIn();
  engine::Routine doZoomOut();
  void ScaleCollider(float factor);

  // A quick second tap turns the running zoom round instead of racing it.
  engine::Coroutine running_;
  bool colliderDoubled_ = false;
};

// The hint finger on the picture, until the player has tapped one.
class SingleQuestionImageFingerScript : public HintFinger {
 protected:
  const char* SeenKey() const override { return SingleQuestionImageZoomScript::kFingerSeenKey; }
};

}  // namespace game
