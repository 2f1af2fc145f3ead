#pragma once
// The kit's job game, wired from the simple-game components only: coins and
// stones pop up about the middle of the screen; a tap on a coin scores,
// one on a stone costs as much, and what is not tapped goes again soon.
// The controller's start starts the spawner and its end stops it.
#include "engine/Transform.h"

namespace game {

struct SimpleGameScene {
  static constexpr const char* kSceneName = "SimpleGame";
  static constexpr const char* kScreenName = "SimpleGame";
  static constexpr const char* kCoinName = "SimpleGameCoin";
  static constexpr const char* kStoneName = "SimpleGameStone";
  // Where the tokens pop up: within kSpawnReach of kSpawnerAt.
  static constexpr engine::Vector3 kSpawnerAt{0, -0.5f, 0};
  static constexpr float kSpawnReach = 2;
  static constexpr float kSpawnRate = 0.6f;
  // A token not tapped goes back to the pool after this long.
  static constexpr float kTokenSeconds = 1.8f;
  static constexpr engine::Vector2 kTokenSize{0.9f, 0.9f};
  static constexpr engine::Vector3 kCounterAt{0, 4.2f, 0};

  static void Build();
};

void RegisterSimpleGameContent();

}  // namespace game
