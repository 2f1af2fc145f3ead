#pragma once
// Rounding, range, angle, random and aspect-ratio helpers, and numbers and
// money written in a culture's format.
#include <cstdint>
#include <string>

#include "engine/Transform.h"

namespace game {

class MathUtils {
 public:
  enum class RoundMidBehavior { EvenBased = 0, AlwaysFloor = 1, AlwaysCeil = 2 };

  static bool IsEven(int num);
  // Remainder with the sign of b; a divisor of 0 gives a back.
  static int Mod(int a, int b);
  // Single precision, halves to even.
  static float Round(float value, int digits);
  static int RoundInt(double value, RoundMidBehavior midBehavior);
  // Degrees in [0, 360) of the z rotation that turns straight up onto
  // to - from: counter-clockwise from up for points in the x-y plane.
  static float Calculate360Angle(const engine::Vector3& from, const engine::Vector3& to);
  static float GetNormalizedValue(float x, float a, float b);
  static float RangeTransformation(float x, float a, float b, float c, float d);
  static float RangeTransformation(float x, float a, float b, float c, float d, bool clamped);
  // Elliptical grid mapping of a point of the unit disc onto the square.
  static void ConvertCoordinatesCircleToSquare(float u, float v, float& x, float& y);
  // A random point on the circle of that radius around the centre, in the
  // x-y plane, despite the name.
  static engine::Vector3 RandomPositionInSphere(const engine::Vector3& center, float radius);
  // value or -value, even odds.
  static int GetRandomSigned(int value);
  static float GetRandomSigned(float value);
  // Integers: 0 counts with the positives. Floats: 0 matches only 0.
  static bool HaveSameSign(int value1, int value2);
  static bool HaveSameSign(float value1, float value2);
  // The size fitting inside the box with the aspect kept, or with
  // forceContain the smallest such size covering it.
  static engine::Vector2 GetAspectratioSize(float width, float height, float maxWidth,
                                            float maxHeight, bool forceContain = false);
  static float GetAspectRatioWidth(float width, float height, float newHeight);
  static float GetAspectRatioHeight(float width, float height, float newWidth);
  // t is not clamped.
  static float LerpOvershoot(float a, float b, float t);

  // "n0" in the named culture, or in the device's culture without a name.
  // Integers are taken in single precision first.
  static std::string GetNumberInCultureFormat(float value);
  static std::string GetNumberInCultureFormat(float value, const std::string& cultureName);
  static std::string GetNumberInCultureFormat(int64_t value);
  static std::string GetNumberInCultureFormat(int64_t value, const std::string& cultureName);
  static std::string GetNumberInCultureFormat(int value) {
    return GetNumberInCultureFormat(static_cast<int64_t>(value));
  }
  static std::string GetNumberInCultureFormat(int value, const std::string& cultureName) {
    return GetNumberInCultureFormat(static_cast<int64_t>(value), cultureName);
  }
  // The culture's money format; an empty code takes the culture's own symbol.
  static std::string GetNumberInCurrencyCultureFormat(double value,
                                                      const std::string& currencyCode);
  static std::string GetNumberInCurrencyCultureFormat(double value, const std::string& cultureName,
                                                      const std::string& currencyCode);

  static bool IsNumberWithinRange(float value, float min, float max);
  static bool IsNumberWithinRange(int value, int min, int max);
};

}  // namespace game
