#pragma once
// One cell of the memory grid. It lights green when its round picks it; a
// tap on it is judged by the controller on "GameHandler": right when it was
// lit, wrong otherwise, once a round.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class RememberArea : public engine::Behaviour {
 public:
  static constexpr engine::Color kNormal{1, 1, 1, 1};
  static constexpr engine::Color kLit{0, 1, 0, 1};
  static constexpr engine::Color kWrong{1, 0, 0, 1};
  static constexpr engine::Color kMissed{1, 1, 0, 1};
  static constexpr float kBlinkSeconds = 1;

  bool isChecked = false;
  std::shared_ptr<engine::Sprite> crossedSprite;
  std::shared_ptr<engine::Sprite> circleSprite;
  int xCoord = 0;
  int yCoord = 0;
  bool hasBeenChosen = false;
  bool canBlink = true;

  void mouseDown();
  // Lit in this round.
  void Choose();
  // Shows a missed cell: yellow, white a second later, yellow again.
  void Blink();
  // White, and the blink stopped.
  void Normalize();
  // White, not lit, not tapped.
  void Reset();
  void Tint(const engine::Color& color);
  engine::Color tint() const;

  void Awake() override;

 private:
  engine::Routine blink();
  engine::Coroutine blinking_;
};

}  // namespace game
