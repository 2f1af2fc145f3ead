#pragma once
// What the toplist's lists and rows share besides the scene kit.
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"

namespace game::toplist_nodes {

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace game::toplist_nodes
