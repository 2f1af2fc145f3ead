/*
 * Writes the time left until CountdownTo into a label, with the units shown depending on how much
 * is left. Refresh subtracts the current clock time afresh, so skipped frames add no drift. Format
 * picks a pattern and Fill puts the numbers in.
 */
#include "game/ui/TextMeshProCountdown.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {
namespace {

// Fills "{index:Dwidth}" places with whole numbers, zero-padded to width.
std::string Fill(const char* pattern, std::initializer_list<int> values) {
  const std::vector<int> args(values);
  std::string out;
  const std::string p = pattern;
  for (size_t i = 0; i < p.size();) {
    const size_t close = p[i] == '{' ? p.find('}', i) : std::string::npos;
    const size_t colon = close == std::string::npos ? std::string::npos : p.find(":D", i);
    // A brace without its own ":D" before the closing brace is ordinary text and is copied as it
    // stands.
    if (close == std::string::npos || colon == std::string::npos || colon > close) {
      out += p[i++];
      continue;
    }
    const size_t index = std::stoul(p.substr(i + 1, colon - i - 1));
    const size_t width = std::stoul(p.substr(colon + 2, close - colon - 2));
    std::string digits = index < args.size() ? std::to_string(args[index]) : "";
    // With values {3, 7}, "{1:D2}" gives "07" and "{0:D1}" gives "3". Width is a minimum, so 12 in
    // a D1 place stays "12". An index past the values gives zeros only.
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
    i = close + 1;
  }
  return out;
}

}  // namespace

std::string TextMeshProCountdown::Format(TimeSpan remaining, bool withSeconds) {
  // The clamps bound what is printed, not which pattern is chosen; no more than 31 days is shown.
  const int d = std::clamp(remaining.Days(), 0, 31);
  const int h = std::clamp(remaining.Hours(), 0, 24);
  const int m = std::clamp(remaining.Minutes(), 0, 60);
  const int s = std::clamp(remaining.Seconds(), 0, 60);
  // Tested from the largest unit down, since a span of two days would also pass the hour and
  // minute tests. Exactly one day uses the day pattern, which leaves the minutes out.
  if (remaining >= TimeSpan(1, 0, 0, 0))
    return withSeconds ? Fill(kDaysHoursSeconds, {d, h, s}) : Fill(kDaysHours, {d, h});
  if (remaining >= TimeSpan(1, 0, 0))
    return withSeconds ? Fill(kHoursMinutesSeconds, {h, m, s}) : Fill(kHoursMinutes, {h, m});
  if (remaining >= TimeSpan(0, 1, 0))
    return withSeconds ? Fill(kMinutesSeconds, {m, s}) : Fill(kMinutes, {m});
  if (remaining > TimeSpan()) return Fill(kSeconds, {s});
  // Reached at zero and for a target already past.
  return kOver;
}

void TextMeshProCountdown::Awake() {
  // A label assigned beforehand is kept.
  if (!CountdownText) CountdownText = GetComponent<engine::TextLabel>();
}

// Without this, an enabled label could show old text until the next frame divisible by the
// interval.
void TextMeshProCountdown::OnEnable() { Refresh(); }

void TextMeshProCountdown::Update() {
  if (engine::Time::frameCount() % kFrameInterval == 0) Refresh();
}

void TextMeshProCountdown::Refresh() {
  if (CountdownText) CountdownText->text = Format(CountdownTo - DateTime::Now(), WithSeconds);
}

}  // namespace game
