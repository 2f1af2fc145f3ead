#pragma once
// A category tile: the category's name, colour and picture, with Play, or
// Watch-to-play until a video made it playable; greyed without either once
// the category was used today.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class AsyncImageScript;
class JobCategoryModel;

class JobCategory : public engine::Behaviour {
 public:
  static constexpr const char* kUsedPrefix = "JOB_CATEGORY_USED_";
  static constexpr float kUsedAlpha = 0.5f;
  static constexpr float kPopFrom = 1.05f;
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kGoneScale = 0.95f;
  static constexpr float kGoneSeconds = 0.2f;
  static constexpr double kGoneStagger = 0.05;

  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::SpriteRenderer> ColorSprite;
  engine::Ref<AsyncImageScript> Image;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<engine::GameObject> WatchToPlayButton;
  std::shared_ptr<JobCategoryModel> Category;
  bool fromCache = false;

  // "JOB_CATEGORY_USED_" + category + "_" + game day.
  static std::string UsedKey(int64_t categoryId);

  void OnEnable() override;
  void SetCategory(std::shared_ptr<JobCategoryModel> category, bool cached);
  void WatchToPlay();
  void PopAndDestroy(int index);

 private:
  void Redraw();
  engine::Routine Gone(int index);
  bool imageLoaded_ = false;
};

}  // namespace game
