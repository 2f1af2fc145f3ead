#pragma once
// Everything of one run: clock, scenes, objects, routines, input, physics,
// preferences, web, random source and services. A test makes its own World;
// nothing outlives it. Game state the game treats as static lives in
// State<T>() so that every world starts clean.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"
#include "engine/WorldState.h"

namespace engine {

class SceneSystem;
class InputSystem;
class PointerEventSystem;
class Physics2DSystem;
class PrefsStore;
class WebClient;
class LogCapture;
class Camera;
class RoutineRunner;
struct Invocation;

struct WorldOptions {
  std::filesystem::path persistentDataPath;  // preferences, downloaded files
  std::filesystem::path temporaryCachePath;  // caches that may be cleared
  bool virtualClock = true;                  // tests: time moves only by Step
  unsigned randomSeed = 12345;
};

struct TimeState {
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1;
  long frameCount = 0;
  int targetFrameRate = 60;
  int captureFramerate = 0;  // above 0: game time moves 1/this per frame
  bool inFixedStep = false;
};

// Engine work with a fixed place in every frame (see World::Step). The
// world runs them itself, so their order never depends on when something
// was made; a slot with nothing installed is skipped.
enum class EngineSystem {
  Physics2D,       // each fixed step, after FixedUpdate
  Physics3D,       // each fixed step, after the 2D physics
  Tweens,          // before the game's Update
  ServiceAnswers,  // after the tweens, before the game's Update
  JobSchedule,     // after the game's Update: the jobs it scheduled start
  JobMerge,        // before the game's LateUpdate: their results merge
};
inline constexpr int kEngineSystemCount = 6;

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  const WorldOptions& options() const { return options_; }
  const std::filesystem::path& persistentDataPath() const { return options_.persistentDataPath; }
  const std::filesystem::path& temporaryCachePath() const { return options_.temporaryCachePath; }

  // One frame; the order of its phases is listed at its definition.
  void Step(double dt);
  // Installs the engine work of a slot, replacing what was there; an empty
  // function clears it.
  void SetSystem(EngineSystem system, std::function<void()> run);
  bool HasSystem(EngineSystem system) const;
  // Called with the name of each phase and installed system as it begins,
  // for tests and diagnostics of the frame order; empty to stop.
  void SetFrameTrace(std::function<void(const char*)> trace) { trace_ = std::move(trace); }
  TimeState& time() { return time_; }

  // Focus, pause and quit reach every component of active objects.
  void SetFocus(bool focus);
  void SetPause(bool paused);
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  SceneSystem& scenes() { return *scenes_; }
  InputSystem& input() { return *input_; }
  PointerEventSystem& pointerEvents() { return *pointerEvents_; }
  Physics2DSystem& physics2D() { return *physics2D_; }
  PrefsStore& prefs();
  WebClient& web();
  WallClock& clock() { return *clock_; }
  DeviceInfo& device() { return device_; }
  std::mt19937& random() { return random_; }
  LogCapture& log() { return *log_; }

  // Per-world state of the game's static records.
  template <class T>
  T& State() {
    return *static_cast<T*>(StateOf(typeid(T), &detail::MakeState<T>));
  }
  void* StateOf(std::type_index key, std::shared_ptr<void> (*make)());
  template <class T>
  void ResetState() {
    state_.erase(std::type_index(typeid(T)));
  }

  // Objects.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // True while a BuildScope holds Awake back.
  bool building() const { return buildDepth_ > 0; }

  // Routines still running.
  size_t routineCount() const;
  // One line per running routine, in start order: its number, its owner's
  // object and type, and what it waits for. Empty when none runs.
  std::string DescribeRoutines() const;

  // Runs a hook and logs an exception that escapes it.
  void Guard(Component* c, const char* hook, const std::function<void()>& fn);

 private:
  friend class BuildScope;
  // The engine's side of a world (WorldInternals.h).
  friend class WorldInternals;
  void BeginBuild();
  void EndBuild();
  struct HookList {
    std::vector<Component*> items;
    size_t holes = 0;
    void Add(Component* c, FrameHook hook);
    void Remove(Component* c, FrameHook hook);
    void Compact(FrameHook hook);
  };

  // Objects and the component lifecycle, driven by GameObject and Component.
  int NextObjectId() { return nextObjectId_++; }
  GameObject* NewObject(const std::string& name, Transform* parent);
  void MarkDestroy(GameObject* obj, double delay);
  void MarkDestroy(Component* c, double delay);
  void DestroyNow(GameObject* obj);
  void OnAttached(Component* c);
  void OnActivated(GameObject* root);    // a subtree became active
  void OnDeactivated(GameObject* root);  // a subtree became inactive
  void OnComponentEnabled(Component* c, bool on);
  // The component's hook is not to be called any more.
  void DropHook(Component* c, FrameHook hook);
  // Delayed invocations, driven by Behaviour.
  void AddInvoke(Behaviour* owner, std::string name, std::function<void()> fn, double delay,
                 double rate);
  void CancelInvokes(Behaviour* owner, const std::string* name);

  void RunSystem(EngineSystem system);
  void Trace(const char* phase) {
    if (trace_) trace_(phase);
  }
  void Awaken(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void AddHooks(Component* c);
  void RunStarts();
  template <FrameHook Hook>
  void RunHook();
  void RunInvokes();
  void ProcessDestroys(bool all);
  void EndInvocation(Invocation* iv);
  void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out);
  void FreeObject(GameObject* obj);
  void ForEachActiveComponent(const std::function<void(Component*)>& fn);

  WorldOptions options_;
  TimeState time_;
  World* previous_ = nullptr;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<WallClock> clock_;
  DeviceInfo device_;
  std::mt19937 random_;
  std::unique_ptr<SceneSystem> scenes_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<PointerEventSystem> pointerEvents_;
  std::unique_ptr<Physics2DSystem> physics2D_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<WebClient> web_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> state_;
  std::shared_ptr<const std::function<void()>> systems_[kEngineSystemCount];
  std::function<void(const char*)> trace_;

  int nextObjectId_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  HookList hooks_[kFrameHookCount];
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> buildQueue_;
  int buildDepth_ = 0;
  std::unique_ptr<RoutineRunner> routines_;
  std::vector<std::unique_ptr<Invocation>> invokes_;
  struct PendingDestroy {
    Ref<GameObject> obj;
    Ref<Component> comp;
    double at;
  };
  std::vector<PendingDestroy> destroys_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
  std::chrono::steady_clock::time_point startWall_;
};

// Objects made while a scope lives are awoken together when the outermost
// scope ends, so a builder can wire the references its components hold
// before any Awake runs. It ends on every way out, a throwing builder
// included, so the world never stays building.
class BuildScope {
 public:
  BuildScope() : BuildScope(World::Current()) {}
  explicit BuildScope(World& world) : world_(world) { world_.BeginBuild(); }
  ~BuildScope() { world_.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  World& world_;
};

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (auto& o : World::Current().objects()) {
    if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (auto* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (auto& o : World::Current().objects()) {
    if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto* c : o->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

}  // namespace engine
