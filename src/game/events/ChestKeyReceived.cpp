#include "game/events/ChestKeyReceived.h"

#include "engine/SceneManager.h"

namespace game {

ChestKeyReceived* ChestKeyReceived::Show(engine::Vector3 position) {
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  if (!prefab) return nullptr;
  engine::GameObject* obj = engine::Instantiate(prefab);
  if (!obj) return nullptr;
  obj->transform()->set_position({position.x, position.y, kDepth});
  return obj->GetComponent<ChestKeyReceived>();
}

engine::GameObject* ChestKeyReceived::BuildTemplate() {
  engine::GameObject* obj = engine::GameObject::Create(kObjectName);
  obj->AddComponent<ChestKeyReceived>();
  return obj;
}

void ChestKeyReceived::Start() { engine::Destroy(gameObject(), kLifetime); }

}  // namespace game
