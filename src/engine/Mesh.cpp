/*
 * Keeps a mesh's arrays consistent with its vertex count: uv and triangles are checked against the
 * current vertices, and a refused array leaves the old one in place. Set vertices first, then uv
 * and triangles, then call RecalculateNormals, which no setter does.
 */
#include "engine/Mesh.h"

#include <glm/geometric.hpp>

#include "engine/Debug.h"

namespace engine {

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  triangles_.clear();
  normals_.clear();
}

void Mesh::set_vertices(const std::vector<Vector3>& v) {
  // With an equal count the other arrays stay, so moved vertices keep their old normals until
  // these are recalculated.
  if (v.size() != vertices_.size()) {
    uv_.clear();
    triangles_.clear();
    normals_.clear();
  }
  vertices_ = v;
}

void Mesh::set_uv(const std::vector<Vector2>& uv) {
  if (uv.size() != vertices_.size()) {
    Debug::LogError(
        "Mesh.uv is out of bounds. The supplied array needs to be the same size as "
        "the Mesh.vertices array.");
    return;
  }
  uv_ = uv;
}

void Mesh::set_triangles(const std::vector<int>& triangles) {
  if (triangles.size() % 3 != 0) {
    Debug::LogError(
        "Failed setting triangles. The number of supplied triangle indices must be a "
        "multiple of 3.");
    return;
  }
  // Checks every index before storing anything; RecalculateNormals relies on this and indexes the
  // vertices unchecked.
  for (int i : triangles)
    if (i < 0 || i >= vertexCount()) {
      Debug::LogError(
          "Failed setting triangles. Some indices are referencing out of bounds "
          "vertices.");
      return;
    }
  triangles_ = triangles;
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3{0, 0, 0});
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Not normalised: its length is twice the face's area, the weight.
    const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  for (Vector3& n : normals_) {
    const float length = glm::length(n);
    // A zero sum stays zero instead of being divided by zero.
    if (length > 0) n /= length;
  }
}

}  // namespace engine
