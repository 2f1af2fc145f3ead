#pragma once
// The countdown to a city's early access: the time left until OpenTime,
// in hours and minutes, or minutes and seconds in its last hour; once the
// time has passed it shows nothing more and has ended.
#include <string>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"
#include "game/common/DateTime.h"

namespace game {

class EarlyAccessTimer : public engine::Behaviour {
 public:
  DateTime OpenTime;
  engine::Ref<engine::TextLabel> TimerText;
  bool Ended = false;

  // What the label shows with that much time left; empty once it is over.
  static std::string Format(TimeSpan left);

  // Counts anew to that local time.
  void SetOpenTime(DateTime openTime);
  void Update() override;
};

}  // namespace game
