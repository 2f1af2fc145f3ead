/*
 * Keeps the stack of open popups, makes new ones from a scene, a template, a content bundle or the
 * cache, and drives the dark overlay behind them. ShowPopup sets the top popup aside and starts
 * LoadingRoutine; whatever the source, a popup that was made goes through SetupScene, which pushes
 * it and gives it a sorting order. ClosePopup takes it off, lets it close itself and brings back
 * the one below. Update notices a top popup that was destroyed another way and shows the overlay
 * once the stack has an entry. A short click block after an opening holds closes back.
 */
#include "game/ui/PopupsManager.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/JsonReader.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/Player.h"
#include "game/common/Yielders.h"
#include "game/net/WwwManager.h"
#include "game/ui/MissingPopups.h"
#include "game/ui/Popup.h"
#include "game/ui/SetSortingOrder.h"

namespace game {
namespace {

constexpr const char* kPopupScreen = "Popup - ";
constexpr const char* kCityScreen = "City - ";
constexpr const char* kCloneSuffix = "(Clone)";
constexpr float kClickBlockSeconds = 0.4f;
constexpr float kFastScale = 1.05f;
constexpr float kScaleInSeconds = 0.2f;
constexpr float kSlideSeconds = 0.34f;
constexpr float kOverlayFade = 0.2f;

std::string CityName() { return Player::Data().currentCitySceneName.value_or(""); }

// Removes the first occurrence wherever it stands, not just at the end; a name without the part
// comes back unchanged.
std::string Without(std::string name, const std::string& part) {
  if (size_t at = name.find(part); at != std::string::npos) name.erase(at, part.size());
  return name;
}

Popup* PopupOf(const engine::Ref<engine::GameObject>& o) {
  return o ? o->GetComponent<Popup>() : nullptr;
}

engine::SpriteRenderer* OverlaySprite(const engine::Ref<AlphaScript>& bg) {
  return bg ? bg->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void LogScreen(const std::string& screen) {
  if (PopupsManager::Hooks().logScreen) PopupsManager::Hooks().logScreen(screen);
}

void DefaultZoom() {
  if (PopupsManager::Hooks().defaultZoom) PopupsManager::Hooks().defaultZoom();
}

}  // namespace

// One shared set, created on first use, so the callbacks can be filled in before a manager exists.
PopupsManager::Listeners& PopupsManager::Hooks() {
  static Listeners listeners;
  return listeners;
}

// ---- the manager's life ----------------------------------------------------

PopupsManager* PopupsManager::Existing() { return engine::InstanceSlot<PopupsManager>().get(); }

// Returns the registered manager, or builds the stack from its two templates, under the scene
// container when there is one. The result is null when the second template cannot be made.
PopupsManager* PopupsManager::Instance() {
  if (PopupsManager* existing = Existing()) return existing;
  engine::GameObject* container = engine::GameObject::Find(kSceneContainer);
  engine::GameObject* scaler = engine::Instantiate(engine::Resources::Load(kScalerTemplate),
                                                   container ? container->transform() : nullptr);
  engine::GameObject* popups = engine::Instantiate(engine::Resources::Load(kPopUpsTemplate),
                                                   scaler ? scaler->transform() : nullptr);
  if (!popups) {
    engine::Debug::LogError("The popup stack's templates are missing.");
    return nullptr;
  }
  popups->transform()->set_localScale({1, 1, 1});
  return popups->GetComponent<PopupsManager>();
}

// Fills the slot that Existing reads, so later calls of Instance return this manager and do not
// build a second stack.
void PopupsManager::Awake() { engine::InstanceSlot<PopupsManager>() = this; }

void PopupsManager::Start() {
  engine::InstanceSlot<PopupsManager>() = this;
  if (auto* rig = CameraHandler::Instance(gameObject()))
    popupCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicTopCamera);
}

engine::GameObject* PopupsManager::BuildScaler() {
  return engine::GameObject::Create("PopupsScaler");
}

// Builds the stack's tree in code and hands its parts to the manager on the root. The overlay
// starts transparent with its collider off; ShowOverlay and HideOverlay change both later.
engine::GameObject* PopupsManager::BuildPopUps() {
  using namespace engine;
  GameObject* root = GameObject::Create("PopUps");
  auto* m = root->AddComponent<PopupsManager>();
  GameObject* bg = GameObject::Create("Background", root->transform());
  bg->transform()->set_localPosition({0, 0, 5});
  auto* sprite = bg->AddComponent<SpriteRenderer>();
  sprite->set_alpha(0);
  bg->AddComponent<BoxCollider2D>()->size = {100, 100};
  bg->GetComponent<BoxCollider2D>()->set_enabled(false);
  bg->AddComponent<PopupBackground>();
  auto* fader = bg->AddComponent<AlphaScript>();
  fader->alpha = 0;
  m->Background = fader;
  GameObject* glass = GameObject::Create("LoadingTimeglass", root->transform());
  glass->SetActive(false);
  m->LoadingTimeglass = glass;
  GameObject* canvas = GameObject::Create("Canvas", root->transform());
  canvas->AddComponent<Canvas>();
  m->CanvasPopupContainer =
      GameObject::Create("CanvasPopupContainer", canvas->transform())->transform();
  // An overlay canvas reads world units as screen pixels from the lower
  // left, and its popups are laid out about their centre.
  const DeviceInfo& device = World::Current().device();
  // On a screen of 1080 by 1920 pixels the container sits at (540, 960).
  m->CanvasPopupContainer->set_localPosition({static_cast<float>(device.screenWidth) * 0.5f,
                                              static_cast<float>(device.screenHeight) * 0.5f, 0});
  return root;
}

// ---- opening ---------------------------------------------------------------

void PopupsManager::ShowPopup(const std::string& sceneName, bool autoShowBlackBg, bool setPosition,
                              bool force, bool fastPopup, bool isResorcePrefab, bool isCanvas) {
  ShowPopup(sceneName, {0, 0, 0}, autoShowBlackBg, setPosition, force, fastPopup, isResorcePrefab,
            false, isCanvas);
}

// The zoom and the screen log come first, so they happen even when the click block then refuses
// the opening; force gets past the block. The top popup goes aside before the load starts, so that
// it does not stay in reach of taps meanwhile. LoadingRoutine brings it back when the new popup
// cannot be made.
void PopupsManager::ShowPopup(const std::string& sceneName, engine::Vector3 fromPosition,
                              bool autoShowBlackBg, bool setPosition, bool force, bool fastPopup,
                              bool isResorcePrefab, bool shouldSilenceCityMusic, bool isCanvas) {
  DefaultZoom();
  LogScreen(kPopupScreen + sceneName + " - " + CityName());
  if (blockClicks && !force) return;
  shouldAutoShowBlackBg = autoShowBlackBg;
  SetAsideTop();
  StartCoroutine(LoadingRoutine(sceneName, fromPosition, setPosition, fastPopup, isResorcePrefab,
                                shouldSilenceCityMusic, isCanvas));
  StartCoroutine(ClickBlock());
}

// Refuses unforced openings and holds closes back for 0.4 s, then carries out the held ones. The
// flag has to be cleared before CloseDeferred, or ClosePopup would just queue them again.
engine::Routine PopupsManager::ClickBlock() {
  blockClicks = true;
  co_await Yielders::Get(kClickBlockSeconds);
  blockClicks = false;
  CloseDeferred();
}

// A popup whose work answered inside the block would otherwise stay open for
// good.
void PopupsManager::CloseDeferred() {
  std::vector<DeferredClose> closes;
  // Swapped into a local list, so that a close requested while the loop runs cannot change the
  // list being walked.
  closes.swap(deferredCloses_);
  for (const DeferredClose& close : closes) {
    if (!close.popup) continue;
    // Closed another way meanwhile.
    const std::string& name = close.popup->name();
    // ClosePopup adds one of these suffixes when it takes a popup off the stack, so the name alone
    // shows that the work is done.
    if (name.ends_with(Popup::kClosingSuffix) || name.ends_with(Popup::kCachedSuffix)) continue;
    ClosePopup(close.popup.get(), close.cache);
  }
}

// A popup that could not be made must not leave the one below it set
// aside, out of reach of every tap.
void PopupsManager::BringBackTop() {
  if (Popups.empty()) return;
  if (Popup* p = PopupOf(Popups.back()); p && p->isAside) p->MoveIn();
}

void PopupsManager::SetAsideTop() {
  if (Popups.empty()) return;
  // The isAside test lets ShowPopup and SetupScene both call this during one opening; without it
  // the second call would save the parked position as the original.
  if (Popup* p = PopupOf(Popups.back()); p && !p->isAside) p->MoveAside();
}

// Tries the cache, then asks whether the popup is available, then makes it from a template or a
// scene. The first two ways finish without waiting, while a scene load spans frames. The strings
// and vectors are taken by value because the coroutine can outlive the caller's own.
engine::Routine PopupsManager::LoadingRoutine(std::string sceneName, engine::Vector3 fromPosition,
                                              bool setPosition, bool fastPopup,
                                              bool isResorcePrefab, bool shouldSilenceCityMusic,
                                              bool isCanvas) {
  // A cached copy comes back at once.
  for (auto it = CachedPopups.begin(); it != CachedPopups.end(); ++it) {
    // An entry destroyed meanwhile is an empty Ref and is passed over. Stripping the suffix lets
    // "Shop - CACHED" match a request for "Shop"; entries from CachePopup carry the bare name and
    // match as well.
    if (!*it || Without((*it)->name(), Popup::kCachedSuffix) != sceneName) continue;
    engine::Ref<engine::GameObject> cached = *it;
    // The Ref is copied out first because erase invalidates the iterator; the co_return below
    // leaves the loop before it could be advanced.
    CachedPopups.erase(it);
    // The bare name has to be back before SetupScene, which looks the object up by it.
    cached->set_name(Without(cached->name(), Popup::kCachedSuffix));
    cached->SetActive(true);
    for (auto& c : cached->components())
      if (auto* cacheable = dynamic_cast<ICacheablePopup*>(c.get())) cacheable->RefreshCache();
    SetupScene(sceneName, fromPosition, setPosition, fastPopup, shouldSilenceCityMusic, isCanvas);
    co_return;
  }
  if (!missing_popups::Available(sceneName, isResorcePrefab)) {
    missing_popups::Note(sceneName);
    BringBackTop();
    co_return;
  }
  if (isResorcePrefab) {
    engine::Transform* parent =
        isCanvas && CanvasPopupContainer ? CanvasPopupContainer.get() : transform();
    engine::GameObject* obj =
        engine::Instantiate(engine::Resources::Load(kPrefabFolder + sceneName), parent);
    if (!obj) {  // Instantiate has logged it
      BringBackTop();
      co_return;
    }
    obj->set_name(Without(obj->name(), kCloneSuffix));
    SetupScene(obj->name(), fromPosition, setPosition, fastPopup, shouldSilenceCityMusic, isCanvas);
    co_return;
  }
  auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  // Activation is held back until the load reports 0.9. The loop also ends on isDone, so a load
  // that ends early does not leave it waiting.
  op->allowSceneActivation = false;
  while (!op->isDone() && op->progress() < 0.9f) co_await engine::NextFrame{};
  op->allowSceneActivation = true;
  co_await op;
  if (!op->succeeded()) {
    BringBackTop();
    co_return;
  }
  SetupScene(sceneName, fromPosition, setPosition, fastPopup, shouldSilenceCityMusic, isCanvas);
}

namespace {

// Polls once per frame until the popup's AllowShow is set, then scales from the present size to
// the target. The Ref is tested after each wait because the popup may be destroyed meanwhile; an
// object without a Popup does not wait.
engine::Routine ScaleInWhenAllowed(engine::Ref<engine::GameObject> obj, engine::Vector3 target) {
  while (obj) {
    Popup* p = obj->GetComponent<Popup>();
    if (!p || p->AllowShow) break;
    co_await engine::NextFrame{};
  }
  if (obj)
    OrvexTween::Scale(obj.get(), obj->transform()->localScale(), target, kScaleInSeconds,
                      OrvexTweenEase::EaseOut);
}

// Waits like ScaleInWhenAllowed, then one frame more, and moves the popup to its parent's origin.
// The local position the popup came with is therefore not where a slide ends.
engine::Routine SlideWhenAllowed(engine::Ref<engine::GameObject> obj) {
  while (obj) {
    Popup* p = obj->GetComponent<Popup>();
    if (!p || p->AllowShow) break;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  if (obj)
    engine::Tweens::MoveLocal(obj->transform(), {0, 0, 0}, kSlideSeconds)
        .SetEase(engine::Ease::OutSine);
}

}  // namespace

// Makes a loaded object the top of the stack. The object is found by name, so it must bear
// sceneName when this runs. When it is not found, the hourglass and the Loading flag are reset and
// nothing is pushed.
void PopupsManager::SetupScene(const std::string& sceneName, engine::Vector3 fromPosition,
                               bool setPosition, bool fastPopup, bool shouldSilenceCityMusic,
                               bool canvasPopup) {
  engine::GameObject* obj = engine::GameObject::Find(sceneName);
  if (!obj) {
    engine::Debug::LogError("The popup object " + sceneName + " was not found.");
    if (LoadingTimeglass) LoadingTimeglass->SetActive(false);
    Loading = false;
    return;
  }
  Popup* popup = obj->GetComponent<Popup>();
  if (popup) {
    // Or-ed, so that a caller's false does not clear what the popup itself has set.
    popup->IsFastPopup |= fastPopup;
    popup->SilenceCityMusic |= shouldSilenceCityMusic;
  }
  // Both are read before the object is enlarged and given a new parent: the scale is the
  // animation's target, and x and y are restored under the new parent.
  engine::Vector3 targetScale = obj->transform()->localScale();
  engine::Vector3 localPos = obj->transform()->localPosition();
  bool fast = fastPopup || (popup && popup->IsFastPopup);
  // A fast popup starts 5 % too large and shrinks to its own size: a width scale of 2 starts at
  // 2.1.
  if (fast)
    obj->transform()->set_localScale(
        {kFastScale * targetScale.x, kFastScale * targetScale.y, targetScale.z});
  SetLayerRecursively(obj, kTopLayerIndex);

  if (auto* old = obj->GetComponent<SetSortingOrder>()) engine::Destroy(old);
  auto* order = obj->AddComponent<SetSortingOrder>();
  // Counts the popups before the push: the first gets kBaseOrder, the second kBaseOrder +
  // kOrderStep. The overlay then moves to one below the newest popup.
  order->sortingOrder = kBaseOrder + kOrderStep * static_cast<int>(Popups.size());
  SetOverlayOrder(order->sortingOrder - 1);

  // Has to come before the push, since SetAsideTop works on the last entry and would otherwise
  // move the new popup away.
  SetAsideTop();
  Popups.emplace_back(obj);
  engine::Transform* parent =
      canvasPopup && CanvasPopupContainer ? CanvasPopupContainer.get() : transform();
  obj->transform()->SetParent(parent, false);
  obj->transform()->set_localPosition({localPos.x, localPos.y, 0});

  if (fast) {
    // The other branch also takes a fast object without a Popup, for which ScaleInWhenAllowed
    // starts scaling without a wait.
    if (popup && popup->AllowShow)
      OrvexTween::Scale(obj, obj->transform()->localScale(), targetScale, kScaleInSeconds,
                        OrvexTweenEase::EaseOut);
    else
      StartCoroutine(ScaleInWhenAllowed(obj, targetScale));
  } else {
    obj->transform()->set_localScale(targetScale);
    // The start position matters only here: a fast popup ignores fromPosition and grows no slide.
    if (setPosition) {
      engine::Vector3 p = obj->transform()->position();
      obj->transform()->set_position({fromPosition.x, fromPosition.y, p.z});
      StartCoroutine(SlideWhenAllowed(obj));
    }
  }
  if (LoadingTimeglass) LoadingTimeglass->SetActive(false);
  Loading = false;
}

void PopupsManager::SetupAssetBundleScene(const std::string& sceneName,
                                          engine::Vector3 fromPosition, bool setPosition,
                                          bool fastPopup) {
  SetupScene(sceneName, fromPosition, setPosition, fastPopup, false, false);
}

// ---- closing ---------------------------------------------------------------

void PopupsManager::ClosePopup(engine::GameObject* popupToClose, bool cache) {
  // During the block a close that names no popup is dropped, while a named one is queued for
  // ClickBlock to carry out. A repeated request is not queued again, so the first one's cache flag
  // holds.
  if (blockClicks) {
    if (!popupToClose) return;
    const bool asked =
        std::any_of(deferredCloses_.begin(), deferredCloses_.end(),
                    [&](const DeferredClose& c) { return c.popup.get() == popupToClose; });
    if (!asked) deferredCloses_.push_back({engine::Ref<engine::GameObject>(popupToClose), cache});
    return;
  }
  engine::Ref<engine::GameObject> target(popupToClose);
  // A null argument stands for the popup on top; with an empty stack there is nothing to do.
  if (!popupToClose) {
    if (Popups.empty()) return;
    target = Popups.back();
  }
  if (!target) return;
  if (Popup* p = target->GetComponent<Popup>(); p && p->DisableClosing) return;

  // Taken off before Close runs, so that Update does not mistake its destroyed object for a popup
  // that went away by itself. Searching the whole stack allows closing a popup that is not on top.
  std::erase_if(Popups,
                [&](const engine::Ref<engine::GameObject>& r) { return r.get() == target.get(); });
  if (cache) {
    CachedPopups.push_back(target);
    target->set_name(target->name() + Popup::kCachedSuffix);
  } else {
    // The changed name marks the popup as closed for CloseDeferred and keeps SetupScene from
    // finding the outgoing object when the same popup is opened again during its closing slide.
    target->set_name(target->name() + Popup::kClosingSuffix);
  }
  if (Popup* p = target->GetComponent<Popup>())
    p->Close(cache);
  else
    target->SendMessage(messages::kClose);

  if (Popups.empty()) {
    if (backgroundVisible) HideOverlay();
    return;
  }
  // The entry below may have been destroyed as well. Just one is dropped here; Update removes
  // further ones from the top, one per frame.
  if (!Popups.back()) Popups.pop_back();
  if (!Popups.empty()) {
    if (Popup* top = PopupOf(Popups.back())) {
      top->MoveIn();
      if (auto* order = Popups.back()->GetComponent<SetSortingOrder>())
        SetOverlayOrder(order->sortingOrder - 1);
    } else if (auto* s = OverlaySprite(Background)) {
      // Without a Popup there is nothing to move in, so the overlay is lowered by one step, the
      // distance between neighbours in the stack.
      s->sortingOrder -= kOrderStep;
    }
  }
  if (Popups.empty() && !preOverlayShowing && backgroundVisible) HideOverlay();
}

// Destroys the objects but leaves their entries, which Update then removes from the top, one per
// frame. DisableClosing is not consulted, and neither the closing message nor the cache is
// involved.
void PopupsManager::CloseAllPopups() {
  for (auto& p : Popups)
    if (p) engine::Destroy(p.get());
}

bool PopupsManager::IsLastPopupCanvas() const {
  return !Popups.empty() && Popups.back() && CanvasPopupContainer &&
         Popups.back()->transform()->parent() == CanvasPopupContainer.get();
}

void PopupsManager::SetLayerRecursively(engine::GameObject* obj, int newLayer) {
  if (!obj) return;
  obj->set_layer(newLayer);
  for (engine::Transform* c : obj->transform()->children())
    SetLayerRecursively(c->gameObject(), newLayer);
}

// ---- the overlay -----------------------------------------------------------

void PopupsManager::SetOverlayOrder(int order) {
  if (auto* s = OverlaySprite(Background)) s->sortingOrder = order;
}

// Shows the overlay ahead of a popup. While preOverlayShowing is set, the sweep in Update does not
// hide the overlay when the stack runs empty; HideOverlay clears the flag.
void PopupsManager::ShowOverlayPre() {
  preOverlayShowing = true;
  shouldAutoShowBlackBg = true;
  ShowOverlay();
}

void PopupsManager::ShowOverlay() {
  if (Hooks().musicDown) {
    bool silence = false;
    // The bottom popup decides about the music: one Popup in its tree that asks for silence is
    // enough, inactive children included.
    if (!Popups.empty() && Popups.front())
      for (auto* p : Popups.front()->GetComponentsInChildren<Popup>(true))
        silence |= p->SilenceCityMusic;
    Hooks().musicDown(silence);
  }
  if (shouldAutoShowBlackBg) {
    // The alpha test keeps an overlay that is already fully dark from fading in again from 0.
    if (Background && Background->alpha != 1.0f) {
      Background->Animate(0, 1, kOverlayFade);
      backgroundVisible = true;
    }
  } else {
    shouldAutoShowBlackBg = true;
  }
  if (Background)
    if (auto* tap = Background->GetComponent<PopupBackground>()) tap->EnableCollider();
}

void PopupsManager::HideOverlay() {
  LogScreen(kCityScreen + CityName());
  // While the quiz hook answers true, the music is not brought up and the parameters and fireworks
  // are not refreshed.
  bool quizShown = Hooks().quizShown && Hooks().quizShown();
  if (Hooks().musicUp && !quizShown) Hooks().musicUp();
  backgroundVisible = false;
  preOverlayShowing = false;
  // Starts from the present alpha, so that a fade-in cut short does not jump to full dark first.
  if (Background && Background->alpha > 0) Background->Animate(Background->alpha, 0, kOverlayFade);
  if (Background)
    if (auto* tap = Background->GetComponent<PopupBackground>()) tap->DisableCollider();
  if (quizShown) return;
  if (Hooks().refreshParameters) Hooks().refreshParameters();
  if (Hooks().refreshFireworks) Hooks().refreshFireworks();
}

// ---- the per-frame sweep ---------------------------------------------------

void PopupsManager::Update() {
  if (!popupCamera)
    if (auto* rig = CameraHandler::Instance(gameObject()))
      popupCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicTopCamera);
  // A popup destroyed without ClosePopup leaves an empty Ref on top. With two such entries in a
  // row, the first frame drops one, and the second drops the other and moves the live popup below
  // back in.
  if (!Popups.empty() && !Popups.back()) {
    Popups.pop_back();
    if (!Popups.empty() && Popups.back()) {
      if (Popup* top = PopupOf(Popups.back())) {
        top->MoveIn();
        if (auto* order = Popups.back()->GetComponent<SetSortingOrder>())
          SetOverlayOrder(order->sortingOrder - 1);
      }
    } else if (Popups.empty() && backgroundVisible && !preOverlayShowing) {
      HideOverlay();
    }
  } else if (!Popups.empty() && !backgroundVisible) {
    // This is where an ordinary opening gets its overlay: SetupScene just pushes the popup, and
    // the next sweep finds an entry without a visible background.
    ShowOverlay();
  }
  if (popupCamera) {
    // The stack takes the camera's x and y negated and keeps its own z: a camera at (3, -2) puts
    // it at (-3, 2).
    engine::Vector3 cam = popupCamera->transform()->position();
    engine::Vector3 own = transform()->position();
    transform()->set_position({-cam.x, -cam.y, own.z});
  }
}

// ---- content-bundle popups and the cache -----------------------------------

void PopupsManager::ShowAssetBundlePopup(const std::string& sceneName, bool /*autoShowBlackBg*/,
                                         bool /*setPosition*/, bool fastPopup, bool /*isCanvas*/) {
  Loading = true;
  DefaultZoom();
  if (LoadingTimeglass) LoadingTimeglass->SetActive(true);
  // Holds the overlay during the load, when the stack may be empty. BundlePopup clears the flag
  // after SetupScene, and HideOverlay does so after a failure.
  preOverlayShowing = true;
  shouldAutoShowBlackBg = true;
  ShowOverlay();
  SetAsideTop();
  // The answer may arrive after the manager is gone, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<PopupsManager> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kAssetBundleScript, FormFields{{"s", sceneName}, {"nodash", "1"}},
      [self, sceneName, fastPopup](const std::optional<Json>& root) {
        if (!self || !root) return;
        const Json* data = root ? JsonReader::Object(*root, "data") : nullptr;
        // Success must be true, the code 0 and both bundle fields present in data; an answer
        // lacking one of these ends in BundleLookupFailed.
        bool ok = root && JsonReader::Bool(*root, "success") && data &&
                  JsonReader::Find(*root, "code") &&
                  JsonReader::ToLong(*JsonReader::Find(*root, "code")) == 0 &&
                  JsonReader::Has(*data, "asset_bundle_name") &&
                  JsonReader::Has(*data, "asset_bundle_server");
        if (!ok) {
          engine::Debug::LogError("The content bundle of popup " + sceneName + " is not known.");
          self->BundleLookupFailed();
          return;
        }
        self->assetBundleName = JsonReader::String(*data, "asset_bundle_name");
        self->assetBundleServer = JsonReader::String(*data, "asset_bundle_server");
        self->StartCoroutine(self->BundlePopup(sceneName, fastPopup, self->assetBundleName,
                                               self->assetBundleServer));
      });
}

void PopupsManager::BundleLookupFailed() {
  if (LoadingTimeglass) LoadingTimeglass->SetActive(false);
  HideOverlay();
  Loading = false;
}

engine::Routine PopupsManager::BundlePopup(std::string sceneName, bool fastPopup, std::string name,
                                           std::string server) {
  // Bundles are prepared first when the hook reports that this has not happened; with no such hook
  // the step is skipped.
  if (Hooks().assetBundlesInitiated && !Hooks().assetBundlesInitiated())
    co_await Hooks().initAssetBundles(server);
  auto op =
      engine::ContentBundles::LoadSceneAsync(name, sceneName, engine::LoadSceneMode::Additive);
  co_await op;
  if (!op->succeeded()) {
    // The loader has logged why; the hourglass and overlay must not stay up.
    BundleLookupFailed();
    co_return;
  }
  co_await engine::WaitForEndOfFrame{};
  SetupScene(sceneName, {0, 0, 0}, true, fastPopup, false, false);
  // The overlay shown for the load now belongs to the popup: once the popup
  // is gone, even by closing itself, the sweep hides it.
  preOverlayShowing = false;
}

void PopupsManager::CachePopup(const std::string& sceneName) {
  StartCoroutine(CacheRoutine(sceneName));
}

// Loads a popup ahead of time and parks it inactive under the manager without pushing it on the
// stack; LoadingRoutine later finds it by name. A failed load adds nothing to the cache.
engine::Routine PopupsManager::CacheRoutine(std::string sceneName) {
  auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  while (!op->isDone() && op->progress() < 0.9f) co_await engine::NextFrame{};
  op->allowSceneActivation = true;
  co_await op;
  engine::GameObject* obj = op->succeeded() ? engine::GameObject::Find(sceneName) : nullptr;
  if (!obj) co_return;
  CachedPopups.emplace_back(obj);
  obj->SetActive(false);
  // Read before the change of parent and written back after it, with z at 0, so that SetupScene
  // later starts from the popup's own layout.
  engine::Vector3 local = obj->transform()->localPosition();
  engine::Vector3 scale = obj->transform()->localScale();
  obj->transform()->SetParent(transform(), false);
  obj->transform()->set_localPosition({local.x, local.y, 0});
  obj->transform()->set_localScale(scale);
  // LoadCache runs here, at the preload; RefreshCache follows each time LoadingRoutine takes the
  // popup out of the cache.
  for (auto& c : obj->components())
    if (auto* cacheable = dynamic_cast<ICacheablePopup*>(c.get())) cacheable->LoadCache();
}

}  // namespace game
