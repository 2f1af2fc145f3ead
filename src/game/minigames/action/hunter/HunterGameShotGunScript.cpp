/*
 * Keeps the shell count and brings the animator, the sound and the shell sprites into line with
 * it. Animation events arrive at the child script, which forwards them to the gun it found among
 * its parents. Changes made by Start, Fire and ReloadedRounds are followed by SetCatridgeView,
 * which redraws the shells from the count.
 */
#include "game/minigames/action/hunter/HunterGameShotGunScript.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace game {

void HunterGameShotGunScript::Start() {
  rounds_ = kRounds;
  if (!Animator) Animator = gameObject()->GetComponentInChildren<engine::Animator>();
  if (!sound) sound = GetComponent<engine::AudioSource>();
  SetCatridgeView();
}

void HunterGameShotGunScript::Fire() {
  if (Animator) Animator->SetBool(kShoot, true);
  if (sound) sound->Play();
  --rounds_;
  SetCatridgeView();
}

void HunterGameShotGunScript::Load() {
  if (Animator) Animator->SetBool(kLoad, true);
}

void HunterGameShotGunScript::ReturnToAiming() {
  if (Animator) {
    // Both flags are cleared before the shell check because Load sets kLoad again; the other order
    // would cancel the reload just requested.
    Animator->SetBool(kShoot, false);
    Animator->SetBool(kLoad, false);
  }
  if (rounds_ <= 0) Load();
}

void HunterGameShotGunScript::ReloadedRounds() {
  rounds_ = kRounds;
  SetCatridgeView();
}

void HunterGameShotGunScript::SetCatridgeView() {
  // An illegal count is logged and the sprites keep their last state.
  if (rounds_ < 0 || rounds_ > kRounds) {
    engine::Debug::Log(kIllegalRoundsLog);
    return;
  }
  // Two rounds show both shells, one shows Shell2 alone, and zero hides both.
  if (Shell1) Shell1->set_enabled(rounds_ == 2);
  if (Shell2) Shell2->set_enabled(rounds_ >= 1);
}

void HunterGameShotGunChildScript::Awake() {
  Handle("ReturnToAiming", &HunterGameShotGunChildScript::ReturnToAiming);
  Handle("ReloadedRounds", &HunterGameShotGunChildScript::ReloadedRounds);
}

void HunterGameShotGunChildScript::Start() {
  if (!Parent) Parent = gameObject()->GetComponentInParent<HunterGameShotGunScript>();
}

void HunterGameShotGunChildScript::ReturnToAiming() {
  if (Parent) Parent->ReturnToAiming();
}

void HunterGameShotGunChildScript::ReloadedRounds() {
  if (Parent) Parent->ReloadedRounds();
}

}  // namespace game
