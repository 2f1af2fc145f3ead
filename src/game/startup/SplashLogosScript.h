#pragma once
// The splash with the maker's logo. Done once the logo has played; Hide
// fades the background away once that is so.
#include "engine/Behaviour.h"

namespace game {

class SplashLogosScript : public engine::Behaviour {
 public:
  bool Done = false;
  void Hide();
};

}  // namespace game
