#pragma once
// The loading scene's component: it asks the backend which content bundle
// holds the target scene, loads the target on top of the loading scene (from
// the bundle, or from the app itself), makes it active, lifts the loading
// screen and unloads the loading scene. Its statics also hold the
// once-per-run initialisation of the content-bundle loader that scene
// loading, the language source and content-bundle popups share.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/ui/PopupsManager.h"

namespace game {

class LoadingSceneScript : public engine::Behaviour {
 public:
  // Appended to the bundle server's address.
  static constexpr const char* ASSET_BUNDLE_SERVER_PATH = "assetbundles_19/";
  static constexpr const char* kSceneName = "LoadingScene";
  static constexpr const char* kAssetBundleScript = PopupsManager::kAssetBundleScript;
  // Always loaded from the app, without asking the backend.
  static constexpr const char* kLocalOnlyScene = CityScene::kRomeScene;
  static constexpr const char* kScreenPrefix = "Loading - ";
  static constexpr const char* kActiveSetLog = "Set active scene to: ";
  static constexpr const char* kActiveFailedLog = "Could not active scene to: ";

  using SceneResults = std::map<std::string, std::string>;

  // The loader has its server address and manifest.
  static bool& AssetBundlesInitiated();

  // Initialises the loader with the server unless that has happened in this
  // run; await it from a routine.
  static engine::Routine InitAssetBundles(std::string assetBundleServer);
  // Gives the loader the address and waits for its manifest without looking
  // at the flag; sets the flag once the manifest is there.
  static engine::Routine InitializeLoader(std::string assetBundleServer);

  // Handed to the loader as its activate-when-loaded choice; set back to
  // true by every load.
  static bool& AllowSceneActivation();
  // The load was started by the cover (true) or by the older screen.
  static bool& IsFast();
  // The target scene; empty when none was set.
  static std::string& SceneToLoad();
  // Per run: scene name to the raw "get_asset_bundle.php" reply.
  static std::optional<SceneResults>& CachedSceneResults();
  // The running bundle scene load, and the running local one.
  static std::shared_ptr<engine::BundleSceneOperation>& request();
  static std::shared_ptr<engine::SceneLoadOperation>& sceneLoad();

  // Loads the loading scene in place of the open ones, holding activation
  // until the load has reached 0.9; finishes once it is loaded (or failed).
  static engine::Routine OpenLoadingScene();
  // The loading scene's builder (registered under kSceneName).
  static void BuildScene();

  std::string assetBundleName;
  std::string assetBundleServer;
  // The bundle scene load has finished.
  bool done = false;

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Run();
  engine::Routine LookUp(std::string scene);
  engine::Routine BundleLoad(std::string scene);
  engine::Routine LocalLoad(std::string scene);
  engine::Routine Unload();
  // True when the reply names a bundle and its server.
  bool ReadReply(const std::optional<std::string>& reply);
  void SetProgress(float progress);

  std::optional<std::string> reply_;
  bool bundleFailed_ = false;
  bool targetMissing_ = false;
};

}  // namespace game
