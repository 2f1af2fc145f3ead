/*
 * Holds one cached sprite and decides when it may go. Build and AddReferencingObject record who
 * uses it; the coroutine begun in Start counts the living users at intervals and, at zero, has the
 * cache remove the item.
 */
#include "game/net/ImageMemoryCacheItem.h"

#include <algorithm>

#include "game/common/Yielders.h"
#include "game/net/ImageMemoryCache.h"

namespace game {

ImageMemoryCacheItem* ImageMemoryCacheItem::Build(engine::GameObject* cacheSystem,
                                                  const std::string& url,
                                                  std::shared_ptr<engine::Sprite> s,
                                                  engine::GameObject* refObj) {
  auto* obj = engine::GameObject::Create("ImageMemoryCacheItem (" + url + ")",
                                         cacheSystem ? cacheSystem->transform() : nullptr);
  auto* item = obj->AddComponent<ImageMemoryCacheItem>();
  item->Url = url;
  item->CachedSprite = std::move(s);
  item->AddReferencingObject(refObj);
  return item;
}

void ImageMemoryCacheItem::AddReferencingObject(engine::GameObject* refObj) {
  if (!ReferencingObjects) ReferencingObjects.emplace();
  bool listed =
      std::any_of(ReferencingObjects->begin(), ReferencingObjects->end(),
                  [refObj](const engine::Ref<engine::GameObject>& r) { return r.get() == refObj; });
  // A renderer object that asks for the same picture twice is listed once. A null object is listed
  // too but never counts as alive.
  if (!listed) ReferencingObjects->emplace_back(refObj);
}

void ImageMemoryCacheItem::Start() { StartCoroutine(Sweep()); }

engine::Routine ImageMemoryCacheItem::Sweep() {
  while (true) {
    co_await Yielders::Get(kSweepSeconds);
    if (!ReferencingObjects) break;
    ReferencingObjectsArr = *ReferencingObjects;
    // Destroyed objects stay in the list and test false here. With three listed and one destroyed
    // the count is 2, and the sweep goes on.
    RefCount = static_cast<int>(std::count_if(
        ReferencingObjectsArr.begin(), ReferencingObjectsArr.end(),
        [](const engine::Ref<engine::GameObject>& r) { return static_cast<bool>(r); }));
    if (RefCount == 0) break;
  }
  // Last step of the coroutine, since RemoveCache destroys the object it runs on.
  ImageMemoryCache::Instance()->RemoveCache(this);
}

}  // namespace game
