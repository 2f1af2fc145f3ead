#pragma once
// Timed routines on C++20 coroutines. A routine is owned by a Behaviour and
// runs on the main thread; it resumes in the routine phase of a frame once
// what it waits for has come. It stops when its owner's object is
// deactivated or destroyed, or when it is stopped by hand.
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

namespace engine {

class Behaviour;
struct RoutineTask;  // the world's record of a started routine (WorldInternals.h)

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

// What the promise of every kind of routine carries for the world.
struct RoutinePromise {
  RoutineTask* task = nullptr;
  std::exception_ptr error;
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
};
template <class P>
concept RoutinePromiseType = std::derived_from<P, RoutinePromise>;

// The places in a frame where the world asks a waiting routine whether it
// may go on (see World::Step).
enum class WaitPhase : unsigned {
  Routines = 1,    // the routines phase, from the frame after the wait began
  EndOfFrame = 2,  // after LateUpdate, from the frame the wait began
  FixedStep = 4,   // after each fixed step that begins after the wait began
  Signal = 8,      // the moment a routine it waits for ends
};
constexpr unsigned Bit(WaitPhase p) { return static_cast<unsigned>(p); }

class Wait;
namespace detail {
// Suspends the routine of p on w; false when it goes on at once (w was
// ready the moment it began).
bool Suspend(RoutinePromise& p, Wait& w);
}  // namespace detail

// What a suspended routine waits for, and an awaiter of it. The world keeps
// a pointer to it while the routine waits (it lives in the routine's frame)
// and asks it, in each phase it names, whether the routine may go on; so a
// new kind of wait is a new Wait and nothing else.
class Wait {
 public:
  virtual ~Wait() = default;
  // The WaitPhase bits in which Ready is asked.
  virtual unsigned phases() const { return Bit(WaitPhase::Routines); }
  // As the routine suspends on it: take the time, start what it waits for.
  virtual void Begin(RoutineTask& /*waiter*/) {}
  // May throw: the routine then fails.
  virtual bool Ready(WaitPhase phase) = 0;
  // For the list of waiting routines: "waits for the next frame".
  virtual std::string Describe() const = 0;

  bool await_ready() const noexcept { return false; }
  template <RoutinePromiseType P>
  bool await_suspend(std::coroutine_handle<P> h) {
    return detail::Suspend(h.promise(), *this);
  }
  void await_resume() const noexcept {}

 protected:
  Wait() = default;
  Wait(const Wait&) = default;
  Wait(Wait&&) = default;
  Wait& operator=(const Wait&) = default;
  Wait& operator=(Wait&&) = default;
};

// Awaits a routine started for the purpose: it runs as a nested step of the
// awaiting one, stops with it, and its end resumes the awaiter at once.
class NestedWait : public Wait {
 public:
  NestedWait(const NestedWait&) = delete;
  NestedWait& operator=(const NestedWait&) = delete;
  // Wait holds no state of its own, so the base starts fresh.
  NestedWait(NestedWait&& o) noexcept
      : Wait(),
        child_(std::exchange(o.child_, nullptr)),
        promise_(o.promise_),
        task_(std::move(o.task_)) {}
  NestedWait& operator=(NestedWait&&) = delete;
  // A child that never began (another part of a WhenAny won first).
  ~NestedWait() override {
    if (child_) child_.destroy();
  }
  unsigned phases() const override { return Bit(WaitPhase::Signal); }
  void Begin(RoutineTask& waiter) override;
  bool Ready(WaitPhase phase) override;
  std::string Describe() const override;
  // Starts the child; false when the awaiter goes on at once (the child
  // ended at once, or could not start).
  template <RoutinePromiseType P>
  bool await_suspend(std::coroutine_handle<P> parent) {
    return StartFrom(parent.promise());
  }
  RoutineState state() const;

 protected:
  NestedWait(std::coroutine_handle<> child, RoutinePromise* promise)
      : child_(child), promise_(promise) {}
  bool StartFrom(RoutinePromise& parent);
  // Its frame still exists (it has not begun, or is running).
  bool ChildAlive() const;
  std::coroutine_handle<> child_;  // until it is started
  RoutinePromise* promise_ = nullptr;
  std::shared_ptr<RoutineTask> task_;
};

class Routine {
 public:
  struct promise_type : RoutinePromise {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    void return_void() {}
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
  struct Awaiter : NestedWait {
    explicit Awaiter(Handle h) : NestedWait(h, h ? &h.promise() : nullptr) {}
    bool await_ready() const noexcept { return !child_; }
    RoutineState await_resume() const noexcept { return state(); }
  };
  Awaiter operator co_await() && { return Awaiter(release()); }

 private:
  Handle h_;
};

// A nested routine with a result: awaiting it runs it as a nested step of
// the awaiting routine and gives its co_return value, or nothing when it
// did not finish (it failed, or was stopped).
//   Task<int> Count() { co_await NextFrame{}; co_return 3; }
//   std::optional<int> n = co_await Count();
template <class T>
class Task {
 public:
  struct promise_type : RoutinePromise {
    std::optional<T>* out = nullptr;  // in the awaiter, in the parent's frame
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    template <class U>
    void return_value(U&& v) {
      if (out) out->emplace(std::forward<U>(v));
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }

  struct Awaiter : NestedWait {
    explicit Awaiter(Handle h) : NestedWait(h, h ? &h.promise() : nullptr) {
      if (h) h.promise().out = &result;
    }
    // The promise points here: the awaiter stays where it was made.
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    Awaiter(Awaiter&&) = delete;
    Awaiter& operator=(Awaiter&&) = delete;
    // A child stopped in the middle of its own run may still reach its
    // co_return after this awaiter has gone.
    ~Awaiter() override {
      if (ChildAlive()) static_cast<promise_type*>(promise_)->out = nullptr;
    }
    bool await_ready() const noexcept { return !child_; }
    std::optional<T> await_resume() {
      if (state() != RoutineState::Finished) return std::nullopt;
      return std::move(result);
    }
    std::optional<T> result;
  };
  Awaiter operator co_await() && {
    Handle h = h_;
    h_ = nullptr;
    return Awaiter(h);
  }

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

  struct Awaiter : Wait {
    explicit Awaiter(std::shared_ptr<RoutineTask> t) : task(std::move(t)) {}
    std::shared_ptr<RoutineTask> task;
    unsigned phases() const override { return Bit(WaitPhase::Signal); }
    void Begin(RoutineTask& waiter) override;
    bool Ready(WaitPhase phase) override;
    std::string Describe() const override;
    bool await_ready() const noexcept { return Coroutine(task).state() != RoutineState::Running; }
    RoutineState await_resume() const noexcept { return Coroutine(task).state(); }
  };
  Awaiter operator co_await() const { return Awaiter(task_); }

 private:
  std::shared_ptr<RoutineTask> task_;
};

// Game-time seconds, scaled by Time::timeScale. Shareable: one value may be
// awaited by many routines (see the game's wait cache).
struct WaitForSeconds {
  double seconds = 0;
  explicit WaitForSeconds(double s) : seconds(s) {}
  struct Awaiter : Wait {
    explicit Awaiter(double s) : seconds(s) {}
    double seconds;
    double until = 0;
    void Begin(RoutineTask& waiter) override;
    bool Ready(WaitPhase phase) override;
    std::string Describe() const override;
  };
  Awaiter operator co_await() const { return Awaiter{seconds}; }
};

// Real seconds, untouched by the time scale.
struct WaitForSecondsRealtime {
  double seconds = 0;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  struct Awaiter : Wait {
    explicit Awaiter(double s) : seconds(s) {}
    double seconds;
    double until = 0;
    void Begin(RoutineTask& waiter) override;
    bool Ready(WaitPhase phase) override;
    std::string Describe() const override;
  };
  Awaiter operator co_await() const { return Awaiter{seconds}; }
};

// Resume in the next frame's routine phase.
struct NextFrame : Wait {
  bool Ready(WaitPhase /*phase*/) override { return true; }
  std::string Describe() const override { return "waits for the next frame"; }
};
// Resume at the end of this frame, after LateUpdate.
struct WaitForEndOfFrame : Wait {
  unsigned phases() const override { return Bit(WaitPhase::EndOfFrame); }
  bool Ready(WaitPhase /*phase*/) override { return true; }
  std::string Describe() const override { return "waits for the end of the frame"; }
};
// Resume after the next fixed step.
struct WaitForFixedUpdate : Wait {
  unsigned phases() const override { return Bit(WaitPhase::FixedStep); }
  bool Ready(WaitPhase /*phase*/) override { return true; }
  std::string Describe() const override { return "waits for the next fixed step"; }
};

// The predicate is taken only as a named object: g++ 12 destroys a lambda
// written inside a co_await expression twice, which breaks one that
// captures anything with a destructor, so a temporary does not compile.
//   auto ready = [op] { return op->isDone(); };
//   co_await WaitUntil(ready);
template <class P>
concept NamedPredicate = std::is_invocable_r_v<bool, P&>;

struct WaitUntil : Wait {
  template <class P>
  requires NamedPredicate<P>
  explicit WaitUntil(P& p) : pred(p) {}
  // Takes every rvalue, const or not, so that none reaches the one above.
  template <class P>
  explicit WaitUntil(const P&& p) = delete;
  std::function<bool()> pred;
  bool Ready(WaitPhase phase) override;
  std::string Describe() const override { return "waits until a condition holds"; }
};

struct WaitWhile : Wait {
  template <class P>
  requires NamedPredicate<P>
  explicit WaitWhile(P& p) : pred(p) {}
  // Takes every rvalue, const or not, so that none reaches the one above.
  template <class P>
  explicit WaitWhile(const P&& p) = delete;
  std::function<bool()> pred;
  bool Ready(WaitPhase phase) override;
  std::string Describe() const override { return "waits while a condition holds"; }
};

// co_await on an async operation waits until it is done; it is checked once
// per frame in the routine phase.
struct WaitForOperation : Wait {
  explicit WaitForOperation(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() const { return !op || op->isDone(); }
  bool Ready(WaitPhase phase) override;
  std::string Describe() const override;
};
template <class T>
requires std::is_base_of_v<AsyncOperation, T> WaitForOperation
operator co_await(const std::shared_ptr<T>& op) {
  return WaitForOperation{op};
}

// ---- the first of several waits ---------------------------------------------

namespace detail {
// What a part of WhenAny waits on: a Wait as it is, a routine or an
// operation through its co_await.
template <class A>
auto AsWait(A&& a) {
  using T = std::remove_cvref_t<A>;
  if constexpr (std::derived_from<T, Wait>)
    return T(std::forward<A>(a));
  else if constexpr (requires { std::forward<A>(a).operator co_await(); })
    return std::forward<A>(a).operator co_await();
  else
    return operator co_await(std::forward<A>(a));
}
template <class A>
using WaitOf = decltype(AsWait(std::declval<A>()));
}  // namespace detail

// Waits until the first of its parts is ready and gives its index; parts
// that are ready at the same check go in their order. A nested routine
// that loses stops; a started one runs on.
template <class... W>
class AnyWait : public Wait {
 public:
  template <class... A>
  explicit AnyWait(A&&... a) : parts_(std::forward<A>(a)...) {}
  unsigned phases() const override {
    return std::apply([](const auto&... p) { return (p.phases() | ...); }, parts_);
  }
  void Begin(RoutineTask& waiter) override {
    // A part that is ready as it begins wins before a later one begins.
    std::apply([&](auto&... p) { (BeginPart(p, waiter) || ...); }, parts_);
  }
  bool Ready(WaitPhase phase) override {
    if (winner_ >= 0) return true;
    size_t i = 0;
    std::apply([&](auto&... p) { (Check(p, phase, i++) || ...); }, parts_);
    return winner_ >= 0;
  }
  std::string Describe() const override {
    std::string out = "waits for the first of:";
    std::apply([&](const auto&... p) { ((out += " [" + p.Describe() + "]"), ...); }, parts_);
    return out;
  }
  size_t await_resume() const noexcept { return static_cast<size_t>(winner_); }

 private:
  template <class P>
  bool BeginPart(P& p, RoutineTask& waiter) {
    p.Begin(waiter);
    return Check(p, WaitPhase::Signal, begun_++);
  }
  template <class P>
  bool Check(P& p, WaitPhase phase, size_t i) {
    if (i >= begun_ || !(p.phases() & Bit(phase)) || !p.Ready(phase)) return false;
    winner_ = static_cast<long>(i);
    return true;
  }
  std::tuple<W...> parts_;
  size_t begun_ = 0;
  long winner_ = -1;
};

// co_await WhenAny(WaitForSeconds(2), WaitUntil(answered), child) gives
// the index of the part that was ready first.
template <class... A>
requires(sizeof...(A) >= 1) AnyWait<detail::WaitOf<A>...> WhenAny(A&&... a) {
  return AnyWait<detail::WaitOf<A>...>(detail::AsWait(std::forward<A>(a))...);
}

// A wait that gives up after the given game seconds; the await gives true
// when it timed out, false when the wait was ready first (or both at once).
template <class W>
class TimeoutWait : public AnyWait<W, WaitForSeconds::Awaiter> {
 public:
  using AnyWait<W, WaitForSeconds::Awaiter>::AnyWait;
  bool await_resume() const noexcept {
    return AnyWait<W, WaitForSeconds::Awaiter>::await_resume() == 1;
  }
};
template <class A>
TimeoutWait<detail::WaitOf<A>> WithTimeout(A&& wait, double seconds) {
  return TimeoutWait<detail::WaitOf<A>>(detail::AsWait(std::forward<A>(wait)),
                                        WaitForSeconds::Awaiter(seconds));
}

}  // namespace engine
