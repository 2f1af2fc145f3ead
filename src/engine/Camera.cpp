/*
 * Keeps the current world's enabled cameras in a list and converts points between screen pixels,
 * viewport and world. Viewport space is the hub: the screen conversions scale by pixelRect and
 * then go through the viewport ones, and rays are built from two such world points. The
 * transform's scale plays no part.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace engine {
namespace {

struct CameraList {
  std::vector<Camera*> cams;
};

// Half the view height at distance z. In perspective it grows with z: a 60 degree field of view at
// z = 10 gives 10 * tan(30°), about 5.77.
float HalfHeightAt(const Camera& c, float z) {
  if (c.orthographic) return c.orthographicSize;
  return z * std::tan(glm::radians(c.fieldOfView) * 0.5f);
}

}  // namespace

void Camera::OnEnable() { World::Current().State<CameraList>().cams.push_back(this); }

void Camera::OnDisable() { std::erase(World::Current().State<CameraList>().cams, this); }

Camera* Camera::main() {
  // Cameras stand in the order they were enabled, so the earliest enabled one with the tag wins.
  for (Camera* c : World::Current().State<CameraList>().cams)
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, since main() relies on the list's own order; cameras of equal depth stay in
  // enabling order.
  auto cams = World::Current().State<CameraList>().cams;
  std::stable_sort(cams.begin(), cams.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

Rect Camera::pixelRect() const {
  const DeviceInfo& d = World::Current().device();
  const auto width = static_cast<float>(d.screenWidth);
  const auto height = static_cast<float>(d.screenHeight);
  return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
  Rect r = pixelRect();
  return {(p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
  Rect r = pixelRect();
  return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
  float halfH = HalfHeightAt(*this, p.z);
  float halfW = halfH * aspect();
  // With orthographicSize 5 and aspect 2, halfW is 10, so viewport x = 0.75 lies 0.25 * 2 * 10 = 5
  // units right of the axis.
  Vector3 local{(p.x - 0.5f) * 2 * halfW, (p.y - 0.5f) * 2 * halfH, p.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  Vector3 local = glm::inverse(transform()->rotation()) * (p - transform()->position());
  float halfH = HalfHeightAt(*this, local.z);
  float halfW = halfH * aspect();
  // A perspective camera has no view height at z = 0; the centre is returned instead of dividing
  // by zero.
  if (halfH == 0) return {0.5f, 0.5f, local.z};
  return {local.x / (2 * halfW) + 0.5f, local.y / (2 * halfH) + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
  return ViewportToScreenPoint(WorldToViewportPoint(p));
}

Ray Camera::ViewportPointToRay(const Vector3& p) const {
  // The ray starts on the near plane, not at the camera. Two depths give parallel rays in
  // orthographic view and spreading ones in perspective.
  Vector3 nearPt = ViewportToWorldPoint({p.x, p.y, nearClipPlane});
  Vector3 farPt = ViewportToWorldPoint({p.x, p.y, nearClipPlane + 1});
  return {nearPt, glm::normalize(farPt - nearPt)};
}

Ray Camera::ScreenPointToRay(const Vector3& p) const {
  return ViewportPointToRay(ScreenToViewportPoint(p));
}

}  // namespace engine
