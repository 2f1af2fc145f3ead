#pragma once
// The live-event button of the city HUD: the event's icon, the time left
// and an exclamation mark while the event is unseen or a reward waits;
// "Ended" once the event is over.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"
#include "game/ui/ButtonTemplate.h"

namespace game {

class EventCityMenuButton : public engine::Behaviour {
 public:
  // 1 once the event of that id was opened.
  static constexpr const char* kSeenPrefix = "EVENT_SEEN_";
  static constexpr long kRedrawFrames = 30;

  engine::Ref<ButtonTemplate> Template;
  engine::Ref<engine::TextLabel> TimeText;

  int64_t EventId = 0;
  std::string ImageUrl;
  // Local-clock seconds at which the event ends.
  int64_t EndsAt = 0;
  bool Unclaimed = false;

  // Fills the button and shows its HUD element.
  void SetButton(int64_t eventId, const std::string& imageUrl, int64_t secondsLeft, bool unclaimed);
  // The time-left text as the label shows it now.
  std::string TimeLeft() const;

  void Update() override;

 private:
  void Redraw();
};

}  // namespace game
