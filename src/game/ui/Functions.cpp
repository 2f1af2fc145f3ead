/*
 * Sorts a velocity into one of six directions and finds objects by name across scenes. The search
 * by name walks the scenes in order, skips inactive roots and hands each remaining root to the
 * recursive overload, which passes the first match straight up and ends the search.
 */
#include "game/ui/Functions.h"

#include "engine/SceneManager.h"

namespace game {

VelocityDirection Functions::GetVelocityDirection(const engine::Vector2& velocity) {
  float x = velocity.x;
  if (velocity.y > 0) {
    if (x < -kSideways) return VelocityDirection::LeftUp;
    if (x > kSideways) return VelocityDirection::RightUp;
    return VelocityDirection::Up;
  }
  // For (-0.2, 0), y is not above 0 and -0.2 is below -0.05, so the result is LeftDown.
  if (x < -kSideways) return VelocityDirection::LeftDown;
  if (x > kSideways) return VelocityDirection::RightDown;
  return VelocityDirection::Down;
}

engine::GameObject* Functions::ObjectHardFind(const std::string& name) {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (!scene) continue;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      if (!root->activeSelf()) continue;
      if (engine::GameObject* found = ObjectHardFind(root, name, 0)) return found;
    }
  }
  return nullptr;
}

engine::GameObject* Functions::ObjectHardFind(engine::GameObject* item, const std::string& name,
                                              int index) {
  if (!item) return nullptr;
  if (index == 0 && item->name() == name) return item;
  const auto& children = item->transform()->children();
  // An index of 2 passes over children 0 and 1. The recursive calls pass 0, so nothing is skipped
  // further down.
  for (size_t i = index > 0 ? static_cast<size_t>(index) : 0; i < children.size(); ++i)
    if (engine::GameObject* found = ObjectHardFind(children[i]->gameObject(), name, 0))
      return found;
  return nullptr;
}

}  // namespace game
