/*
 * Shows the coin total and, when a periodic check finds it changed, counts the label from the old
 * total to the new one, one count at a time.
 */
#include "game/ui/CoinsText.h"

#include <string>

#include "engine/Time.h"
#include "game/common/CurrencyState.h"
#include "game/common/OrvexTween.h"

namespace game {

void CoinsText::Awake() {
  Text = GetComponent<engine::TextLabel>();
  lastSeenCoins = CurrencyState::Current().coins;
  if (Text) Text->text = std::to_string(lastSeenCoins);
}

void CoinsText::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0 || updating) return;
  const int64_t total = CurrencyState::Current().coins;
  if (total == lastSeenCoins) return;
  updating = true;
  engine::Ref<CoinsText> self(this);
  OrvexTween::Value(
      static_cast<float>(lastSeenCoins), static_cast<float>(total), kCountSeconds,
      OrvexTweenEase::Linear,
      [self](float v) {
        // Float holds whole numbers exactly only up to 16,777,216, so larger totals may show
        // rounded until the end callback writes the integer.
        if (self && self->Text) self->Text->text = std::to_string(static_cast<int64_t>(v));
      },
      [self] {
        if (!self) return;
        // The total of this moment, which a change during the count may
        // already have moved on.
        if (self->Text) self->Text->text = std::to_string(CurrencyState::Current().coins);
        self->updating = false;
      });
  // The total this count was started for; a later change still differs from it and is found by the
  // first check after the count.
  lastSeenCoins = total;
}

}  // namespace game
