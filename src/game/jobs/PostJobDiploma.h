#pragma once
// A job diploma with its stamp: the stamp fades in, comes down onto the
// diploma with a thump, leaves its success or fail mark on the diploma's
// face, goes back up and fades away.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class PostJobDiploma : public engine::Behaviour {
 public:
  static constexpr float kStartDelay = 1.5f;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kDownSeconds = 0.7f;
  static constexpr float kDownWait = 0.6f;
  static constexpr float kSoundWait = 0.3f;
  static constexpr float kUpSeconds = 0.5f;
  static constexpr float kFadeOutWait = 0.4f;
  static constexpr float kEndWait = 1;

  // The stamp, with its sound source and a fader.
  engine::Ref<engine::GameObject> stamp;
  // The marks the stamp leaves.
  engine::Ref<engine::GameObject> successStamp;
  engine::Ref<engine::GameObject> failStamp;
  // The diploma's face that receives the mark.
  engine::Ref<engine::GameObject> activeAward;

  // Starts the stamp routine on the diploma; its end can be awaited.
  engine::Coroutine StampDiploma(bool success);

 private:
  engine::Routine Stamp(bool success);
};

}  // namespace game
