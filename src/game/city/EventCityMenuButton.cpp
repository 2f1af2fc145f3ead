#include "game/city/EventCityMenuButton.h"

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/LongExtension.h"
#include "game/ui/CityHUDElement.h"

namespace game {

void EventCityMenuButton::SetButton(int64_t eventId, const std::string& imageUrl,
                                    int64_t secondsLeft, bool unclaimed) {
  EventId = eventId;
  ImageUrl = imageUrl;
  EndsAt = engine::World::Current().clock().LocalUnixNow() + secondsLeft;
  Unclaimed = unclaimed;
  if (Template && !imageUrl.empty()) Template->LoadIconImage(imageUrl);
  Redraw();
  if (auto* element = gameObject()->GetComponent<CityHUDElement>()) element->Show();
}

std::string EventCityMenuButton::TimeLeft() const {
  return DateTimeExtension::GetTimeLeftString(LongExtension::ToLocalDateTime(EndsAt));
}

void EventCityMenuButton::Redraw() {
  if (TimeText) TimeText->text = TimeLeft();
  const bool seen = engine::PlayerPrefs::GetInt(kSeenPrefix + std::to_string(EventId), 0) == 1;
  if (Template) Template->EnableExclamation(!seen || Unclaimed);
}

void EventCityMenuButton::Update() {
  if (EventId != 0 && engine::Time::frameCount() % kRedrawFrames == 0) Redraw();
}

}  // namespace game
