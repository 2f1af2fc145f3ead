#pragma once
// A tap on a question picture enlarges it towards the middle of the card; a
// second tap puts it back. The first tap on any picture also retires the
// picture hint for good on this device.
#include "engine/Behaviour.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

// One way of a picture's zoom, shared with the reports popup's pictures:
// for `seconds` of game time, every frame, the position and the scale go a
// share t = elapsed / seconds (clamped to [0, 1]) of the remaining way to
// their targets, and land on them exactly at the end. The position is the
// local one unless `worldPosition`.
engine::Routine ZoomPicture(engine::Transform* t, engine::Vector3 position, engine::Vector3 scale,
                            float seconds, bool worldPosition = false);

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
