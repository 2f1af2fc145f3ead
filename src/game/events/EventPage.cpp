#include "game/events/EventPage.h"

namespace game {

void EventPage::SetEvent(const CityEvent& cityEvent) { Event = cityEvent; }

}  // namespace game
