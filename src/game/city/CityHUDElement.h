#pragma once
// A sliding button of the city HUD, gated by a storage flag, by day and
// night and by energy.
#include "engine/Behaviour.h"

namespace game {

class CityHUDElement : public engine::Behaviour {
 public:
  // Set by code to keep the element away for the rest of the scene.
  bool Blocked = false;
  void Show(bool immediate = false);
  void Hide(bool immediate = false);
};

}  // namespace game
