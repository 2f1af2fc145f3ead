#pragma once
// How the 2D and 3D physics layers tell their contacts: which pairs began
// and ended since the last step, who takes part, and who hears a message.
//
// The rule for destroyed colliders: one that is gone, or is being
// destroyed, neither hears nor causes an enter, stay or exit; so a contact
// ended by a collider's destruction tells nobody, while one ended in any
// other way (switched off, its body gone, its shape made again) sends its
// exits as usual.
#include <algorithm>
#include <any>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine::contacts {

// Whether the collider may hear or cause a contact message.
inline bool TakesPart(Component* c) { return c && !c->destroying(); }

// This step's pairs against the last step's: the places in `before` of the
// pairs gone, and in `now` of the pairs new, each in its list's order.
struct PairChanges {
  std::vector<size_t> ended;
  std::vector<size_t> begun;
};

template <class Key>
PairChanges MatchPairs(const std::vector<Key>& before, const std::vector<Key>& now) {
  std::vector<Key> beforeKeys = before;
  std::vector<Key> nowKeys = now;
  std::sort(beforeKeys.begin(), beforeKeys.end());
  std::sort(nowKeys.begin(), nowKeys.end());
  PairChanges out;
  for (size_t i = 0; i < before.size(); ++i)
    if (!std::binary_search(nowKeys.begin(), nowKeys.end(), before[i])) out.ended.push_back(i);
  for (size_t i = 0; i < now.size(); ++i)
    if (!std::binary_search(beforeKeys.begin(), beforeKeys.end(), now[i])) out.begun.push_back(i);
  return out;
}

// The message's name as the handler lookups take it, made once per name
// (a name longer than the short-string buffer would be allocated at every
// lookup otherwise).
inline const std::string& NameOf(const char* message) {
  static std::deque<std::pair<const char*, std::string>> names;  // kept in place
  for (const auto& [key, name] : names)
    if (key == message) return name;
  names.emplace_back(message, message);
  return names.back().second;
}

// Whether any component on the receiver's object or above it handles the
// message: the body that hears it too sits on one of those objects, so
// without one nobody hears it and its argument need not be made.
template <class C>
bool MayHear(const std::string& message, C* receiver) {
  for (Transform* t = receiver->transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (c->HasHandler(message)) return true;
  return false;
}

// The message to the receiver's object and, when its body sits on another
// object, to that one too: active objects only, each handler guarded, the
// handlers looked up before any runs.
template <class C>
void Deliver(const std::string& message, C* receiver, const std::any& arg) {
  GameObject* own = receiver->gameObject();
  auto* body = receiver->attachedRigidbody();
  GameObject* targets[2] = {own, body && body->gameObject() != own ? body->gameObject() : nullptr};
  World& w = World::Current();
  for (GameObject* o : targets) {
    if (!o || !o->activeInHierarchy()) continue;
    std::vector<Ref<Component>> components;
    for (auto& c : o->components())
      if (c->HasHandler(message)) components.emplace_back(c.get());
    for (auto& c : components)
      if (TakesPart(c.get())) w.Guard(c.get(), message.c_str(), [&] { c->Receive(message, arg); });
  }
}

// One contact's message, to a and then to b; b's half is skipped when a's
// handlers took either side away. argFor(receiver, other, first) makes
// what a side is given, only for a side someone may hear.
template <class C, class ArgFor>
void SendToBoth(const char* message, const Ref<C>& a, const Ref<C>& b, const ArgFor& argFor) {
  if (!TakesPart(a.get()) || !TakesPart(b.get())) return;
  const std::string& name = NameOf(message);
  if (MayHear(name, a.get())) Deliver(name, a.get(), argFor(a.get(), b.get(), true));
  if (TakesPart(a.get()) && TakesPart(b.get()) && MayHear(name, b.get()))
    Deliver(name, b.get(), argFor(b.get(), a.get(), false));
}

}  // namespace engine::contacts
