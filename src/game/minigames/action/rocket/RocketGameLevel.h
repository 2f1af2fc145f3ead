#pragma once
// One level of the rocket game, on an object that also carries the level's
// path. Enabled, it spawns its queue of rockets above the path, brings back
// its targets and starts the level timer; disabled, it destroys the rockets
// still queued. Rockets and targets tell it when something may have
// changed; at the end of that frame it moves on when every target is gone,
// or starts over when its rockets are spent.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class RocketGameController;

class RocketGameLevel : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kSpawnAbove{0, 20, 0};
  static constexpr const char* kMissingSpeedLog =
      "A rocket of the level has no pass time or spin; it keeps its template's";

  engine::Prefab rocketTemplate;
  engine::Ref<RocketGameController> controller;
  // Queued rockets; index 0 is the next to fire.
  std::vector<engine::Ref<engine::GameObject>> rockets;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::vector<engine::Prefab> startRockets;
  // Per rocket: seconds for one pass along the path, and degrees of spin a
  // second.
  std::vector<float> rocketMovementSpeed;
  std::vector<float> rocketRotationSpeed;
  bool levelComplete = false;
  bool outOfRockets = false;

  void TargetDestroyed();
  void ClearRockets();
  void HighlightFirstRocket();
  // Takes a fired rocket out of the queue.
  void RemoveRocket(const engine::GameObject* rocket);
  // The queue without rockets that are gone (one that flew into a target
  // while still on the path).
  void DropGoneRockets();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Wait();
  void CheckLevelStatus();
};

}  // namespace game
