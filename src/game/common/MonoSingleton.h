#pragma once
// Find-or-create singleton bases for manager components. The instance slot
// lives in the world, so every world starts without one.
//
// Which form to use:
// - MonoSingleton: a manager that anyone may ask for at any time; Instance()
//   finds the live one or creates it, so it is never null.
// - MonoPersistentSingleton: the same, for a manager that must survive scene
//   changes; a second copy removes itself.
// - engine::InstanceSlot<T> with engine::ReleaseInstanceSlot(this) in
//   OnDestroy: a component that is the scene's one instance (or is made once
//   by an explicit Init) but is never created on demand, so that Instance()
//   reads null where there is none. Per-world state beyond the instance goes
//   in a record of its own, not beside the slot.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"

namespace game {

// The type's name without namespaces ("UserDataManager").
template <class T>
std::string ShortTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? name.get() : typeid(T).name();
  size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  // The live instance: an active one found in the loaded scenes, else a new
  // object named after the type. Never null.
  static T* Instance() {
    auto& slot = Slot();
    if (!slot) {
      T* found = engine::FindObjectOfType<T>();
      if (!found)
        found = engine::GameObject::Create(ShortTypeName<T>())->template AddComponent<T>();
      if (!slot) slot = found;
    }
    return slot.get();
  }
  // Whether an instance is set and alive; never creates one.
  static bool IsCreated() { return static_cast<bool>(Slot()); }
  virtual void CreateInstance() {}

 protected:
  static engine::Ref<T>& Slot() { return engine::InstanceSlot<T>(); }
};

// A singleton that survives scene changes; a second copy removes itself.
template <class T>
class MonoPersistentSingleton : public MonoSingleton<T> {
 public:
  // Subclasses that override Awake call this first.
  void Awake() override {
    auto& slot = MonoSingleton<T>::Slot();
    T* self = static_cast<T*>(this);
    if (!slot) {
      slot = self;
      engine::DontDestroyOnLoad(this->gameObject());
    } else if (slot.get() != self) {
      engine::Destroy(this->gameObject());
    }
  }
};

}  // namespace game
