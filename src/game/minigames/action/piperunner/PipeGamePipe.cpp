/*
 * Builds a bent tube segment as a mesh, joins it to another segment and sets items along it.
 * Generate draws the bend radius and ring count first, then fills vertices, UVs and triangles in
 * that order, because the later arrays take their size from the vertices. Items come last, since
 * their placement reads the finished curve values. AlignWith needs both segments generated: it
 * uses the radius of each and the bend angle of the one before.
 */
#include "game/minigames/action/piperunner/PipeGamePipe.h"

#include <cmath>
#include <numbers>
#include <random>

#include "engine/World.h"

namespace game {
namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kDegrees = 360 / kTwoPi;
}  // namespace

int PipeRandomInt(int from, int to) {
  if (to <= from) return from;
  return std::uniform_int_distribution<int>(from, to - 1)(engine::World::Current().random());
}

float PipeRandomFloat(float from, float to) {
  const float unit = std::uniform_real_distribution<float>(0, 1)(engine::World::Current().random());
  return from + (to - from) * unit;
}

void PipeGamePipe::Awake() { EnsureMesh(); }

// The filter holds this one mesh for good; later Generate calls clear and refill it, so nothing
// has to be assigned again.
void PipeGamePipe::EnsureMesh() {
  if (mesh) return;
  mesh = std::make_shared<engine::Mesh>();
  mesh->name = kMeshName;
  auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
  filter->mesh = mesh;
}

void PipeGamePipe::Generate(bool withItems) {
  EnsureMesh();
  curveRadius = PipeRandomFloat(minCurveRadius, maxCurveRadius);
  // PipeRandomInt leaves out its upper end, so the + 1 makes the maximum reachable: 4 and 10 give
  // 4 to 10 rings.
  curveSegmentCount = PipeRandomInt(minCurveSegmentCount, maxCurveSegmentCount + 1);
  // The old triangles must go before the new vertices arrive, as they could index past a shorter
  // array.
  mesh->Clear();
  SetVertices();
  mesh->set_vertices(vertices);
  SetUV();
  mesh->set_uv(uv);
  SetTriangles();
  mesh->set_triangles(triangles);
  mesh->RecalculateNormals();

  // The items of the segment's last use.
  const std::vector<engine::Transform*> old = transform()->children();
  // The loop walks a copy of the child list, so removals cannot upset it. Every child goes, so no
  // other segment may be parented here during Generate.
  for (engine::Transform* child : old) engine::Destroy(child->gameObject());
  if (withItems && !generators.empty()) {
    PipeGameItemGenerator* g =
        generators[static_cast<size_t>(PipeRandomInt(0, static_cast<int>(generators.size())))];
    if (g) g->GenerateItems(this);
  }
}

// u runs along the bend and v around the tube, both in radians, with the bend's centre at the
// origin. With curveRadius 4 and pipeRadius 1, u = 0 and v = 0 give (0, 5, 0).
engine::Vector3 PipeGamePipe::GetPointOnTorus(float u, float v) const {
  const float ring = curveRadius + pipeRadius * std::cos(v);
  return {ring * std::sin(u), ring * std::cos(u), pipeRadius * std::sin(v)};
}

void PipeGamePipe::SetVertices() {
  // Quads share no vertices, so each can carry its own full UV square. With 8 quads round the tube
  // and 5 rings that makes 160 vertices.
  const int ring = 4 * pipeSegmentCount;
  vertices.resize(static_cast<size_t>(std::max(0, ring * curveSegmentCount)));
  // An arc of ringDistance along the tube's centre line spans ringDistance / curveRadius radians.
  // Distance 1, radius 10 and 5 rings bend the segment by 0.5 radians, about 28.65 degrees.
  const float uStep = curveRadius > 0 ? ringDistance / curveRadius : 0;
  curveAngle = uStep * static_cast<float>(curveSegmentCount) * kDegrees;
  // This also covers a pipeSegmentCount of 0, by which the ring builders would divide.
  if (vertices.empty()) return;
  CreateFirstQuadRing(uStep);
  for (int k = 2; k <= curveSegmentCount; ++k)
    CreateQuadRing(uStep * static_cast<float>(k), (k - 1) * ring);
}

void PipeGamePipe::CreateFirstQuadRing(float u) {
  const float vStep = kTwoPi / static_cast<float>(pipeSegmentCount);
  engine::Vector3 a = GetPointOnTorus(0, 0);
  engine::Vector3 b = GetPointOnTorus(u, 0);
  for (int v = 1, i = 0; v <= pipeSegmentCount; ++v, i += 4) {
    vertices[i] = a;
    // The point just stored becomes the first corner of the next quad, so neighbours meet exactly.
    vertices[i + 1] = a = GetPointOnTorus(0, static_cast<float>(v) * vStep);
    vertices[i + 2] = b;
    vertices[i + 3] = b = GetPointOnTorus(u, static_cast<float>(v) * vStep);
  }
}

// i is the index of this ring's first vertex. The ring before must already be filled: its far
// corners, slots 2 and 3 of each quad, are copied as slots 0 and 1 here, which leaves no seam
// between rings.
void PipeGamePipe::CreateQuadRing(float u, int i) {
  const float vStep = kTwoPi / static_cast<float>(pipeSegmentCount);
  const int o = 4 * pipeSegmentCount;
  engine::Vector3 c = GetPointOnTorus(u, 0);
  for (int v = 1; v <= pipeSegmentCount; ++v, i += 4) {
    vertices[i] = vertices[i - o + 2];
    vertices[i + 1] = vertices[i - o + 3];
    vertices[i + 2] = c;
    vertices[i + 3] = c = GetPointOnTorus(u, static_cast<float>(v) * vStep);
  }
}

void PipeGamePipe::SetUV() {
  uv.resize(vertices.size());
  for (size_t i = 0; i + 3 < uv.size(); i += 4) {
    uv[i] = {0, 0};
    uv[i + 1] = {1, 0};
    uv[i + 2] = {0, 1};
    uv[i + 3] = {1, 1};
  }
}

// Each quad becomes two triangles sharing the edge between corners 1 and 2; quad 0 gives 0, 2, 1
// and 1, 2, 3. The winding decides which side is drawn, so the order matters.
void PipeGamePipe::SetTriangles() {
  triangles.resize(vertices.size() / 4 * 6);
  for (int t = 0, i = 0; t < static_cast<int>(triangles.size()); t += 6, i += 4) {
    triangles[t] = i;
    triangles[t + 1] = triangles[t + 4] = i + 2;
    triangles[t + 2] = triangles[t + 3] = i + 1;
    triangles[t + 5] = i + 3;
  }
}

void PipeGamePipe::AlignWith(PipeGamePipe* pipe) {
  if (!pipe) return;
  // The turn is a whole number of quads, 45 degrees each with 8 quads, so the edges of both end
  // rings line up.
  relativeRotation = static_cast<float>(PipeRandomInt(0, curveSegmentCount)) * 360 /
                     static_cast<float>(pipeSegmentCount);
  engine::Transform* t = transform();
  t->SetParent(pipe->transform(), false);
  t->set_localPosition({0, 0, 0});
  t->set_localEulerAngles({0, 0, -pipe->curveAngle});
  // In the other segment's frame, already turned to the end of its bend, this moves out to the
  // tube's centre line. The roll must happen there, before the last move by -curveRadius reaches
  // this segment's own bend centre.
  t->set_localPosition(t->localPosition() +
                       t->localRotation() * engine::Vector3{0, pipe->curveRadius, 0});
  t->Rotate({relativeRotation, 0, 0});
  t->set_localPosition(t->localPosition() +
                       t->localRotation() * engine::Vector3{0, -curveRadius, 0});
  // Keeping the world pose makes the two segments siblings again without moving this one.
  t->SetParent(pipe->transform()->parent(), true);
  t->set_localScale({1, 1, 1});
}

void PipeGameItem::Awake() {
  if (transform()->childCount() > 0) rotater = transform()->GetChild(0);
}

void PipeGameItem::Position(PipeGamePipe* pipe, float curveRotation, float ringRotation) {
  if (!pipe) return;
  if (!rotater && transform()->childCount() > 0) rotater = transform()->GetChild(0);
  engine::Transform* t = transform();
  t->SetParent(pipe->transform(), false);
  t->set_localPosition({0, 0, 0});
  t->set_localRotation({1, 0, 0, 0});
  t->set_localScale({1, 1, 1});
  t->set_localEulerAngles({0, 0, -curveRotation});
  if (!rotater) return;
  // The item itself stays at the bend centre and turns along the bend, while its child moves out
  // to the tube's centre line and rolls there.
  rotater->set_localPosition({0, pipe->curveRadius, 0});
  rotater->set_localEulerAngles({ringRotation, 0, 0});
}

void PipeGameItemGenerator::Place(PipeGamePipe* pipe, int i, float ringRotation) {
  if (itemPrefabs.empty()) return;
  const engine::Prefab& prefab =
      itemPrefabs[static_cast<size_t>(PipeRandomInt(0, static_cast<int>(itemPrefabs.size())))];
  engine::GameObject* made = engine::Instantiate(prefab);
  auto* item = made ? made->GetComponent<PipeGameItem>() : nullptr;
  if (!item) return;
  // With a curveAngle of 30 and 5 rings, item 2 sits at 12 degrees.
  item->Position(
      pipe, static_cast<float>(i) * pipe->curveAngle / static_cast<float>(pipe->curveSegmentCount),
      ringRotation);
}

void PipeGameRandomPlacer::GenerateItems(PipeGamePipe* pipe) {
  if (!pipe || pipe->pipeSegmentCount <= 0) return;
  // The added half below centres an item on its quad: quad 3 of 8 gives 157.5 degrees.
  const float quad = 360.0f / static_cast<float>(pipe->pipeSegmentCount);
  for (int i = 0; i < pipe->curveSegmentCount; ++i)
    Place(pipe, i, (static_cast<float>(PipeRandomInt(0, pipe->pipeSegmentCount)) + 0.5f) * quad);
}

void PipeGameSpiralPlacer::GenerateItems(PipeGamePipe* pipe) {
  if (!pipe || pipe->pipeSegmentCount <= 0) return;
  const float quad = 360.0f / static_cast<float>(pipe->pipeSegmentCount);
  const int start = PipeRandomInt(0, pipe->pipeSegmentCount);
  const int direction = PipeRandomFloat(0, 1) < 0.5f ? 1 : -1;
  // Angles may pass a full turn or go negative, which is harmless for a rotation: from quad 6 of 8
  // going up they run 292.5, 337.5, 382.5.
  for (int i = 0; i < pipe->curveSegmentCount; ++i)
    Place(pipe, i, (static_cast<float>(start) + 0.5f + static_cast<float>(direction * i)) * quad);
}

}  // namespace game
