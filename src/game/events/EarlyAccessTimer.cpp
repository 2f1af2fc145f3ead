#include "game/events/EarlyAccessTimer.h"

#include <cstdio>

namespace game {

std::string EarlyAccessTimer::Format(TimeSpan left) {
  if (left <= TimeSpan()) return "";
  const int64_t seconds = static_cast<int64_t>(left.TotalSeconds());
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%lldh %02lldm", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60));
  else
    std::snprintf(text, sizeof text, "%lldm %02llds", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  return text;
}

void EarlyAccessTimer::SetOpenTime(DateTime openTime) {
  OpenTime = openTime;
  Ended = false;
  Update();
}

void EarlyAccessTimer::Update() {
  if (Ended) return;
  const TimeSpan left = OpenTime - DateTime::Now();
  if (left <= TimeSpan()) Ended = true;
  if (TimerText) TimerText->text = Format(left);
}

}  // namespace game
