#pragma once
// Sends the store sorter's groceries up onto the band, one every spawn
// rate seconds, of a kind drawn by weight.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"

namespace game {

class StoreSorterBandHandler;
class StoreSorterController;
class StoreSorterContainer;

class StoreSorterItemSpawner : public engine::Behaviour {
 public:
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

  static constexpr float kFirstItemSeconds = 1;
  static constexpr engine::Vector3 kRiseFrom{0, -5, 0};
  static constexpr const char* kNoSpritesLog =
      "StoreSorterGame has no sprites for the item kind drawn; no item comes";

  engine::Prefab item;
  // One weight per kind, in the order of ItemType.
  std::vector<float> probability;
  Sprites SalladSprites, CandySprites, MeatSprites, BreadSprites, OtherSprites;
  engine::Ref<StoreSorterBandHandler> bandHandler;
  engine::Ref<StoreSorterController> controller;
  std::vector<engine::Ref<StoreSorterContainer>> containers;
  engine::Ref<engine::Camera> cam;
  bool spawn = false;

  // The index drawn by weight: the first whose weight the draw falls
  // under, else the last; -1 for no weights.
  static int Sample(const std::vector<float>& distro);
  static int Sample(const std::vector<float>& distro, float total);
  static float Sum(const std::vector<float>& floats);

  void StartSpawning();
  void StopSpawning();
  // The new item, or null when nothing can be spawned.
  engine::GameObject* SpawnRandomItem();
  engine::Routine spawnCycle();

 private:
  const Sprites* SpritesOf(int type) const;

  bool warnedEmpty_ = false;
};

}  // namespace game
