/*
 * Turns the distance to OpenTime into label text. getTimeLeft also latches the end, so merely
 * asking for the text can notify the popup; SetOpenTime rearms that latch.
 */
#include "game/events/EarlyAccessTimer.h"

#include <cmath>

#include "engine/Time.h"

namespace game {

std::string EarlyAccessTimer::Format(TimeSpan left, const std::string& separator) {
  if (left < TimeSpan()) return "00" + separator + "00" + separator + "00";
  // Whole seconds rounded up: the last part of a second still counts.
  const int64_t seconds = static_cast<int64_t>(std::ceil(left.TotalSeconds()));
  // 93900 seconds give "26h 5m"; 3599.2 round up to 3600 and show "1h 0m".
  if (seconds >= 3600)
    return std::to_string(seconds / 3600) + "h" + separator + std::to_string(seconds / 60 % 60) +
           "m";
  return std::to_string(seconds / 60) + "m" + separator + std::to_string(seconds % 60) + "s";
}

std::string EarlyAccessTimer::getTimeLeft(const std::string& separator) {
  const TimeSpan left = OpenTime - DateTime::Now();
  if (left < TimeSpan()) {
    // The flag is set before the popup is called, which hears of each countdown's end just once.
    const bool first = !ended;
    ended = true;
    if (first && Popup) Popup->TimerEnded();
  }
  return Format(left, separator);
}

void EarlyAccessTimer::SetOpenTime(DateTime openTime) {
  OpenTime = openTime;
  ended = false;
  if (TimerText) TimerText->text = getTimeLeft();
}

void EarlyAccessTimer::OnEnable() {
  if (TimerText) TimerText->text = getTimeLeft();
}

void EarlyAccessTimer::Update() {
  // After the end the zeros stay and the frame check no longer matters.
  if (ended || engine::Time::frameCount() % kRedrawFrames != 0) return;
  if (TimerText) TimerText->text = getTimeLeft();
}

}  // namespace game
