/*
 * Maps each key to an item component living on a child object of the cache. AddCache builds the
 * item, and the item's own sweep later calls RemoveCache, which frees the texture, drops the entry
 * and destroys the object.
 */
#include "game/net/ImageMemoryCache.h"

#include "engine/InstanceSlot.h"
#include "game/net/ImageMemoryCacheItem.h"

namespace game {

ImageMemoryCache* ImageMemoryCache::Instance() {
  auto& slot = engine::InstanceSlot<ImageMemoryCache>();
  if (!slot) slot = engine::GameObject::Create(kObjectName)->AddComponent<ImageMemoryCache>();
  return slot.get();
}

void ImageMemoryCache::Awake() { engine::DontDestroyOnLoad(gameObject()); }

bool ImageMemoryCache::HasCache(const std::string& url) {
  auto it = CachedItems.find(url);
  if (it == CachedItems.end()) return false;
  // The item is gone but its entry remained; erasing it lets AddCache build a fresh one.
  if (!it->second) {
    CachedItems.erase(it);
    return false;
  }
  return true;
}

ImageMemoryCacheItem* ImageMemoryCache::GetCache(const std::string& url) {
  auto it = CachedItems.find(url);
  return it == CachedItems.end() ? nullptr : it->second.get();
}

void ImageMemoryCache::AddCache(const std::string& url, std::shared_ptr<engine::Sprite> s,
                                engine::GameObject* refObj) {
  if (HasCache(url)) {
    GetCache(url)->AddReferencingObject(refObj);
    return;
  }
  CachedItems[url] = ImageMemoryCacheItem::Build(gameObject(), url, std::move(s), refObj);
}

void ImageMemoryCache::RemoveCache(ImageMemoryCacheItem* ci) {
  if (!ci) return;
  Unload(ci);
  auto it = CachedItems.find(ci->Url);
  // The key may belong to another item by now, and that entry must stay.
  if (it != CachedItems.end() && it->second.get() == ci) CachedItems.erase(it);
  engine::Destroy(ci->gameObject());
}

void ImageMemoryCache::Unload(ImageMemoryCacheItem* ci) {
  if (!ci || !ci->CachedSprite) return;
  // Resets the texture inside the shared sprite, so every holder of that sprite loses it, not just
  // the cache.
  ci->CachedSprite->texture.reset();
  ci->CachedSprite = nullptr;
}

}  // namespace game
