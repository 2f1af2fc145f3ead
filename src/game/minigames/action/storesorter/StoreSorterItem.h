#pragma once
// One grocery on the store sorter's band. It rises from below the spawner,
// hops onto the band and rides it to the left. The player drags it onto the
// container of its kind; when any touch ends, an item near a container is
// sorted there, right or wrong, and a dragged item let go away from every
// container fades out.
#include <memory>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace game {

class StoreSorterBandHandler;
class StoreSorterContainer;
class StoreSorterItemSpawner;

enum class ItemType { Sallad = 0, Candy = 1, Meat = 2, Bread = 3, Other = 4 };
constexpr int kItemTypeCount = 5;

class StoreSorterItem : public engine::Behaviour {
 public:
  // The band moves its items this much faster than its own speed.
  static constexpr float kBandFactor = 1.375f;
  // Past this local x an item has left the band.
  static constexpr float kEndX = -12;
  static constexpr float kBandLeftX = -16;
  static constexpr float kBandRightX = -2;
  static constexpr float kBandY = 0.461f;
  static constexpr float kBandPull = 5;
  // A drop counts for the nearest container closer than this.
  static constexpr float kDropDistance = 1.8f;
  // A dragged item sits this far above the finger, so it stays in view.
  static constexpr float kAboveFinger = 0.3f;
  static constexpr float kHopSeconds = 0.35f;
  static constexpr float kHopScale = 1.5f;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kRemoveMoveSeconds = 0.3f;
  static constexpr float kRemoveScaleSeconds = 0.8f;
  static constexpr float kOutlineSeconds = 0.3f;

  ItemType type = ItemType::Sallad;
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::SpriteRenderer> spriteRedOutline;
  engine::Ref<engine::SpriteRenderer> spriteGreenOutline;
  engine::Ref<StoreSorterBandHandler> bandHandler;
  engine::Ref<engine::Camera> cam;
  engine::Ref<StoreSorterItemSpawner> itemSpawner;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Collider2D> collider;
  engine::Vector3 mousePosition{0, 0, 0};
  float speedX = 0;
  float savedX = 0;
  bool useBandSpeed = false;
  bool followMouse = false;
  bool canClick = false;
  bool removing = false;

  // Rise, hop onto the band, then ride it.
  void Activate();
  void Remove(StoreSorterContainer* container, bool correct = true);
  // The nearest of the spawner's containers; the first on a tie; null
  // when there is none.
  StoreSorterContainer* GetClosestContainer() const;
  bool IsItemType(ItemType t) const { return type == t; }

  void Update() override;

 private:
  engine::Routine activate();
  void Release();
  engine::Vector3 Pointer() const;
};

}  // namespace game
