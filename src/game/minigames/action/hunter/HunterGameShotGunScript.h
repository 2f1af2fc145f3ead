#pragma once
// The two-shell shotgun. Each shot spends a shell; its animation ends in
// "ReturnToAiming", which starts the reload when none is left, and the
// reload ends in "ReloadedRounds" with both shells back.
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class HunterGameShotGunScript : public engine::Behaviour {
 public:
  static constexpr int kRounds = 2;
  static constexpr const char* kShoot = "shoot";
  static constexpr const char* kLoad = "load";
  static constexpr const char* kIllegalRoundsLog = "Illegal State: Shot gun rounds not in limits";

  engine::Ref<engine::SpriteRenderer> Shell1;
  engine::Ref<engine::SpriteRenderer> Shell2;
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::AudioSource> sound;

  int Rounds() const { return rounds_; }
  void set_Rounds(int rounds) { rounds_ = rounds; }

  void Fire();
  // The reload animation.
  void Load();
  void ReturnToAiming();
  void ReloadedRounds();
  // The shells shown for the rounds loaded.
  void SetCatridgeView();

  void Start() override;

 private:
  int rounds_ = kRounds;
};

// On the shotgun's animated child: its animation events reach the gun.
class HunterGameShotGunChildScript : public engine::Behaviour {
 public:
  engine::Ref<HunterGameShotGunScript> Parent;

  void Awake() override;
  void Start() override;

 private:
  void ReturnToAiming();
  void ReloadedRounds();
};

}  // namespace game
