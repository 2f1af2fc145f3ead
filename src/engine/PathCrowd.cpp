/*
 * Moves a set of bodies along paths, keeping each walker's progress as a distance, a direction and
 * a speed. Every frame Update turns an active walker's path into world points and measures them,
 * Advance changes the distance, and Place turns it back into a position, so a path that moves
 * carries its walkers with it. Lengths count x and y alone, and LengthOf and PointOn must share
 * that measure or distances would not match places. A walker without a path first draws one and
 * starts walking a frame later.
 */
#include "engine/PathCrowd.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

float PlanarLength(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(b.x - a.x, b.y - a.y));
}

// The segments a path walks, between its points and back to the first on a
// loop; segment i runs from pts[i] to the point after it.
size_t SegmentCount(const std::vector<Vector3>& pts, bool loop) {
  if (pts.size() < 2) return 0;
  return loop ? pts.size() : pts.size() - 1;
}
// The point after the last is the first, which SegmentCount lets a caller reach on a loop alone:
// three points give segments 0 and 1 when open, and also 2, from pts[2] to pts[0], when looped.
const Vector3& SegmentEnd(const std::vector<Vector3>& pts, size_t i) {
  return i + 1 < pts.size() ? pts[i + 1] : pts.front();
}

float LengthOf(const std::vector<Vector3>& pts, bool loop) {
  float total = 0;
  for (size_t i = 0, n = SegmentCount(pts, loop); i < n; ++i)
    total += PlanarLength(pts[i], SegmentEnd(pts, i));
  return total;
}

void FillWorldPoints(const WalkPath& path, std::vector<Vector3>& out) {
  out.clear();
  out.reserve(path.points.size());
  const Transform* t = path.transform();
  for (const Vector3& p : path.points) out.push_back(t->TransformPoint(p));
}

// PointAt over the path's world points `pts`, whose walking length is
// `total`.
Vector3 PointOn(const std::vector<Vector3>& pts, bool loop, float total, float distance,
                Vector3* heading) {
  if (heading) *heading = Vector3(0);
  const size_t segments = SegmentCount(pts, loop);
  // The caller must pass at least one point, as front() is read here. Points that coincide in x
  // and y leave no length to wrap or divide by.
  if (segments == 0 || total <= 0) return pts.front();
  // The outer fmod brings a negative distance into range: -2 on a loop of 10 stays -2 after the
  // first, then becomes 8.
  distance = loop ? std::fmod(std::fmod(distance, total) + total, total)
                  : std::clamp(distance, 0.0f, total);
  for (size_t i = 0; i < segments; ++i) {
    const Vector3& a = pts[i];
    const Vector3& b = SegmentEnd(pts, i);
    const float len = PlanarLength(a, b);
    // A repeated point makes a segment of no length, which would divide by zero below.
    if (len <= 0) continue;
    if (distance <= len) {
      if (heading) *heading = glm::normalize(Vector3(b.x - a.x, b.y - a.y, 0));
      // On (0,0), (3,0), (3,4) a distance of 5 leaves 2 of the second segment's 4, giving (3,2). z
      // is blended by the same fraction.
      return a + (b - a) * (distance / len);
    }
    distance -= len;
  }
  // Rounding left a sliver past the last segment: its end.
  const Vector3& a = pts[segments - 1];
  const Vector3& b = SegmentEnd(pts, segments - 1);
  if (heading && PlanarLength(a, b) > 0)
    *heading = glm::normalize(Vector3(b.x - a.x, b.y - a.y, 0));
  return b;
}

}  // namespace

std::vector<Vector3> WalkPath::WorldPoints() const {
  std::vector<Vector3> out;
  FillWorldPoints(*this, out);
  return out;
}

float WalkPath::Length() const { return LengthOf(WorldPoints(), loop); }

Vector3 WalkPath::PointAt(float distance, Vector3* heading) const {
  const std::vector<Vector3> pts = WorldPoints();
  if (pts.empty()) {
    if (heading) *heading = Vector3(0);
    return transform()->position();
  }
  return PointOn(pts, loop, LengthOf(pts, loop), distance, heading);
}

void PathCrowd::AddWalker(Transform* body, Transform* facing) {
  if (!body) return;
  for (const Walker& w : walkers_)
    if (w.body.get() == body) return;
  Walker w;
  w.body = body;
  w.facing = facing;
  walkers_.push_back(w);
}

WalkPath* PathCrowd::DrawPath() const {
  std::vector<WalkPath*> usable;
  for (const Ref<WalkPath>& p : paths)
    if (p && !p->points.empty()) usable.push_back(p.get());
  if (usable.empty()) return nullptr;
  // Both bounds are included; the empty list has to return before this, or size() - 1 would wrap
  // round.
  std::uniform_int_distribution<size_t> pick(0, usable.size() - 1);
  return usable[pick(World::Current().random())];
}

void PathCrowd::Advance(Walker& w, float length, float step) {
  // A fmod by zero length gives NaN, which would stay in the walker's distance from then on.
  if (length <= 0 || step <= 0) return;
  if (w.path->loop) {
    w.distance = std::fmod(
        std::fmod(w.distance + static_cast<float>(w.direction) * step, length) + length, length);
    return;
  }
  // There and back is one cycle of twice the length: fold the walk onto it,
  // so that a long step turns as often as it needs to.
  const float cycle = 2 * length;
  // p runs from 0 to length on the way out and on to 2 * length on the way back. With length 10
  // and step 5, distance 8 going out gives p 13, so distance 7 going back; distance 3 going back
  // gives 17 + 5 = 22, wrapped to 2, so distance 2 going out.
  float p = w.direction > 0 ? w.distance : cycle - w.distance;
  p = std::fmod(p + step, cycle);
  if (p <= length) {
    w.distance = p;
    w.direction = 1;
  } else {
    w.distance = cycle - p;
    w.direction = -1;
  }
}

void PathCrowd::Place(Walker& w, const std::vector<Vector3>& pts, float length) {
  Vector3 heading(0);
  const Vector3 at = pts.empty() ? w.path->transform()->position()
                                 : PointOn(pts, w.path->loop, length, w.distance, &heading);
  Transform* body = w.body.get();
  body->set_position({at.x, at.y, body->position().z});
  // The heading is the path's own, so a walker going back faces against it. On a vertical stretch
  // x is near zero and the look keeps its last side.
  const float dx = heading.x * static_cast<float>(w.direction);
  if (Transform* facing = w.facing.get(); facing && std::abs(dx) > 1e-6f) {
    Vector3 s = facing->localScale();
    // The sign goes on the absolute value; multiplying the current scale instead would flip the
    // look again every frame while it walks left.
    s.x = std::abs(s.x) * (dx < 0 ? -1.0f : 1.0f);
    facing->set_localScale(s);
  }
}

void PathCrowd::Update() {
  std::erase_if(walkers_, [](const Walker& w) { return !w.body; });
  const float dt = static_cast<float>(Time::deltaTime());
  std::mt19937& random = World::Current().random();
  for (Walker& w : walkers_) {
    if (!w.body->gameObject()->activeInHierarchy()) continue;
    if (!w.path) {
      WalkPath* path = DrawPath();
      // With no usable path the walker stays where it is and tries again next frame.
      if (!path) continue;
      w.path = path;
      FillWorldPoints(*path, points_);
      const float length = LengthOf(points_, path->loop);
      std::uniform_real_distribution<float> where(0, std::max(length, 0.0f));
      w.distance = length > 0 ? where(random) : 0;
      w.direction = std::bernoulli_distribution(0.5)(random) ? 1 : -1;
      // Sorting the two lets the fields be set in either order; an equal pair gives that one speed
      // without a draw.
      const float lo = std::min(minSpeed, maxSpeed), hi = std::max(minSpeed, maxSpeed);
      w.speed = lo < hi ? std::uniform_real_distribution<float>(lo, hi)(random) : lo;
      Place(w, points_, length);
      continue;
    }
    // The path's points once per walker and frame, into a buffer the crowd
    // keeps: a frame allocates nothing.
    FillWorldPoints(*w.path, points_);
    const float length = LengthOf(points_, w.path->loop);
    Advance(w, length, w.speed * dt);
    Place(w, points_, length);
  }
}

}  // namespace engine
