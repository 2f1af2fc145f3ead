/*
 * Animates the object's scale in a coroutine and checks a stored integer to decide when to stop.
 * Waking must come first, as it completes the key that the other methods read.
 */
#include "game/passport/PassportFinger.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

void PassportFinger::Awake() {
  // The layout key must be set before waking, since the suffix is added just once, here.
  PlayerPrefKey += kKeySuffix;
  originalScale = transform()->localScale();
  awake = true;
  if (Done()) gameObject()->SetActive(false);
}

void PassportFinger::OnEnable() {
  // Awake hides a finger that is done before it is ever shown.
  if (!awake || Done()) return;
  // Pulse takes its full size from the current scale, so a finger enabled again halfway through a
  // pulse would otherwise breathe around a smaller size.
  transform()->set_localScale(originalScale);
  StartCoroutine(Pulse());
}

void PassportFinger::Update() {
  if (Done()) gameObject()->SetActive(false);
}

bool PassportFinger::Done() const { return engine::PlayerPrefs::GetInt(PlayerPrefKey, 0) == 1; }

engine::Routine PassportFinger::Pulse() {
  engine::Vector3 from = transform()->localScale();
  // From scale 1 this gives 0.7, reached after 0.5 seconds; the swap below then leads back to 1.
  engine::Vector3 to = from * kPulseScale;
  float seconds = kPulseSeconds;
  bool shrinking = false;
  for (;;) {
    const double start = engine::Time::time();
    for (;;) {
      const float f =
          std::clamp(static_cast<float>((engine::Time::time() - start) / seconds), 0.f, 1.f);
      transform()->set_localScale(from + (to - from) * f);
      if (f >= 1) break;
      co_await engine::NextFrame{};
    }
    if (Done()) {
      if (shrinking) break;
      // The last half-pulse: down to nothing in half the time.
      from = to;
      to = engine::Vector3{0, 0, 0};
      seconds = kPulseSeconds / 2;
      shrinking = true;
      continue;
    }
    std::swap(from, to);
  }
  gameObject()->SetActive(false);
}

}  // namespace game
