#pragma once
// A city event's page. So far the flag other screens check (a page is on
// screen) and the event a page shows.
#include "engine/Behaviour.h"
#include "game/city/CityEvent.h"
#include "game/ui/EventPageFlags.h"

namespace game {

class EventPage : public engine::Behaviour, public EventPageFlags {
 public:
  // The event shown.
  CityEvent Event;

  // Fills an instantiated page from the event; for now it keeps the event.
  void SetEvent(const CityEvent& cityEvent);
};

}  // namespace game
