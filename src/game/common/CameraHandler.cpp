#include "game/common/CameraHandler.h"

#include <algorithm>

#include "engine/World.h"

namespace game {
namespace {

constexpr float kZoomSeconds = 2.0f;
constexpr float kClampX = 2.65f;
constexpr float kClampY = 2.8f;

engine::GameObject* FindRig() { return engine::GameObject::Find(CameraHandler::kRigName); }

}  // namespace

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
  const engine::Ref<engine::GameObject>* o = &OrthographicCamera;
  if (type == CameraHandlerCameraType::PerspectiveCamera) o = &PerspectiveCamera;
  if (type == CameraHandlerCameraType::OrthographicTopCamera) o = &OrthographicTopCamera;
  return *o ? (*o)->GetComponent<engine::Camera>() : nullptr;
}

void CameraHandler::Awake() {
  gameObject()->set_name(kTempName);
  // The previous scene's rig gives way to this one.
  while (engine::GameObject* old = FindRig()) {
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

void CameraHandler::ResetZoom(CameraHandlerCameraType) {}
void CameraHandler::ZoomToPoint(CameraHandlerCameraType, engine::Vector3, float, bool) {}

}  // namespace game
