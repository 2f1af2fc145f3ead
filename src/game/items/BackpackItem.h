#pragma once
// One tile of the backpack: the item's picture, name, stack size and a
// "new" mark for an acquisition the player has not seen yet. Pictures load
// one by one: the first rows' by themselves, the rest when scrolled near.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/economy/Item.h"

namespace game {

class AsyncImageScript;

class BackpackItem : public engine::Behaviour {
 public:
  static constexpr const char* kSeenPrefPrefix = "SEEN_BACKPACK_ITEM_";
  static constexpr float kStaggerSeconds = 0.1f;
  // The tiles that load their pictures by themselves, by index.
  static constexpr int kLastSelfLoading = 8;
  // Outside this world height a tile draws nothing; above kNearHeight a
  // tile without its picture starts loading it.
  static constexpr float kVisibleBand = 6;
  static constexpr float kNearHeight = -4;
  static constexpr float kNearWaitStep = 0.05f;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> ExclamationMark;
  engine::Ref<AsyncImageScript> ItemImage;
  engine::Ref<engine::TextLabel> ItemName;
  engine::Ref<engine::GameObject> ItemAmountContainer;
  engine::Ref<engine::TextLabel> ItemAmountText;
  Item item;
  bool imageLoaded = false;
  bool imageLoading = false;
  int orderPosition = 0;

  void Awake() override;
  void Update() override;
  engine::Routine SetItem(int position);
  void Clicked();

  // The tile template, inactive, under the parent.
  static BackpackItem* BuildTemplate(engine::Transform* parent);

 private:
  void StartLoading();
  engine::Routine LoadWhenNear();
};

}  // namespace game
