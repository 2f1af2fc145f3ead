/*
 * Does small numeric and geometric calculations and writes numbers as text. Random draws and the
 * device's culture name come from the current world when there is one and from defaults otherwise,
 * so these functions also work without a world. Rounding to int ends in a saturating cast, which
 * gives huge or NaN input a defined result. The formatting overloads without a culture name fill
 * in the device's culture and pass on to the ones that take a name.
 */
#include "game/common/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "engine/World.h"
#include "game/common/CurrencyUtils.h"
#include "platform/Culture.h"

namespace game {
namespace {

// Casting an out-of-range double to int is undefined, so both ends are held: 1e12 gives the
// largest int.
int SaturateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The fallback has the default seed, so draws made without a world repeat the same sequence in
// each run.
std::mt19937& Random() {
  if (engine::World* w = engine::World::CurrentOrNull()) return w->random();
  static std::mt19937 fallback;
  return fallback;
}

// -1 or 1, even odds.
int RandomSign() { return static_cast<int>(Random()() & 1u) * 2 - 1; }

std::string DeviceCultureName() {
  if (engine::World* w = engine::World::CurrentOrNull()) return w->device().cultureName;
  return engine::DeviceInfo{}.cultureName;
}

// Tells a real amount from one rounded away: -0.001 with two decimals reads 0.00 and must not get
// a minus sign.
bool HasNonZeroDigit(const std::string& text) {
  return text.find_first_of("123456789") != std::string::npos;
}

}  // namespace

bool MathUtils::IsEven(int num) { return (num & 1) == 0; }

// Adding b brings a remainder of the other sign into range: Mod(-1, 5) is (-1 + 5) % 5 = 4, and
// Mod(7, -5) is (2 - 5) % -5 = -3.
int MathUtils::Mod(int a, int b) {
  if (b == 0) return a;
  // In 64 bits, so INT_MIN % -1 and the sum cannot overflow.
  int64_t r = (static_cast<int64_t>(a) % b + b) % b;
  return static_cast<int>(r);
}

// Scales up, rounds and scales back: 0.125 with 2 digits becomes 12.5, then 12, then 0.12.
float MathUtils::Round(float value, int digits) {
  float m = static_cast<float>(std::pow(10.0, digits));
  return std::nearbyint(value * m) / m;
}

int MathUtils::RoundInt(double value, RoundMidBehavior midBehavior) {
  switch (midBehavior) {
    case RoundMidBehavior::AlwaysFloor: {
      // For positive values only the exact half is special: 2.5 leaves 0.5 and goes down to 2,
      // while 2.6 goes up to 3.
      double r = std::fmod(value, 1.0);  // sign of value
      return SaturateToInt(r <= 0.5 ? std::floor(value) : std::ceil(value));
    }
    case RoundMidBehavior::AlwaysCeil: {
      // Here the half goes up: 2.5 gives 3, and 2.4 still gives 2.
      double r = std::fmod(value, 1.0);
      return SaturateToInt(r >= 0.5 ? std::ceil(value) : std::floor(value));
    }
    default:
      return SaturateToInt(std::nearbyint(value));
  }
}

float MathUtils::Calculate360Angle(const engine::Vector3& from, const engine::Vector3& to) {
  // The shortest rotation from up onto d has z angle atan2(-d.x, d.y) in the
  // engine's Euler order, whatever d.z is.
  engine::Vector3 d = to - from;
  // x is negated because the angle grows counter-clockwise from up: a target straight to the right
  // gives atan2(-1, 0), which is -90 degrees, and the next step turns that into 270.
  double degrees =
      std::atan2(-static_cast<double>(d.x), static_cast<double>(d.y)) * 180.0 / std::numbers::pi;
  if (degrees < 0) degrees += 360.0;
  float angle = static_cast<float>(degrees);
  if (angle >= 360.0f) angle -= 360.0f;  // a tiny negative angle rounds up to 360
  return angle + 0.0f;                   // no negative zero
}

// Maps a to 0 and b to 1 without clamping. The two must differ, since their difference is a
// divisor.
float MathUtils::GetNormalizedValue(float x, float a, float b) { return (x - a) * (1 / (b - a)); }

// Carries x from the range a..b over to c..d: 5 in 0..10 becomes 5 * 10 + 100 = 150 in 100..200.
float MathUtils::RangeTransformation(float x, float a, float b, float c, float d) {
  return (x - a) * ((d - c) / (b - a)) + c;
}

float MathUtils::RangeTransformation(float x, float a, float b, float c, float d, bool clamped) {
  float r = RangeTransformation(x, a, b, c, d);
  if (clamped) {
    // The clamp takes c as the lower end and d as the upper, so it needs c <= d.
    if (r < c) r = c;
    if (r > d) r = d;
  }
  return r;
}

// The point must lie in the unit disc; outside it a root can go negative and give NaN, as for (1,
// 1). On the rim, (1, 0) gives x = 0.5 * 2.414 - 0.5 * 0.414 = 1 and y = 0.
void MathUtils::ConvertCoordinatesCircleToSquare(float u, float v, float& x, float& y) {
  constexpr float k = 2.828427f;
  const float u2 = u * u;
  const float v2 = v * v;
  x = 0.5f * std::sqrt(2 + u2 - v2 + k * u) - 0.5f * std::sqrt(2 + u2 - v2 - k * u);
  y = 0.5f * std::sqrt(2 - u2 + v2 + k * v) - 0.5f * std::sqrt(2 - u2 + v2 - k * v);
}

engine::Vector3 MathUtils::RandomPositionInSphere(const engine::Vector3& center, float radius) {
  // Both ends of [0, 1] can come out.
  double unit = static_cast<double>(Random()()) / static_cast<double>(std::mt19937::max());
  float angle = 360.0f * static_cast<float>(unit);
  float radians = angle * std::numbers::pi_v<float> / 180.0f;
  // Sine feeds x and cosine feeds y, so angle 0 is straight above the centre and 90 degrees is to
  // its right.
  return {center.x + std::sin(radians) * radius, center.y + std::cos(radians) * radius, center.z};
}

int MathUtils::GetRandomSigned(int value) {
  // Wraps like the original for INT_MIN instead of overflowing.
  return static_cast<int>(static_cast<int64_t>(RandomSign()) * value);
}

float MathUtils::GetRandomSigned(float value) { return static_cast<float>(RandomSign()) * value; }

bool MathUtils::HaveSameSign(int value1, int value2) { return (value1 < 0) == (value2 < 0); }

bool MathUtils::HaveSameSign(float value1, float value2) {
  if (std::isnan(value1) || std::isnan(value2)) return false;  // NaN has no sign to match
  auto sign = [](float v) { return (v > 0) - (v < 0); };
  return sign(value1) == sign(value2);
}

// Builds the size that fills the width and the one that fills the height, then picks by whether
// the first overflows the box. For 200 x 100 in a 100 x 100 box these are 100 x 50 and 200 x 100:
// the first fits inside, the second covers the box and is the forceContain result.
engine::Vector2 MathUtils::GetAspectratioSize(float width, float height, float maxWidth,
                                              float maxHeight, bool forceContain) {
  if (width > height) {
    float h = maxWidth / (width / height);
    engine::Vector2 byWidth(maxWidth, h);
    engine::Vector2 byHeight(maxHeight / (height / width), maxHeight);
    if (forceContain) return h < maxHeight ? byHeight : byWidth;
    return h <= maxHeight ? byWidth : byHeight;
  }
  if (width < height) {
    float w = maxHeight / (height / width);
    engine::Vector2 byHeight(w, maxHeight);
    engine::Vector2 byWidth(maxWidth, maxWidth / (width / height));
    if (forceContain) return w < maxWidth ? byWidth : byHeight;
    return w <= maxWidth ? byHeight : byWidth;
  }
  float side = forceContain ? std::max(maxWidth, maxHeight) : std::min(maxWidth, maxHeight);
  return {side, side};
}

// Width that keeps the aspect at a new height: 16 by 9 at height 1080 gives 1080 / 0.5625 = 1920.
float MathUtils::GetAspectRatioWidth(float width, float height, float newHeight) {
  return newHeight / (height / width);
}

float MathUtils::GetAspectRatioHeight(float width, float height, float newWidth) {
  return newWidth / (width / height);
}

// A t beyond 1 runs past b: from 0 to 10, t = 1.1 gives 11.
float MathUtils::LerpOvershoot(float a, float b, float t) { return b * t + (1 - t) * a; }

std::string MathUtils::GetNumberInCultureFormat(float value) {
  return GetNumberInCultureFormat(value, DeviceCultureName());
}

std::string MathUtils::GetNumberInCultureFormat(float value, const std::string& cultureName) {
  return platform::FormatNumber(value, 0, platform::Culture::Get(cultureName));
}

// A float holds 24 significant bits, so larger integers may show a neighbouring value: 16777217 is
// written as 16777216.
std::string MathUtils::GetNumberInCultureFormat(int64_t value) {
  return GetNumberInCultureFormat(static_cast<float>(value));
}

std::string MathUtils::GetNumberInCultureFormat(int64_t value, const std::string& cultureName) {
  return GetNumberInCultureFormat(static_cast<float>(value), cultureName);
}

std::string MathUtils::GetNumberInCurrencyCultureFormat(double value,
                                                        const std::string& currencyCode) {
  return GetNumberInCurrencyCultureFormat(value, DeviceCultureName(), currencyCode);
}

std::string MathUtils::GetNumberInCurrencyCultureFormat(double value,
                                                        const std::string& cultureName,
                                                        const std::string& currencyCode) {
  const platform::Culture& culture = platform::Culture::Get(cultureName);
  const std::string symbol = currencyCode.empty() ? culture.currencySymbol
                                                  : CurrencyUtils::GetCurrencySymbol(currencyCode);
  // The magnitude is formatted without its sign so that the minus can go in front of the whole
  // text, symbol included: -$5.00 and not $-5.00.
  const std::string number =
      platform::FormatNumber(std::fabs(value), culture.currencyDecimalDigits, culture);
  std::string text;
  switch (culture.currencyPositivePattern) {
    case 1:
      text = number + symbol;
      break;
    case 2:
      text = symbol + " " + number;
      break;
    case 3:
      text = number + " " + symbol;
      break;
    default:
      text = symbol + number;
      break;
  }
  // No negative pattern exists; a sign in front keeps a debt readable.
  return value < 0 && HasNonZeroDigit(number) ? culture.negativeSign + text : text;
}

// Both ends count as inside. NaN is in no range, and min above max matches nothing.
bool MathUtils::IsNumberWithinRange(float value, float min, float max) {
  return min <= value && value <= max;
}

bool MathUtils::IsNumberWithinRange(int value, int min, int max) {
  return min <= value && value <= max;
}

}  // namespace game
