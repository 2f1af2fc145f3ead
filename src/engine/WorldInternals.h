#pragma once
// The engine's side of a world: the records of started routines and
// invocations, the routine scheduler, and the lifecycle calls that
// GameObject, Component and Behaviour make. Only src/engine and the engine's
// tests include this; scripts/check-layers.py refuses it anywhere else.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace engine {

// One started routine. The scheduler's list holds it for the frame's
// phases; its owner's list holds it while it runs, so stopping an owner's
// routines costs only those.
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
  std::coroutine_handle<> handle;
  RoutinePromise* promise = nullptr;
  Ref<Behaviour> owner;
  Behaviour* ownerRaw = nullptr;
  long id = 0;  // in start order
  RoutineState state = RoutineState::Running;
  bool executing = false;  // its body is on the stack: the frame goes when it leaves
  bool nested = false;     // part of its parent: stops with it
  int ownerSlot = -1;      // in its owner's list while it runs
  int worldSlot = -1;      // in the scheduler's list until its frame is freed
  Wait* wait = nullptr;    // in its frame, while it waits
  unsigned phases = 0;     // the wait's
  long suspendFrame = 0;
  long suspendFixed = 0;
  std::vector<std::shared_ptr<RoutineTask>> children;  // waited for
  std::weak_ptr<RoutineTask> waiter;                   // waits for this one
};

// One Invoke; held by the world, listed by its owner until it is done or
// cancelled.
struct Invocation {
  Behaviour* owner = nullptr;  // null once done or cancelled
  int ownerSlot = -1;
  std::string name;
  std::function<void()> fn;
  double at = 0;
  double rate = 0;
};

// The routines of one world, resumed in the frame's phases (World::Step).
class RoutineRunner {
 public:
  explicit RoutineRunner(World& world) : world_(world) {}
  ~RoutineRunner() { DestroyFrames(); }
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  std::shared_ptr<RoutineTask> StartRoutine(Behaviour* owner, std::coroutine_handle<> h,
                                            RoutinePromise* promise, RoutineTask* parent = nullptr);
  void StopRoutine(const std::shared_ptr<RoutineTask>& t);
  void StopRoutinesOf(Behaviour* owner);
  // t suspends on w; a routine whose end w waits for is linked to t.
  void BeginWait(RoutineTask* t, Wait* w);
  void LinkChild(RoutineTask* waiter, std::shared_ptr<RoutineTask> child);
  // t no longer waits: the routines it waited for are unlinked, and a
  // nested one that is still running stops.
  void DropWait(RoutineTask* t);

  // The frame's phases.
  void RunRoutines();
  void RunEndOfFrame();
  void FixedStepDone() { ++fixedSteps_; }
  void RunFixedRoutines();
  // Frees the slots of freed routines.
  void ReapTasks();
  // At the world's end: every frame left goes, without resuming anything.
  void DestroyFrames();

  size_t Count() const;
  std::string Describe() const;

 private:
  bool IsReady(const std::shared_ptr<RoutineTask>& t, WaitPhase phase);
  void ResumeTask(const std::shared_ptr<RoutineTask>& t);
  void EndTask(const std::shared_ptr<RoutineTask>& t, RoutineState how);
  void ReleaseTask(const std::shared_ptr<RoutineTask>& t);

  World& world_;
  // In start order; a freed routine leaves an empty slot until ReapTasks,
  // so it is freed while its memory is still at hand.
  std::vector<std::shared_ptr<RoutineTask>> tasks_;
  size_t taskHoles_ = 0;
  long nextRoutineId_ = 1;
  long fixedSteps_ = 0;
};

// The calls the engine's objects make on their world.
class WorldInternals {
 public:
  static RoutineRunner& Routines(World& w) { return *w.routines_; }
  static int NextObjectId(World& w) { return w.NextObjectId(); }
  static GameObject* NewObject(World& w, const std::string& name, Transform* parent) {
    return w.NewObject(name, parent);
  }
  static void MarkDestroy(World& w, GameObject* obj, double delay) { w.MarkDestroy(obj, delay); }
  static void MarkDestroy(World& w, Component* c, double delay) { w.MarkDestroy(c, delay); }
  static void DestroyNow(World& w, GameObject* obj) { w.DestroyNow(obj); }
  static void OnAttached(World& w, Component* c) { w.OnAttached(c); }
  static void OnActivated(World& w, GameObject* root) { w.OnActivated(root); }
  static void OnDeactivated(World& w, GameObject* root) { w.OnDeactivated(root); }
  static void OnComponentEnabled(World& w, Component* c, bool on) { w.OnComponentEnabled(c, on); }
  static void DropHook(World& w, Component* c, FrameHook hook) { w.DropHook(c, hook); }
  static void AddInvoke(World& w, Behaviour* owner, std::string name, std::function<void()> fn,
                        double delay, double rate) {
    w.AddInvoke(owner, std::move(name), std::move(fn), delay, rate);
  }
  static void CancelInvokes(World& w, Behaviour* owner, const std::string* name) {
    w.CancelInvokes(owner, name);
  }
};

}  // namespace engine
