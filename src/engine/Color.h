/*
 * A plain value type whose constructors and comparison take components as they are: nothing is
 * clamped to the range, and equality is exact.
 */
#pragma once
// An RGBA colour with components 0..1.
#include <algorithm>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    // Keeps the result between x and y: t = 1.5 gives y, not a colour beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
