#pragma once
// The recycling job's own intro panel: the job's name and text, an example
// of a piece and the bin it goes into, and two rows of icons, the pieces to
// collect (five at most) and those to avoid. Its start button plays the
// hide animation, whose end starts the game and removes the panel.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/minigames/framework/MiniGameIntroduction.h"

namespace game {

class RecycleController;
class RecycleStartButton;
class RecycleTrash;

class RecycleIntroContainer : public engine::Behaviour {
 public:
  // It plays the job games' intro animation, with its names.
  static constexpr const char* kHideParameter = MiniGameIntroduction::kHideParameter;
  static constexpr const char* kHiddenEvent = MiniGameIntroduction::kHiddenEvent;
  static constexpr int kMostCollectIcons = 5;

  engine::Ref<RecycleController> Controller;
  engine::Ref<engine::TextLabel> IntroTitle;
  engine::Ref<engine::GameObject> AnimationCollectContainer;
  engine::Ref<engine::GameObject> AnimationCollectItem;
  engine::Ref<engine::GameObject> AvoidObjectsContainer;
  engine::Ref<engine::GameObject> CollectObjectsContainer;
  engine::Ref<engine::SpriteRenderer> AvoidMeasureItem;
  engine::Ref<engine::SpriteRenderer> CollectMeasureItem;
  engine::Ref<RecycleStartButton> StartButton;
  engine::Ref<engine::TextLabel> IntroText;

  // Fills the panel from the game (its job text, bins and piece templates)
  // and shows it.
  void SetIntroContainer(RecycleController* controller);
  void setCollectContainerSprite(const std::shared_ptr<engine::Sprite>& containerSprite);
  void setCollectItemSprite(const std::shared_ptr<engine::Sprite>& itemSprite);
  void setCollectItems(const std::vector<engine::Ref<RecycleTrash>>& collectItems);
  // Gives the object the sprite at the measure's size, by its height when
  // the sprite is narrower than high, else by its width.
  static void fitImage(engine::GameObject* imageObject, const engine::SpriteRenderer* measureObject,
                       const std::shared_ptr<engine::Sprite>& sprite);
  void Close();
  void Hidden();

  void Awake() override;
};

}  // namespace game
