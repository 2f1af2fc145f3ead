#pragma once
// The countdown to a city's early access: the time left until OpenTime,
// in hours and minutes, or minutes and seconds in its last hour, redrawn
// every 30 frames. Once the time has passed it shows zeros, has ended and
// tells its popup.
#include <string>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/common/DateTime.h"

namespace game {

class EarlyAccessTimer : public engine::Behaviour {
 public:
  static constexpr long kRedrawFrames = 30;

  engine::Ref<EarlyAccessPopup> Popup;
  engine::Ref<engine::TextLabel> TimerText;
  DateTime OpenTime;
  bool ended = false;

  // What the label shows with that much time left: "26h 5m", "4m 9s",
  // and the zeros "00 00 00" once it is over; numbers without leading zeros.
  static std::string Format(TimeSpan left, const std::string& separator = " ");

  // The text for now; past the open time it ends the countdown and tells
  // the popup.
  std::string getTimeLeft(const std::string& separator = " ");
  // Counts anew to that local time.
  void SetOpenTime(DateTime openTime);
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
