#pragma once
// A city menu entry. An entry gated by a storage key waits hidden and
// untappable until the key holds 1, then fades in; entries marked day-only
// are greyed and untappable at night or without energy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"

namespace game {

class AlphaScript;

class CityMenuItem : public engine::Behaviour {
 public:
  // The city menu's object; the quiz hides it while it runs.
  static constexpr const char* kMenuObject = "CityMenu";
  // The entry looks at its key and the day on frames whose number is a
  // multiple of this.
  static constexpr long kCheckFrames = 30;
  static constexpr float kRevealSeconds = 1;
  static constexpr float kGreyedAlpha = 0.5f;

  // Storage key that must hold 1 before the entry appears; empty for none.
  std::string RequiresPlayerPref;
  bool OnlyDay = false;
  // Reveals the entry even without its key.
  bool DebugShow = false;
  // Waits for its key.
  bool hidden = false;
  // The reveal is running.
  bool showing = false;
  std::vector<engine::Ref<engine::Collider2D>> colliders;
  engine::Ref<AlphaScript> alphaScript;
  int64_t lastSeenEnergy = -1;
  // How the entry is drawn now: tappable (true) or greyed.
  bool ShownEnabled = true;

  // Applies the day rule now.
  void RefreshDayState();
  void PlayMenuOpenSound();
  void PlayMenuCloseSound();

  void Awake() override;
  void Update() override;

 private:
  bool KeySet() const;
  void SetColliders(bool on);
  AlphaScript* Fader();
  engine::Routine Reveal();
};

}  // namespace game
