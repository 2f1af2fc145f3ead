// The shortest route over the globe's transport networks, checked against
// a plain recursive depth-first, label-correcting search written here from
// the network's rules: which group a travel type searches, which points
// start and end it, the arc each link costs in 32-bit floats, a strictly
// shorter route replacing a found one, and an equal one losing to the
// route first in link order. Also the refusals, fresh state on every
// search, and points placed on top of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "game/travel/TransportationNetwork.h"
#include "game/travel/TransportationPoint.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// These three numbers index kGroupNames and the groups array in Build, and PointSpec::group holds
// one of them. A change to one must be made in all of those places.
constexpr int kTrain = 0;
constexpr int kBus = 1;
constexpr int kBoat = 2;
const char* const kGroupNames[] = {"Train", "Bus", "Boat"};

// One point of a network: its group, city (0 for a waypoint), place on the
// globe in degrees, and links by name ("" an empty entry, "~X" an object X
// without a point).
struct PointSpec {
  std::string name;
  int group = kBus;
  int city = 0;
  float lat = 0;
  float lon = 0;
  std::vector<std::string> links;
};

// Latitude 0, longitude 0 lies on the +z axis, longitude grows towards +x and latitude towards +y.
// Everything stays in 32-bit floats because both Build and PartSearch take their positions from
// here, and the distances made from them are later compared for exact equality.
Vector3 OnGlobe(float lat, float lon) {
  const float la = glm::radians(lat);
  const float lo = glm::radians(lon);
  return Vector3(std::cos(la) * std::sin(lo), std::sin(la), std::cos(la) * std::cos(lo)) *
         TransportationPoint::kSurfaceRadius;
}

// Flight and whatever else has no group gives -1, which PartSearch::Run turns into a refusal.
int GroupOf(GlobeTravelerTypes type) {
  switch (type) {
    case GlobeTravelerTypes::Train:
      return kTrain;
    case GlobeTravelerTypes::Bus:
      return kBus;
    case GlobeTravelerTypes::Boat:
      return kBoat;
    default:
      return -1;
  }
}

// The search as the network's rules state it: recursive, a point expanded
// again whenever a shorter route to it turns up, distance 0 read as
// unreached. Works on the specs alone.
struct PartSearch {
  // Names must be unique, since a repeated one would overwrite the earlier index. The specs are
  // kept by reference, so the caller's vector has to outlive the search.
  explicit PartSearch(const std::vector<PointSpec>& specs) : specs(specs) {
    for (size_t i = 0; i < specs.size(); ++i) index[specs[i].name] = static_cast<int>(i);
    distance.assign(specs.size(), 0);
    visited.assign(specs.size(), false);
    travel.assign(specs.size(), {});
  }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The angle between two positions in degrees. The roundings are part of the rule: the root and
  // the arc cosine are taken in double and cut back to float at once. Computing it another way
  // could change the last bit and break the exact comparisons in ExpectSameAsPart.
  static float Angle(const Vector3& a, const Vector3& b) {
    const auto den = static_cast<float>(std::sqrt(static_cast<double>(Dot(a, a) * Dot(b, b))));
    // A point at the centre has no direction. Without this the division below would be by zero or
    // close to it.
    if (den < 1e-15f) return 0;
    // Rounding can push the quotient of two parallel vectors slightly past 1, where the arc cosine
    // is not a number.
    const float c = std::clamp(Dot(a, b) / den, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(c))) * 57.29578f;
  }
  Vector3 Position(int i) const { return OnGlobe(specs[i].lat, specs[i].lon); }

  // A start of -1 (no origin point) ends here at once, which leaves every distance at 0. The
  // visited mark is set before the links are walked, so a loop of links cannot come back into p
  // unless a shorter route to p has cleared the mark again.
  void Traverse(int p) {
    if (p < 0 || visited[p]) return;
    visited[p] = true;
    for (size_t i = 0; i < specs[p].links.size(); ++i) {
      const std::string& link = specs[p].links[i];
      // An empty entry is passed over without being counted, unlike an object that lacks a point,
      // which is counted below as one logged error.
      if (link.empty()) continue;
      if (link[0] == '~') {
        ++missingPointLogs;
        continue;
      }
      // A link name that no spec carries throws here, so a typing error in a case shows up at
      // once.
      const int q = index.at(link);
      const float theta = Angle(Position(p), Position(q));
      // The origin keeps distance 0, which would otherwise read as unreached: the first link back
      // to it would give it a length and a route of its own, and expand it again.
      if (q == start) continue;
      const Vector3 pp = Position(p);
      const auto len = static_cast<float>(std::sqrt(static_cast<double>(Dot(pp, pp))));
      // The arc is the circumference times the share of the full turn. With radius 7.16 and 30
      // degrees that is 44.99 / 12, about 3.749, added to the length already travelled to p.
      const float l = len * 2.0f * 3.14159274f * (theta / 360.0f) + distance[p];
      // The strict comparison lets the route found first keep its place against an equal one. In
      // the ring case D is first reached the long way, over F and E, at about 300 degrees of arc,
      // and then replaced over B and C at about 61.
      if (l < distance[q] || distance[q] == 0) {
        distance[q] = l;
        // The route to p is copied as it stands now and p added, so travel[q] ends with the point
        // before q. If p is improved later, p is expanded again and this copy is made anew.
        travel[q] = travel[p];
        travel[q].push_back(p);
        // Clearing the mark is what lets an already expanded point be expanded again. Without it
        // the shorter length would stop at q and the points behind q would keep lengths from the
        // old route.
        visited[q] = false;
        Traverse(q);
      }
    }
  }

  // Returns whether the search ran to a route (no refusal).
  bool Run(long long city1, long long city2, GlobeTravelerTypes type) {
    // One PartSearch serves one Run: start, distance, travel and route are filled here and never
    // reset, so each comparison makes a new object.
    const int group = GroupOf(type);
    if (group < 0) return false;
    int end = -1;
    for (size_t i = 0; i < specs.size(); ++i) {
      if (specs[i].group != group) continue;
      // Both ends are the first matching point in list order and must lie in the group of the
      // travel type. The links followed later are not held to that group. With city1 equal to
      // city2 both ends are the same point.
      if (start < 0 && specs[i].city == city1) start = static_cast<int>(i);
      if (end < 0 && specs[i].city == city2) end = static_cast<int>(i);
    }
    // Only a missing destination refuses the search. A missing origin goes on with start at -1,
    // and Traverse then does nothing.
    if (end < 0) return false;
    Traverse(start);
    // The stored route leaves out the destination itself, so it is added after the loop. For an
    // unreached destination, or one that is also the origin, travel[end] is empty and the route is
    // that single point with distance 0.
    for (int p : travel[end]) route.push_back(specs[p].name);
    route.push_back(specs[end].name);
    routeDistance = distance[end];
    return true;
  }

  const std::vector<PointSpec>& specs;
  std::map<std::string, int> index;
  // Length of the best route so far for each spec, in the order of specs; 0 stands for unreached
  // and also for the origin.
  std::vector<float> distance;
  std::vector<bool> visited;
  // For each point, the points before it on its best route, origin first and the point itself left
  // out.
  std::vector<std::vector<int>> travel;
  int start = -1;
  // Counts each time such a link is met, so a point expanded twice counts its bad links twice. The
  // comparison therefore looks only at whether there were any.
  int missingPointLogs = 0;
  std::vector<std::string> route;
  float routeDistance = 0;
};

class TransportationNetworkTest : public testing_support::WorldTest {
 protected:
  struct Built {
    TransportationNetwork* network = nullptr;
    std::map<std::string, TransportationPoint*> points;
  };

  // Makes the scene objects for the specs in two passes: first all the points, then their links,
  // because a link may name a point further down the list.
  static Built Build(const std::vector<PointSpec>& specs) {
    Built b;
    GameObject* root = GameObject::Create("Network");
    b.network = root->AddComponent<TransportationNetwork>();
    GameObject* groups[3];
    for (int g = 0; g < 3; ++g) groups[g] = GameObject::Create(kGroupNames[g], root->transform());
    b.network->trainNodes = groups[kTrain];
    b.network->busNodes = groups[kBus];
    b.network->boatNodes = groups[kBoat];
    std::map<std::string, GameObject*> objects;
    for (const PointSpec& s : specs) {
      // The points become children of their group in spec order. "First point of the group"
      // therefore means the same thing in the scene as in PartSearch::Run.
      GameObject* o = GameObject::Create(s.name, groups[s.group]->transform());
      o->transform()->set_localPosition(OnGlobe(s.lat, s.lon));
      auto* p = o->AddComponent<TransportationPoint>();
      p->cityId = s.city;
      b.points[s.name] = p;
      objects[s.name] = o;
    }
    for (const PointSpec& s : specs)
      for (const std::string& link : s.links) {
        if (link.empty()) {
          b.points[s.name]->nodes.emplace_back();
        } else if (link[0] == '~') {
          // This object gets no TransportationPoint, and it hangs under the root instead of a
          // group so that it does not count among a group's children.
          b.points[s.name]->nodes.emplace_back(
              GameObject::Create(link.substr(1), root->transform()));
        } else {
          b.points[s.name]->nodes.emplace_back(objects.at(link));
        }
      }
    return b;
  }

  // Gives an empty list when no path was ever selected, so a test that cares about that difference
  // asks SelectedPath itself. A reference whose object no longer exists shows as "(gone)".
  static std::vector<std::string> Names(const TransportationNetwork& n) {
    std::vector<std::string> out;
    if (n.SelectedPath)
      for (const auto& o : *n.SelectedPath) out.push_back(o ? o->name() : "(gone)");
    return out;
  }

  // Runs both searches on one fresh network and compares everything the
  // vehicle and the trip read.
  void ExpectSameAsPart(const std::vector<PointSpec>& specs, long long from, long long to,
                        GlobeTravelerTypes type, const std::vector<std::string>& route,
                        const std::string& what) {
    SCOPED_TRACE(what);
    Built b = Build(specs);
    PartSearch part(specs);
    // A refused search has no route to compare. The assertion leaves only this helper, so the
    // cases after this one still run.
    ASSERT_TRUE(part.Run(from, to, type));
    b.network->GenerateShortestPath(from, to, type);
    // The hand-written route checks PartSearch itself. Without this line an error made in both
    // searches would pass unseen.
    EXPECT_EQ(part.route, route) << "the written-out search disagrees with the case";
    EXPECT_EQ(Names(*b.network), part.route);
    // Exact equality is meant here and for the point distances below: both sides are to do the
    // same float steps in the same order.
    EXPECT_EQ(b.network->Distance, part.routeDistance);
    for (size_t i = 0; i < specs.size(); ++i) {
      const TransportationPoint* p = b.points.at(specs[i].name);
      EXPECT_EQ(p->distance, part.distance[i]) << specs[i].name;
      EXPECT_EQ(p->visited, static_cast<bool>(part.visited[i])) << specs[i].name;
    }
    // Only the presence of errors is compared, not their number. The log is cleared afterwards,
    // because all cases of a test share one world and an old error would count against the next
    // case.
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error) > 0, part.missingPointLogs > 0);
    world().log().Clear();
  }
};

TEST_F(TransportationNetworkTest, FindsTheRouteTheDepthFirstSearchFinds) {
  using T = GlobeTravelerTypes;
  struct Case {
    const char* what;
    std::vector<PointSpec> specs;
    long long from, to;
    T type;
    std::vector<std::string> route;
  };
  // A ring of waypoints where the first-listed link is the long way round:
  // the depth-first search improves most points several times.
  const std::vector<PointSpec> ring = {
      {"A", kBus, 1, 0, 0, {"F", "B"}},    {"B", kBus, 0, 0, 20, {"A", "C"}},
      {"C", kBus, 0, 5, 40, {"B", "D"}},   {"D", kBus, 2, 0, 60, {"C", "E"}},
      {"E", kBus, 0, -5, 120, {"D", "F"}}, {"F", kBus, 0, 0, 200, {"E", "A"}},
  };
  // Equal routes are built by mirroring N and S at latitudes 10 and -10, which gives both ways the
  // same arcs. In the case with a link into another group, T also belongs to city 2 but is a train
  // point, so a bus trip passes through it and ends at C.
  const Case cases[] = {
      {"a one-way link is used forwards",
       {{"A", kTrain, 1, 0, 0, {"B"}}, {"B", kTrain, 2, 0, 30, {}}},
       1,
       2,
       T::Train,
       {"A", "B"}},
      {"a one-way link is not used backwards",
       {{"A", kTrain, 1, 0, 0, {"B"}}, {"B", kTrain, 2, 0, 30, {}}},
       2,
       1,
       T::Train,
       {"A"}},
      {"the short way round a ring", ring, 1, 2, T::Bus, {"A", "B", "C", "D"}},
      {"a link into another group is followed; the ends come from the chosen one",
       {{"A", kBus, 1, 0, 0, {"T"}}, {"T", kTrain, 2, 10, 10, {"C"}}, {"C", kBus, 2, 0, 20, {}}},
       1,
       2,
       T::Bus,
       {"A", "T", "C"}},
      {"equal routes: the first-listed link wins",
       {{"A", kBoat, 1, 0, 0, {"N", "S"}},
        {"N", kBoat, 0, 10, 20, {"D"}},
        {"S", kBoat, 0, -10, 20, {"D"}},
        {"D", kBoat, 2, 0, 40, {}}},
       1,
       2,
       T::Boat,
       {"A", "N", "D"}},
      {"equal routes, links the other way round",
       {{"A", kBoat, 1, 0, 0, {"S", "N"}},
        {"N", kBoat, 0, 10, 20, {"D"}},
        {"S", kBoat, 0, -10, 20, {"D"}},
        {"D", kBoat, 2, 0, 40, {}}},
       1,
       2,
       T::Boat,
       {"A", "S", "D"}},
      {"equal routes decided at the last link",
       {{"A", kBus, 1, 0, 0, {"M"}},
        {"M", kBus, 0, 0, 20, {"N", "S"}},
        {"N", kBus, 0, 10, 40, {"D"}},
        {"S", kBus, 0, -10, 40, {"D"}},
        {"D", kBus, 2, 0, 60, {}}},
       1,
       2,
       T::Bus,
       {"A", "M", "N", "D"}},
      {"an unreached destination is the route alone",
       {{"A", kTrain, 1, 0, 0, {"B"}}, {"B", kTrain, 0, 0, 10, {}}, {"D", kTrain, 2, 0, 20, {}}},
       1,
       2,
       T::Train,
       {"D"}},
      {"the same city is its point alone",
       {{"A", kTrain, 1, 0, 0, {"B"}}, {"B", kTrain, 2, 0, 10, {"A"}}},
       1,
       1,
       T::Train,
       {"A"}},
      {"no origin point: the destination alone",
       {{"A", kTrain, 3, 0, 0, {"D"}}, {"D", kTrain, 2, 0, 10, {}}},
       1,
       2,
       T::Train,
       {"D"}},
      {"a link without a point is skipped and the search goes on",
       {{"A", kBus, 1, 0, 0, {"~Sign", "", "B"}}, {"B", kBus, 2, 0, 10, {}}},
       1,
       2,
       T::Bus,
       {"A", "B"}},
      {"a link back to the origin leaves it alone",
       {{"A", kBus, 1, 0, 0, {"B"}},
        {"B", kBus, 0, 0, 10, {"A", "D"}},
        {"D", kBus, 2, 0, 20, {"A"}}},
       1,
       2,
       T::Bus,
       {"A", "B", "D"}},
      {"a route may pass another point of the destination; the first one ends it",
       {{"A", kBus, 1, 0, 0, {"Near"}},
        {"Far", kBus, 2, 0, 50, {}},
        {"Near", kBus, 2, 0, 10, {"Far"}}},
       1,
       2,
       T::Bus,
       {"A", "Near", "Far"}},
      // S2 lies on S: the route through both is as long as the one through
      // N, settles later, and still wins by its first link.
      {"equal routes: the first in link order beats one found sooner",
       {{"A", kBoat, 1, 0, 0, {"S", "N"}},
        {"N", kBoat, 0, 10, 20, {"D"}},
        {"S", kBoat, 0, -10, 20, {"S2"}},
        {"S2", kBoat, 0, -10, 20, {"D"}},
        {"D", kBoat, 2, 0, 40, {}}},
       1,
       2,
       T::Boat,
       {"A", "S", "S2", "D"}},
  };
  for (const Case& c : cases) ExpectSameAsPart(c.specs, c.from, c.to, c.type, c.route, c.what);
}

TEST_F(TransportationNetworkTest, TheTravelTypeChoosesAndActivatesTheGroup) {
  struct Case {
    GlobeTravelerTypes type;
    bool train, bus, boat;  // active afterwards, every group active before
    const char* end;
  };
  const Case cases[] = {
      {GlobeTravelerTypes::Train, true, true, false, "T"},
      {GlobeTravelerTypes::Bus, true, true, false, "U"},
      {GlobeTravelerTypes::Boat, false, false, true, "O"},
  };
  for (const Case& c : cases) {
    // Every group holds one point of the destination city and none of city 1. The route is
    // therefore the destination alone, and its name tells which group was searched.
    Built b =
        Build({{"T", kTrain, 2, 0, 0, {}}, {"U", kBus, 2, 0, 10, {}}, {"O", kBoat, 2, 0, 20, {}}});
    b.network->GenerateShortestPath(1, 2, c.type);
    EXPECT_EQ(b.network->trainNodes->activeSelf(), c.train);
    EXPECT_EQ(b.network->busNodes->activeSelf(), c.bus);
    EXPECT_EQ(b.network->boatNodes->activeSelf(), c.boat);
    EXPECT_EQ(Names(*b.network), std::vector<std::string>{c.end});
  }
}

TEST_F(TransportationNetworkTest, ARefusedSearchLogsAndKeepsTheLastRoute) {
  // All the points are bus points, so a train trip finds an empty group and is refused for lack of
  // a destination, while Flight is refused for having no group at all.
  Built b = Build({{"A", kBus, 1, 0, 0, {"B"}}, {"B", kBus, 2, 0, 10, {}}});
  b.network->GenerateShortestPath(1, 2, GlobeTravelerTypes::Flight);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "No points for travel type..."));
  EXPECT_FALSE(b.network->SelectedPath.has_value());
  b.network->GenerateShortestPath(1, 9, GlobeTravelerTypes::Bus);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "No endPoints to travel to..."));
  EXPECT_FALSE(b.network->SelectedPath.has_value());

  b.network->GenerateShortestPath(1, 2, GlobeTravelerTypes::Bus);
  const std::vector<std::string> route = {"A", "B"};
  ASSERT_EQ(Names(*b.network), route);
  const float distance = b.network->Distance;
  // Cleared so that the count below covers just the two refusals, one line for each.
  world().log().Clear();
  b.network->GenerateShortestPath(1, 2, GlobeTravelerTypes::Flight);
  b.network->GenerateShortestPath(1, 9, GlobeTravelerTypes::Train);
  EXPECT_EQ(world().log().Lines().size(), 2u);
  EXPECT_EQ(Names(*b.network), route);
  // A refusal has to come before anything is reset; otherwise the old route would remain with a
  // distance of 0.
  EXPECT_EQ(b.network->Distance, distance);
}

TEST_F(TransportationNetworkTest, EverySearchOnOneNetworkStartsFresh) {
  // A line A - B - C - D, A to B one way: a search from B, C or D leaves
  // A unreached, however the search before it left A.
  const std::vector<PointSpec> specs = {
      {"A", kTrain, 1, 0, 0, {"B"}},
      {"B", kTrain, 2, 0, 15, {"C"}},
      {"C", kTrain, 3, 0, 35, {"B", "D"}},
      {"D", kTrain, 4, 0, 60, {"C"}},
  };
  struct Trip {
    long long from, to;
  };
  // The order matters. The trip from 4 to 1 follows one that started at A, and must give A alone
  // with distance 0, since no link leads to it. The trip to 9 is refused in the middle, and the
  // last one must still start clean after it.
  const Trip trips[] = {{1, 4}, {4, 1}, {3, 2}, {1, 4}, {2, 9}, {2, 3}};
  Built b = Build(specs);
  for (const Trip& t : trips) {
    PartSearch fresh(specs);
    const bool ran = fresh.Run(t.from, t.to, GlobeTravelerTypes::Train);
    // A copy, taken before the search, to tell whether a refusal made a path appear or vanish.
    const auto before = b.network->SelectedPath;
    b.network->GenerateShortestPath(t.from, t.to, GlobeTravelerTypes::Train);
    if (!ran) {
      EXPECT_EQ(b.network->SelectedPath.has_value(), before.has_value());
      // The refused PartSearch has all its distances at 0, while the network may still hold those
      // of the last trip, so the points are not compared.
      continue;
    }
    SCOPED_TRACE(std::to_string(t.from) + " to " + std::to_string(t.to));
    EXPECT_EQ(Names(*b.network), fresh.route);
    EXPECT_EQ(b.network->Distance, fresh.routeDistance);
    for (size_t i = 0; i < specs.size(); ++i) {
      EXPECT_EQ(b.points.at(specs[i].name)->distance, fresh.distance[i]) << specs[i].name;
      EXPECT_EQ(b.points.at(specs[i].name)->visited, static_cast<bool>(fresh.visited[i]));
    }
  }
}

TEST_F(TransportationNetworkTest, PointsOnTopOfEachOtherEndTheSearch) {
  // X and Y lie on the origin and link each other: read as unreached at
  // length 0 they would be improved without end.
  Built b = Build({{"O", kBus, 1, 0, 0, {"X"}},
                   {"X", kBus, 0, 0, 0, {"Y"}},
                   {"Y", kBus, 0, 0, 0, {"X", "D"}},
                   {"D", kBus, 2, 0, 30, {"Y"}},
                   {"P", kBus, 0, 0, 30, {"D", "Q"}},
                   {"Q", kBus, 0, 0, 30, {"P"}}});
  // D now links P, which lies on D and forms a loop with Q. This repeats the zero-length loop away
  // from the origin, where the points' lengths are equal but not 0.
  b.points["D"]->nodes.emplace_back(b.points["P"]->gameObject());
  b.network->GenerateShortestPath(1, 2, GlobeTravelerTypes::Bus);
  // PartSearch would go round X and Y endlessly, as it reads their length 0 as unreached, so the
  // expected values of this test are written by hand.
  EXPECT_EQ(Names(*b.network), (std::vector<std::string>{"O", "X", "Y", "D"}));
  // Only the stretch from Y to D has a length: 7.16 times 0.5236 radians, about 3.749. The
  // tolerance is there because this formula rounds differently from the one in degrees.
  EXPECT_NEAR(b.network->Distance, 7.16f * glm::radians(30.0f), 1e-4f);
  EXPECT_EQ(b.points["X"]->distance, 0);
  EXPECT_TRUE(b.points["Y"]->visited);
  EXPECT_EQ(b.points["P"]->distance, b.network->Distance);
  EXPECT_TRUE(b.points["Q"]->visited);
}

TEST_F(TransportationNetworkTest, APointKeepsToTheGlobeSurfaceFacingTheCentre) {
  GameObject* group = GameObject::Create("Group");
  struct Case {
    Vector3 local;
    Vector3 want;
  };
  // The first vector has length 3 and is stretched to 7.16, the second is pulled in from 20. The
  // third is too short to give a direction and is expected at the centre.
  const Case cases[] = {
      {{1, 2, 2}, Vector3(1, 2, 2) / 3.0f * 7.16f},
      {{0, 0, -20}, {0, 0, -7.16f}},
      {{0, 0.000005f, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    GameObject* o = GameObject::Create("Point", group->transform());
    o->AddComponent<TransportationPoint>();
    o->transform()->set_localPosition(c.local);
    // The position is set after the component was added, so it is the frame run here that has to
    // bring the point to the surface.
    Frames(1);
    const Vector3 at = o->transform()->localPosition();
    EXPECT_NEAR(glm::distance(at, c.want), 0, 1e-5f);
    // A point left at the centre has no direction to face, and normalizing a zero vector would
    // divide by zero.
    if (glm::length(at) > 0) {
      const Vector3 toCentre = -glm::normalize(o->transform()->position());
      EXPECT_NEAR(glm::distance(o->transform()->forward(), toCentre), 0, 1e-5f);
    }
  }
}

TEST_F(TransportationNetworkTest, EditingAidsCollectSiblingsAndNearOnes) {
  GameObject* group = GameObject::Create("Group");
  std::vector<TransportationPoint*> points;
  // The distances from the first point are 0, 0.05, 1 and 3. No frame is run in this test, since a
  // frame would move the points to the globe's surface and spoil them.
  for (float x : {0.0f, 0.05f, 1.0f, 3.0f}) {
    GameObject* o = GameObject::Create("P" + std::to_string(points.size()), group->transform());
    o->transform()->set_localPosition({x, 0, 0});
    points.push_back(o->AddComponent<TransportationPoint>());
  }
  // The point itself is counted among its siblings here, unlike in GetClosestNodes.
  EXPECT_EQ(points[0]->GetAllNodes().size(), 4u);
  // P2 lies exactly at the limit of 1.0 and is expected, so the limit is inclusive; P3 at 3 is
  // beyond it.
  const auto near = points[0]->GetClosestNodes(1.0f);
  ASSERT_EQ(near.size(), 1u) << "itself and the one within 0.1 are left out";
  EXPECT_EQ(near[0]->name(), "P2");
}

}  // namespace
