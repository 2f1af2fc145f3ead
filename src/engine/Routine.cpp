#include "engine/Routine.h"

#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> pred) {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  World::Current().SetWait(t, kind, amount, std::move(pred));
}
}  // namespace detail

bool Routine::Awaiter::await_suspend(Handle parent) {
  RoutineTask* p = parent.promise().task;
  if (!p) {
    child.destroy();
    return false;
  }
  Behaviour* owner = p->owner.get();
  auto task = World::Current().StartRoutine(owner, child, p);
  child = nullptr;
  if (!task || task->done) return false;  // finished at once: go on without a frame's wait
  World::Current().WaitForTask(p, task);
  return true;
}

bool Coroutine::running() const { return task_ && !task_->done; }

bool Coroutine::Awaiter::await_ready() const noexcept { return !task || task->done; }

void Coroutine::Awaiter::await_suspend(Routine::Handle h) const {
  RoutineTask* t = h.promise().task;
  if (t) World::Current().WaitForTask(t, task);
}

}  // namespace engine
