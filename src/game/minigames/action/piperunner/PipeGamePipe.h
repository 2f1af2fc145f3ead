#pragma once
// The pipe runner's tube: a chain of torus segments built as meshes at run
// time, each bent by a random radius over a random number of rings and
// turned against the one before, with items on its inner wall.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/SceneManager.h"

namespace game {

class PipeGameItemGenerator;

class PipeGamePipe : public engine::Behaviour {
 public:
  static constexpr const char* kMeshName = "Pipe";

  std::vector<engine::Ref<PipeGameItemGenerator>> generators;
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<engine::Vector3> vertices;
  std::vector<int> triangles;
  float curveAngle = 0;
  float pipeRadius = 1;
  int pipeSegmentCount = 8;
  float ringDistance = 1;
  float minCurveRadius = 4, maxCurveRadius = 20;
  int minCurveSegmentCount = 4, maxCurveSegmentCount = 10;
  float curveRadius = 0;
  int curveSegmentCount = 0;
  std::vector<engine::Vector2> uv;
  float relativeRotation = 0;

  float RelativeRotation() const { return relativeRotation; }
  float CurveRadius() const { return curveRadius; }
  float CurveAngle() const { return curveAngle; }
  int CurveSegmentCount() const { return curveSegmentCount; }

  void Generate(bool withItems = true);
  void AlignWith(PipeGamePipe* pipe);
  void SetVertices();
  void SetUV();
  void SetTriangles();
  void CreateFirstQuadRing(float u);
  void CreateQuadRing(float u, int i);
  engine::Vector3 GetPointOnTorus(float u, float v) const;

  void Awake() override;

 private:
  // Made on creation; a segment built before its Awake ran makes it then.
  void EnsureMesh();
};

// An item on the wall; its first child carries the look and the collider.
class PipeGameItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rotater;

  // Puts the item under the segment at a bend angle and an angle around
  // the tube, in degrees.
  void Position(PipeGamePipe* pipe, float curveRotation, float ringRotation);

  void Awake() override;
};

// Places one item per ring of a segment.
class PipeGameItemGenerator : public engine::Behaviour {
 public:
  // Each carries PipeGameItem.
  std::vector<engine::Prefab> itemPrefabs;

  virtual void GenerateItems(PipeGamePipe* pipe) = 0;

 protected:
  // Item i at its ring's bend angle, the template drawn at random.
  void Place(PipeGamePipe* pipe, int i, float ringRotation);
};

// Every item at a random quad around the tube.
class PipeGameRandomPlacer : public PipeGameItemGenerator {
 public:
  void GenerateItems(PipeGamePipe* pipe) override;
};

// The items wind round the tube one quad per ring, either way.
class PipeGameSpiralPlacer : public PipeGameItemGenerator {
 public:
  void GenerateItems(PipeGamePipe* pipe) override;
};

// A uniform int in [from, to) (from when the range is empty) and a
// uniform float in [from, to], on the world's random source.
int PipeRandomInt(int from, int to);
float PipeRandomFloat(float from, float to);

}  // namespace game
