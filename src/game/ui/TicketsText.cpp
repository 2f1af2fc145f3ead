/*
 * Shows the ticket total and counts towards a new one when a check, made every kCheckFrames
 * frames, finds it changed.
 */
#include "game/ui/TicketsText.h"

#include <string>

#include "engine/Time.h"
#include "game/common/CurrencyState.h"
#include "game/common/OrvexTween.h"

namespace game {

void TicketsText::Awake() {
  Text = GetComponent<engine::TextLabel>();
  lastSeenTickets = CurrencyState::Current().tickets;
  if (Text) Text->text = std::to_string(lastSeenTickets);
}

void TicketsText::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0 || updating) return;
  const int64_t total = CurrencyState::Current().tickets;
  if (total == lastSeenTickets) return;
  // Holds back further checks until the count ends; a total that changes meanwhile is found by a
  // later check.
  updating = true;
  engine::Ref<TicketsText> self(this);
  OrvexTween::Value(
      static_cast<float>(lastSeenTickets), static_cast<float>(total), kCountSeconds,
      OrvexTweenEase::Linear,
      [self](float v) {
        if (self && self->Text) self->Text->text = std::to_string(static_cast<int64_t>(v));
      },
      [self] {
        if (!self) return;
        // Unlike the coins, the count ends on the total it set out for.
        if (self->Text) self->Text->text = std::to_string(self->lastSeenTickets);
        self->updating = false;
      });
  // Set once the tween has its start value: from 10 to 25 it counts from 10, and the end handler
  // writes the exact 25.
  lastSeenTickets = total;
}

}  // namespace game
