#include "game/events/EventPage.h"

#include "engine/World.h"

namespace game {
namespace {
struct EventPageState {
  bool showing = false;
};
}  // namespace

bool& EventPage::Showing() { return engine::World::Current().State<EventPageState>().showing; }

void EventPage::SetEvent(const CityEvent& cityEvent) { Event = cityEvent; }

}  // namespace game
