/*
 * Loads a picture by address and fits it into a box, looking first in memory, then in the disk
 * cache, then at the address itself. LoadImage starts the coroutine Load, whose result passes
 * through Complete and SetSprite to Fit, which scales the picture and runs the callback. An
 * inactive object hands the work to a helper object. The count of running loads, their limit, the
 * timeout and the placeholder belong to the World and are shared by its instances.
 */
#include "game/net/AsyncImageScript.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "engine/Debug.h"
#include "engine/ImageDecoder.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/Yielders.h"
#include "game/net/ImageMemoryCache.h"
#include "game/net/ImageMemoryCacheItem.h"
#include "game/net/WWWCache.h"
#include "platform/Culture.h"

namespace game {
namespace {

constexpr float kTimeoutGrowth = 1.1f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kPixelsPerUnit = 100;
// The wait for a free slot is 0.01 to 0.2 s in steps of 0.01 s, so the shared
// wait cache holds at most 20 values.
constexpr int kSlotWaitSteps = 20;
constexpr float kSlotWaitStep = 0.01f;
constexpr int kPlaceholderPixels = 100;

struct ImageLoadState {
  int64_t activeLoads = 0;
  int64_t maxActiveLoads = 20;
  float timeoutSeconds = 5;
  std::shared_ptr<engine::Sprite> badConnection;
};

ImageLoadState& S() { return engine::World::Current().State<ImageLoadState>(); }

void ReleaseSlot() {
  auto& n = S().activeLoads;
  // ACTIVE_LOADS() hands out a writable reference; if the count is set to 0 during a load, the
  // clamp keeps it from going to -1.
  n = std::max<int64_t>(0, n - 1);
}

// Gives the download slot back and ends the transfer when the routine is
// stopped mid-load (its object destroyed or deactivated), so the count of
// running downloads cannot leak.
struct SlotGuard {
  bool held = false;
  std::shared_ptr<engine::WebRequest> request;
  SlotGuard() = default;
  SlotGuard(const SlotGuard&) = delete;
  SlotGuard& operator=(const SlotGuard&) = delete;
  ~SlotGuard() {
    // Giving a slot back needs the state of the current World, so without one there is nothing to
    // do.
    if (!engine::World::CurrentOrNull()) return;
    if (request && !request->isDone()) request->Abort();
    if (held) ReleaseSlot();
  }
  void Release() {
    if (held) ReleaseSlot();
    // Clearing held keeps the destructor from giving the same slot back twice.
    held = false;
  }
};

// to_chars ignores the locale, so the culture's signs are put in by hand: with a comma as decimal
// separator, 0.5 becomes 0,5. An unknown culture keeps the plain form.
std::string CultureNumber(float value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof(buf), value);
  std::string raw(buf, res.ptr);
  const platform::Culture* c =
      platform::Culture::Find(engine::World::Current().device().cultureName);
  if (!c) return raw;
  std::string out;
  for (char ch : raw) {
    if (ch == '.')
      out += c->numberDecimalSeparator;
    else if (ch == '-')
      out += c->negativeSign;
    else
      out += ch;
  }
  return out;
}

}  // namespace

int64_t& AsyncImageScript::ACTIVE_LOADS() { return S().activeLoads; }
int64_t& AsyncImageScript::MAX_ACTIVE_LOADS() { return S().maxActiveLoads; }
float& AsyncImageScript::IMAGE_TIMEOUT_SEC() { return S().timeoutSeconds; }

std::shared_ptr<engine::Sprite> AsyncImageScript::BadConnectionSprite() {
  auto& sprite = S().badConnection;
  if (!sprite) {
    auto tex = std::make_shared<engine::Texture2D>();
    tex->width = tex->height = kPlaceholderPixels;
    tex->name = kBadConnectionSprite;
    tex->pixels.assign(static_cast<size_t>(kPlaceholderPixels) * kPlaceholderPixels * 4, 128);
    sprite = std::make_shared<engine::Sprite>();
    sprite->name = kBadConnectionSprite;
    sprite->texture = std::move(tex);
  }
  return sprite;
}

// The pivot is part of the key because the sprite stores it, so the same picture with another
// pivot needs its own entry. Address u with pivot (0.5, 0) gives u;0.5:0 where the separator is a
// point.
std::string AsyncImageScript::MemoryCacheKey(const std::string& url, engine::Vector2 pivot) {
  return url + ";" + CultureNumber(pivot.x) + ":" + CultureNumber(pivot.y);
}

void AsyncImageScript::Start() {
  if (LoadOnStart) LoadImage(ImageUrl, callback);
}

AsyncImageScript* AsyncImageScript::MakeHelper(const std::string& name) const {
  auto* helper = engine::GameObject::Create(name)->AddComponent<AsyncImageScript>();
  helper->Image = Image;
  helper->MeasureImage = MeasureImage;
  helper->Fill = Fill;
  helper->customPivot = customPivot;
  // Lets Fit remove the helper once the picture is set.
  helper->ShouldDestroy = true;
  return helper;
}

void AsyncImageScript::LoadImage(const std::string& imageUrl, Callback cb, float alpha,
                                 bool forceOwnGameobject) {
  // The helper's call leaves forceOwnGameobject at its default; passing true on would make each
  // helper create another.
  if (!gameObject()->activeInHierarchy() || LoadInactive || forceOwnGameobject) {
    MakeHelper(kHelperPrefix + imageUrl)->LoadImage(imageUrl, std::move(cb), alpha);
    return;
  }
  toAlpha = alpha;
  ImageUrl = imageUrl;
  callback = std::move(cb);
  StartCoroutine(Load(imageUrl));
}

// The address is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle on resuming.
engine::Routine AsyncImageScript::Load(std::string imageUrl) {
  std::string url = imageUrl;
  std::shared_ptr<engine::Sprite> s;
  bool callbacked = false;
  const std::string key = MemoryCacheKey(imageUrl, customPivot);

  ImageMemoryCache* memory = ImageMemoryCache::Instance();
  if (memory->HasCache(key)) {
    ImageMemoryCacheItem* item = memory->GetCache(key);
    std::shared_ptr<engine::Sprite> cached = item->CachedSprite;
    if (Image) item->AddReferencingObject(Image->gameObject());
    Complete(cached);
    co_return;
  }

  std::mt19937& random = engine::World::Current().random();
  std::uniform_int_distribution<int> steps(1, kSlotWaitSteps);
  // The limit is tested again after each wait, as another load may have taken the free slot.
  // Random wait lengths keep the waiting loads from all waking together.
  while (ACTIVE_LOADS() >= MAX_ACTIVE_LOADS())
    co_await Yielders::Get(static_cast<float>(steps(random)) * kSlotWaitStep);
  SlotGuard slot;
  // Nothing is awaited between the test above and this line, so no other load can slip in between.
  ACTIVE_LOADS() += 1;
  slot.held = true;

  bool shouldCache = false;
  if (WWWCache::HasCache(url)) {
    // From here url names the cached copy, while imageUrl keeps the original address, which
    // RemoveCache is given.
    url = WWWCache::CacheUrl(url);
    fromCache = true;
  } else {
    shouldCache = true;
  }

  auto request = engine::WebRequest::Get(url)->SendWebRequest();
  slot.request = request;
  float timer = 0;
  while (!request->isDone()) {
    co_await engine::NextFrame{};
    if (request->isDone()) break;
    timer += static_cast<float>(engine::Time::deltaTime());
    // Time spent waiting for a slot does not count. Each timeout raises the shared limit by a
    // tenth, so 5 s becomes 5.5 s and then 6.05 s for the loads that follow.
    if (timer > IMAGE_TIMEOUT_SEC()) {
      IMAGE_TIMEOUT_SEC() *= kTimeoutGrowth;
      request->Abort();
      callbacked = true;
      if (fromCache) WWWCache::RemoveCache(imageUrl);
      slot.Release();
      Complete(nullptr);
      co_return;
    }
  }

  if (request->error().empty()) {
    try {
      std::string why;
      auto tex = engine::ImageDecoder::Decode(request->text(), &why);
      if (!tex) {
        // A broken file must not stay in the disk cache, or every later
        // load of the address would fail the same way.
        if (!shouldCache) WWWCache::RemoveCache(imageUrl);
        // The handler below logs this and leaves s null, which shows the placeholder.
        throw std::runtime_error(why);
      }
      // Written only once it decodes, for the same reason.
      if (shouldCache) {
        // A failed write is only logged, since the picture has already been decoded and can still
        // be shown.
        try {
          WWWCache::WriteCache(*request, url);
        } catch (const std::exception& e) {
          engine::Debug::LogError(std::string(WWWCache::kWriteFailed) + e.what());
        }
      }
      tex->name = imageUrl;
      s = std::make_shared<engine::Sprite>();
      s->name = imageUrl;
      s->texture = std::move(tex);
      s->pivot = customPivot;
      s->pixelsPerUnit = kPixelsPerUnit;
      if (Image) ImageMemoryCache::Instance()->AddCache(key, s, Image->gameObject());
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string(kLoadError) + e.what());
      s = nullptr;
    }
  } else {
    if (fromCache) WWWCache::RemoveCache(imageUrl);
    engine::Debug::LogError(kLoadError + request->error());
  }
  slot.Release();
  if (!callbacked) Complete(s);
}

void AsyncImageScript::Complete(std::shared_ptr<engine::Sprite> s) {
  // A null sprite stands for a failed load and is replaced here, so Fit gets something to show.
  SetSprite(s ? std::move(s) : BadConnectionSprite());
}

void AsyncImageScript::SetSprite(std::shared_ptr<engine::Sprite> s) {
  if (!gameObject()->activeInHierarchy()) {
    // The name is read before s is moved from, because the object expression is evaluated before
    // the arguments of the call.
    MakeHelper(kHelperPrefix + (s ? s->name : std::string()))->SetSprite(std::move(s));
    return;
  }
  StartCoroutine(Fit(std::move(s)));
}

engine::Routine AsyncImageScript::Fit(std::shared_ptr<engine::Sprite> s) {
  // The box may get its size a few frames late (layout, a parent's scale).
  while (MeasureImage && MeasureImage->boundsSize().y == 0) {
    if (!Image) {
      RunCallback();
      co_return;
    }
    co_await engine::NextFrame{};
  }
  if (!MeasureImage || !Image) {
    RunCallback();
    co_return;
  }
  Image->sprite = s;
  // The bounds depend on the scale, so it goes back to 1 before measuring; otherwise the factor of
  // an earlier fit would distort the new one.
  Image->transform()->set_localScale({1, 1, 1});
  engine::Vector3 is = Image->boundsSize();
  engine::Vector3 ms = MeasureImage->boundsSize();
  // A picture of no size has no aspect to keep; it stays at scale 1.
  if (is.x > 0 && is.y > 0) {
    float iw = is.x, ih = is.y, mw = ms.x, mh = ms.y;
    // Fill takes the larger ratio, so the box is covered and the picture may stick out; otherwise
    // the smaller one keeps the whole picture inside. A 200 by 100 picture in a 100 by 100 box
    // gets 1 with Fill and 0.5 without.
    float k =
        Fill ? (iw / ih <= mw / mh ? mw / iw : mh / ih) : (iw / ih < mw / mh ? mh / ih : mw / iw);
    Image->transform()->set_localScale({k, k, 1});
  }
  if (auto* fader = Image->gameObject()->GetComponent<AlphaScript>())
    fader->Animate(0, toAlpha, kFadeSeconds);
  RunCallback();
  if (ShouldDestroy) engine::Destroy(gameObject());
}

void AsyncImageScript::RunCallback() {
  if (!callback) return;
  // A copy is called, because the callback may start another load on this component and so replace
  // the member while it runs.
  Callback cb = callback;
  cb();
}

}  // namespace game
