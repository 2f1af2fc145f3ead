#pragma once
// A tap on a question picture enlarges it towards the middle of the card; a
// second tap puts it back. The first tap on any picture also retires the
// picture hint for good on this device.
#include "engine/Behaviour.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

class QuestionImageZoomScript : public engine::Behaviour {
 public:
  static constexpr const char* kFingerSeenKey = "QUESTION_IMAGE_FINGER_SEEN";
  static constexpr float kZoomSeconds = 0.2f;
  static constexpr float kZoomInY = -0.77f;
  static constexpr float kZoomInScale = 1.8f;

  bool zoomed = false;
  float zoomInZ = -1.66f;
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Vector3 originalScale{1, 1, 1};

  void Awake() override;
  void Clicked();
  // Puts an enlarged picture back; nothing otherwise.
  void ZoomOut();

 private:
  engine::Routine doZoomIn();
  engine::Routine doZoomOut();
  void Run(engine::Routine routine);
  void ScaleCollider(float factor);

  engine::Coroutine running_;
  // The picture sits where it was first found: no zoom has moved it, or
  // the last zoom-out reached its end.
  bool atRest_ = true;
  bool colliderDoubled_ = false;
};

}  // namespace game
