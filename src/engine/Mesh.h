#pragma once
// Geometry built at run time: vertices, texture coordinates, triangles and
// normals, held by a MeshFilter and drawn by a MeshRenderer. Data only; the
// text view and tests read it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Mesh {
 public:
  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Empties every array, so that a rebuild may change the vertex count.
  void Clear();
  // A new vertex count drops the other arrays, which no longer match.
  void set_vertices(const std::vector<Vector3>& v);
  // Refused with a log line unless there is one per vertex.
  void set_uv(const std::vector<Vector2>& uv);
  // Refused with a log line unless the count is a multiple of three and
  // every index names a vertex.
  void set_triangles(const std::vector<int>& triangles);
  // Each vertex gets the mean of the faces it is part of, weighted by
  // their areas; a vertex in no triangle gets none (0, 0, 0).
  void RecalculateNormals();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  std::vector<Vector3> normals_;
};

// The mesh of its object, shared with whoever built it.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
