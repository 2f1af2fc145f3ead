/*
 * Takes the player from the loading scene to the scene named in SceneToLoad. Run drives it: LookUp
 * fetches or reuses the backend's reply, ReadReply decides whether it names a bundle, BundleLoad
 * or LocalLoad adds the target scene and makes it active, and Unload lifts the cover and drops the
 * loading scene. The statics live in the current world's state and not in the component, so the
 * target and the load's options must be set before the loading scene starts. The routines return
 * nothing; reply_, bundleFailed_ and targetMissing_ carry their results back to Run.
 */
#include "game/startup/LoadingSceneScript.h"

#include <vector>

#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/JsonReader.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/LoadingSceneProgressbar.h"
#include "game/startup/LoadingSceneTextProgress.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

constexpr const char* kSceneField = "s";
constexpr const char* kNoDashField = "nodash";
constexpr const char* kSuccessKey = "success";
constexpr const char* kCodeKey = "code";
constexpr const char* kDataKey = "data";
constexpr const char* kBundleNameKey = "asset_bundle_name";
constexpr const char* kBundleServerKey = "asset_bundle_server";
constexpr const char* kLoadingTextsKey = "loading_texts";
constexpr const char* kLocaleTerm = "LOCALE_ID";

constexpr float kBarStepSeconds = 0.1f;
constexpr float kBeforeLocalLoadSeconds = 0.1f;
constexpr float kBeforeUnloadSeconds = 0.5f;
constexpr float kAfterCoverLiftSeconds = 0.5f;
constexpr float kVolumeFadeInSeconds = 1.5f;
constexpr float kProgressFadeInSeconds = 0.2f;
// The progress at which OpenLoadingScene and LocalLoad stop holding a scene back and decide about
// its activation.
constexpr float kActivationProgress = 0.9f;

struct LoaderInitState {
  bool initiated = false;
};

struct LoadingState {
  bool allowSceneActivation = true;
  bool isFast = false;
  std::string sceneToLoad;
  std::optional<LoadingSceneScript::SceneResults> cachedSceneResults;
  std::shared_ptr<engine::BundleSceneOperation> request;
  std::shared_ptr<engine::SceneLoadOperation> sceneLoad;
};
// Outlives the loading scene, which a reply may come after.
struct LookupAnswer {
  bool arrived = false;
  std::optional<std::string> reply;
};

// Backs the static accessors, except AssetBundlesInitiated, which has a state of its own.
LoadingState& S() { return engine::World::Current().State<LoadingState>(); }

// Treats an empty text like a missing one, so ReadReply refuses a bundle name of "" without a test
// of its own.
std::optional<std::string> Text(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  if (!v) return std::nullopt;
  auto s = JsonReader::ToString(*v);
  if (!s || s->empty()) return std::nullopt;
  return s;
}

}  // namespace

// ---- the loader's once-per-run initialisation ------------------------------

bool& LoadingSceneScript::AssetBundlesInitiated() {
  return engine::World::Current().State<LoaderInitState>().initiated;
}

// Once the flag is set the address is skipped as well, so a different server passed later in the
// run has no effect through this method.
engine::Routine LoadingSceneScript::InitAssetBundles(std::string assetBundleServer) {
  if (AssetBundlesInitiated()) co_return;
  co_await InitializeLoader(std::move(assetBundleServer));
}

// The flag is set only when the manifest arrived: after a failed fetch the
// next user of a bundle tries again instead of every bundle failing for the
// rest of the run. A fetch already running is shared, not repeated.
engine::Routine LoadingSceneScript::InitializeLoader(std::string assetBundleServer) {
  // The two parts are joined without a separator, so the server's address has to bring its own
  // closing "/".
  engine::ContentBundles::SetBaseAddress(assetBundleServer + ASSET_BUNDLE_SERVER_PATH);
  auto manifest = engine::ContentBundles::Initialize();
  co_await manifest;
  if (manifest->succeeded()) AssetBundlesInitiated() = true;
}

// ---- statics ---------------------------------------------------------------

bool& LoadingSceneScript::AllowSceneActivation() { return S().allowSceneActivation; }
bool& LoadingSceneScript::IsFast() { return S().isFast; }
std::string& LoadingSceneScript::SceneToLoad() { return S().sceneToLoad; }
std::optional<LoadingSceneScript::SceneResults>& LoadingSceneScript::CachedSceneResults() {
  return S().cachedSceneResults;
}
std::shared_ptr<engine::BundleSceneOperation>& LoadingSceneScript::request() { return S().request; }
std::shared_ptr<engine::SceneLoadOperation>& LoadingSceneScript::sceneLoad() {
  return S().sceneLoad;
}

engine::Routine LoadingSceneScript::OpenLoadingScene() {
  auto op = engine::SceneManager::LoadSceneAsync(kSceneName, engine::LoadSceneMode::Single);
  // Activation is held until the loop ends. The isDone test in the loop lets a load that finishes
  // early, such as a failed one, get out before 0.9.
  op->allowSceneActivation = false;
  while (!op->isDone() && op->progress() < kActivationProgress) co_await engine::NextFrame{};
  op->allowSceneActivation = true;
  co_await op;
}

void LoadingSceneScript::BuildScene() {
  engine::GameObject::Create(kSceneName)->AddComponent<LoadingSceneScript>();
}

// ---- the loading scene -----------------------------------------------------

void LoadingSceneScript::Awake() {
  // An existing cache is kept, so a later loading scene in the same world reuses the replies of
  // earlier ones.
  if (!CachedSceneResults()) CachedSceneResults().emplace();
}

void LoadingSceneScript::Start() { StartCoroutine(Run()); }

// Unloading unused assets, collecting memory and the background-loading
// priority have no counterpart in this engine.
engine::Routine LoadingSceneScript::Run() {
  // Copied because SceneToLoad is shared and may change while the routines below are suspended.
  const std::string scene = SceneToLoad();
  // Without a target, Unload is not reached either, and the loading scene stays.
  if (scene.empty()) co_return;
  FirebaseManager::LogScreen(kScreenPrefix + scene);

  // Stays false for kLocalOnlyScene, for a request without a reply and for a reply that names no
  // bundle; all three go to LocalLoad.
  bool fromBundle = false;
  if (scene != kLocalOnlyScene) {
    co_await LookUp(scene);
    fromBundle = ReadReply(reply_);
  }
  if (fromBundle) {
    co_await BundleLoad(scene);
    if (bundleFailed_) {
      // A bundle that cannot be had must not leave the cover up for good:
      // the app's own copy stands in when there is one.
      const bool local = engine::World::Current().scenes().IsRegistered(scene);
      engine::Debug::LogError("Scene '" + scene + "' could not be loaded from content bundle '" +
                              assetBundleName + "'; " +
                              (local ? "loading the app's own copy instead"
                                     : "the app has no copy either, staying on the loading scene"));
      if (local)
        co_await LocalLoad(scene);
      else
        targetMissing_ = true;
    }
  } else {
    co_await LocalLoad(scene);
  }
  co_await Unload();
}

// Leaves the raw reply in reply_, from the cache when this scene was asked for before, otherwise
// from a request. After a failed request reply_ is empty.
engine::Routine LoadingSceneScript::LookUp(std::string scene) {
  if (!CachedSceneResults()) CachedSceneResults().emplace();
  if (auto it = CachedSceneResults()->find(scene); it != CachedSceneResults()->end()) {
    reply_ = it->second;
    co_return;
  }
  auto answer = std::make_shared<LookupAnswer>();
  WwwManager::DoPost(WwwManager::API_URL() + kAssetBundleScript,
                     FormFields{{kSceneField, scene}, {kNoDashField, "1"}},
                     [answer](const std::optional<std::string>& reply) {
                       answer->arrived = true;
                       answer->reply = reply;
                     });
  // Polled by hand: a predicate awaited as a temporary is freed too early
  // by this compiler.
  while (!answer->arrived) co_await engine::NextFrame{};
  reply_ = answer->reply;
  // A failed request is not cached, so the next load of the scene asks again. A reply is cached
  // before it is judged, so one that ReadReply refuses is refused again without a new request.
  if (reply_) (*CachedSceneResults())[scene] = *reply_;
}

// The bundle fields are written only after all checks have passed, so a refused reply leaves them
// as they were. An accepted one has success true, code 0, and a data object with a bundle name and
// a server. Accepting it also prepares the older loading screen.
bool LoadingSceneScript::ReadReply(const std::optional<std::string>& reply) {
  if (!reply) return false;
  auto root = JsonReader::ParseObject(*reply);
  if (!root) return false;
  const Json* success = JsonReader::FindIgnoreCase(*root, kSuccessKey);
  if (!success || JsonReader::ToBool(*success) != true) return false;
  const Json* code = JsonReader::FindIgnoreCase(*root, kCodeKey);
  if (!code || JsonReader::ToLong(*code) != 0) return false;
  const Json* data = JsonReader::FindIgnoreCase(*root, kDataKey);
  if (!data || !data->is_object()) return false;
  auto name = Text(*data, kBundleNameKey);
  auto server = Text(*data, kBundleServerKey);
  if (!name || !server) return false;
  assetBundleName = *name;
  assetBundleServer = *server;

  // The texts and the progress container belong to the older screen. None of this affects the
  // result: a missing screen or list still gives true.
  if (!IsFast()) {
    SceneLoadingScript* screen = SceneLoadingScript::Instance();
    if (screen) {
      const Json* texts = JsonReader::Object(*data, kLoadingTextsKey);
      // There is one array for each language, under the translation of LOCALE_ID; when the current
      // language has none, the screen keeps its texts.
      const Json* list =
          texts ? JsonReader::Array(*texts, TrekvaleManager::GetTranslatedTerm(kLocaleTerm))
                : nullptr;
      if (list && screen->TextProgressBar) {
        std::vector<std::string> lines;
        for (const Json& entry : *list)
          if (auto line = JsonReader::ToString(entry)) lines.push_back(*line);
        screen->TextProgressBar->SetTexts(lines);
      }
      if (engine::GameObject* holder = screen->ProgressContainer.get()) {
        holder->SetActive(true);
        // A fader already on the holder is used again, so repeated loads do not pile up
        // components.
        auto* fader = holder->GetComponent<AlphaScript>();
        if (!fader) fader = holder->AddComponent<AlphaScript>();
        fader->Animate(0, 1, kProgressFadeInSeconds);
      }
    }
  }
  return true;
}

engine::Routine LoadingSceneScript::BundleLoad(std::string scene) {
  co_await InitAssetBundles(assetBundleServer);
  auto op = engine::ContentBundles::LoadSceneAsync(
      assetBundleName, scene, engine::LoadSceneMode::Additive, AllowSceneActivation());
  // The choice counts for one load: it is reset here so that a hold asked for this time does not
  // reach the next scene.
  AllowSceneActivation() = true;
  request() = op;
  while (!op->isDone()) {
    SetProgress(op->progress());
    co_await Yielders::Get(kBarStepSeconds);
  }
  SetProgress(1);
  if (!op->succeeded()) {
    // Run reads this flag to fall back on the app's own copy; done stays false.
    bundleFailed_ = true;
    co_return;
  }
  done = true;
  // The added scene gets the rest of the frame before it is looked up by name and made active.
  co_await engine::WaitForEndOfFrame{};
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(scene));
}

engine::Routine LoadingSceneScript::LocalLoad(std::string scene) {
  AsyncImageScript::ACTIVE_LOADS() = 0;
  co_await engine::WaitForEndOfFrame{};
  co_await Yielders::Get(kBeforeLocalLoadSeconds);
  auto op = engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  // Always held at first. The shared choice is read only at 0.9, so it can still be changed while
  // the scene loads, whereas BundleLoad reads it at the start.
  op->allowSceneActivation = false;
  sceneLoad() = op;
  while (!op->isDone()) {
    SetProgress(op->progress());
    if (op->progress() >= kActivationProgress) {
      // When the choice is false the load stays held, and the await below depends on other code
      // releasing it through sceneLoad().
      op->allowSceneActivation = AllowSceneActivation();
      AllowSceneActivation() = true;
      co_await op;
      break;
    }
    co_await engine::NextFrame{};
  }
  SetProgress(1);
  co_await engine::WaitForEndOfFrame{};
  if (engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(scene)))
    engine::Debug::Log(kActiveSetLog + scene);
  else
    engine::Debug::LogError(kActiveFailedLog + scene);
}

// Runs after a failed load too, so that the cover is lifted in either case.
engine::Routine LoadingSceneScript::Unload() {
  co_await Yielders::Get(kBeforeUnloadSeconds);
  // The fast cover gets 0.5 s to lift before the loading scene goes; with the older screen the
  // unloading follows Hide at once.
  if (IsFast()) {
    if (FastSceneLoadingScript* cover = FastSceneLoadingScript::Instance()) cover->Hide();
    AudioHandler::Instance()->FadeInVolume(kVolumeFadeInSeconds);
    co_await Yielders::Get(kAfterCoverLiftSeconds);
  } else {
    if (SceneLoadingScript* screen = SceneLoadingScript::Instance()) screen->Hide();
    AudioHandler::Instance()->FadeInVolume(kVolumeFadeInSeconds);
  }
  // Without a target the loading scene is all there is to show.
  if (!targetMissing_) engine::SceneManager::UnloadSceneAsync(kSceneName);
}

// Prefers the bar of the older screen when that screen started the load, and otherwise takes the
// registered instance. With neither, the reading is dropped.
void LoadingSceneScript::SetProgress(float progress) {
  LoadingSceneProgressbar* bar = nullptr;
  if (!IsFast())
    if (SceneLoadingScript* screen = SceneLoadingScript::Instance())
      bar = screen->ProgressBar.get();
  if (!bar) bar = LoadingSceneProgressbar::Instance();
  if (bar) bar->SetProgress(progress);
}

}  // namespace game
