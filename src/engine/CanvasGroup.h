#pragma once
// Fades and locks a UI subtree at once. Groups multiply down the tree: an
// object's effective alpha is the product of the alphas of the enabled
// groups on it and its ancestors, and it takes input only when none of them
// has interactable (or blocksRaycasts) switched off.
#include "engine/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;  // 0..1; values outside read as clamped
  bool interactable = true;
  bool blocksRaycasts = true;

  static float EffectiveAlpha(const GameObject* obj);
  static bool InteractableInHierarchy(const GameObject* obj);
  static bool BlocksRaycastsInHierarchy(const GameObject* obj);
};

}  // namespace engine
