#pragma once
// The live instance of a component type, kept per world so that every world
// starts without one. The handle reads null once its object is destroyed.
#include "engine/Object.h"
#include "engine/WorldState.h"

namespace engine {

namespace detail {
template <class T>
struct InstanceSlotOf {
  Ref<T> instance;
};
}  // namespace detail

template <class T>
Ref<T>& InstanceSlot() {
  return State<detail::InstanceSlotOf<T>>().instance;
}

// Clears the slot only while it still holds self, so a newer instance
// that has taken it over stays.
template <class T>
void ReleaseInstanceSlot(const T* self) {
  Ref<T>& slot = InstanceSlot<T>();
  if (slot.get() == self) slot.reset();
}

}  // namespace engine
