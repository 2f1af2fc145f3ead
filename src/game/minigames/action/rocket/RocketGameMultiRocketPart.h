#pragma once
// A part of a multi-rocket: it only rides on its carrier, flies when the
// carrier is fired and leaves the carrier's list when it misses or goes.
#include "game/minigames/action/rocket/RocketGameRocket.h"

namespace game {

class RocketGameMultiRocket;

class RocketGameMultiRocketPart : public RocketGameRocket {
 public:
  void Setup() override;
  void MoveAlongPath() override;
  void Launch() override;
  void Missed() override;
  // The carrier's level.
  RocketGameLevel* Level() const override;
  // Its carrier: the multi-rocket of its parent when it was made.
  RocketGameMultiRocket* Carrier() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  // Kept: a part being destroyed has already left its parent.
  engine::Ref<RocketGameMultiRocket> carrier_;
};

}  // namespace game
