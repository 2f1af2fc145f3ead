#pragma once
// The globe's hand-laid networks of train, bus and boat points, and the
// shortest route between two cities' points over one of them. Flights fly
// their own arc and do not use it.
//
// The search is Dijkstra's over the links in their stored order, with arc
// lengths in 32-bit floats. A route replaces another only when strictly
// shorter; between routes of equal length the one whose link positions,
// read from the origin, come first wins, which is the route a depth-first
// walk of the links in stored order keeps. Each search starts from fresh
// state, so one network answers any number of searches alike.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/travel/TransportationPoint.h"

namespace game {

// How a traveller crosses the globe; the numbers are the backend's.
enum class GlobeTravelerTypes { Flight = 1, Train = 2, Boat = 3, Bus = 4 };

class TransportationNetwork : public engine::Component {
 public:
  static constexpr const char* kNoPointsForType = "No points for travel type...";
  static constexpr const char* kNoEndPoints = "No endPoints to travel to...";
  static constexpr const char* kNoPointOnLink = "targetNode is null on item ";

  engine::Ref<engine::GameObject> boatNodes;
  engine::Ref<engine::GameObject> trainNodes;
  engine::Ref<engine::GameObject> busNodes;

  // The last search's route, origin first and destination last; unset
  // until a search has produced one, kept as it was after a refusal.
  std::optional<std::vector<engine::Ref<engine::GameObject>>> SelectedPath;
  // Length of that route over the globe's surface.
  float Distance = 0;
  engine::Ref<TransportationPoint> startPoint;
  engine::Ref<TransportationPoint> endPoint;

  // Searches the route from the first point of city1_id to the first point
  // of city2_id in the group of the travel type (Train, Boat or Bus; Flight
  // is refused). Activates that group as the trip shows it. Afterwards each
  // point reached holds its route length in `distance`.
  void GenerateShortestPath(std::int64_t city1_id, std::int64_t city2_id,
                            GlobeTravelerTypes travelType);

  // The great-circle arc from a to b on the sphere through a (centred on
  // the world origin): the length of one link.
  static float ArcLength(const engine::Vector3& a, const engine::Vector3& b);

 private:
  struct Slot {
    TransportationPoint* point = nullptr;
    engine::Vector3 position{0, 0, 0};
    float distance = 0;
    int previous = -1;  // slot the best route arrives from
    int link = -1;      // its position in the previous point's links
    bool reached = false;
    bool settled = false;
  };

  int SlotOf(TransportationPoint* point);
  void Search(int origin);
  // Whether the route through `via`'s link `link` comes before the route
  // `target` holds now, by link positions from the origin.
  bool ComesFirst(int via, int link, int target);
  // Writes the search's result onto the points, after clearing what the
  // previous search wrote.
  void Publish(int end);

  std::vector<Slot> slots_;
  std::vector<engine::Ref<TransportationPoint>> written_;
  std::uint64_t stamp_ = 0;
  std::vector<int> routeA_;
  std::vector<int> routeB_;
};

}  // namespace game
