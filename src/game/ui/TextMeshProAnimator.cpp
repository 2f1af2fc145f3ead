/*
 * Runs a number on a label from its present value to a target with a linear tween. Init makes a
 * helper object and hands it the parameters, Start reads the label and launches the tween, and the
 * last callback writes the exact result and destroys the helper. The label itself belongs to the
 * target object and stays.
 */
#include "game/ui/TextMeshProAnimator.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Tween.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::TextLabel>& label, const std::string& value) {
  if (label) label->text = value;
}

std::string Truncated(float v) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // Casting a non-finite or out-of-range float to an integer is undefined, hence this test and the
  // clamp below. The cast drops the fraction: 3.9 shows as 3 and -3.9 as -3.
  if (!std::isfinite(v)) return "0";
  const double d = std::fmax(kMin, std::fmin(kMax, static_cast<double>(v)));
  return std::to_string(static_cast<int32_t>(d));
}

}  // namespace

TextMeshProAnimator* TextMeshProAnimator::Init(engine::GameObject* objectToAnimate,
                                               int64_t newValue, float animationSeconds,
                                               const std::string& suffix, bool sound) {
  const std::string target = objectToAnimate ? objectToAnimate->name() : "";
  auto* animator = engine::GameObject::Create(kObjectPrefix + target + kObjectSuffix)
                       ->AddComponent<TextMeshProAnimator>();
  animator->SetParameters(objectToAnimate, newValue, animationSeconds, suffix, sound);
  return animator;
}

void TextMeshProAnimator::SetParameters(engine::GameObject* target, int64_t value, float seconds,
                                        const std::string& after, bool withSound) {
  objectToAnimate = target;
  newValue = value;
  animationSeconds = seconds;
  suffix = after;
  sound = withSound;
  text = target ? target->GetComponent<engine::TextLabel>() : nullptr;
  // Start reads the label again, so the count begins from the number shown at that moment.
  currentValue = static_cast<float>(ReadCurrent());
}

int64_t TextMeshProAnimator::ReadValue(const std::string& shown) {
  constexpr const char* kBlank = " \t\n\v\f\r";
  size_t begin = shown.find_first_not_of(kBlank);
  if (begin == std::string::npos) return 0;
  size_t end = shown.find_last_not_of(kBlank) + 1;
  // One sign at most: from_chars takes a minus but no plus.
  if (shown[begin] == '+' && ++begin < end && shown[begin] == '-') return 0;
  int64_t value = 0;
  const char* first = shown.data() + begin;
  const char* last = shown.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole trimmed text must be digits after the sign: " +42 " gives 42, while "12 coins", a
  // lone "+" and a number too big for int64_t give 0.
  if (ec != std::errc() || ptr != last || first == last) return 0;
  return value;
}

int64_t TextMeshProAnimator::ReadCurrent() const { return text ? ReadValue(text->text) : 0; }

void TextMeshProAnimator::Start() {
  if (objectToAnimate) text = objectToAnimate->GetComponent<engine::TextLabel>();
  const int64_t shown = ReadCurrent();
  currentValue = static_cast<float>(shown);
  engine::Ref<engine::GameObject> self(gameObject());
  const std::string end = std::to_string(newValue) + suffix;
  // Compared as integers: a float holds large totals only roughly.
  if (shown == newValue) {
    Show(text, end);
    engine::Destroy(gameObject());
    return;
  }
  if (sound) AudioHandler::Instance()->PlayJobSalarySound(1, 0);
  // The callbacks capture copies and Refs rather than this, so they don't depend on the helper
  // staying alive.
  engine::Ref<engine::TextLabel> label = text;
  const std::string after = suffix;
  engine::Tweens::Value(currentValue, static_cast<float>(newValue), animationSeconds,
                        [label, after](float v) { Show(label, Truncated(v) + after); })
      .SetEase(engine::Ease::Linear)
      .OnComplete([label, end, self] {
        // Written from the integer, because the tween's floats are rough: 16777217 becomes
        // 16777216 as a float, and values past the int32_t range are capped while counting.
        Show(label, end);
        if (self) engine::Destroy(self.get());
      });
}

}  // namespace game
