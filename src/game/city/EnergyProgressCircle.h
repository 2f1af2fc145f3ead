#pragma once
// The HUD's energy gauge. Screens that end a job set WaitForPopups, so the
// needle moves only after every popup has closed.
#include "engine/Behaviour.h"

namespace game {

class EnergyProgressCircle : public engine::Behaviour {
 public:
  // Shared by every gauge of the run; screens set it before the city reloads.
  static bool& WaitForPopups();
};

}  // namespace game
