#pragma once
// One cached sprite and the objects of the renderers that asked for it. A
// sweep every 2 s drops the entry once none of them is alive.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class ImageMemoryCacheItem : public engine::Behaviour {
 public:
  static constexpr float kSweepSeconds = 2;

  std::string Url;
  std::shared_ptr<engine::Sprite> CachedSprite;
  // Created on first use; an object is listed once; never shrinks.
  std::optional<std::vector<engine::Ref<engine::GameObject>>> ReferencingObjects;
  std::vector<engine::Ref<engine::GameObject>> ReferencingObjectsArr;
  int RefCount = 0;

  // A child of cacheSystem named "ImageMemoryCacheItem (" + url + ")".
  static ImageMemoryCacheItem* Build(engine::GameObject* cacheSystem, const std::string& url,
                                     std::shared_ptr<engine::Sprite> s, engine::GameObject* refObj);
  void AddReferencingObject(engine::GameObject* refObj);
  void Start() override;

 private:
  engine::Routine Sweep();
};

}  // namespace game
