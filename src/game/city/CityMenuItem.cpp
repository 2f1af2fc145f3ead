/*
 * Checks the entry's storage key every 30th frame and either reveals a waiting entry or reapplies
 * the day rule, moving one fader's alpha and the cached colliders together. Awake has to run
 * first, since it collects those colliders and hides an entry whose key is not set. The hidden and
 * showing flags keep Update's day rule off an entry that is still waiting or has just begun to
 * fade in.
 */
#include "game/city/CityMenuItem.h"

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/AlphaScript.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/AudioHandler.h"

namespace game {

bool CityMenuItem::KeySet() const {
  // A key never stored reads as 0, so it counts as not set. An entry without a key also gives
  // false, which is why Awake and Update test for the empty name separately.
  return !RequiresPlayerPref.empty() && engine::PlayerPrefs::GetInt(RequiresPlayerPref, 0) == 1;
}

AlphaScript* CityMenuItem::Fader() {
  if (!alphaScript) {
    alphaScript = GetComponent<AlphaScript>();
    if (!alphaScript) alphaScript = gameObject()->AddComponent<AlphaScript>();
  }
  return alphaScript.get();
}

void CityMenuItem::SetColliders(bool on) {
  for (auto& c : colliders)
    if (c) c->set_enabled(on);
}

void CityMenuItem::Awake() {
  colliders.clear();
  for (engine::Collider2D* c : gameObject()->GetComponentsInChildren<engine::Collider2D>(false))
    colliders.emplace_back(c);
  if (RequiresPlayerPref.empty() || KeySet()) return;
  hidden = true;
  Fader()->alpha = 0;
  SetColliders(false);
}

void CityMenuItem::Update() {
  const long frame = engine::Time::frameCount();
  if (frame % kCheckFrames != 0) return;
  if (hidden && (DebugShow || KeySet())) {
    hidden = false;
    showing = true;
    StartCoroutine(Reveal());
    return;
  }
  // An entry without a key gets the day rule once a tap has applied it, so
  // one greyed then comes back with the day or the energy.
  const bool ruled = KeySet() || (RequiresPlayerPref.empty() && lastSeenEnergy >= 0);
  if (!showing && !hidden && OnlyDay && ruled) RefreshDayState();
}

engine::Routine CityMenuItem::Reveal() {
  co_await engine::NextFrame{};
  Fader()->Animate(0, 1, kRevealSeconds);
  SetColliders(true);
  co_await engine::NextFrame{};
  showing = false;
}

void CityMenuItem::RefreshDayState() {
  const int64_t energy = CurrencyManager::Energy();
  const DayTime now = Player::Data().timeStatus;
  // With time-based energy, energy never greys the menu.
  const bool timeBased = FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy);
  const bool greyed = !timeBased && (energy < 1 || now == DayTime::Night);
  // With energy left and a time that is neither Day nor Night, the entry keeps the look it has.
  // With energy 0 by day it goes on and greys to alpha 0.5.
  if (!timeBased && !greyed && now != DayTime::Day) return;
  ShownEnabled = !greyed;
  lastSeenEnergy = energy;
  SetColliders(ShownEnabled);
  Fader()->alpha = ShownEnabled ? 1.0f : kGreyedAlpha;
}

void CityMenuItem::PlayMenuOpenSound() {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayDownRightMenuOpen();
}

void CityMenuItem::PlayMenuCloseSound() {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayDownRightMenuClose();
}

}  // namespace game
