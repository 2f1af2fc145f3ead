#pragma once
// The popup stack. Popups open by name from an additive scene, a resource
// template or a content bundle the backend names; the newest is on top,
// older ones step aside and come back in order. A dark overlay lies behind
// them and closes the top one on a tap; opening blocks further opening for
// 0.4 s, and a close of a named popup asked meanwhile is done when that time
// ends; popups that ask for it are cached for reuse.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class AlphaScript;
class Popup;

// Popups that stay loaded in the cache.
class ICacheablePopup {
 public:
  virtual ~ICacheablePopup() = default;
  virtual void LoadCache() = 0;
  virtual void RefreshCache() = 0;
};

class PopupsManager : public engine::Behaviour {
 public:
  static constexpr const char* kScalerTemplate = "GlobalResources/All/PopupsScaler";
  static constexpr const char* kPopUpsTemplate = "GlobalResources/All/PopUps";
  static constexpr const char* kPrefabFolder = "Popups/";
  static constexpr const char* kSceneContainer = "SceneContainer";
  static constexpr const char* kTopLayer = "TopLayer";
  static constexpr int kTopLayerIndex = 8;
  static constexpr int kBaseOrder = 200;
  static constexpr int kOrderStep = 100;
  // The draw order of a screen shown over the city but under every popup
  // (the quiz): drawn over the city's places, its backdrop takes their taps.
  static constexpr int kCoverOrder = kBaseOrder - kOrderStep / 2;
  // Names the content bundle of a popup (and of a scene, for the loading
  // scene).
  static constexpr const char* kAssetBundleScript = "get_asset_bundle.php";

  // What the areas above the stack do as popups come and go: the city's
  // camera, music and fireworks, the quiz, the analytics screen and the
  // start-up's bundles and parameters. Each area fills its part when it
  // registers; an empty one is skipped.
  struct Listeners {
    std::function<void(const std::string& screen)> logScreen;
    std::function<void()> defaultZoom;
    std::function<bool()> quizShown;
    // Music quietens while the overlay is up: silenced or turned down.
    std::function<void(bool silence)> musicDown;
    std::function<void()> musicUp;
    std::function<void()> refreshParameters;
    std::function<void()> refreshFireworks;
    std::function<bool()> assetBundlesInitiated;
    std::function<engine::Routine(std::string server)> initAssetBundles;
  };
  static Listeners& Hooks();

  std::vector<engine::Ref<engine::GameObject>> Popups;
  std::vector<engine::Ref<engine::GameObject>> CachedPopups;
  engine::Ref<engine::Transform> CanvasPopupContainer;
  bool Loading = false;
  engine::Ref<AlphaScript> Background;
  bool backgroundVisible = false;
  engine::Ref<engine::GameObject> LoadingTimeglass;
  bool preOverlayShowing = false;
  bool shouldAutoShowBlackBg = false;
  bool blockClicks = false;
  engine::Ref<engine::Camera> popupCamera;
  std::string assetBundleName;
  std::string assetBundleServer;

  // The live manager, made from its templates when there is none.
  static PopupsManager* Instance();
  // The live manager without making one.
  static PopupsManager* Existing();

  void ShowPopup(const std::string& sceneName, engine::Vector3 fromPosition,
                 bool autoShowBlackBg = true, bool setPosition = true, bool force = false,
                 bool fastPopup = false, bool isResorcePrefab = false,
                 bool shouldSilenceCityMusic = false, bool isCanvas = false);
  void ShowPopup(const std::string& sceneName, bool autoShowBlackBg = true, bool setPosition = true,
                 bool force = false, bool fastPopup = false, bool isResorcePrefab = false,
                 bool isCanvas = false);
  void ShowAssetBundlePopup(const std::string& sceneName, bool autoShowBlackBg = true,
                            bool setPosition = true, bool fastPopup = false, bool isCanvas = false);
  void CachePopup(const std::string& sceneName);
  // While clicks are blocked, a close of the top (the overlay's tap, meant
  // for the screen before) is dropped; a named popup closes when the block
  // ends.
  void ClosePopup(engine::GameObject* popupToClose = nullptr, bool cache = false);
  void CloseAllPopups();
  void ShowOverlayPre();
  bool IsLastPopupCanvas() const;
  void SetupAssetBundleScene(const std::string& sceneName, engine::Vector3 fromPosition,
                             bool setPosition, bool fastPopup = false);
  static void SetLayerRecursively(engine::GameObject* obj, int newLayer);

  // The two templates the stack is made from.
  static engine::GameObject* BuildScaler();
  static engine::GameObject* BuildPopUps();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadingRoutine(std::string sceneName, engine::Vector3 fromPosition,
                                 bool setPosition, bool fastPopup, bool isResorcePrefab,
                                 bool shouldSilenceCityMusic, bool isCanvas);
  engine::Routine ClickBlock();
  engine::Routine BundlePopup(std::string sceneName, bool fastPopup, std::string name,
                              std::string server);
  engine::Routine CacheRoutine(std::string sceneName);
  void SetupScene(const std::string& sceneName, engine::Vector3 fromPosition, bool setPosition,
                  bool fastPopup, bool shouldSilenceCityMusic, bool canvasPopup);
  void SetAsideTop();
  void BringBackTop();
  void ShowOverlay();
  void HideOverlay();
  void SetOverlayOrder(int order);
  void BundleLookupFailed();
  void CloseDeferred();

  struct DeferredClose {
    engine::Ref<engine::GameObject> popup;
    bool cache = false;
  };
  std::vector<DeferredClose> deferredCloses_;
};

}  // namespace game
