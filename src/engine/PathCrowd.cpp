#include "engine/PathCrowd.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

// The segments a path walks: between its points, and back to the first on
// a loop.
std::vector<std::pair<Vector3, Vector3>> Segments(const std::vector<Vector3>& pts, bool loop) {
  std::vector<std::pair<Vector3, Vector3>> out;
  if (pts.size() < 2) return out;
  for (size_t i = 0; i + 1 < pts.size(); ++i) out.emplace_back(pts[i], pts[i + 1]);
  if (loop) out.emplace_back(pts.back(), pts.front());
  return out;
}

float PlanarLength(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(b.x - a.x, b.y - a.y));
}

}  // namespace

std::vector<Vector3> WalkPath::WorldPoints() const {
  std::vector<Vector3> out;
  out.reserve(points.size());
  for (const Vector3& p : points) out.push_back(transform()->TransformPoint(p));
  return out;
}

float WalkPath::Length() const {
  float total = 0;
  for (const auto& [a, b] : Segments(WorldPoints(), loop)) total += PlanarLength(a, b);
  return total;
}

Vector3 WalkPath::PointAt(float distance, Vector3* heading) const {
  const std::vector<Vector3> pts = WorldPoints();
  if (heading) *heading = Vector3(0);
  if (pts.empty()) return transform()->position();
  const auto segments = Segments(pts, loop);
  float total = 0;
  for (const auto& [a, b] : segments) total += PlanarLength(a, b);
  if (segments.empty() || total <= 0) return pts.front();
  distance = loop ? std::fmod(std::fmod(distance, total) + total, total)
                  : std::clamp(distance, 0.0f, total);
  for (const auto& [a, b] : segments) {
    const float len = PlanarLength(a, b);
    if (len <= 0) continue;
    if (distance <= len) {
      if (heading) *heading = glm::normalize(Vector3(b.x - a.x, b.y - a.y, 0));
      return a + (b - a) * (distance / len);
    }
    distance -= len;
  }
  // Rounding left a sliver past the last segment: its end.
  const auto& last = segments.back();
  if (heading && PlanarLength(last.first, last.second) > 0)
    *heading =
        glm::normalize(Vector3(last.second.x - last.first.x, last.second.y - last.first.y, 0));
  return last.second;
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
  std::uniform_int_distribution<size_t> pick(0, usable.size() - 1);
  return usable[pick(World::Current().random())];
}

void PathCrowd::Advance(Walker& w, float length, float step) {
  if (length <= 0 || step <= 0) return;
  if (w.path->loop) {
    w.distance = std::fmod(
        std::fmod(w.distance + static_cast<float>(w.direction) * step, length) + length, length);
    return;
  }
  // There and back is one cycle of twice the length: fold the walk onto it,
  // so that a long step turns as often as it needs to.
  const float cycle = 2 * length;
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

void PathCrowd::Place(Walker& w) {
  Vector3 heading;
  const Vector3 at = w.path->PointAt(w.distance, &heading);
  Transform* body = w.body.get();
  body->set_position({at.x, at.y, body->position().z});
  const float dx = heading.x * static_cast<float>(w.direction);
  if (Transform* facing = w.facing.get(); facing && std::abs(dx) > 1e-6f) {
    Vector3 s = facing->localScale();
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
      if (!path) continue;
      w.path = path;
      const float length = path->Length();
      std::uniform_real_distribution<float> where(0, std::max(length, 0.0f));
      w.distance = length > 0 ? where(random) : 0;
      w.direction = std::bernoulli_distribution(0.5)(random) ? 1 : -1;
      const float lo = std::min(minSpeed, maxSpeed), hi = std::max(minSpeed, maxSpeed);
      w.speed = lo < hi ? std::uniform_real_distribution<float>(lo, hi)(random) : lo;
      Place(w);
      continue;
    }
    Advance(w, w.path->Length(), w.speed * dt);
    Place(w);
  }
}

}  // namespace engine
