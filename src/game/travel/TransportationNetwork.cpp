/*
 * Finds the shortest route between two cities over one group of linked points on a globe.
 * GenerateShortestPath switches the groups on or off, picks the two points, takes a fresh search
 * number, then runs Search and Publish. SlotOf gives each point it meets a slot in slots_, where
 * the working state lives, so the points receive nothing but a stamp and an index before Publish
 * writes the result onto them. The destination needs its slot before Publish runs.
 */
#include "game/travel/TransportationNetwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <string>
#include <utility>

#include "engine/Debug.h"

namespace game {
namespace {

constexpr float kPi = 3.14159274f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kNoAngle = 1e-15f;

float Dot(const engine::Vector3& a, const engine::Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Degrees between the directions of a and b seen from the origin.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
  const auto denominator =
      static_cast<float>(std::sqrt(static_cast<double>(Dot(a, a) * Dot(b, b))));
  // A vector at the centre has no direction; returning 0 here also avoids dividing by zero.
  if (denominator < kNoAngle) return 0;
  // Rounding can push the ratio just past 1, where acos gives NaN, and Search could not order a
  // NaN length.
  const float cosine = std::clamp(Dot(a, b) / denominator, -1.0f, 1.0f);
  return static_cast<float>(std::acos(static_cast<double>(cosine))) * kRadToDeg;
}

// Searches are numbered so a point knows whether it belongs to this one;
// shared by every network, since links may join them.
std::uint64_t NextStamp() {
  // The first search gets number 1, so a point still holding its initial stamp of 0 belongs to
  // none.
  static std::uint64_t stamp = 0;
  return ++stamp;
}

void SetActive(const engine::Ref<engine::GameObject>& group, bool on) {
  if (group) group->SetActive(on);
}

}  // namespace

float TransportationNetwork::ArcLength(const engine::Vector3& a, const engine::Vector3& b) {
  // Only a sets the radius; b adds just its direction. With a 7.16 from the centre and b a quarter
  // turn away, the arc is 7.16 * 2 * pi * 90 / 360, about 11.25.
  const auto length = static_cast<float>(std::sqrt(static_cast<double>(Dot(a, a))));
  return length * 2.0f * kPi * (AngleBetween(a, b) / 360.0f);
}

void TransportationNetwork::GenerateShortestPath(std::int64_t city1_id, std::int64_t city2_id,
                                                 GlobeTravelerTypes travelType) {
  engine::Ref<engine::GameObject> group;
  // Train and Bus leave each other's group as it was; only Boat hides both.
  switch (travelType) {
    case GlobeTravelerTypes::Train:
      SetActive(trainNodes, true);
      SetActive(boatNodes, false);
      group = trainNodes;
      break;
    case GlobeTravelerTypes::Bus:
      SetActive(busNodes, true);
      SetActive(boatNodes, false);
      group = busNodes;
      break;
    case GlobeTravelerTypes::Boat:
      SetActive(boatNodes, true);
      SetActive(trainNodes, false);
      SetActive(busNodes, false);
      group = boatNodes;
      break;
    default:
      engine::Debug::LogError(kNoPointsForType);
      return;
  }

  std::vector<TransportationPoint*> points;
  if (group) points = group->GetComponentsInChildren<TransportationPoint>();
  TransportationPoint* start = nullptr;
  TransportationPoint* end = nullptr;
  for (TransportationPoint* p : points) {
    if (!start && static_cast<std::int64_t>(p->cityId) == city1_id) start = p;
    if (!end && static_cast<std::int64_t>(p->cityId) == city2_id) end = p;
  }
  // Stored before the check below, so a refusal for lack of an end changes both while SelectedPath
  // and Distance stay.
  startPoint = start;
  endPoint = end;
  if (!end) {
    engine::Debug::Log(kNoEndPoints);
    return;
  }

  slots_.clear();
  stamp_ = NextStamp();
  // Taken first, so the end has a slot even when no start was found; Publish then gives a route of
  // the end alone, with length 0.
  const int endSlot = SlotOf(end);
  if (start) Search(SlotOf(start));
  Publish(endSlot);
}

int TransportationNetwork::SlotOf(TransportationPoint* point) {
  if (point->searchStamp_ == stamp_) return point->searchSlot_;
  point->searchStamp_ = stamp_;
  point->searchSlot_ = static_cast<int>(slots_.size());
  Slot& s = slots_.emplace_back();
  s.point = point;
  s.position = point->transform()->position();
  return point->searchSlot_;
}

void TransportationNetwork::Search(int origin) {
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  slots_[origin].reached = true;
  open.emplace(0.0f, origin);
  while (!open.empty()) {
    const auto [d, at] = open.top();
    open.pop();
    // A point is queued again whenever its route is replaced. Entries with an outdated length, or
    // a second one of equal length, are dropped here.
    if (slots_[at].settled || d != slots_[at].distance) continue;
    slots_[at].settled = true;
    TransportationPoint* p = slots_[at].point;
    for (size_t i = 0; i < p->nodes.size(); ++i) {
      engine::GameObject* linked = p->nodes[i].get();
      if (!linked) continue;
      auto* q = linked->GetComponent<TransportationPoint>();
      if (!q) {
        engine::Debug::LogError(kNoPointOnLink + std::to_string(i) + " on " + linked->name());
        continue;
      }
      const int to = SlotOf(q);
      // A link back to the origin never touches it.
      if (to == origin) continue;
      // References are taken only after SlotOf, which may grow slots_ and move its elements.
      Slot& target = slots_[to];
      if (target.settled) continue;
      const Slot& from = slots_[at];
      const float length = ArcLength(from.position, target.position) + from.distance;
      const bool better = !target.reached || length < target.distance ||
                          (length == target.distance && ComesFirst(at, static_cast<int>(i), to));
      if (!better) continue;
      target.reached = true;
      target.distance = length;
      target.previous = at;
      target.link = static_cast<int>(i);
      open.emplace(length, to);
    }
  }
}

bool TransportationNetwork::ComesFirst(int via, int link, int target) {
  // Link positions from the origin, read backwards then turned round.
  auto positions = [this](int slot, std::vector<int>& out) {
    out.clear();
    for (int s = slot; slots_[s].previous >= 0; s = slots_[s].previous)
      out.push_back(slots_[s].link);
    std::reverse(out.begin(), out.end());
  };
  // For a candidate route [0, 2] against a held [1], 0 < 1 decides and the candidate wins, though
  // it has more links.
  positions(via, routeA_);
  routeA_.push_back(link);
  positions(target, routeB_);
  return std::lexicographical_compare(routeA_.begin(), routeA_.end(), routeB_.begin(),
                                      routeB_.end());
}

void TransportationNetwork::Publish(int end) {
  // Cleared before the new results are written, because a point may belong to both searches.
  for (const engine::Ref<TransportationPoint>& p : written_) {
    if (!p) continue;
    p->distance = 0;
    p->visited = false;
    p->travelNodes.clear();
  }
  written_.clear();
  written_.reserve(slots_.size());
  for (const Slot& s : slots_) {
    s.point->distance = s.reached ? s.distance : 0;
    s.point->visited = s.settled;
    written_.emplace_back(s.point);
  }

  std::vector<engine::Ref<engine::GameObject>> route;
  // previous is -1 at the origin, and at an end that was not reached, which stops the walk there.
  for (int s = end; s >= 0; s = slots_[s].previous)
    route.emplace_back(slots_[s].point->gameObject());
  std::reverse(route.begin(), route.end());
  TransportationPoint* last = slots_[end].point;
  last->travelNodes = route;
  Distance = last->distance;
  SelectedPath = std::move(route);
}

}  // namespace game
