/*
 * Turns the parts by speed times frame time, so the pace is independent of the frame rate: 0.5 s
 * gives 5 degrees.
 */
#include "game/ui/FerrisWheel.h"

#include "engine/Time.h"

namespace game {

void FerrisWheel::Update() {
  float turn = kDegreesPerSecond * static_cast<float>(engine::Time::deltaTime());
  if (Wheel) Wheel->transform()->Rotate({turn, 0, 0});
  if (!Baskets) return;
  Baskets->transform()->Rotate({turn, 0, 0});
  for (engine::Transform* basket : Baskets->transform()->children()) basket->Rotate({-turn, 0, 0});
}

}  // namespace game
