/*
 * Keeps one named camera rig alive across scenes and moves its cameras. Awake makes the newest rig
 * the one found by name, Instance looks it up, and the two zoom methods run two-second tweens on
 * the camera that GetCamera picks. The tween callbacks hold references, because a rig can be
 * replaced while a zoom is running.
 */
#include "game/common/CameraHandler.h"

#include <algorithm>

#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/OrvexTween.h"

namespace game {
namespace {

constexpr float kZoomSeconds = 2.0f;
constexpr float kClampX = 2.65f;
constexpr float kClampY = 2.8f;
constexpr float kDefaultSize = 5.0f;

engine::GameObject* FindRig() { return engine::GameObject::Find(CameraHandler::kRigName); }

}  // namespace

// An active rig directly under the object's own root wins, so an object with a rig in its own tree
// gets that one. An object that is null or has no parent goes straight to the search by name. The
// result can be null.
CameraHandler* CameraHandler::Instance(engine::GameObject* go) {
  if (go && go->transform()->parent()) {
    engine::Transform* root = go->transform()->root();
    for (engine::Transform* child : root->children())
      if (child->gameObject()->name() == kRigName && child->gameObject()->activeInHierarchy())
        if (auto* h = child->gameObject()->GetComponent<CameraHandler>()) return h;
  }
  engine::GameObject* rig = FindRig();
  return rig ? rig->GetComponent<CameraHandler>() : nullptr;
}

engine::Camera* CameraHandler::GetCamera(CameraHandlerCameraType type) const {
  // Falls back to the orthographic camera for a type not matched below. An empty reference gives
  // null, which both zoom methods test.
  const engine::Ref<engine::GameObject>* o = &OrthographicCamera;
  if (type == CameraHandlerCameraType::PerspectiveCamera) o = &PerspectiveCamera;
  if (type == CameraHandlerCameraType::OrthographicTopCamera) o = &OrthographicTopCamera;
  return *o ? (*o)->GetComponent<engine::Camera>() : nullptr;
}

void CameraHandler::Awake() {
  // Under the temporary name this rig is not found by the search below, which would otherwise
  // destroy it too.
  gameObject()->set_name(kTempName);
  // The previous scene's rig gives way to this one.
  while (engine::GameObject* old = FindRig()) {
    // Renaming takes the old rig out of the search at once. The loop therefore ends even if
    // Destroy removes the object only later.
    old->set_name(std::string(kRigName) + " (replaced)");
    engine::Destroy(old);
  }
  gameObject()->set_name(kRigName);
  engine::DontDestroyOnLoad(gameObject());
}

engine::GameObject* CameraHandler::BuildRig() {
  using namespace engine;
  GameObject* rig = GameObject::Create(kRigName);
  auto* h = rig->AddComponent<CameraHandler>();
  auto make = [&](const char* name, bool ortho, int depth) {
    GameObject* o = GameObject::Create(name, rig->transform());
    o->transform()->set_localPosition({0, 0, -10});
    auto* c = o->AddComponent<Camera>();
    c->orthographic = ortho;
    c->depth = static_cast<float>(depth);
    return o;
  };
  h->PerspectiveCamera = make("PerspectiveCamera", false, 0);
  h->OrthographicCamera = make("OrthographicCamera", true, 1);
  h->OrthographicCamera->set_tag("MainCamera");
  h->OrthographicTopCamera = make("OrthographicTopCamera", true, 2);
  return rig;
}

void CameraHandler::ResetZoom(CameraHandlerCameraType cameraType) {
  engine::Camera* cam = GetCamera(cameraType);
  if (!cam) return;
  engine::Vector3 p = cam->transform()->position();
  // Moves back to the centre in x and y but keeps z, the camera's distance from the scene.
  engine::Tweens::Move(cam->transform(), {0, 0, p.z}, kZoomSeconds)
      .SetEase(engine::Ease::InOutSine);
  // The orthographic size has no effect on a perspective camera, so only its position is reset.
  if (cameraType == CameraHandlerCameraType::PerspectiveCamera) return;
  engine::Ref<engine::Camera> ref(cam);
  engine::Tweens::Value(cam->orthographicSize, kDefaultSize, kZoomSeconds, [ref](float v) {
    if (ref) ref->orthographicSize = v;
  }).SetEase(engine::Ease::InOutSine);
}

void CameraHandler::ZoomToPoint(CameraHandlerCameraType cameraType, engine::Vector3 worldPoint,
                                float zoomScale, bool clampPosition) {
  engine::Camera* cam = GetCamera(cameraType);
  if (!cam) return;
  if (clampPosition) {
    // With clamping, a point at (4, -1) becomes (2.65, -1), which limits how far the view can
    // leave the centre.
    worldPoint.x = std::clamp(worldPoint.x, -kClampX, kClampX);
    worldPoint.y = std::clamp(worldPoint.y, -kClampY, kClampY);
  }
  engine::Ref<engine::Camera> ref(cam);
  engine::Vector3 start = cam->transform()->position();
  engine::Vector3 target{worldPoint.x, worldPoint.y, start.z};
  float startSize = cam->orthographicSize;
  OrvexTween::Value(
      0, 1, kZoomSeconds, OrvexTweenEase::EaseOut,
      [ref, start, target, startSize, zoomScale](float v) {
        if (!ref) return;
        v = std::clamp(v, 0.0f, 1.0f);
        ref->transform()->set_position(start + (target - start) * v);
        // zoomScale is the final orthographic size, not a factor: from 5 to 3, the halfway value
        // is 4.
        ref->orthographicSize = startSize + (zoomScale - startSize) * v;
      },
      [ref, target, zoomScale] {
        // Sets the exact end values, whatever the last eased step gave.
        if (!ref) return;
        ref->transform()->set_position(target);
        ref->orthographicSize = zoomScale;
      });
}

}  // namespace game
