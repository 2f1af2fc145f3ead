#include "engine/Routine.h"

#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {

std::string AsyncOperation::Describe() const {
  return "an operation (" + message_detail::TypeName(typeid(*this)) + ")";
}

const char* ToString(RoutineState state) {
  switch (state) {
    case RoutineState::Running:
      return "running";
    case RoutineState::Finished:
      return "finished";
    case RoutineState::Stopped:
      return "stopped";
    case RoutineState::Failed:
      return "failed";
  }
  return "?";
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> pred) {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  World::Current().SetWait(t, kind, amount, std::move(pred));
}

void SetWait(Routine::Handle h, std::shared_ptr<AsyncOperation> op) {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  World::Current().SetWait(t, WaitKind::Operation, 0, {}, std::move(op));
}
}  // namespace detail

bool Routine::Awaiter::await_suspend(Handle parent) {
  RoutineTask* p = parent.promise().task;
  // A routine outside the world's care, or one already stopped (its body
  // goes on to its next wait), starts nothing: the child reads as stopped.
  if (!p || p->state != RoutineState::Running || !p->owner) {
    child.destroy();
    child = nullptr;
    return false;
  }
  task = World::Current().StartRoutine(p->owner.get(), child, p);
  child = nullptr;
  if (task->state != RoutineState::Running) return false;  // ended at once: no frame's wait
  World::Current().WaitForTask(p, task);
  return true;
}

RoutineState Routine::Awaiter::await_resume() const noexcept {
  return task ? task->state : RoutineState::Stopped;
}

RoutineState Coroutine::state() const { return task_ ? task_->state : RoutineState::Stopped; }

bool Coroutine::Awaiter::await_ready() const noexcept {
  return !task || task->state != RoutineState::Running;
}

void Coroutine::Awaiter::await_suspend(Routine::Handle h) const {
  RoutineTask* t = h.promise().task;
  if (t) World::Current().WaitForTask(t, task);
}

RoutineState Coroutine::Awaiter::await_resume() const noexcept {
  return task ? task->state : RoutineState::Stopped;
}

}  // namespace engine
