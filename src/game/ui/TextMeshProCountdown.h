#pragma once
// A countdown to a local date and time, with small unit letters. It looks
// at the clock when enabled and on every 30th frame.
#include <string>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"
#include "game/common/DateTime.h"

namespace game {

class TextMeshProCountdown : public engine::Behaviour {
 public:
  static constexpr const char* kDaysHours = "{0:D1}<size=60%>D</size> {1:D1}<size=60%>H</size>";
  static constexpr const char* kDaysHoursSeconds =
      "{0:D1}<size=60%>D</size> {1:D1}<size=60%>H</size> {2:D1}<size=60%>S</size>";
  static constexpr const char* kHoursMinutes = "{0:D1}<size=60%>H</size> {1:D2}<size=60%>M</size>";
  static constexpr const char* kHoursMinutesSeconds =
      "{0:D1}<size=60%>H</size> {1:D1}<size=60%>M</size> {2:D1}s";
  static constexpr const char* kMinutes = "{0:D1}<size=60%>M</size>";
  static constexpr const char* kMinutesSeconds =
      "{0:D1}<size=60%>M</size> {1:D1}<size=60%>S</size>";
  static constexpr const char* kSeconds = "{0:D1}<size=60%>S</size>";
  static constexpr const char* kOver = "0<size=60%>S</size>";
  static constexpr int kFrameInterval = 30;

  DateTime CountdownTo;
  engine::Ref<engine::TextLabel> CountdownText;
  bool WithSeconds = false;

  // The text for that much time left.
  static std::string Format(TimeSpan remaining, bool withSeconds);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};

}  // namespace game
