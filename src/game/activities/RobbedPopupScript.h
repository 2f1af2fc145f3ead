#pragma once
// "RobbedPopup": after a street night the backend called a robbery, the
// robber plays his scene and then the popup tells what he took, or which
// item scared him off. It reads the robbery from the parameter bundle.
#include <cstdint>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class AsyncImageScript;
class RobbedAnimationScript;

class RobbedPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "RobbedPopup";
  static constexpr const char* kCoinsTerm = "Robbed/ROBBED_TEXT_ROBBED_COINS";
  static constexpr const char* kItemTerm = "Robbed/ROBBED_TEXT_ROBBED_ITEM";
  static constexpr const char* kSavedTerm = "Robbed/ROBBED_TEXT_SAVED";
  static constexpr const char* kUnknownTerm = "Robbed/ROBBED_TEXT_UNKNOWN";
  static constexpr const char* kCommonCoinsTerm = "Common texts/COMMON_COINS";
  static constexpr const char* kTitleTerm = "Robbed/ROBBED_TITLE";
  static constexpr float kOpeningSeconds = 1;
  static constexpr float kFastPitch = 1.5f;
  static constexpr float kCoinHeight = -0.35f;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> Character;
  engine::Ref<engine::GameObject> FastForward;
  engine::Ref<engine::TextLabel> Text;
  std::shared_ptr<engine::Sprite> CoinSprite;
  std::string RobbedType, RobbedItemName, RobbedItemImageUrl;
  int32_t RobbedAmount = 0;
  engine::Ref<AsyncImageScript> RobbedItemImage;
  engine::Ref<engine::AudioSource> Laugh, Puew, RobbedMusic;
  engine::Ref<RobbedAnimationScript> animationScript;

  void Start() override;
  void Update() override;
  // The robber's scene has ended.
  void RobbedAnimationComplete();
  // Starts the wait for the robber to go, as the scene's end does.
  void ShowPopup();
  void Render();

  static void BuildScene();

 private:
  engine::Routine Opening();
  engine::Routine Closing();
};

// The robber's scene: it runs while the character shows and ends with the
// completion event; its laugh event does nothing.
class RobbedAnimationScript : public engine::Behaviour {
 public:
  // Game seconds, so the fast-forward shortens it.
  static constexpr float kSceneSeconds = 3;
  engine::Ref<RobbedPopupScript> RobbedPopup;
  engine::Ref<engine::GameObject> Character;

  void RobbedAnimationComplete();
  void RobbedAnimationLaugh() {}
  void OnEnable() override;

 private:
  engine::Routine Play();
};

}  // namespace game
