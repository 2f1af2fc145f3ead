/*
 * Keeps a sprite's alpha in step with a field. Fade changes the field frame by frame, and Update
 * passes it to the sprite when it differs from the last value applied.
 */
#include "game/ui/SingleAlphaScript.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {
namespace {
constexpr double kEps = 1e-6;
}  // namespace

void SingleAlphaScript::Start() { sprite = GetComponent<engine::SpriteRenderer>(); }

void SingleAlphaScript::Update() {
  if (alpha == lastSetValue) return;
  if (sprite) sprite->set_alpha(alpha);
  lastSetValue = alpha;
}

void SingleAlphaScript::Animate(float from, float to, float time) {
  // Quietly nothing on an inactive object: no routine can run there.
  if (gameObject()->activeInHierarchy()) StartCoroutine(Fade(from, to, time));
}

void SingleAlphaScript::Refresh() {
  sprite = GetComponent<engine::SpriteRenderer>();
  lastSetValue = -1;
}

engine::Routine SingleAlphaScript::Fade(float from, float to, float time) {
  if (!sprite) sprite = GetComponent<engine::SpriteRenderer>();
  // Shows the starting alpha at once instead of waiting for Update.
  if (sprite) sprite->set_alpha(from);
  const double start = engine::Time::time();
  // A time of zero skips the loop, and with it the division. Fading 1 to 0 over 0.4 s gives 0.75
  // after 0.1 s.
  while (engine::Time::time() + kEps < start + time) {
    double r = std::clamp((engine::Time::time() - start) / time, 0.0, 1.0);
    alpha = from + (to - from) * static_cast<float>(r);
    co_await engine::NextFrame{};
  }
  alpha = to;
  co_await engine::NextFrame{};
}

}  // namespace game
