#include "engine/Behaviour.h"

#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {

Behaviour::~Behaviour() {
  if (World* w = World::CurrentOrNull()) {
    w->StopRoutinesOf(this);
    w->CancelInvokes(this, nullptr);
  }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!routine.valid()) return {};
  if (!gameObject() || !gameObject()->activeInHierarchy() || internal().destroyMarked) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive!");
    return {};
  }
  Routine::Handle h = routine.release();
  return Coroutine(World::Current().StartRoutine(this, h, &h.promise()));
}

void Behaviour::StopCoroutine(const Coroutine& c) {
  if (c.task()) World::Current().StopRoutine(c.task());
}

void Behaviour::StopAllCoroutines() { World::Current().StopRoutinesOf(this); }

void Behaviour::Invoke(const std::string& method, double delay) {
  InvokeRepeating(method, delay, -1);
}

void Behaviour::InvokeRepeating(const std::string& method, double delay, double rate) {
  Invoke(
      method,
      [this, method] {
        if (!Receive(method, {}))
          Debug::LogError("Trying to Invoke method: " + method + " couldn't be called.");
      },
      delay, rate);
}

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, double delay,
                       double rate) {
  World::Current().AddInvoke(this, name, std::move(fn), delay, rate);
}

void Behaviour::CancelInvoke(const std::string& method) {
  World::Current().CancelInvokes(this, &method);
}

void Behaviour::CancelInvoke() { World::Current().CancelInvokes(this, nullptr); }

bool Behaviour::IsInvoking(const std::string& method) const {
  for (const Invocation* iv : invokes_)
    if (iv->name == method) return true;
  return false;
}

bool Behaviour::IsInvoking() const { return !invokes_.empty(); }

}  // namespace engine
