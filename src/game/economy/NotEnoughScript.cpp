/*
 * Animates a world marker and turns taps on it into a buy-item popup. Awake binds the click
 * message to Clicked, and Start collects the renderers and labels once and launches Pulse, which
 * runs an endless loop of colour and scale steps through Apply. Children added after Start are not
 * picked up.
 */
#include "game/economy/NotEnoughScript.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "game/common/Messages.h"
#include "game/economy/BuyItemPopup.h"

namespace game {

void NotEnoughScript::Awake() { Handle(messages::kClicked, &NotEnoughScript::Clicked); }

void NotEnoughScript::Start() {
  for (auto* s : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprites.emplace_back(s);
  // Only world-space labels are tinted; others keep their own colour.
  for (auto* t : gameObject()->GetComponentsInChildren<engine::TextLabel>(true))
    if (t->worldSpace) texts.emplace_back(t);
  if (!GetComponent<engine::Collider2D>())
    engine::Debug::LogError(kNoColliderError + gameObject()->name());
  StartCoroutine(Pulse());
}

void NotEnoughScript::Clicked() { BuyItemPopup::ShowBuyItemPopup(ItemId, Consumable); }

void NotEnoughScript::Apply(const engine::Color& color, const engine::Vector3& scale) {
  for (auto& s : sprites)
    if (s) s->set_color(color);
  for (auto& t : texts)
    if (t) t->set_color(color);
  transform()->set_localScale(scale);
}

engine::Routine NotEnoughScript::Pulse() {
  engine::Color fromColor = engine::Color::white();
  engine::Color toColor = kPulseColor;
  engine::Vector3 fromScale = transform()->localScale();
  engine::Vector3 toScale = fromScale * kPulseScale;
  while (true) {
    const double start = engine::Time::time();
    while (true) {
      const float p = std::clamp(static_cast<float>((engine::Time::time() - start) / kPulseSeconds),
                                 0.0f, 1.0f);
      Apply(engine::Color::Lerp(fromColor, toColor, p), glm::mix(fromScale, toScale, p));
      if (p >= 1) break;
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    // Swapping both pairs of ends makes the next half second run back: white to red, then red to
    // white, with the scale going from 1 to 1.1 and back.
    std::swap(fromColor, toColor);
    std::swap(fromScale, toScale);
  }
}

}  // namespace game
