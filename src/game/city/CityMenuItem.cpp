#include "game/city/CityMenuItem.h"

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/Player.h"
#include "game/ui/AlphaScript.h"
#include "game/ui/AudioHandler.h"

namespace game {

bool CityMenuItem::KeySet() const {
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
  // Entries without a key get the day rule only from RefreshDayState.
  if (!showing && !hidden && OnlyDay && KeySet()) RefreshDayState();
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
  if (FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy)) {
    // Energy never greys the menu then.
    ShownEnabled = true;
  } else if (energy < 1 || now == DayTime::Night) {
    ShownEnabled = false;
  } else if (now == DayTime::Day) {
    ShownEnabled = true;
  } else {
    return;
  }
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
