#pragma once
// A burst of spinning coins or tickets with the "+amount" label, each time
// its object becomes active.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/economy/ReceivedItemScript.h"

namespace game {

class ReceivedBurst : public engine::Behaviour {
 public:
  static constexpr float kMinGap = 0.01f;
  static constexpr float kMaxGap = 0.05f;

  ReceivedItemType ReceivedType = ReceivedItemType::COINS;
  int64_t Amount = 0;
  int Bursts = 0;
  // Each piece is built from it under the burst.
  engine::Prefab BurstItem;

  void OnEnable() override;

 private:
  engine::Routine Burst();
};

// One spinning piece: it flies off sideways, shrinks away in its second
// half and goes once its turn ends.
class ReceivedBurstItem : public engine::Behaviour {
 public:
  static constexpr float kMinTurn = 360;
  static constexpr float kMaxTurn = 1800;

  float time = 1;
  float maxDiffX = 1;
  float fromY = -1;
  float toY = 1;

  void Start() override;
};

}  // namespace game
