#pragma once
// Content bundles: scenes, templates, images and texts fetched from a bundle
// server. A bundle is data only: a description naming what it holds plus its
// asset files. The scenes and templates it names are builders the game
// registers here under those names; a loaded bundle makes them loadable and
// hands them its images and texts.
//
// The server's manifest ("manifest.json" at the base address) lists every
// bundle by full name ("popups/shop.hd", "assets/common-assets") with a hash
// and its files with their SHA-256 digests:
//   {"bundles": {"popups/shop.hd": {"hash": "..",
//                                   "files": {"bundle.json": "<sha256>", ..}}}}
// A bundle's files are at base + full name + "/" + file name. Its
// "bundle.json" names the contents:
//   {"scenes": ["Paris"], "templates": ["ShopPopup"],
//    "sprites": {"banner": "banner.png"}, "texts": {"LanguageSource": "terms.json"}}
//
// Every operation always completes, as failed with a logged reason when
// anything goes wrong; transfers have a time-out.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"

namespace engine {

class GameObject;

// One loaded bundle: its description and its files' bytes.
class ContentBundle {
 public:
  const std::string& name() const { return name_; }          // as asked
  const std::string& fullName() const { return fullName_; }  // with the variant
  const std::string& variant() const { return variant_; }    // "" for the plain bundle
  const std::string& hash() const { return hash_; }
  const std::vector<std::string>& scenes() const { return scenes_; }
  const std::vector<std::string>& templates() const { return templates_; }
  bool HasScene(const std::string& scene) const;
  bool HasTemplate(const std::string& name) const;
  bool HasSprite(const std::string& name) const { return sprites_.count(name) > 0; }
  bool HasText(const std::string& name) const { return texts_.count(name) > 0; }
  // A text asset; none when the bundle has no text of that name.
  std::optional<std::string> Text(const std::string& name) const;
  // An image asset, decoded on first use (one sprite per name); null with
  // *error set when it is missing or does not decode.
  std::shared_ptr<Sprite> GetSprite(const std::string& name, std::string* error = nullptr) const;

 private:
  friend struct BundleLoader;
  std::string name_, fullName_, variant_, hash_;
  std::vector<std::string> scenes_, templates_;
  std::map<std::string, std::string> sprites_;  // asset name -> file name
  std::map<std::string, std::string> texts_;    // asset name -> file name
  std::map<std::string, std::string> files_;    // file name -> bytes
  mutable std::map<std::string, std::shared_ptr<Sprite>> decoded_;
};

// The common shape of the loader's operations.
class BundleOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return done_ ? 1.0f : progress_; }
  // Done without error.
  virtual bool succeeded() const { return isDone() && error_.empty(); }
  // Why it failed; empty while running and on success.
  const std::string& error() const { return error_; }

  // Used by the loader.
  void SetProgress(float p) { progress_ = p; }
  void Finish(std::string error = {});
  // Runs at once when already done.
  void OnDone(std::function<void()> fn);

 protected:
  bool done_ = false;
  float progress_ = 0;
  std::string error_;
  std::vector<std::function<void()>> then_;
};

template <class T>
class BundleResultOperation : public BundleOperation {
 public:
  // Set when succeeded.
  const T& result() const { return result_; }
  T result_{};
};

using ManifestOperation = BundleOperation;
using BundleLoadOperation = BundleResultOperation<std::shared_ptr<const ContentBundle>>;
using TemplateLoadOperation = BundleResultOperation<Prefab>;
using TextLoadOperation = BundleResultOperation<std::string>;
using SpriteLoadOperation = BundleResultOperation<std::shared_ptr<Sprite>>;

// A scene from a bundle: the bundle's download, then the scene load. The
// scene activates when loaded unless activation is held (then it waits at
// 0.9 as a local async load does).
class BundleSceneOperation : public BundleOperation {
 public:
  bool isDone() const override;
  // The download counts up to 0.9, the scene load the rest.
  float progress() const override;
  bool succeeded() const override;
  const std::string& sceneName() const { return scene_; }
  bool allowSceneActivation() const { return allow_; }
  void set_allowSceneActivation(bool allow);

  // Used by the loader.
  void Start(std::shared_ptr<SceneLoadOperation> load);
  std::string scene_;
  std::weak_ptr<BundleOperation> download_;

 private:
  bool allow_ = true;
  std::shared_ptr<SceneLoadOperation> load_;
};

class ContentBundles {
 public:
  using SceneBuilderFromBundle = std::function<void(Scene&, const ContentBundle&)>;
  using TemplateBuilderFromBundle = std::function<GameObject*(const ContentBundle&)>;

  // In order of preference.
  static void SetActiveVariants(std::vector<std::string> variants);
  static const std::vector<std::string>& ActiveVariants();

  // The builders that bundles make available, by the names bundles use.
  static void RegisterScene(const std::string& name, SceneBuilderFromBundle builder);
  static void RegisterTemplate(const std::string& name, TemplateBuilderFromBundle builder);
  static bool IsTemplateRegistered(const std::string& name);
  static bool IsSceneRegistered(const std::string& name);

  // The bundle server's address; a missing trailing "/" is added.
  static void SetBaseAddress(const std::string& url);
  static const std::string& BaseAddress();
  // Fetches the manifest. While a fetch runs, asking again gives the same
  // operation; a failure keeps the manifest held before.
  static std::shared_ptr<ManifestOperation> Initialize();
  static bool HasManifest();
  // Full names the manifest lists, sorted.
  static std::vector<std::string> ManifestBundles();
  // The first active variant of the name that the manifest offers, else the
  // plain name; empty when the manifest has neither.
  static std::string Resolve(const std::string& bundle);

  // Downloads (or reads from the disk cache) the bundle. Loaded bundles are
  // kept by name for the rest of the run.
  static std::shared_ptr<BundleLoadOperation> LoadBundle(const std::string& bundle);
  // The bundle when it has been loaded in this run, else null.
  static std::shared_ptr<const ContentBundle> LoadedBundle(const std::string& bundle);
  // A scene the bundle lists and the game has a builder for, loaded through
  // the scene system (which finds it by name from then on).
  static std::shared_ptr<BundleSceneOperation> LoadSceneAsync(
      const std::string& bundle, const std::string& scene,
      LoadSceneMode mode = LoadSceneMode::Additive, bool allowSceneActivation = true);
  // A template the bundle lists, ready for Instantiate.
  static std::shared_ptr<TemplateLoadOperation> LoadTemplateAsync(const std::string& bundle,
                                                                  const std::string& name);
  static std::shared_ptr<TextLoadOperation> LoadTextAsync(const std::string& bundle,
                                                          const std::string& name);
  static std::shared_ptr<SpriteLoadOperation> LoadSpriteAsync(const std::string& bundle,
                                                              const std::string& name);

  // Deletes the download cache on disk; bundles loaded in this run stay.
  static void ClearCache();
  // The folder of the download cache.
  static std::string CacheFolder();
  // Seconds before one transfer fails (30 unless set).
  static void SetTimeout(double seconds);
  static double Timeout();
};

}  // namespace engine
