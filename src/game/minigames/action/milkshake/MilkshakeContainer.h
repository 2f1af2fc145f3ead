#pragma once
// A milkshake container at the top of the screen: it shows its flavour's
// liquid and hands that liquid and its pour speed to the start piece in its
// third of the screen.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class MilkshakeController;

enum class Flavour { Vanilla = 0, Strawberry = 1, Blueberry = 2 };

class MilkshakeContainer : public engine::Behaviour {
 public:
  static constexpr const char* kNoSpriteLog =
      "MilkshakeContainer: the controller has no liquid sprite for this flavour";

  Flavour flavour = Flavour::Vanilla;
  engine::Ref<MilkshakeController> controller;
  std::shared_ptr<engine::Sprite> chosenSprite;
  engine::Ref<engine::SpriteRenderer> liquidSR;
  // The pour speed of the streams it feeds.
  float speed = 2;

  // Takes its flavour's sprite from the controller and shows it.
  void Awake() override;
};

}  // namespace game
