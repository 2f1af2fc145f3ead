/*
 * Keeps one black cover in an instance slot and fades it in or out. Instance creates the screen on
 * first use; Awake then claims the slot, collects the sprites and switches the tap blocker off, so
 * Show and Hide work on what Awake gathered. The picture download runs as a separate coroutine and
 * does not touch the cover.
 */
#include "game/startup/SimpleLoadingScreen.h"

#include <cmath>
#include <exception>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/WebRequest.h"
#include "game/net/WWWCache.h"

namespace game {
namespace {
constexpr const char* kObjectName = "SimpleLoadingScreen";
// Wide enough to cover any screen the cameras show.
constexpr float kBlockerSize = 10000;
}  // namespace

SimpleLoadingScreen* SimpleLoadingScreen::Instance() {
  auto& slot = engine::InstanceSlot<SimpleLoadingScreen>();
  if (!slot) {
    engine::GameObject* obj = engine::Instantiate(engine::Resources::Load(kTemplatePath));
    if (!obj) return nullptr;  // Instantiate has logged it
  }
  // The new object's Awake fills the slot, so the screen is returned from there and not from obj.
  return slot.get();
}

engine::GameObject* SimpleLoadingScreen::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create(kObjectName);
  auto* sprite = root->AddComponent<engine::SpriteRenderer>();
  // Transparent at the start, so nothing is covered until Show fades it in.
  sprite->set_color(engine::Color::black().WithAlpha(0));
  sprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  sprite->size = {kBlockerSize, kBlockerSize};
  auto* blocker = root->AddComponent<engine::BoxCollider2D>();
  blocker->size = {kBlockerSize, kBlockerSize};
  auto* order = root->AddComponent<SetSortingOrder>();
  order->sortingOrder = kSortingOrder;
  auto* screen = root->AddComponent<SimpleLoadingScreen>();
  screen->sortingOrder = order;
  screen->boxCollider = blocker;
  return root;
}

void SimpleLoadingScreen::Awake() {
  auto& slot = engine::InstanceSlot<SimpleLoadingScreen>();
  if (slot && slot.get() != this) {
    // A second screen removes itself before it touches the slot, so the first one stays in use.
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  engine::DontDestroyOnLoad(gameObject());
  sprites.clear();
  for (auto* s : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprites.emplace_back(s);
  if (boxCollider) boxCollider->set_enabled(false);
}

void SimpleLoadingScreen::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void SimpleLoadingScreen::Show(float alphaSpeed) {
  if (sortingOrder) sortingOrder->UpdateSortingOrder();
  FadeAll(1, alphaSpeed);
  if (boxCollider) boxCollider->set_enabled(true);
}

void SimpleLoadingScreen::Hide(float alphaSpeed) {
  FadeAll(0, alphaSpeed);
  // The blocker goes off at once, so taps reach the scene while the cover is still fading out.
  if (boxCollider) boxCollider->set_enabled(false);
}

void SimpleLoadingScreen::FadeAll(float to, float seconds) {
  // NaN, infinite and negative times become 0.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  for (auto& s : sprites) {
    if (!s) continue;
    // A Hide right after a Show must not be fought by the Show's fade.
    engine::Tweens::Kill(s.get());
    engine::Tweens::Alpha(s.get(), to, seconds).SetEase(engine::Ease::InOutSine);
  }
}

void SimpleLoadingScreen::CacheQuest(const std::string& url) {
  if (url.empty()) return;
  StartCoroutine(Cache(url));
}

// url is taken by value because the coroutine outlives the call that started it; a reference could
// dangle after the wait.
engine::Routine SimpleLoadingScreen::Cache(std::string url) {
  auto request = engine::WebRequest::Get(url);
  request->set_timeout(kCacheTimeoutSeconds);
  co_await request->SendWebRequest();
  // A failed download is not a picture; caching it would poison later loads.
  if (!request->error().empty()) {
    engine::Debug::LogWarning("Could not download " + url + ": " + request->error());
    co_return;
  }
  try {
    // A standard exception from the write ends here as a logged error and does not leave the
    // coroutine.
    WWWCache::WriteCache(*request, url);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(WWWCache::kWriteFailed) + e.what());
  }
}

}  // namespace game
