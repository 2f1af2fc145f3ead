#pragma once
// 2D colliders and the queries taps and games use. Colliders live in the
// x/y plane of their transform; only enabled colliders on active objects
// take part.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{0, 0};
  Vector2 normal{0, 0};
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class LayerMask {
 public:
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string> names);
  // Names a free layer slot (8..31); returns the layer.
  static int Define(int layer, const std::string& name);
};

constexpr int kIgnoreRaycastLayer = 2;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

class Collider2D : public Behaviour {
 public:
  Vector2 offset{0, 0};
  bool isTrigger = false;

  // The point in world space, tested in the collider's own space.
  bool OverlapPoint(Vector2 worldPoint) const;
  // Nearest hit of a world-space ray segment, as a fraction of maxDistance.
  std::optional<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual bool ContainsLocal(Vector2 p) const = 0;
  // Ray in local space; returns the parameter t of the entry point.
  virtual std::optional<float> IntersectLocal(Vector2 o, Vector2 d, Vector2* normal) const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

 protected:
  bool ContainsLocal(Vector2 p) const override;
  std::optional<float> IntersectLocal(Vector2 o, Vector2 d, Vector2* normal) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  bool ContainsLocal(Vector2 p) const override;
  std::optional<float> IntersectLocal(Vector2 o, Vector2 d, Vector2* normal) const override;
};

class Physics2DSystem {
 public:
  void Add(Collider2D* c) { colliders_.push_back(c); }
  void Remove(Collider2D* c);
  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  bool queriesHitTriggers = true;

 private:
  std::vector<Collider2D*> colliders_;
};

class Physics2D {
 public:
  // Point queries report what is drawn on top first (the higher draw order
  // of the collider's renderer or its nearest parent's), then the nearer z.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  int layerMask = kDefaultRaycastLayers);
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e30f,
                              int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = 1e30f,
                                              int layerMask = kDefaultRaycastLayers);
  // Where a 3D ray (a tap through a camera) meets 2D colliders, nearest to
  // the ray's origin first.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = 1e30f,
                                         int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = 1e30f,
                                                         int layerMask = kDefaultRaycastLayers);
  // Whether queries report trigger colliders; a setting of the world.
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool on);
};

}  // namespace engine
