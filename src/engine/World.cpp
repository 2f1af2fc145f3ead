#include "engine/World.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerEvents.h"
#include "engine/SceneManager.h"
#include "engine/WebRequest.h"
#include "engine/WorldInternals.h"

namespace engine {
namespace {

World* g_current = nullptr;
constexpr double kEps = 1e-6;
constexpr const char* kHookNames[kFrameHookCount] = {"Update", "LateUpdate", "FixedUpdate"};
constexpr FrameHook kFrameHooks[kFrameHookCount] = {FrameHook::Update, FrameHook::LateUpdate,
                                                    FrameHook::FixedUpdate};
constexpr int Index(FrameHook hook) { return static_cast<int>(hook); }
constexpr int kMaxFixedStepsPerFrame = 8;

std::filesystem::path DefaultFolder(const char* leaf) {
  return std::filesystem::temp_directory_path() / "trekvale" / leaf;
}

}  // namespace

World::World(WorldOptions options)
    : options_(std::move(options)),
      log_(std::make_unique<LogCapture>()),
      clock_(std::make_unique<WallClock>(options_.virtualClock)),
      random_(options_.randomSeed),
      routines_(std::make_unique<RoutineRunner>(*this)) {
  if (options_.persistentDataPath.empty()) options_.persistentDataPath = DefaultFolder("data");
  if (options_.temporaryCachePath.empty()) options_.temporaryCachePath = DefaultFolder("cache");
  previous_ = g_current;
  g_current = this;
  scenes_ = std::make_unique<SceneSystem>();
  input_ = std::make_unique<InputSystem>();
  pointerEvents_ = std::make_unique<PointerEventSystem>();
  physics2D_ = std::make_unique<Physics2DSystem>();
  startWall_ = std::chrono::steady_clock::now();
}

World::~World() {
  World* keep = g_current;
  g_current = this;
  shuttingDown_ = true;
  // Every object ends with its hooks, roots first; new ones made meanwhile
  // are ended too.
  for (int round = 0; round < 4 && !objects_.empty(); ++round) {
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
      if (!o->transform()->parent()) roots.emplace_back(o.get());
    for (auto& r : roots)
      if (r) DestroyNow(r.get());
  }
  objects_.clear();
  routines_->DestroyFrames();
  invokes_.clear();
  web_.reset();
  for (auto& system : systems_) system.reset();
  state_.clear();
  scenes_.reset();
  prefs_.reset();
  g_current = keep == this ? previous_ : keep;
}

World& World::Current() {
  if (!g_current) {
    Debug::LogError("No world exists.");
    std::abort();
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

void* World::StateOf(std::type_index key, std::shared_ptr<void> (*make)()) {
  auto it = state_.find(key);
  if (it == state_.end()) it = state_.emplace(key, make()).first;
  return it->second.get();
}

void* detail::CurrentWorldState(std::type_index key, std::shared_ptr<void> (*make)()) {
  return World::Current().StateOf(key, make);
}

PrefsStore& World::prefs() {
  if (!prefs_) prefs_ = std::make_unique<PrefsStore>(options_.persistentDataPath / "prefs.db");
  return *prefs_;
}

WebClient& World::web() {
  if (!web_) web_ = std::make_unique<WebClient>();
  return *web_;
}

// ---- one frame -------------------------------------------------------------

// One frame runs these phases in this order. [Brackets] mark engine
// systems (SetSystem): engine work with a fixed place, never scene objects
// whose turn would depend on when they were made.
//
//   clock                 time, deltaTime, frameCount, the wall clock
//   input                 this frame's presses, touches and keys
//   web pump              finished transfers complete and call back; a
//                         routine awaiting one resumes in this frame's
//                         routines phase
//   Start pass            Start of every component enabled since the last one
//   pointer events        the primary pointer's enter, exit, down, up and
//                         click on interface rectangles (PointerEvents.h)
//   fixed steps           as many as the game time owes, each:
//                           FixedUpdate -> [physics 2D] -> [physics 3D] ->
//                           fixed routines
//   [tweens]              every tween moves once
//   [service answers]     the outside services' answers due now
//   Update
//   [job schedule]        engine work to start once Update is over (none yet)
//   Invokes
//   routines              next-frame, seconds, condition and operation waits
//   [job merge]           the jobs scheduled so far complete and merge their results
//   LateUpdate
//   end-of-frame routines
//   deferred destroys     Destroy calls whose time has come
//   scene loads           pending loads and unloads, in the order asked
//
// Tweens run before the game's Update, so every reader of a tweened value
// sees the same value in a frame, whichever was made first; after the fixed
// steps, so FixedUpdate, like the physics, sees the value of the frame
// before. Service answers come after the tweens, so their callbacks see
// this frame's values too, and before Update, so every Update sees what
// arrived in the same frame; an object an answer makes starts in the next
// frame's Start pass, as one made in Update does. Pointer events come after
// the Start pass, so a handler's own Start has run before its first event,
// and before the game's Update, so a listener's change is seen there in
// the same frame.
void World::Step(double dt) {
  World* keep = g_current;
  g_current = this;
  if (dt < 0) dt = 0;
  TimeState& t = time_;
  Trace("clock");
  t.frameCount++;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  if (options_.virtualClock) {
    t.realtimeSinceStartup += dt;
  } else {
    t.realtimeSinceStartup =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
  }
  double frameTime =
      t.captureFramerate > 0 ? 1.0 / t.captureFramerate : std::min(dt, t.maximumDeltaTime);
  t.deltaTime = frameTime * t.timeScale;
  t.time += t.deltaTime;
  clock_->Advance(t.realtimeSinceStartup);

  Trace("input");
  input_->BeginFrame();
  Trace("web pump");
  if (web_) web_->Pump();
  Trace("Start pass");
  RunStarts();
  Trace("pointer events");
  pointerEvents_->Dispatch();

  fixedAccumulator_ += t.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kEps >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    Trace("FixedUpdate");
    RunHook<FrameHook::FixedUpdate>();
    RunSystem(EngineSystem::Physics2D);
    RunSystem(EngineSystem::Physics3D);
    routines_->FixedStepDone();
    Trace("fixed routines");
    routines_->RunFixedRoutines();
    t.inFixedStep = false;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  RunSystem(EngineSystem::Tweens);
  RunSystem(EngineSystem::ServiceAnswers);
  Trace("Update");
  RunHook<FrameHook::Update>();
  RunSystem(EngineSystem::JobSchedule);
  Trace("Invokes");
  RunInvokes();
  Trace("routines");
  routines_->RunRoutines();
  RunSystem(EngineSystem::JobMerge);
  Trace("LateUpdate");
  RunHook<FrameHook::LateUpdate>();
  Trace("end-of-frame routines");
  routines_->RunEndOfFrame();
  Trace("deferred destroys");
  ProcessDestroys(false);
  Trace("scene loads");
  scenes_->ProcessPending();
  routines_->ReapTasks();
  g_current = keep;
}

namespace {
constexpr const char* kSystemNames[kEngineSystemCount] = {
    "physics 2D", "physics 3D", "tweens", "service answers", "job schedule", "job merge"};
}

void World::SetSystem(EngineSystem system, std::function<void()> run) {
  auto& slot = systems_[static_cast<int>(system)];
  if (run)
    slot = std::make_shared<const std::function<void()>>(std::move(run));
  else
    slot.reset();
}

bool World::HasSystem(EngineSystem system) const {
  return static_cast<bool>(systems_[static_cast<int>(system)]);
}

void World::RunSystem(EngineSystem system) {
  const int i = static_cast<int>(system);
  if (!systems_[i]) return;
  Trace(kSystemNames[i]);
  // Held while it runs: the system may replace itself.
  std::shared_ptr<const std::function<void()>> run = systems_[i];
  try {
    (*run)();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in the engine's ") + kSystemNames[i] + ": " + e.what());
  } catch (...) {
    Debug::LogError(std::string("Unknown exception in the engine's ") + kSystemNames[i]);
  }
}

void World::SetFocus(bool focus) {
  ForEachActiveComponent(
      [&](Component* c) { Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focus); }); });
}

void World::SetPause(bool paused) {
  ForEachActiveComponent([&](Component* c) {
    Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  });
}

void World::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  ForEachActiveComponent(
      [&](Component* c) { Guard(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

void World::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
  std::vector<Ref<Component>> list;
  for (auto& o : objects_) {
    if (o->destroyMarked_ || !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (c->internal().awoken && !c->internal().destroyMarked) list.emplace_back(c.get());
  }
  for (auto& c : list)
    if (c) fn(c.get());
}

void World::Guard(Component* c, const char* hook, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in ") + hook + " of " +
                    (c && c->gameObject() ? c->gameObject()->name() : std::string("?")) + ": " +
                    e.what());
  } catch (...) {
    Debug::LogError(std::string("Unknown exception in ") + hook + " of " +
                    (c && c->gameObject() ? c->gameObject()->name() : std::string("?")));
  }
}

// ---- hook lists ------------------------------------------------------------

void World::HookList::Add(Component* c, FrameHook hook) {
  c->internal().slot[Index(hook)] = static_cast<int>(items.size());
  items.push_back(c);
}

void World::HookList::Remove(Component* c, FrameHook hook) {
  int& s = c->internal().slot[Index(hook)];
  if (s < 0) return;
  items[s] = nullptr;
  s = -1;
  ++holes;
}

void World::HookList::Compact(FrameHook hook) {
  if (holes == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < items.size(); ++r) {
    if (!items[r]) continue;
    items[r]->internal().slot[Index(hook)] = static_cast<int>(w);
    items[w++] = items[r];
  }
  items.resize(w);
  holes = 0;
}

// The hot loop of a frame: one check and one virtual call per component.
template <FrameHook Hook>
void World::RunHook() {
  HookList& list = hooks_[Index(Hook)];
  const size_t n = list.items.size();  // ones added meanwhile wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    try {
      if constexpr (Hook == FrameHook::Update)
        c->Update();
      else if constexpr (Hook == FrameHook::LateUpdate)
        c->LateUpdate();
      else
        c->FixedUpdate();
    } catch (...) {
      Guard(c, kHookNames[Index(Hook)], [] { throw; });
    }
  }
  list.Compact(Hook);
}

void World::DropHook(Component* c, FrameHook hook) { hooks_[Index(hook)].Remove(c, hook); }

// Puts a started, enabled component on the list of each hook it has.
void World::AddHooks(Component* c) {
  for (FrameHook hook : kFrameHooks)
    if ((c->hooks() & HookBit(hook)) && c->internal().slot[Index(hook)] < 0)
      hooks_[Index(hook)].Add(c, hook);
}

// ---- objects and their lifecycle ------------------------------------------

GameObject* World::NewObject(const std::string& name, Transform* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = obj.get();
  raw->set_name(name);
  auto tr = std::make_unique<Transform>();
  raw->transform_ = tr.get();
  tr->gameObject_ = raw;
  tr->internal().awoken = true;
  raw->components_.push_back(std::move(tr));
  raw->scene_ = scenes_->targetScene();
  if (!raw->scene_) raw->scene_ = scenes_->persistentScene();
  raw->worldIndex_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->AppendChild(raw->transform_);
    raw->scene_ = parent->gameObject()->scene_;
  }
  return raw;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Ref<Component>> queue;
  queue.swap(buildQueue_);
  for (auto& c : queue)
    if (c && !c->internal().awoken && !c->internal().destroyMarked &&
        c->gameObject()->activeInHierarchy())
      Awaken(c.get());
}

void World::OnAttached(Component* c) {
  if (building()) {
    buildQueue_.emplace_back(c);
    return;
  }
  if (c->gameObject()->activeInHierarchy()) Awaken(c);
}

void World::Awaken(Component* c) {
  c->internal().awoken = true;
  Guard(c, "Awake", [c] { c->Awake(); });
  if (c->alive() && c->enabled() && !c->internal().destroyMarked &&
      c->gameObject()->activeInHierarchy())
    Enable(c);
}

void World::Enable(Component* c) {
  auto& in = c->internal();
  if (in.enableCalled) return;
  in.enableCalled = true;
  Guard(c, "OnEnable", [c] { c->OnEnable(); });
  if (!in.enableCalled) return;  // disabled again inside OnEnable
  if (!in.started) {
    if (!in.pendingStart) {
      in.pendingStart = true;
      pendingStart_.emplace_back(c);
    }
    return;
  }
  AddHooks(c);
}

void World::Disable(Component* c) {
  auto& in = c->internal();
  if (!in.enableCalled) return;
  in.enableCalled = false;
  for (FrameHook hook : kFrameHooks) hooks_[Index(hook)].Remove(c, hook);
  Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

// One pass a frame: a component added during another's Start starts on the
// next frame, so a tree that grows itself in Start grows a level per frame.
void World::RunStarts() {
  {
    std::vector<Ref<Component>> list;
    list.swap(pendingStart_);
    for (auto& r : list) {
      Component* c = r.get();
      if (!c) continue;
      auto& in = c->internal();
      in.pendingStart = false;
      if (in.started || !in.enableCalled || in.destroyMarked) continue;
      in.started = true;
      Guard(c, "Start", [c] { c->Start(); });
      if (c->alive() && in.enableCalled) AddHooks(c);
    }
  }
}

void World::CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
  out.push_back(obj);
  for (size_t i = out.size() - 1; i < out.size(); ++i)
    for (Transform* ch : out[i]->transform()->children()) out.push_back(ch->gameObject());
}

// The components of root and of its descendants that are active themselves:
// the ones whose activity changes with root's.
static std::vector<Ref<Component>> ComponentsOfActiveSubtree(GameObject* root) {
  std::vector<GameObject*> objs{root};
  for (size_t i = 0; i < objs.size(); ++i)
    for (Transform* ch : objs[i]->transform()->children())
      if (ch->gameObject()->activeSelf()) objs.push_back(ch->gameObject());
  std::vector<Ref<Component>> comps;
  for (GameObject* o : objs)
    for (auto& c : o->components()) comps.emplace_back(c.get());
  return comps;
}

void World::OnActivated(GameObject* root) {
  for (auto& r : ComponentsOfActiveSubtree(root)) {
    Component* c = r.get();
    if (!c || c->internal().destroyMarked || !c->gameObject()->activeInHierarchy()) continue;
    if (!c->internal().awoken) {
      if (!building()) Awaken(c);
    } else if (c->enabled()) {
      Enable(c);
    }
  }
}

void World::OnDeactivated(GameObject* root) {
  for (auto& r : ComponentsOfActiveSubtree(root)) {
    Component* c = r.get();
    if (!c) continue;
    Disable(c);
    // Routines stop with their object's activity, as in the engine the game targets.
    if (c->internal().behaviour) routines_->StopRoutinesOf(static_cast<Behaviour*>(c));
  }
}

void World::OnComponentEnabled(Component* c, bool on) {
  if (!c->internal().awoken || !c->gameObject()->activeInHierarchy()) return;
  if (on)
    Enable(c);
  else
    Disable(c);
}

void World::MarkDestroy(GameObject* obj, double delay) {
  if (obj->destroyMarked_) return;
  destroys_.push_back({Ref<GameObject>(obj), nullptr, time_.time + std::max(0.0, delay)});
}

void World::MarkDestroy(Component* c, double delay) {
  if (c->internal().destroyMarked) return;
  destroys_.push_back({nullptr, Ref<Component>(c), time_.time + std::max(0.0, delay)});
}

void World::ProcessDestroys(bool all) {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : destroys_) (all || d.at <= time_.time + kEps ? due : later).push_back(d);
  destroys_.swap(later);
  for (auto& d : due) {
    if (GameObject* o = d.obj.get()) {
      DestroyNow(o);
    } else if (Component* c = d.comp.get()) {
      GameObject* go = c->gameObject();
      if (c->internal().destroyMarked || !go) continue;
      c->internal().destroyMarked = true;
      Disable(c);
      if (c->internal().behaviour) {
        auto* b = static_cast<Behaviour*>(c);
        routines_->StopRoutinesOf(b);
        CancelInvokes(b, nullptr);
      }
      if (c->internal().awoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
      auto& comps = go->components_;
      auto it = std::find_if(comps.begin(), comps.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      if (it != comps.end()) {
        std::unique_ptr<Component> keep = std::move(*it);
        comps.erase(it);
      }
    }
  }
}

void World::DestroyNow(GameObject* obj) {
  if (!obj || obj->destroyMarked_) return;
  std::vector<GameObject*> objs;
  CollectSubtree(obj, objs);
  for (GameObject* o : objs) {
    o->destroyMarked_ = true;
    for (auto& c : o->components_) c->internal().destroyMarked = true;
  }
  if (Transform* p = obj->transform()->parent()) p->DetachChild(obj->transform());
  obj->transform()->parent_ = nullptr;
  obj->transform()->MarkStale();
  std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
  for (auto& r : refs) {
    if (!r) continue;
    for (size_t i = 0; i < r->components_.size(); ++i) {
      Component* c = r->components_[i].get();
      Disable(c);
      if (c->internal().behaviour) {
        auto* b = static_cast<Behaviour*>(c);
        routines_->StopRoutinesOf(b);
        CancelInvokes(b, nullptr);
      }
    }
  }
  for (auto& r : refs) {
    if (!r) continue;
    for (size_t i = 0; i < r->components_.size(); ++i) {
      Component* c = r->components_[i].get();
      if (c->internal().awoken && c != r->transform_)
        Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
  // The subtree's own links go first, so no object leaves a list whose
  // owner goes too (a long list made that quadratic). A child made or moved
  // under a dying object meanwhile becomes a root, as it would have anyway.
  for (auto& r : refs)
    if (r) r->transform_->ReleaseChildren();
  for (auto it = refs.rbegin(); it != refs.rend(); ++it)
    if (*it) FreeObject(it->get());
}

void World::FreeObject(GameObject* obj) {
  int i = obj->worldIndex_;
  if (i < 0 || i >= static_cast<int>(objects_.size()) || objects_[i].get() != obj) return;
  std::unique_ptr<GameObject> dead = std::move(objects_[i]);
  if (i != static_cast<int>(objects_.size()) - 1) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->worldIndex_ = i;
  }
  objects_.pop_back();
  // Children go first; each leaves its parent's list so no freed child is
  // read when the parent goes.
  if (Transform* p = dead->transform()->parent_) p->DetachChild(dead->transform());
  dead->transform()->ReleaseChildren();
  dead.reset();
}

// ---- routines --------------------------------------------------------------

namespace {

// Every item of an owner's list knows its place, so one leaves in O(1).
template <class T>
void AddToOwner(std::vector<T*>& list, T* item) {
  item->ownerSlot = static_cast<int>(list.size());
  list.push_back(item);
}

template <class T>
void RemoveFromOwner(std::vector<T*>& list, T* item) {
  const int slot = item->ownerSlot;
  if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != item) return;
  list[slot] = list.back();
  list[slot]->ownerSlot = slot;
  list.pop_back();
  item->ownerSlot = -1;
}

std::string OwnerText(const RoutineTask& t) {
  const Behaviour* b = t.owner.get();
  if (!b) return "a destroyed owner";
  return (b->gameObject() ? b->gameObject()->name() : std::string("?")) + " (" +
         message_detail::TypeName(typeid(*b)) + ")";
}

}  // namespace

std::shared_ptr<RoutineTask> RoutineRunner::StartRoutine(Behaviour* owner,
                                                         std::coroutine_handle<> h,
                                                         RoutinePromise* promise,
                                                         RoutineTask* parent) {
  auto t = std::make_shared<RoutineTask>();
  t->handle = h;
  t->promise = promise;
  t->owner = Ref<Behaviour>(owner);
  t->ownerRaw = owner;
  t->id = nextRoutineId_++;
  t->nested = parent != nullptr;
  promise->task = t.get();
  if (owner) AddToOwner(owner->routines_, t.get());
  t->worldSlot = static_cast<int>(tasks_.size());
  tasks_.push_back(t);
  ResumeTask(t);
  return t;
}

void RoutineRunner::BeginWait(RoutineTask* t, Wait* w) {
  t->wait = w;
  t->phases = w->phases();
  t->suspendFrame = world_.time().frameCount;
  t->suspendFixed = fixedSteps_;
}

void RoutineRunner::LinkChild(RoutineTask* waiter, std::shared_ptr<RoutineTask> child) {
  child->waiter = waiter->weak_from_this();
  waiter->children.push_back(std::move(child));
}

void RoutineRunner::DropWait(RoutineTask* t) {
  t->wait = nullptr;
  t->phases = 0;
  if (t->children.empty()) return;
  std::vector<std::shared_ptr<RoutineTask>> children;
  children.swap(t->children);
  for (auto& child : children) {
    if (child->waiter.lock().get() == t) child->waiter.reset();
    if (child->nested) StopRoutine(child);
  }
}

void RoutineRunner::ResumeTask(const std::shared_ptr<RoutineTask>& t) {
  if (t->state != RoutineState::Running || t->executing || !t->handle) return;
  DropWait(t.get());
  t->executing = true;
  t->handle.resume();
  t->executing = false;
  if (t->state != RoutineState::Running) {
    ReleaseTask(t);  // stopped while it ran
  } else if (t->handle.done()) {
    EndTask(t, t->promise->error ? RoutineState::Failed : RoutineState::Finished);
  }
}

// Leaves the running state; the frame goes at once unless the routine's
// body is on the stack, in which case ResumeTask frees it on the way out.
void RoutineRunner::EndTask(const std::shared_ptr<RoutineTask>& t, RoutineState how) {
  if (t->state != RoutineState::Running) return;
  t->state = how;
  if (t->ownerSlot >= 0) RemoveFromOwner(t->ownerRaw->routines_, t.get());
  if (how == RoutineState::Failed && t->handle && t->handle.done() && t->promise->error) {
    try {
      std::rethrow_exception(t->promise->error);
    } catch (const std::exception& e) {
      Debug::LogError("Exception in a routine of " + OwnerText(*t) + ": " + e.what());
    } catch (...) {
      Debug::LogError("Unknown exception in a routine of " + OwnerText(*t));
    }
  }
  if (!t->executing) ReleaseTask(t);
}

// Frees the frame, stops a nested routine it waited for and resumes the
// routine that waited for this one.
void RoutineRunner::ReleaseTask(const std::shared_ptr<RoutineTask>& t) {
  // The routines it waited for are unlinked after its frame (and the wait
  // in it) is gone, so its own locals go before a nested routine's.
  std::vector<std::shared_ptr<RoutineTask>> children;
  children.swap(t->children);
  t->wait = nullptr;
  t->phases = 0;
  if (t->handle) {
    std::coroutine_handle<> h = t->handle;
    t->handle = nullptr;
    h.destroy();
  }
  // The world's slot may hold the last reference: the copy keeps the task
  // alive while the slot is cleared.
  std::shared_ptr<RoutineTask> keep = t;  // NOLINT(performance-unnecessary-copy-initialization)
  if (t->worldSlot >= 0) {
    tasks_[t->worldSlot].reset();
    t->worldSlot = -1;
    ++taskHoles_;
  }
  for (auto& child : children) {
    child->waiter.reset();
    if (child->nested) StopRoutine(child);
  }
  if (auto w = t->waiter.lock()) {
    t->waiter.reset();
    if (w->state == RoutineState::Running && !w->executing &&
        (w->phases & Bit(WaitPhase::Signal)) && IsReady(w, WaitPhase::Signal))
      ResumeTask(w);
  }
}

void RoutineRunner::StopRoutine(const std::shared_ptr<RoutineTask>& t) {
  if (t) EndTask(t, RoutineState::Stopped);
}

void RoutineRunner::StopRoutinesOf(Behaviour* owner) {
  if (!owner || owner->routines_.empty()) return;
  std::vector<std::shared_ptr<RoutineTask>> mine;
  mine.reserve(owner->routines_.size());
  for (RoutineTask* t : owner->routines_) {
    t->ownerSlot = -1;
    mine.push_back(t->shared_from_this());
  }
  owner->routines_.clear();
  // All of them stop before any is freed, so none is resumed by another's end.
  for (auto& t : mine) t->state = RoutineState::Stopped;
  std::sort(mine.begin(), mine.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  for (auto& t : mine)
    if (!t->executing) ReleaseTask(t);
}

size_t RoutineRunner::Count() const {
  size_t n = 0;
  for (auto& t : tasks_) n += t && t->state == RoutineState::Running;
  return n;
}

std::string RoutineRunner::Describe() const {
  std::string out;
  for (auto& t : tasks_) {
    if (!t || t->state != RoutineState::Running) continue;
    std::string what;
    if (!t->wait) {
      what = t->executing ? "is running now" : "has not begun";
    } else {
      try {
        what = t->wait->Describe();
      } catch (...) {
        what = "waits";
      }
    }
    out += "#" + std::to_string(t->id) + " " + OwnerText(*t) + ": " + what + "\n";
  }
  return out;
}

// Asks t's wait whether it may go on; a wait that throws fails its routine.
bool RoutineRunner::IsReady(const std::shared_ptr<RoutineTask>& t, WaitPhase phase) {
  try {
    return t->wait->Ready(phase);
  } catch (const std::exception& e) {
    Debug::LogError("Exception in the wait condition of a routine of " + OwnerText(*t) + ": " +
                    e.what());
  } catch (...) {
    Debug::LogError("Unknown exception in the wait condition of a routine of " + OwnerText(*t));
  }
  EndTask(t, RoutineState::Failed);
  return false;
}

void RoutineRunner::RunRoutines() {
  const unsigned bit = Bit(WaitPhase::Routines);
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineTask> t = tasks_[i];
    if (!t || t->state != RoutineState::Running || t->executing || !(t->phases & bit) ||
        t->suspendFrame >= world_.time().frameCount)
      continue;
    if (IsReady(t, WaitPhase::Routines)) ResumeTask(t);
  }
}

void RoutineRunner::RunEndOfFrame() {
  const unsigned bit = Bit(WaitPhase::EndOfFrame);
  std::vector<std::shared_ptr<RoutineTask>> due;
  for (auto& t : tasks_)
    if (t && t->state == RoutineState::Running && (t->phases & bit)) due.push_back(t);
  for (auto& t : due)
    if (t->state == RoutineState::Running && !t->executing && (t->phases & bit) &&
        IsReady(t, WaitPhase::EndOfFrame))
      ResumeTask(t);
}

void RoutineRunner::RunFixedRoutines() {
  const unsigned bit = Bit(WaitPhase::FixedStep);
  std::vector<std::shared_ptr<RoutineTask>> due;
  for (auto& t : tasks_)
    if (t && t->state == RoutineState::Running && (t->phases & bit) &&
        t->suspendFixed < fixedSteps_)
      due.push_back(t);
  for (auto& t : due)
    if (t->state == RoutineState::Running && !t->executing && (t->phases & bit) &&
        IsReady(t, WaitPhase::FixedStep))
      ResumeTask(t);
}

void RoutineRunner::ReapTasks() {
  if (taskHoles_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < tasks_.size(); ++r) {
    if (!tasks_[r]) continue;
    if (w != r) {
      tasks_[r]->worldSlot = static_cast<int>(w);
      tasks_[w] = std::move(tasks_[r]);
    }
    ++w;
  }
  tasks_.resize(w);
  taskHoles_ = 0;
}

void RoutineRunner::DestroyFrames() {
  for (auto& t : tasks_)
    if (t && t->handle) {
      std::coroutine_handle<> h = t->handle;
      t->handle = nullptr;
      h.destroy();
    }
  tasks_.clear();
  taskHoles_ = 0;
}

size_t World::routineCount() const { return routines_->Count(); }

std::string World::DescribeRoutines() const { return routines_->Describe(); }

// ---- invocations -----------------------------------------------------------

void World::AddInvoke(Behaviour* owner, std::string name, std::function<void()> fn, double delay,
                      double rate) {
  auto iv = std::make_unique<Invocation>();
  iv->owner = owner;
  iv->name = std::move(name);
  iv->fn = std::move(fn);
  iv->at = time_.time + std::max(0.0, delay);
  iv->rate = rate;
  AddToOwner(owner->invokes_, iv.get());
  invokes_.push_back(std::move(iv));
}

void World::EndInvocation(Invocation* iv) {
  if (!iv->owner) return;
  RemoveFromOwner(iv->owner->invokes_, iv);
  iv->owner = nullptr;
}

void World::CancelInvokes(Behaviour* owner, const std::string* name) {
  auto& list = owner->invokes_;
  for (size_t i = list.size(); i-- > 0;)
    if (!name || list[i]->name == *name) EndInvocation(list[i]);
}

void World::RunInvokes() {
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    Invocation* iv = invokes_[i].get();  // stays put if the call adds invocations
    Behaviour* b = iv->owner;
    if (!b || time_.time + kEps < iv->at) continue;
    if (iv->rate > 0) {
      iv->at += iv->rate;
      if (iv->at < time_.time) iv->at = time_.time + iv->rate;
    } else {
      EndInvocation(iv);
    }
    auto fn = iv->fn;  // the call may cancel this invocation
    Guard(b, "Invoke", fn);
  }
  std::erase_if(invokes_, [](const std::unique_ptr<Invocation>& iv) { return !iv->owner; });
}

}  // namespace engine
