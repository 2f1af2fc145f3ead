#pragma once
// Shows a picture named by address on a sprite renderer: from the memory
// cache, else downloaded (from the disk cache when it has the file), fitted
// into a measuring box, faded in, then the callback. At most 20 downloads run
// at once; a download that takes too long fails and lengthens the limit for
// every load. Any failure shows the placeholder sprite.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class AsyncImageScript : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kBadConnectionSprite = "GlobalResources/All/BadConnection";
  static constexpr const char* kHelperPrefix = "AsyncImageScript: ";
  static constexpr const char* kLoadError = "Exception while loading image: ";

  engine::Ref<engine::SpriteRenderer> Image;
  engine::Ref<engine::SpriteRenderer> MeasureImage;
  bool LoadOnStart = false;
  bool LoadInactive = false;
  std::string ImageUrl;
  bool Fill = true;
  bool fromCache = false;
  Callback callback;
  bool ShouldDestroy = false;
  engine::Vector2 customPivot{0.5f, 0.5f};
  float toAlpha = 1;

  // Shared by every load of the run.
  static int64_t& ACTIVE_LOADS();
  static int64_t& MAX_ACTIVE_LOADS();
  static float& IMAGE_TIMEOUT_SEC();

  // The placeholder shown for every failed load (not cached).
  static std::shared_ptr<engine::Sprite> BadConnectionSprite();
  // Address + ";" + pivot x + ":" + pivot y, the numbers in the device
  // culture's decimal form.
  static std::string MemoryCacheKey(const std::string& url, engine::Vector2 pivot);

  void LoadImage(const std::string& imageUrl, Callback callback = {}, float toAlpha = 1,
                 bool forceOwnGameobject = false);
  void SetSprite(std::shared_ptr<engine::Sprite> s);
  void SetPivot(engine::Vector2 pivot) { customPivot = pivot; }

  void Start() override;

 private:
  engine::Routine Load(std::string imageUrl);
  engine::Routine Fit(std::shared_ptr<engine::Sprite> s);
  void Complete(std::shared_ptr<engine::Sprite> s);
  void RunCallback();
  AsyncImageScript* MakeHelper(const std::string& name) const;
};

}  // namespace game
