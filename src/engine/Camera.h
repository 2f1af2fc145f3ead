#pragma once
// Cameras, orthographic or perspective, looking along their transform's +z
// axis. Screen points are pixels from the bottom-left corner; viewport points
// run 0..1; the z of a screen or viewport point is the distance in front of
// the camera.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float d) const { return origin + direction * d; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
};

class Camera : public Behaviour {
 public:
  bool orthographic = true;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  int cullingMask = ~0;
  // Normalised viewport rectangle on the screen.
  Rect rect{0, 0, 1, 1};

  // The camera tagged "MainCamera" that is enabled, else none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  float aspect() const;
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }

  Vector3 ScreenToViewportPoint(const Vector3& p) const;
  Vector3 ViewportToScreenPoint(const Vector3& p) const;
  Vector3 ViewportToWorldPoint(const Vector3& p) const;
  Vector3 WorldToViewportPoint(const Vector3& p) const;
  Vector3 ScreenToWorldPoint(const Vector3& p) const;
  Vector3 WorldToScreenPoint(const Vector3& p) const;
  Ray ScreenPointToRay(const Vector3& p) const;
  Ray ViewportPointToRay(const Vector3& p) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
