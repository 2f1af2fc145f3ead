#pragma once
// The sight photo scene's controller, on "SightHandler": the player stands
// before one of three sights, drawn at random, with a purse of cash he may
// give from at the fountain, and takes photos that show in a white frame
// with a close and a share button. It keeps no state and calls no backend.
// The scene's buttons handle their own presses (PressedOn).
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class SightController : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SightHandler";
  static constexpr const char* kFlashRectName = "FlashRect";
  static constexpr const char* kSpriteFolder = "Sight/";
  static constexpr const char* kFountain = "Fontana di Trevi";
  static constexpr const char* kTower = "Leaning Tower of Pisa";
  static constexpr const char* kColosseum = "Colosseum";
  static constexpr const char* kNoPictureLog = "No picture of the sight in ";
  static constexpr int kStartCash = 50;

  // The scene's controller, found by its object's name.
  static SightController* Find();
  // The pointer went down on this object this frame: the first collider a
  // 2D ray from the main camera through the pointer meets is its own.
  static bool PressedOn(const engine::GameObject* go);
  // The sight a draw from 1 to 99 chooses.
  static const char* SightOf(int draw);

  std::string imageName = kFountain;
  int currentCash = kStartCash;
  bool canDonateCash = true;
  // The draw that chose the sight.
  int draw = 0;
  float cameraPositionX = 0;
  float cameraPositionY = 0;
  float cameraWidth = 0;
  float cameraHeight = 0;
  // The cash label's template, and the copy that shows the purse.
  engine::Prefab cashTextLink;
  engine::Ref<engine::TextLabel> cashText;
  engine::Ref<engine::AudioSource> soundCash;
  engine::Ref<engine::AudioSource> soundCashDrop;
  std::shared_ptr<engine::Sprite> imageSprite;
  std::shared_ptr<engine::Sprite> whiteRectSprite;
  engine::Prefab redCrossLink;
  engine::Prefab facebookShareLink;
  engine::Ref<engine::GameObject> imageHolder;
  engine::Ref<engine::GameObject> whiteFrame;
  engine::Ref<engine::GameObject> photo;
  engine::Ref<engine::GameObject> redCross;
  engine::Ref<engine::GameObject> facebookShare;

  bool canAfford(int cash) const { return currentCash >= cash; }
  bool mayDonate() const { return canDonateCash; }
  void addCash(int cash);
  void showPhoto();
  void closePhoto();
  bool photoShown() const { return static_cast<bool>(photo); }

  void Start() override;

 private:
  void ShowCash();
};

}  // namespace game
