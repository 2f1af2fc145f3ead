/*
 * Supplies the awaiter side of routines: how a co_await hands a wait to the current world's
 * RoutineRunner, and how each kind of wait decides it is over. Suspend begins a wait and then
 * either lets the routine go straight on or registers the wait with the runner. Nested and started
 * routines are watched through their shared RoutineTask, and the time waits store a deadline when
 * they begin and compare the clock with it later. The Describe texts feed the list of waiting
 * routines.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "engine/WorldInternals.h"

namespace engine {
namespace {

// Slack for the deadline checks, so that rounding in summed frame times doesn't cost an extra
// frame: with a deadline of 2.0, a clock at 1.9999995 already counts as reached.
constexpr double kEps = 1e-6;

// The frame's game time, also inside a fixed step (where Time::time is the
// fixed step's).
const TimeState& Clock() { return World::Current().time(); }

// A deadline already passed shows as "0.00", not as a negative time.
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", std::max(0.0, s));
  return buf;
}

std::string RoutineText(const std::shared_ptr<RoutineTask>& t) {
  if (!t) return "waits for a routine";
  return "waits for routine #" + std::to_string(t->id) + (t->nested ? " (nested)" : "");
}

}  // namespace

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

// Begin has to run before Ready, since it sets up what Ready looks at. Only Signal waits are asked
// at once: NextFrame, whose Ready is true from the start, names another phase and so still waits
// for it.
bool detail::Suspend(RoutinePromise& p, Wait& w) {
  RoutineTask* t = p.task;
  // Outside the world's care nothing resumes it.
  if (!t) return true;
  RoutineRunner& world = WorldInternals::Routines(World::Current());
  w.Begin(*t);
  if ((w.phases() & Bit(WaitPhase::Signal)) && w.Ready(WaitPhase::Signal)) {
    world.DropWait(t);
    return false;
  }
  world.BeginWait(t, &w);
  return true;
}

// ---- nested routines --------------------------------------------------------

void NestedWait::Begin(RoutineTask& waiter) {
  // Clearing child_ first hands the frame over: from here it is either destroyed below or given to
  // the runner, and ~NestedWait must not destroy it a second time.
  std::coroutine_handle<> child = child_;
  child_ = nullptr;
  if (!child) return;
  if (waiter.state != RoutineState::Running || !waiter.owner) {
    child.destroy();
    return;
  }
  RoutineRunner& world = WorldInternals::Routines(World::Current());
  task_ = world.StartRoutine(waiter.owner.get(), child, promise_, &waiter);
  // The child may run to its end inside StartRoutine; only one still running is linked to its
  // waiter.
  if (task_->state == RoutineState::Running) world.LinkChild(&waiter, task_);
}

// Takes the place of Suspend for a directly awaited child. Returning false resumes the parent at
// once, and state() then tells how the child ended, or Stopped when no task was made.
bool NestedWait::StartFrom(RoutinePromise& parent) {
  RoutineTask* p = parent.task;
  // A routine outside the world's care, or one already stopped (its body
  // goes on to its next wait), starts nothing: the child reads as stopped.
  if (!p || p->state != RoutineState::Running || !p->owner) {
    if (child_) child_.destroy();
    child_ = nullptr;
    return false;
  }
  Begin(*p);
  if (!task_ || task_->state != RoutineState::Running) return false;  // ended at once
  WorldInternals::Routines(World::Current()).BeginWait(p, this);
  return true;
}

// No task means nothing was started, which counts as ready so that the waiter can't hang on it.
bool NestedWait::Ready(WaitPhase /*phase*/) {
  return !task_ || task_->state != RoutineState::Running;
}

std::string NestedWait::Describe() const { return RoutineText(task_); }

bool NestedWait::ChildAlive() const { return child_ || (task_ && task_->handle); }

RoutineState NestedWait::state() const { return task_ ? task_->state : RoutineState::Stopped; }

// ---- started routines -------------------------------------------------------

RoutineState Coroutine::state() const { return task_ ? task_->state : RoutineState::Stopped; }

void Coroutine::Awaiter::Begin(RoutineTask& waiter) {
  if (task && task->state == RoutineState::Running)
    WorldInternals::Routines(World::Current()).LinkChild(&waiter, task);
}

bool Coroutine::Awaiter::Ready(WaitPhase /*phase*/) {
  return !task || task->state != RoutineState::Running;
}

std::string Coroutine::Awaiter::Describe() const { return RoutineText(task); }

// ---- time -------------------------------------------------------------------

void WaitForSeconds::Awaiter::Begin(RoutineTask& /*waiter*/) { until = Clock().time + seconds; }

bool WaitForSeconds::Awaiter::Ready(WaitPhase /*phase*/) { return Clock().time + kEps >= until; }

std::string WaitForSeconds::Awaiter::Describe() const {
  std::string what = "waits " + Seconds(until - Clock().time) + " s more of game time";
  if (Clock().timeScale <= 0) what += ", which stands still (time scale 0)";
  return what;
}

void WaitForSecondsRealtime::Awaiter::Begin(RoutineTask& /*waiter*/) {
  until = Clock().realtimeSinceStartup + seconds;
}

bool WaitForSecondsRealtime::Awaiter::Ready(WaitPhase /*phase*/) {
  return Clock().realtimeSinceStartup + kEps >= until;
}

std::string WaitForSecondsRealtime::Awaiter::Describe() const {
  return "waits " + Seconds(until - Clock().realtimeSinceStartup) + " s more of real time";
}

// ---- conditions and operations ----------------------------------------------

bool WaitUntil::Ready(WaitPhase /*phase*/) { return !pred || pred(); }

bool WaitWhile::Ready(WaitPhase /*phase*/) { return !pred || !pred(); }

bool WaitForOperation::Ready(WaitPhase /*phase*/) { return !op || op->isDone(); }

std::string WaitForOperation::Describe() const {
  // A web request is named by its address.
  if (auto* web = dynamic_cast<const WebRequest*>(op.get()))
    return "waits for a web request to " + web->url();
  return "waits for " + (op ? op->Describe() : std::string("nothing"));
}

}  // namespace engine
