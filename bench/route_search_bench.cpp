// The shortest route over a random transport network of 1,000 and 10,000
// points on the globe, through the network's own search (points as scene
// objects, the group collected and the arcs measured on every search) and
// through Boost Graph Library's Dijkstra on an adjacency list holding the
// same arc lengths. Before timing, both must agree on the length to every
// point and on the route to every destination tried that no equal route
// could have replaced. The ratio is what the scene-object network costs
// over the plain graph.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchRatio.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/travel/TransportationNetwork.h"
#include "game/travel/TransportationPoint.h"

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

constexpr int kLinks = 5;
constexpr int kDestinationsChecked = 25;

struct Network {
  std::vector<engine::Vector3> positions;
  std::vector<std::vector<int>> links;  // in stored order
};

// Points spread evenly at random over the globe, each linked one way to its
// nearest few in a shuffled order; point i stands for city i + 1.
Network RandomNetwork(int points, unsigned seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<float> normal;
  Network n;
  for (int i = 0; i < points; ++i) {
    engine::Vector3 v(normal(rng), normal(rng), normal(rng));
    n.positions.push_back(glm::normalize(v) * game::TransportationPoint::kSurfaceRadius);
  }
  n.links.resize(points);
  std::vector<std::pair<float, int>> near;
  for (int i = 0; i < points; ++i) {
    near.clear();
    for (int j = 0; j < points; ++j)
      if (j != i) near.emplace_back(glm::distance(n.positions[i], n.positions[j]), j);
    std::partial_sort(near.begin(), near.begin() + kLinks, near.end());
    for (int k = 0; k < kLinks; ++k) n.links[i].push_back(near[k].second);
    std::shuffle(n.links[i].begin(), n.links[i].end(), rng);
  }
  return n;
}

struct SceneNetwork {
  game::TransportationNetwork* network = nullptr;
  std::vector<game::TransportationPoint*> points;
};

SceneNetwork BuildScene(const Network& n) {
  SceneNetwork s;
  engine::GameObject* root = engine::GameObject::Create("Network");
  s.network = root->AddComponent<game::TransportationNetwork>();
  engine::GameObject* bus = engine::GameObject::Create("Bus", root->transform());
  s.network->busNodes = bus;
  for (size_t i = 0; i < n.positions.size(); ++i) {
    engine::GameObject* o = engine::GameObject::Create("P" + std::to_string(i), bus->transform());
    o->transform()->set_localPosition(n.positions[i]);
    auto* p = o->AddComponent<game::TransportationPoint>();
    p->cityId = static_cast<int>(i) + 1;
    s.points.push_back(p);
  }
  for (size_t i = 0; i < n.links.size(); ++i)
    for (int j : n.links[i]) s.points[i]->nodes.emplace_back(s.points[j]->gameObject());
  return s;
}

Graph BuildGraph(const Network& n) {
  Graph g(n.positions.size());
  for (size_t i = 0; i < n.links.size(); ++i)
    for (int j : n.links[i])
      boost::add_edge(i, j, game::TransportationNetwork::ArcLength(n.positions[i], n.positions[j]),
                      g);
  return g;
}

struct BoostResult {
  std::vector<Vertex> previous;
  std::vector<float> distance;
};

BoostResult BoostSearch(const Graph& g, Vertex origin) {
  BoostResult r{std::vector<Vertex>(boost::num_vertices(g)),
                std::vector<float>(boost::num_vertices(g))};
  boost::dijkstra_shortest_paths(g, origin,
                                 boost::predecessor_map(r.previous.data())
                                     .distance_map(r.distance.data())
                                     .distance_inf(std::numeric_limits<float>::infinity()));
  return r;
}

// Whether some point on the route to `to` could be reached as short
// another way: then either route is right.
bool RouteHasTie(const Network& n, const BoostResult& r, int origin, int to) {
  std::vector<int> tight(n.positions.size(), 0);
  for (size_t u = 0; u < n.links.size(); ++u) {
    if (std::isinf(r.distance[u])) continue;
    for (int v : n.links[u])
      if (v != origin &&
          game::TransportationNetwork::ArcLength(n.positions[u], n.positions[v]) + r.distance[u] ==
              r.distance[v])
        ++tight[v];
  }
  for (int v = to; v != origin; v = static_cast<int>(r.previous[v]))
    if (tight[v] > 1) return true;
  return false;
}

// Both searches agree, from point 0 to a spread of destinations.
bool Agree(const Network& n, SceneNetwork& s, const Graph& g, std::string& why) {
  const BoostResult r = BoostSearch(g, 0);
  const int points = static_cast<int>(n.positions.size());
  int compared = 0;
  for (int k = 1; k <= kDestinationsChecked; ++k) {
    const int to = k * (points - 1) / kDestinationsChecked;
    s.network->GenerateShortestPath(1, to + 1, game::GlobeTravelerTypes::Bus);
    for (int v = 0; v < points; ++v) {
      const float want = std::isinf(r.distance[v]) ? 0 : r.distance[v];
      if (s.points[v]->distance != want) {
        why = "the length to point " + std::to_string(v) + " differs";
        return false;
      }
    }
    if (std::isinf(r.distance[to]) || RouteHasTie(n, r, 0, to)) continue;
    std::vector<engine::GameObject*> want;
    for (int v = to; v != 0; v = static_cast<int>(r.previous[v]))
      want.insert(want.begin(), s.points[v]->gameObject());
    want.insert(want.begin(), s.points[0]->gameObject());
    const auto& got = *s.network->SelectedPath;
    if (got.size() != want.size() ||
        !std::equal(got.begin(), got.end(), want.begin(),
                    [](const auto& a, auto* b) { return a.get() == b; })) {
      why = "the route to point " + std::to_string(to) + " differs";
      return false;
    }
    ++compared;
  }
  std::printf("%d points: lengths agree at every point, routes at %d of %d destinations\n", points,
              compared, kDestinationsChecked);
  return true;
}

// The far side of the globe from point 0.
int FarthestFromOrigin(const Network& n) {
  int best = 0;
  for (size_t i = 1; i < n.positions.size(); ++i)
    if (glm::dot(n.positions[i], n.positions[0]) < glm::dot(n.positions[best], n.positions[0]))
      best = static_cast<int>(i);
  return best;
}

void Ours(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  const Network n = RandomNetwork(static_cast<int>(state.range(0)), 7);
  SceneNetwork s = BuildScene(n);
  std::string why;
  if (!Agree(n, s, BuildGraph(n), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const int to = FarthestFromOrigin(n) + 1;
  for (auto _ : state) {
    s.network->GenerateShortestPath(1, to, game::GlobeTravelerTypes::Bus);
    benchmark::DoNotOptimize(s.network->Distance);
  }
}

void Boost(benchmark::State& state) {
  const Network n = RandomNetwork(static_cast<int>(state.range(0)), 7);
  const Graph g = BuildGraph(n);
  const int to = FarthestFromOrigin(n);
  for (auto _ : state) {
    BoostResult r = BoostSearch(g, 0);
    benchmark::DoNotOptimize(r.distance[to]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int points : {1000, 10000}) {
    const std::string ours = "RouteSearch" + std::to_string(points);
    const std::string plain = "BoostDijkstra" + std::to_string(points);
    benchmark::RegisterBenchmark(ours.c_str(), Ours)->Arg(points)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(plain.c_str(), Boost)->Arg(points)->Unit(benchmark::kMillisecond);
    pairs.emplace_back(ours, plain);
  }
  return bench_support::RunWithRatios(argc, argv, pairs);
}
