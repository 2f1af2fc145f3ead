/*
 * Moves the star from DefaultPosition to ToPosition while its particles emit, or shows it there at
 * once. Start hides it until one of the show methods is called.
 */
#include "game/city/PassportNewCityStar.h"

#include <cmath>
#include <numbers>

#include "game/common/OrvexTween.h"
#include "game/common/Yielders.h"

namespace game {

void PassportNewCityStar::Emit(bool on) {
  if (StarsParticle) StarsParticle->emission.enabled = on;
}

void PassportNewCityStar::Start() {
  gameObject()->SetActive(false);
  transform()->set_localPosition(DefaultPosition);
  Emit(false);
}

void PassportNewCityStar::AnimateStar() {
  gameObject()->SetActive(true);
  transform()->set_localPosition(DefaultPosition);
  Emit(true);
  engine::Ref<PassportNewCityStar> self(this);
  // Copied before the flight, so changing the fields midway does not bend the path. With the
  // default positions, halfway (t = 0.5) x is 17.775, while y has covered about 71% of its way and
  // is near 6.17.
  const engine::Vector3 from = DefaultPosition, to = ToPosition;
  // x moves linearly, y eases out on a sine.
  OrvexTween::Value(0, 1, kFlySeconds, OrvexTweenEase::Linear, [self, from, to](float t) {
    if (!self) return;
    const float y = std::sin(t * std::numbers::pi_v<float> / 2);
    self->transform()->set_localPosition(
        {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * y, from.z + (to.z - from.z) * t});
  });
  StartCoroutine(ParticlesOffLater());
}

engine::Routine PassportNewCityStar::ParticlesOffLater() {
  // Waits as long as the tween runs, so the sparkles stop as the star lands.
  co_await Yielders::Get(kFlySeconds);
  Emit(false);
}

void PassportNewCityStar::ShowStillStar() {
  transform()->set_localPosition(ToPosition);
  gameObject()->SetActive(true);
}

void PassportNewCityStar::HideStar() {
  Emit(false);
  gameObject()->SetActive(false);
}

}  // namespace game
