/*
 * Turns a list of points into Bezier segments and walks them by distance instead of by curve
 * parameter. The constructor builds the segments first, then samples them into a table of
 * cumulative lengths. A query turns its fraction into a target length, finds it in that table and
 * evaluates the curve at the parameter found. That parameter counts segments: 1.5 is the middle of
 * the second one.
 */
#include "engine/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr int kSamplesPerSegment = 32;

// Blends neighbouring points until one is left; x values 0, 2, 4 at t = 0.5 become 1, 3 and then
// 2. Working upwards in place is sound because p[i + 1] is read before it is overwritten.
Vector3 DeCasteljau(const std::vector<Vector3>& points, float t) {
  Vector3 p[4];
  const size_t n = std::min<size_t>(points.size(), 4);
  std::copy_n(points.begin(), n, p);
  for (size_t k = n; k-- > 1;)
    for (size_t i = 0; i < k; ++i) p[i] = p[i] + (p[i + 1] - p[i]) * t;
  return p[0];
}

}  // namespace

TweenPath::TweenPath(Kind kind, const std::vector<Vector3>& p) {
  const size_t n = p.size();
  // Leaves both tables empty, so the length is 0 and the points stay at zero.
  if (n < 2) return;
  first_ = p.front();
  last_ = p.back();
  if (kind == Kind::CatmullRom) {
    // Each span as a cubic Bezier; the missing outer neighbours are mirrored.
    for (size_t i = 0; i + 1 < n; ++i) {
      // Mirroring keeps a two-point path straight and even: x values 0 and 3 get neighbours -3 and
      // 6, hence control points 1 and 2.
      Vector3 p0 = i > 0 ? p[i - 1] : 2.0f * p[0] - p[1];
      Vector3 p3 = i + 2 < n ? p[i + 2] : 2.0f * p[n - 1] - p[n - 2];
      segments_.push_back(
          {p[i], p[i] + (p[i + 1] - p0) / 6.0f, p[i + 1] - (p3 - p[i]) / 6.0f, p[i + 1]});
    }
  } else {
    for (size_t i = 0; i + 1 < n;) {
      // Neighbouring segments share their joint. Six points make a cubic from points 0 to 3, then
      // a quadratic from 3 to 5.
      size_t k = std::min<size_t>(3, n - 1 - i);
      const auto from = p.begin() + static_cast<std::ptrdiff_t>(i);
      segments_.emplace_back(from, from + static_cast<std::ptrdiff_t>(k + 1));
      i += k;
    }
  }
  const int samples = static_cast<int>(segments_.size()) * kSamplesPerSegment;
  lengths_.reserve(samples + 1);
  lengths_.push_back(0);
  Vector3 prev = first_;
  for (int s = 1; s <= samples; ++s) {
    Vector3 q = Evaluate(static_cast<double>(s) / kSamplesPerSegment);
    lengths_.push_back(lengths_.back() + glm::distance(prev, q));
    prev = q;
  }
}

Vector3 TweenPath::Evaluate(double u) const {
  if (segments_.empty()) return first_;
  const double count = static_cast<double>(segments_.size());
  u = std::clamp(u, 0.0, count);
  // At u == count this picks the last segment with t = 1 instead of an index past the end.
  size_t seg = std::min(static_cast<size_t>(u), segments_.size() - 1);
  return DeCasteljau(segments_[seg], static_cast<float>(u - static_cast<double>(seg)));
}

double TweenPath::ParameterAt(float fraction) const {
  if (lengths_.size() < 2) return 0;
  const double samples = static_cast<double>(lengths_.size() - 1);
  const float target = std::clamp(fraction, 0.0f, 1.0f) * length();
  // With lengths 0, 2, 4 and target 3, i is 2 and frac 0.5, which is sample 1.5.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
  if (it == lengths_.begin()) return 0;
  if (it == lengths_.end()) return samples / kSamplesPerSegment;
  size_t i = static_cast<size_t>(it - lengths_.begin());
  float a = lengths_[i - 1], b = lengths_[i];
  double frac = b > a ? (target - a) / (b - a) : 0.0;
  return (static_cast<double>(i - 1) + frac) / kSamplesPerSegment;
}

Vector3 TweenPath::PointAt(float fraction) const {
  if (!(fraction > 0)) return first_;
  if (fraction >= 1) return last_;
  return Evaluate(ParameterAt(fraction));
}

Vector3 TweenPath::DirectionAt(float fraction) const {
  constexpr double h = 0.25 / kSamplesPerSegment;
  double u = ParameterAt(fraction);
  // Evaluate clamps, so at either end the difference becomes one-sided.
  Vector3 d = Evaluate(u + h) - Evaluate(u - h);
  float len = glm::length(d);
  return len > 1e-6f ? d / len : Vector3(0);
}

}  // namespace engine
