#pragma once
// A polyline with a width and a colour at each end. Data only.
#include <vector>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; negative counts read as 0.
  void set_positionCount(int n) { positions_.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  // An index outside the list is ignored (set) or reads as the origin (get).
  void SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
  }
  Vector3 GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3{0, 0, 0};
  }
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  const std::vector<Vector3>& positions() const { return positions_; }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
