#pragma once
// Runs the callbacks its template bound, in order, on a tap; optionally
// with a short press-in of the button first.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace game {

class OnClickEvent : public engine::Behaviour {
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kPressSeconds = 0.1f;

  std::vector<std::function<void()>> Receiver;
  bool ClickAnimation = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
