#pragma once
// The live-event button of the city HUD: the event's icon, the time left
// ("Ended" once over) and an exclamation mark while the event is unseen or
// a reward waits. A tap fetches the event and opens its page, a template
// the event names in a content bundle.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/city/CityEvent.h"
#include "game/common/DateTime.h"
#include "game/ui/ButtonTemplate.h"

namespace game {

class EventCityMenuButton : public engine::Behaviour {
 public:
  // Followed by the event id; 1 once its button was tapped.
  static constexpr const char* kSeenPrefix = "SEEN_SIMPLE_EVENT_";
  static constexpr long kRedrawFrames = 15;
  static constexpr const char* kEnded = "Ended";
  static constexpr const char* kNoPageLog = "Event page: no page template for event ";

  struct Hooks {
    // Fills an instantiated page template with the event; false when the
    // template holds no event page. Set by the events area.
    std::function<bool(engine::GameObject* page, const CityEvent& event)> setEvent;
  };
  static Hooks& hooks();

  engine::Ref<ButtonTemplate> Template;
  engine::Ref<engine::TextLabel> TimeText;

  int64_t EventId = 0;
  std::string ImageUrl;
  // The event the last tap fetched.
  std::optional<CityEvent> Event;
  // When the event ends, on the device clock.
  DateTime EventEnds;
  bool Unclaimed = false;
  // A tap is being handled; further taps are ignored.
  bool clicked = false;

  // The button on the current city's HUD, or null.
  static EventCityMenuButton* Current();

  // Fills the button and shows its HUD element.
  void SetButton(int64_t eventId, const std::string& imageUrl, int64_t secondsLeft, bool unclaimed);
  bool Ended() const;
  // The time-left text as the label shows it now.
  std::string TimeLeft() const;
  void EnableExclamation(bool enabled);
  void Clicked();

  void Awake() override;
  void Update() override;

 private:
  void Redraw();
  void Done();
  void ShowPage(const engine::Prefab& prefab);
};

// Instantiates a page template for the event and fills it; the page, or
// null when the template is empty or holds no page.
engine::GameObject* MakeEventPage(const engine::Prefab& prefab, const CityEvent& event);
// The same, the page made the top popup, in front of the city and its HUD.
engine::GameObject* ShowEventPage(const engine::Prefab& prefab, const CityEvent& event);

}  // namespace game
