#pragma once
// 2D colliders and the queries taps and games use. Colliders live in the
// x/y plane of their transform; only enabled colliders on active objects
// take part. Once a world has a 2D body, each collider is also a Box2D
// fixture: of the first body on its object or a parent, or of a static
// body of its own when there is none (Physics2DWorld.h). The queries below
// test the colliders' own shapes, not the fixtures.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Physics2DWorld;
class Rigidbody2D;
class SurfaceEffector2D;

// How a fixture rubs and bounces; a collider's own wins over its body's.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
};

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
  ~Collider2D() override;

  Vector2 offset{0, 0};
  bool isTrigger = false;
  std::optional<PhysicsMaterial2D> sharedMaterial;
  float density = 1;  // shares the body's mass out among its colliders
  // Moved along by a SurfaceEffector2D on the same object.
  bool usedByEffector = false;
  // Layers (a mask) whose colliders this one never touches or triggers.
  int excludeLayers = 0;

  // The body whose fixture this collider is: the first Rigidbody2D on its
  // object or a parent; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  b2Fixture* fixture() const { return link_.fixture; }

  // The point in world space, tested in the collider's own space.
  bool OverlapPoint(Vector2 worldPoint) const;
  // Nearest hit of a world-space ray segment, as a fraction of maxDistance.
  std::optional<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual bool ContainsLocal(Vector2 p) const = 0;
  // Ray in local space; returns the parameter t of the entry point.
  virtual std::optional<float> IntersectLocal(Vector2 o, Vector2 d, Vector2* normal) const = 0;

 private:
  friend class Physics2DWorld;
  friend class Physics2DSystem;
  int listed_ = -1;  // in the world's list of colliders
  // The collider's part in the Box2D world, kept by Physics2DWorld.
  struct FixtureLink {
    Physics2DWorld* physics = nullptr;
    b2Fixture* fixture = nullptr;
    b2Body* body = nullptr;       // the fixture's body
    b2Body* ownBody = nullptr;    // a static body of its own, if any
    Rigidbody2D* host = nullptr;  // null on its own static body
    SurfaceEffector2D* effector = nullptr;
    float effectorSpeed = 0;       // the belt's speed at the last step, 0 for none
    int slot = -1;                 // in the physics world's list
    float key[16] = {};            // what the fixture was made of
    int layers[3] = {};            // its object's layer and both exclusions
    float placed[6] = {};          // where its own body was put: x, y, rotation
    signed char kind = 0;          // 1 box, 2 circle, 3 polygon, 4 none; 0 not yet known
    std::vector<Vector2> outline;  // a polygon's points, as its fixture was made
    // The transforms from the collider up to its body (or the root) when the
    // body was looked for, and the world's body count then: while both
    // hold, the body found still is the first one up.
    std::vector<Transform*> chain;
    Rigidbody2D* chainHost = nullptr;  // the body found, null for none
    long chainVersion = -1;
    // Who hears its stays (1 triggers, 2 collisions), and what that was
    // looked up on: its object's and its body's components.
    size_t listenersKey = 0;
    unsigned char stays = 0;
  };
  FixtureLink link_;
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

// A closed outline of points in local space, in either turning order. The
// queries test the outline itself; as a fixture it is the convex hull of
// its points (at most 8 corners, so a rounder hull keeps 8 of them).
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 protected:
  bool ContainsLocal(Vector2 p) const override;
  std::optional<float> IntersectLocal(Vector2 o, Vector2 d, Vector2* normal) const override;
};

class Physics2DSystem {
 public:
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  // The enabled colliders, in the order they came.
  const std::vector<Collider2D*>& colliders() const;
  bool queriesHitTriggers = true;

 private:
  // A removed collider leaves a hole, closed when the list is next read,
  // so removing many costs one pass.
  mutable std::vector<Collider2D*> colliders_;
  mutable size_t holes_ = 0;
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
  // The bodies' gravity (Physics2DWorld's), in units per second squared.
  static Vector2 gravity();
  static void set_gravity(Vector2 g);
};

}  // namespace engine
