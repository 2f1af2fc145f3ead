#pragma once
// The camera-flash loop over a sight that can be visited: after 2 s of rest
// the two flashes go off for 4 s, over and over, while the sight shows.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"

namespace game {

class PinPointScript;

class SightSeeingAnimations : public engine::Behaviour {
 public:
  static constexpr float kRestSeconds = 2;
  static constexpr float kFlashSeconds = 4;

  // Holds the second flash.
  engine::Ref<engine::GameObject> Child;
  engine::Ref<engine::ParticleSystem> mainFlash;
  engine::Ref<engine::ParticleSystem> childFlash;
  engine::Ref<PinPointScript> PinPointScriptObject;

  // A copy of the template under the place, as its attention animation.
  static SightSeeingAnimations* InitPinpointAnimation(const engine::Prefab& flashTemplate,
                                                      PinPointScript* ParentPinPoint);
  void StartAnimationLoop();

  void Awake() override;
  // Shown again with its place, it takes up the loop again.
  void OnEnable() override;

 private:
  void SetFlashes(bool on);
  engine::Routine animationLoop();
};

}  // namespace game
