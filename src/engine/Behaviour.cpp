/*
 * Hands a component's coroutines and delayed calls to the current world, which owns them. A call
 * by method name is wrapped in a lambda that delivers the message to this component, so both
 * Invoke forms end in the same AddInvoke. The destructor stops whatever is still pending, because
 * those lambdas hold a bare `this`.
 */
#include "engine/Behaviour.h"

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/WorldInternals.h"

namespace engine {

Behaviour::~Behaviour() {
  // A component may be destroyed when no world is current; the cleanup is then skipped.
  if (World* w = World::CurrentOrNull()) {
    WorldInternals::Routines(*w).StopRoutinesOf(this);
    WorldInternals::CancelInvokes(*w, this, nullptr);
  }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!routine.valid()) return {};
  // `enabled` is not checked: a disabled component on an active object can still start routines.
  if (!gameObject() || !gameObject()->activeInHierarchy() || internal().destroyMarked) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive!");
    return {};
  }
  Routine::Handle h = routine.release();
  return Coroutine(WorldInternals::Routines(World::Current()).StartRoutine(this, h, &h.promise()));
}

void Behaviour::StopCoroutine(const Coroutine& c) {
  if (c.task()) WorldInternals::Routines(World::Current()).StopRoutine(c.task());
}

void Behaviour::StopAllCoroutines() {
  WorldInternals::Routines(World::Current()).StopRoutinesOf(this);
}

void Behaviour::Invoke(const std::string& method, double delay) {
  InvokeRepeating(method, delay, -1);
}

void Behaviour::InvokeRepeating(const std::string& method, double delay, double rate) {
  Invoke(
      method,
      [this, method] {
        // The handler is looked up when the call comes due, so it may be registered after the
        // Invoke.
        if (!Receive(method, {}))
          Debug::LogError("Trying to Invoke method: " + method + " couldn't be called.");
      },
      delay, rate);
}

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, double delay,
                       double rate) {
  WorldInternals::AddInvoke(World::Current(), this, name, std::move(fn), delay, rate);
}

void Behaviour::CancelInvoke(const std::string& method) {
  WorldInternals::CancelInvokes(World::Current(), this, &method);
}

void Behaviour::CancelInvoke() { WorldInternals::CancelInvokes(World::Current(), this, nullptr); }

bool Behaviour::IsInvoking(const std::string& method) const {
  for (const Invocation* iv : invokes_)
    if (iv->name == method) return true;
  return false;
}

bool Behaviour::IsInvoking() const { return !invokes_.empty(); }

}  // namespace engine
