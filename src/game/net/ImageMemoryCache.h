#pragma once
// Sprites shared between the renderers that show the same picture, keyed by
// address and pivot. The cache owns the sprites and their textures; a
// texture is freed once no renderer that asked for it is alive.
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class ImageMemoryCacheItem;

class ImageMemoryCache : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ImageMemoryCache";

  std::map<std::string, engine::Ref<ImageMemoryCacheItem>> CachedItems;

  // The one cache, created on an object of its own when none exists.
  static ImageMemoryCache* Instance();

  void Awake() override;
  bool HasCache(const std::string& url);
  // Callers ask HasCache first; null for a missing key.
  ImageMemoryCacheItem* GetCache(const std::string& url);
  // A present key only gains the referencing object; the new sprite is not
  // kept.
  void AddCache(const std::string& url, std::shared_ptr<engine::Sprite> s,
                engine::GameObject* refObj);
  void RemoveCache(ImageMemoryCacheItem* ci);
  // Frees the item's texture.
  void Unload(ImageMemoryCacheItem* ci);
};

}  // namespace game
