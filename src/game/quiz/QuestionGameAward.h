#pragma once
// The quiz's award (a diploma, a souvenir picture or an event icon): grey
// at rest, turned to its won picture with a pulse and a glow when the
// quiz's earnings reach the success share. On the older result screen it
// also stamps the diploma.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class QuestionGameAward : public engine::Behaviour {
 public:
  bool animationDone = true;
  bool shouldStamp = false;
  engine::Ref<engine::GameObject> activeAward;
  engine::Ref<engine::GameObject> Halo;
  engine::Ref<engine::GameObject> FailStamp;
  engine::Ref<engine::GameObject> SuccessStamp;
  engine::Ref<engine::GameObject> Stamp;

  void Awake() override;

  // Starts the award's animation after `startAfterTime` seconds.
  void SetAwardObjectActive(bool success, float startAfterTime);
  // At rest: grey, no glow, done.
  void Reset();
  void Enabled() { Reset(); }
  // Won at once, without the animation.
  void OnlyActivate();
  void StopParticleSystem();

  engine::Routine animateDiploma(bool success, float startAfterTime);
  engine::Routine stampDiploma(bool success);
  engine::Routine stopParticleSystem();

 private:
  void ShowGrey(bool grey);
  void StopHalo();
  // Bumped on every reset, so that a routine of an earlier animation ends.
  int run_ = 0;
};

}  // namespace game
