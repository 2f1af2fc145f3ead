#pragma once
// The countdown beside the city's energy counter to the moment energy is
// full again, in the time-based energy mode only; it also keeps the totals
// fresh by reloading them once the last reload is 30 s old. Both run on
// every 30th frame.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/DateTime.h"

namespace game {

class EnergyRefillManager : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 30;
  static constexpr double kRefreshSeconds = 30;

  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::TextLabel> TimeLeft;

  // The time left until energyFullAt as seen at now: "2h 5m" from an hour
  // on, else "12m 40s"; "0h 0m" once it has passed.
  static std::string TimeLeftText(DateTime energyFullAt, DateTime now);
  std::string getTimeLeftText() const;

  void Start() override;
  void Update() override;
};

}  // namespace game
