#pragma once
// Timed routines on C++20 coroutines. A routine is owned by a Behaviour and
// runs on the main thread; it resumes in the routine phase of a frame once
// what it waits for has come. It stops when its owner's object is
// deactivated or destroyed, or when it is stopped by hand.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"

namespace engine {

class Behaviour;
struct RoutineTask;

// Anything with a completion that a routine can wait for (web transfers,
// scene loads).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
  // What it is, for the list of waiting routines ("the load of scene X").
  virtual std::string Describe() const;
};

// How a routine is, or how it ended: it ran to its end, was stopped (by
// hand, or with its owner's object), or ended by an exception.
enum class RoutineState { Running, Finished, Stopped, Failed };
const char* ToString(RoutineState state);

enum class WaitKind {
  None,
  NextFrame,
  Seconds,
  RealSeconds,
  EndOfFrame,
  FixedStep,
  Until,      // a predicate holds
  While,      // a predicate no longer holds
  Operation,  // an async operation is done
  Child,      // another routine has ended
};

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a nested step of the awaiting one; the
  // await gives how it ended (Finished, Stopped or Failed).
  struct Awaiter {
    Handle child;
    std::shared_ptr<RoutineTask> task;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    RoutineState await_resume() const noexcept;
  };
  Awaiter operator co_await() && { return Awaiter{release(), nullptr}; }

 private:
  Handle h_;
};

// A started routine; awaiting it waits until it has ended and gives how it
// ended. An empty one (a start that was refused) reads as Stopped.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineTask> t) : task_(std::move(t)) {}
  bool running() const { return state() == RoutineState::Running; }
  RoutineState state() const;
  explicit operator bool() const { return static_cast<bool>(task_); }
  const std::shared_ptr<RoutineTask>& task() const { return task_; }

  struct Awaiter {
    std::shared_ptr<RoutineTask> task;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    RoutineState await_resume() const noexcept;
  };
  Awaiter operator co_await() const { return Awaiter{task_}; }

 private:
  std::shared_ptr<RoutineTask> task_;
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double amount = 0, std::function<bool()> pred = {});
void SetWait(Routine::Handle h, std::shared_ptr<AsyncOperation> op);
}  // namespace detail

// Game-time seconds, scaled by Time::timeScale. Shareable: one value may be
// awaited by many routines (see the game's wait cache).
struct WaitForSeconds {
  double seconds = 0;
  explicit WaitForSeconds(double s) : seconds(s) {}
  struct Awaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{seconds}; }
};

// Real seconds, untouched by the time scale.
struct WaitForSecondsRealtime {
  double seconds = 0;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  struct Awaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
      detail::SetWait(h, WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{seconds}; }
};

template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, K); }
  void await_resume() const noexcept {}
};
// Resume in the next frame's routine phase.
using NextFrame = SimpleWait<WaitKind::NextFrame>;
// Resume at the end of this frame, after LateUpdate.
using WaitForEndOfFrame = SimpleWait<WaitKind::EndOfFrame>;
// Resume after the next fixed step.
using WaitForFixedUpdate = SimpleWait<WaitKind::FixedStep>;

// Name the predicate before awaiting it: g++ 12 destroys a lambda written
// inside a co_await expression twice, which breaks one that captures
// anything with a destructor.
//   auto ready = [op] { return op->isDone(); };
//   co_await WaitUntil(ready);
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Until, 0, pred); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> pred;
  explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::While, 0, pred); }
  void await_resume() const noexcept {}
};

// co_await on an async operation waits until it is done; it is checked once
// per frame in the routine phase.
struct WaitForOperation {
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() const { return !op || op->isDone(); }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, op); }
  void await_resume() const noexcept {}
};
template <class T>
requires std::is_base_of_v<AsyncOperation, T> WaitForOperation
operator co_await(const std::shared_ptr<T>& op) {
  return WaitForOperation{op};
}

}  // namespace engine
