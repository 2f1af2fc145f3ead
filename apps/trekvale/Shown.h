#pragma once
// Whether an object is up on screen, as the text view's describers and
// autoplay's rounds ask it: alive and active in the hierarchy.
#include "engine/GameObject.h"
#include "engine/World.h"

namespace trekvale {

inline bool Up(const engine::GameObject* go) {
  return go && go->alive() && go->activeInHierarchy();
}
template <class T>
bool Up(const engine::Ref<T>& ref) {
  return ref && Up(ref->gameObject());
}
inline bool Up(const engine::Ref<engine::GameObject>& ref) { return ref && Up(ref.get()); }

// The shown, live component of that type, or null.
template <class T>
T* Shown() {
  T* found = engine::FindObjectOfType<T>();
  return found && Up(found->gameObject()) ? found : nullptr;
}

}  // namespace trekvale
