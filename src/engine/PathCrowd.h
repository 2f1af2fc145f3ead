#pragma once
// A crowd that walks along the scene's walk paths. Each walker starts at a
// random place of a random path, going either way at a random speed within
// the crowd's range; at the end of an open path it turns back, round a
// looped path it goes on. Only x and y follow the path: a walker keeps its
// own depth. A walker may name a facing transform (its look) whose x scale
// the crowd mirrors to the way it is heading, so that anything else on the
// walker (a label, a sign) is not mirrored.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

// A walk path: points in its object's local space, from the first to the
// last; a looped one leads from the last back to the first.
class WalkPath : public Component {
 public:
  std::vector<Vector3> points;
  bool loop = false;

  // The points in world space, as the object stands now.
  std::vector<Vector3> WorldPoints() const;
  // The walking length in world units; 0 for fewer than two points.
  float Length() const;
  // Where a walker `distance` along the path stands (clamped to the path,
  // or taken round a loop), and the way the path heads there (zero on a
  // path of one point).
  Vector3 PointAt(float distance, Vector3* heading = nullptr) const;
};

class PathCrowd : public Behaviour {
 public:
  struct Walker {
    Ref<Transform> body;
    Ref<Transform> facing;
    Ref<WalkPath> path;  // none until the walker is first placed
    float distance = 0;  // along the path, 0..its length
    int direction = 1;   // +1 towards the path's end, -1 back
    float speed = 0;     // world units per second
  };

  std::vector<Ref<WalkPath>> paths;
  // World units per second; each walker draws its own speed from the range.
  float minSpeed = 0.25f;
  float maxSpeed = 0.5f;

  // The crowd takes the walker; it is placed on a path in the first frame
  // in which it is active. A walker already in the crowd is not added twice.
  void AddWalker(Transform* body, Transform* facing = nullptr);
  const std::vector<Walker>& walkers() const { return walkers_; }

  void Update() override;

 private:
  // A path with at least one point, drawn at random; none when there is none.
  WalkPath* DrawPath() const;
  // Puts the walker where its distance is on its path, whose world points
  // are `pts` and walking length `length`.
  static void Place(Walker& w, const std::vector<Vector3>& pts, float length);
  static void Advance(Walker& w, float length, float step);

  std::vector<Walker> walkers_;
  std::vector<Vector3> points_;  // the current walker's path in world space
};

}  // namespace engine
