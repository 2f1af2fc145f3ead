#pragma once
// Scenes loaded by name. A scene is a builder function registered by name;
// loading runs it with new objects going into that scene. Loads take effect
// at the end of the frame they were asked in; async loads hold activation
// at progress 0.9 until allowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

struct Sprite;

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

 private:
  friend class SceneSystem;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneLoadOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }
  std::string Describe() const override;
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }
  // False when no scene of that name could be found.
  bool succeeded() const { return ok_; }

 private:
  friend class SceneSystem;
  std::string name_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  float progress_ = 0;
  bool done_ = false;
  bool ok_ = true;
  bool unload_ = false;
  int framesLeft_ = 1;
};

class SceneSystem {
 public:
  SceneSystem();
  ~SceneSystem();

  void Register(const std::string& name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const;
  // Registered, or offered by the fallback source now.
  bool CanLoad(const std::string& name) const { return static_cast<bool>(Find(name)); }
  // Looked up when a name is not registered (content bundles plug in here).
  void SetFallbackSource(std::function<SceneBuilder(const std::string&)> source);

  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(const std::string& name);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* s);
  Scene* GetSceneByName(const std::string& name) const;
  int sceneCount() const;
  Scene* GetSceneAt(int i) const;
  // The scene that objects marked DontDestroyOnLoad move to.
  Scene* persistentScene() const { return persistent_.get(); }
  // The scene new objects go into right now.
  Scene* targetScene() const { return building_ ? building_ : active_; }

  // Events; each returns an id for Remove.
  int OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn);
  int OnSceneUnloaded(std::function<void(Scene&)> fn);
  int OnActiveSceneChanged(std::function<void(Scene*, Scene*)> fn);
  void RemoveListener(int id);

  // Called by the world at the end of each frame.
  void ProcessPending();
  bool hasPending() const { return !pending_.empty(); }

 private:
  void DoLoad(SceneLoadOperation& op);
  void DoUnload(Scene* s);
  SceneBuilder Find(const std::string& name) const;

  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<Entry> registry_;
  std::function<SceneBuilder(const std::string&)> fallback_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
  int nextHandle_ = 1;
  int nextListener_ = 1;
  std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> loadedListeners_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> unloadedListeners_;
  std::vector<std::pair<int, std::function<void(Scene*, Scene*)>>> activeListeners_;
};

// The static-looking calls the game uses.
class SceneManager {
 public:
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(
      const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* s);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  static Scene* GetSceneAt(int i);
  static void Register(const std::string& name, SceneBuilder builder);
};

// Resource templates registered by path ("GlobalResources/All/SimplePopup").
// A template is a builder that makes the object; Instantiate names it after
// the template's last path segment + "(Clone)".
class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string name, std::function<GameObject*()> build)
      : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  // Builds the object with its Awake calls held until the whole tree exists.
  GameObject* Build() const;

 private:
  std::string name_;
  std::function<GameObject*()> build_;
};

class Resources {
 public:
  static void Register(const std::string& path, std::function<GameObject*()> build);
  static void Unregister(const std::string& path);
  // An empty prefab when nothing is registered under the path.
  static Prefab Load(const std::string& path);

  // Sprites by path ("Folder/Sub/Name"). A sprite without a name takes its
  // path's last part.
  static void RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite);
  // Null when nothing is registered under the path.
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  // The sprites of a folder and of the folders in it, by path; a trailing
  // '/' on the folder is optional.
  static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::string& folder);
};

GameObject* Instantiate(const Prefab& prefab, class Transform* parent = nullptr);

}  // namespace engine
