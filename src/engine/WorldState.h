#pragma once
// Per-world state without the whole world: every world keeps one value of
// each type asked for, made on first use, so that every world starts clean.
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace engine {

namespace detail {
template <class T>
std::shared_ptr<void> MakeState() {
  return std::make_shared<T>();
}
// The current world's value under key, made by make when it has none yet.
void* CurrentWorldState(std::type_index key, std::shared_ptr<void> (*make)());
}  // namespace detail

// The current world's value of T.
template <class T>
T& State() {
  return *static_cast<T*>(detail::CurrentWorldState(typeid(T), &detail::MakeState<T>));
}

}  // namespace engine
