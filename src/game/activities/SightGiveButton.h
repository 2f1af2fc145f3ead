#pragma once
// A giving button before the fountain: a press gives its value from the
// purse. It turns red and ignores presses while the purse holds less; it
// is gone where the sight takes no gifts.
#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace game {

class SightGiveButton : public engine::Behaviour {
 public:
  static constexpr engine::Color kShortColor{1, 0, 0, 1};

  bool isActive = true;
  int value = 5;
  bool canAfford = true;

  void Start() override;
  void Update() override;

 private:
  void SetColor(const engine::Color& color);
};

}  // namespace game
