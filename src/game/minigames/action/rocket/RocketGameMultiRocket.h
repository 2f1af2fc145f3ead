#pragma once
// A carrier of rocket parts (its direct children): it rides the path as a
// rocket does, and firing it fires every part at once, each the way it
// points. It costs at most one life: when its last part misses.
#include <vector>

#include "game/minigames/action/rocket/RocketGameRocket.h"

namespace game {

class RocketGameMultiRocket : public RocketGameRocket {
 public:
  static constexpr float kCarrierSeconds = 2.01f;

  // The parts still flying or waiting to fly.
  std::vector<engine::Ref<engine::GameObject>> childRockets;

  void Setup() override;
  void Launch() override;
  // A part has gone: with none left the level checks itself.
  void ChildRocketsListChanged();
  // Takes the part out of childRockets; whether it was there.
  bool RemoveChild(const engine::GameObject* part);
};

}  // namespace game
