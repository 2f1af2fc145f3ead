#pragma once
// The small scene-building steps the toplist's lists and rows share.
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"

namespace game::toplist_nodes {

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector3 at,
                                bool active = true) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  o->transform()->set_localPosition(at);
  o->SetActive(active);
  return o;
}

inline engine::TextLabel* Text(const char* name, engine::Transform* parent, engine::Vector3 at,
                               const char* text = "") {
  auto* label = Node(name, parent, at)->AddComponent<engine::TextLabel>();
  label->text = text;
  return label;
}

}  // namespace game::toplist_nodes
