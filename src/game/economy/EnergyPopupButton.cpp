/*
 * Switches the button's collider and sprite off on waking, then polls a saved preference and
 * switches both on once it reads 1.
 */
#include "game/economy/EnergyPopupButton.h"

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace game {

void EnergyPopupButton::Awake() {
  if (BoxCollider) BoxCollider->set_enabled(false);
  if (Sprite) Sprite->set_enabled(false);
}

void EnergyPopupButton::Update() {
  if (active) return;
  // The first Update checks at once; later checks wait for a frame count divisible by 60, such as
  // 120 or 180.
  if (tried && engine::Time::frameCount() % kCheckFrames != 0) return;
  tried = true;
  if (engine::PlayerPrefs::GetInt(kSeenSuggestedItemPref) != 1) return;
  active = true;
  if (BoxCollider) BoxCollider->set_enabled(true);
  if (Sprite) Sprite->set_enabled(true);
}

}  // namespace game
