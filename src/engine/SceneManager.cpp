/*
 * Keeps the list of loaded scenes, loads and unloads them by running registered builder functions,
 * and makes objects from resource templates. Load and unload requests only queue an operation;
 * ProcessPending later carries them out in order through DoLoad and DoUnload, which tell the
 * listeners. One scene is active at a time, and a separate persistent scene stays outside the
 * loaded list. The SceneManager functions forward to the current world's SceneSystem, and the
 * resource tables are likewise reached through the current world. Objects are built inside a
 * BuildScope, which delays their waking until the outermost scope ends.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "engine/Debug.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/WorldInternals.h"

namespace engine {

// Scans every object of the current world. The result is a separate list of pointers, so DoUnload
// can destroy objects while it walks it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : World::Current().objects())
    if (o->scene() == this && !o->transform()->parent() && o->alive()) out.push_back(o.get());
  return out;
}

std::string SceneLoadOperation::Describe() const {
  std::string what = (unload_ ? "the unload of scene " : "the load of scene ") + name_;
  if (!unload_ && !allowSceneActivation && progress_ >= 0.9f) what += ", held until activation";
  return what;
}

// The persistent scene is never put in loaded_, so counting, lookup by name and a Single load all
// pass it by. An empty first scene is made active, so there is an active scene before any load.
SceneSystem::SceneSystem() {
  persistent_ = std::make_unique<Scene>();
  persistent_->name_ = "DontDestroyOnLoad";
  persistent_->handle_ = nextHandle_++;
  persistent_->loaded_ = true;
  auto first = std::make_unique<Scene>();
  first->name_ = "Untitled";
  first->handle_ = nextHandle_++;
  first->loaded_ = true;
  active_ = first.get();
  loaded_.push_back(std::move(first));
}

SceneSystem::~SceneSystem() = default;

// Registering a name again replaces its builder in place, so names in the registry stay unique.
void SceneSystem::Register(const std::string& name, SceneBuilder builder) {
  for (auto& e : registry_)
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  registry_.push_back({name, std::move(builder)});
}

bool SceneSystem::IsRegistered(const std::string& name) const {
  return std::any_of(registry_.begin(), registry_.end(),
                     [&](const Entry& e) { return e.name == name; });
}

void SceneSystem::SetFallbackSource(std::function<SceneBuilder(const std::string&)> source) {
  fallback_ = std::move(source);
}

// Registered builders win over the fallback source. An empty result means the scene is unknown,
// which DoLoad reports as a failed load.
SceneBuilder SceneSystem::Find(const std::string& name) const {
  for (auto& e : registry_)
    if (e.name == name) return e.builder;
  if (fallback_) return fallback_(name);
  return {};
}

void SceneSystem::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = name;
  op->mode_ = mode;
  // With no frames left to wait, the load happens at the next ProcessPending, unless an earlier
  // operation holds the queue.
  op->framesLeft_ = 0;
  pending_.push_back(op);
}

std::shared_ptr<SceneLoadOperation> SceneSystem::LoadSceneAsync(const std::string& name,
                                                                LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = name;
  op->mode_ = mode;
  // The queue and the caller share the operation, so the caller can still change
  // allowSceneActivation while it is pending.
  pending_.push_back(op);
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneSystem::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = name;
  op->unload_ = true;
  op->framesLeft_ = 0;
  pending_.push_back(op);
  return op;
}

void SceneSystem::ProcessPending() {
  // Operations complete in the order they were asked; one held at 0.9
  // keeps the later ones waiting, as the engine the game targets does.
  size_t i = 0;
  // The index never advances: each finished operation is erased and the next one moves into its
  // place, so the loop works on the front until the queue is empty or the front has to wait. With
  // framesLeft_ at 2, two calls count down and the third completes the load.
  while (i < pending_.size()) {
    auto op = pending_[i];
    if (op->framesLeft_ > 0) {
      --op->framesLeft_;
      op->progress_ = 0.9f;
      break;
    }
    if (!op->unload_ && !op->allowSceneActivation) {
      op->progress_ = 0.9f;
      break;
    }
    // Erased before it runs, because builders and listeners may queue further operations and
    // change pending_. The local op keeps the operation alive, and requests added meanwhile are
    // reached by this same loop.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    if (op->unload_) {
      Scene* s = GetSceneByName(op->name_);
      if (s) {
        DoUnload(s);
      } else {
        op->ok_ = false;
        Debug::LogError("Scene to unload is not loaded: " + op->name_);
      }
    } else {
      DoLoad(*op);
    }
    // A failed operation is completed as well, so a routine waiting for it goes on; ok_ is what
    // records the failure.
    op->progress_ = 1;
    op->done_ = true;
  }
}

void SceneSystem::DoUnload(Scene* s) {
  World& w = World::Current();
  for (GameObject* o : s->GetRootGameObjects()) WorldInternals::DestroyNow(w, o);
  // Cleared before the listeners run, so SetActiveScene already refuses this scene, though
  // GetSceneByName still finds it until it is erased below.
  s->loaded_ = false;
  // Iterates over a copy, as the other listener loops do, so a listener may add or remove
  // listeners during the call.
  for (auto& [id, fn] : std::vector(unloadedListeners_)) fn(*s);
  auto it = std::find_if(loaded_.begin(), loaded_.end(),
                         [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
  // Holds the scene until the function returns, so that s and old still point at a live object in
  // the comparisons below.
  std::unique_ptr<Scene> gone;
  if (it != loaded_.end()) {
    gone = std::move(*it);
    loaded_.erase(it);
  }
  // The first remaining scene takes over. With A and B loaded and A active, unloading A makes B
  // active and the listeners get (null, B), not a pointer to the scene that is going away.
  if (active_ == s) {
    Scene* old = active_;
    active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    for (auto& [id, fn] : std::vector(activeListeners_))
      fn(old == gone.get() ? nullptr : old, active_);
  }
}

void SceneSystem::DoLoad(SceneLoadOperation& op) {
  // Looked up before anything is unloaded, so an unknown name leaves the present scenes as they
  // were.
  SceneBuilder builder = Find(op.name_);
  if (!builder) {
    op.ok_ = false;
    Debug::LogError("Scene '" + op.name_ +
                    "' couldn't be loaded because it is not registered or available.");
    return;
  }
  World& w = World::Current();
  if (op.mode_ == LoadSceneMode::Single) {
    // DoUnload erases from loaded_, so the loop needs its own list. Each unload can move the
    // active scene on: with A, B and C loaded and A active, it passes to B, then C, then null
    // before the new scene is made.
    std::vector<Scene*> old;
    for (auto& s : loaded_) old.push_back(s.get());
    for (Scene* s : old) DoUnload(s);
  }
  auto scene = std::make_unique<Scene>();
  scene->name_ = op.name_;
  scene->handle_ = nextHandle_++;
  Scene* s = scene.get();
  loaded_.push_back(std::move(scene));
  {
    BuildScope scope(w);
    building_ = s;
    try {
      // An exception is logged and goes no further; the scene stays in the list and is marked
      // loaded with whatever was built before the throw.
      builder(*s);
    } catch (const std::exception& e) {
      Debug::LogError("Scene '" + op.name_ + "' failed to build: " + e.what());
    } catch (...) {
      Debug::LogError("Scene '" + op.name_ + "' failed to build.");
    }
    building_ = nullptr;
    s->loaded_ = true;
    // An additive load takes the active place only when there is no active scene. This happens
    // inside the BuildScope, so the new objects wake with their scene already active; the loaded
    // listeners run after they have woken.
    if (op.mode_ == LoadSceneMode::Single || !active_) {
      Scene* old = active_;
      active_ = s;
      for (auto& [id, fn] : std::vector(activeListeners_)) fn(old, s);
    }
  }
  for (auto& [id, fn] : std::vector(loadedListeners_)) fn(*s, op.mode_);
}

// Choosing the scene that is already active succeeds without telling the listeners.
bool SceneSystem::SetActiveScene(Scene* s) {
  if (!s || !s->loaded_ || s == persistent_.get()) return false;
  Scene* old = active_;
  active_ = s;
  if (old != s)
    for (auto& [id, fn] : std::vector(activeListeners_)) fn(old, s);
  return true;
}

// When a scene was loaded additively twice under one name, the earlier one is found.
Scene* SceneSystem::GetSceneByName(const std::string& name) const {
  for (auto& s : loaded_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

int SceneSystem::sceneCount() const { return static_cast<int>(loaded_.size()); }

Scene* SceneSystem::GetSceneAt(int i) const {
  return i >= 0 && i < sceneCount() ? loaded_[i].get() : nullptr;
}

// The three kinds of listener draw their ids from one counter, so an id is unique across the lists
// and RemoveListener can search them all without knowing the kind.
int SceneSystem::OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn) {
  loadedListeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

int SceneSystem::OnSceneUnloaded(std::function<void(Scene&)> fn) {
  unloadedListeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

int SceneSystem::OnActiveSceneChanged(std::function<void(Scene*, Scene*)> fn) {
  activeListeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void SceneSystem::RemoveListener(int id) {
  std::erase_if(loadedListeners_, [id](auto& p) { return p.first == id; });
  std::erase_if(unloadedListeners_, [id](auto& p) { return p.first == id; });
  std::erase_if(activeListeners_, [id](auto& p) { return p.first == id; });
}

// ---- static facade ---------------------------------------------------------

void SceneManager::LoadScene(const std::string& n, LoadSceneMode m) {
  World::Current().scenes().LoadScene(n, m);
}
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& n,
                                                                 LoadSceneMode m) {
  return World::Current().scenes().LoadSceneAsync(n, m);
}
std::shared_ptr<SceneLoadOperation> SceneManager::UnloadSceneAsync(const std::string& n) {
  return World::Current().scenes().UnloadSceneAsync(n);
}
Scene* SceneManager::GetActiveScene() { return World::Current().scenes().GetActiveScene(); }
bool SceneManager::SetActiveScene(Scene* s) { return World::Current().scenes().SetActiveScene(s); }
Scene* SceneManager::GetSceneByName(const std::string& n) {
  return World::Current().scenes().GetSceneByName(n);
}
int SceneManager::sceneCount() { return World::Current().scenes().sceneCount(); }
Scene* SceneManager::GetSceneAt(int i) { return World::Current().scenes().GetSceneAt(i); }
void SceneManager::Register(const std::string& n, SceneBuilder b) {
  World::Current().scenes().Register(n, std::move(b));
}

// ---- resource templates ----------------------------------------------------

namespace {
// LoadAllSprites relies on the sorted keys of this map to find a folder's sprites as one run.
struct ResourceRegistry {
  std::map<std::string, std::function<GameObject*()>> builders;
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
};
}  // namespace

// Gives null for an empty template and for a builder that throws, so callers have to check the
// result.
GameObject* Prefab::Build() const {
  if (!build_) return nullptr;
  BuildScope scope;
  try {
    return build_();
  } catch (const std::exception& e) {
    Debug::LogError("Template '" + name_ + "' failed to build: " + e.what());
  } catch (...) {
    Debug::LogError("Template '" + name_ + "' failed to build.");
  }
  return nullptr;
}

void Resources::Register(const std::string& path, std::function<GameObject*()> build) {
  World::Current().State<ResourceRegistry>().builders[path] = std::move(build);
}

void Resources::Unregister(const std::string& path) {
  World::Current().State<ResourceRegistry>().builders.erase(path);
}

// The template is named by the last part of its path: "units/Tank" gives "Tank". An unknown path
// gives an empty Prefab and logs nothing here.
Prefab Resources::Load(const std::string& path) {
  auto& reg = World::Current().State<ResourceRegistry>().builders;
  auto it = reg.find(path);
  if (it == reg.end()) return {};
  size_t slash = path.find_last_of('/');
  return Prefab(slash == std::string::npos ? path : path.substr(slash + 1), it->second);
}

void Resources::RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite) {
  if (!sprite) return;
  // A sprite without a name takes the last part of its path. The name is set on the shared sprite
  // itself, so other holders see it as well.
  if (sprite->name.empty()) {
    const size_t slash = path.find_last_of('/');
    sprite->name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  World::Current().State<ResourceRegistry>().sprites[path] = std::move(sprite);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  auto& sprites = World::Current().State<ResourceRegistry>().sprites;
  auto it = sprites.find(path);
  return it == sprites.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(const std::string& folder) {
  std::string prefix = folder;
  // The closing slash keeps "ui" from matching "ui2/a". Sprites in subfolders such as "ui/icons/b"
  // are included, and the result comes in path order.
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  auto& sprites = World::Current().State<ResourceRegistry>().sprites;
  std::vector<std::shared_ptr<Sprite>> found;
  for (auto it = sprites.lower_bound(prefix);
       it != sprites.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    found.push_back(it->second);
  return found;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab) {
    Debug::LogError("The object you want to instantiate is null.");
    return nullptr;
  }
  // Build opens a scope of its own; this outer one keeps the object from waking when that one
  // closes, before it has its name and parent.
  BuildScope scope;
  GameObject* obj = prefab.Build();  // awoken as this scope ends, named and placed
  if (obj) {
    obj->set_name(prefab.name() + "(Clone)");
    if (parent) obj->transform()->SetParent(parent, false);
  }
  return obj;
}

}  // namespace engine
