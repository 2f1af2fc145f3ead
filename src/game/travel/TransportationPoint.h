#pragma once
// A point of a transport network on the globe: a city's station, stop or
// port, or a waypoint, with the directed links to the points reachable
// from it in one step. It keeps itself on the globe's surface, facing the
// centre; the search leaves its result on it.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace game {

class TransportationPoint : public engine::Component {
 public:
  // Radius of the sphere the points sit on, in the parent's units.
  static constexpr float kSurfaceRadius = 7.16f;

  int cityId = 0;
  // In their stored order; an entry may be empty, and may lead to another
  // group's point.
  std::vector<engine::Ref<engine::GameObject>> nodes;
  // The search's result: the route from its origin up to this point, this
  // point excluded. Only the destination's is filled (with itself at the
  // end); every other point's is left empty.
  std::vector<engine::Ref<engine::GameObject>> travelNodes;
  // Length of the shortest route from the last search's origin; 0 for the
  // origin and for a point the search did not reach.
  float distance = 0;
  // The last search settled this point (it was reached).
  bool visited = false;
  // Position in the route a vehicle drives; the vehicle's own.
  int TravelIndex = 0;
  // Editing aids. The engine draws no editing markers, so they only hold
  // their values.
  bool highlightSelf = true;
  bool highlightNodes = false;
  bool highlightOtherNodes = false;
  float maxDistance = 0;

  // Faces the world origin and keeps the local position at the surface
  // radius (a point at its parent's origin stays there).
  void Update() override;

  // Editing aids: every child of the parent, this point included; and
  // those at most maxDistance away in the world, but more than 0.1 (never
  // the point itself).
  std::vector<engine::GameObject*> GetAllNodes() const;
  std::vector<engine::GameObject*> GetClosestNodes(float maxDistance) const;

 private:
  friend class TransportationNetwork;
  // Which search last numbered this point, and its number in that search.
  std::uint64_t searchStamp_ = 0;
  int searchSlot_ = -1;
};

}  // namespace game
