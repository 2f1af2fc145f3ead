#pragma once
// Drops the luggage game's bags, each with a destination drawn uniformly
// and its flag, at intervals that shorten from 15 s to 5 s over the app's
// first 125 s. While play is over it spawns nothing and holds every bag
// where it was when play ended.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"

namespace game {

class LuggageSortingGameController;
class LuggageSortingLuggage;

class LuggageSortingBagSpawner : public engine::Behaviour {
 public:
  static constexpr const char* kSpawnBag = "SpawnBag";
  static constexpr const char* kFlagName = "Flag";
  static constexpr float kSlowestRate = 15;
  static constexpr float kRateDrop = 10;
  static constexpr float kRampSeconds = 125;
  static constexpr float kRateSpread = 2;
  static constexpr const char* kNoDestinationsLog =
      "LuggageSortingGame has no destinations, or not a flag for each; no bag comes";

  engine::Prefab bag;
  std::vector<std::string> destinations;
  // One for each destination.
  std::vector<std::shared_ptr<engine::Sprite>> flagSprites;
  float spawnRate = 10;
  engine::Ref<LuggageSortingGameController> controller;
  // Where the bags were when play ended, in the order of the spawner's
  // children.
  std::vector<engine::Vector3> luggagePos;

  // The new bag, or null while paused or when nothing can be spawned.
  LuggageSortingLuggage* SpawnBag();
  // Puts the bags back where they were when play ended and keeps their
  // bodies still.
  void FreezeLuggage();
  void GetLuggagePositions();
  // Play goes on: the bags move on from where they were held.
  void ClearLuggagePositions();
  // 15 s less 10 s over the app's first 125 s (its time, not the game's).
  void UpdateSpawnRate();
  // The bags under the spawner, in order.
  std::vector<engine::GameObject*> Bags() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // A held bag's body and the velocity it had.
  struct Held {
    engine::Ref<engine::Rigidbody2D> body;
    engine::Vector2 velocity;
  };

  bool enabledBefore_ = false;
  bool warned_ = false;
  std::vector<Held> held_;
};

}  // namespace game
