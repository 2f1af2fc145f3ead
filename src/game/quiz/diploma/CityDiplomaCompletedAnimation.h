#pragma once
// The celebration of a newly completed diploma level, inside the diploma
// popup: the backdrop darkens, the level's diploma is stamped, spins in,
// shakes, settles under a halo and its caption shows. A tap makes the rest
// run ten times as fast and then fades the overlay out.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace game {

class AlphaScript;

class CityDiplomaCompletedAnimation : public engine::Behaviour {
 public:
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kFastParticles = 4;
  static constexpr float kParticlesSlowDownSeconds = 1;
  static constexpr float kSuccessSoundDelay = 1.2f;
  static constexpr float kContentWait = 1;
  static constexpr float kStampWait = 0.5f;
  static constexpr float kSpinSeconds = 0.75f;
  static constexpr float kSpinDegrees = 1080;
  static constexpr float kShakeDegrees = 3;
  static constexpr float kShakeSeconds = 0.03f;
  static constexpr float kShakeWait = 1;
  static constexpr float kDiplomaScale = 2;
  static constexpr float kPulseScale = 2.04f;
  static constexpr float kHaloWait = 0.1f;
  static constexpr float kPulseSeconds = 0.2f;
  static constexpr float kPulseWait = 0.1f;
  static constexpr double kFastTimeScale = 10;
  static constexpr float kFadeOutSeconds = 0.5f;
  static constexpr float kFadeOutWait = 0.8f;
  static constexpr float kParticlesWait = 0.8f;
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kHideWait = 2;

  bool VideoExtraBoost = false;
  engine::Ref<AlphaScript> Background;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> TapToContinue;
  engine::Ref<engine::GameObject> DiplomaHalo;
  engine::Ref<engine::GameObject> Diploma1;
  engine::Ref<engine::GameObject> Diploma2;
  engine::Ref<engine::GameObject> Diploma3;
  engine::Ref<engine::GameObject> Diploma1Earned;
  engine::Ref<engine::GameObject> Diploma2Earned;
  engine::Ref<engine::GameObject> Diploma3Earned;
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
  engine::Ref<engine::GameObject> SelectedDiplomaInactive;
  int diplomaNo = 0;
  bool done = false;

  // Starts the celebration of level `diploma`.
  void Show(int diploma);
  // The tap on the overlay.
  void Close();

  // A popup closed mid-celebration leaves the game's clock at its pace.
  void OnDisable() override;

 private:
  engine::Routine Sequence();
  engine::Routine FadeOut();
  void SetCollider(bool on);

  engine::Tweener shakeSpin_;
  engine::Tweener shakeScale_;
  bool spedUp_ = false;
};

}  // namespace game
