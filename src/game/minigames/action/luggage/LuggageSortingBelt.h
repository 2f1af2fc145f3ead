#pragma once
// The luggage game's belts: a fixed belt that drives what rests on it, the
// lever that turns a switchable belt (a surface effector) about, and the
// scroller that moves a belt's texture.
#include "engine/Behaviour.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/SurfaceEffector2D.h"

namespace game {

class LuggageSortingSpriteScroller;

// Every physics step of a contact it sets the body's velocity to its right
// axis times speed times the step's time; a first touch bounces.
class LuggageSortinGameBelt : public engine::Behaviour {
 public:
  float speed = 0;

  void Awake() override;

 private:
  void OnCollisionEnter2D(const engine::Collision2D& collision);
  void OnCollisionStay2D(const engine::Collision2D& collision);
};

class LuggageSortingGameLever : public engine::Behaviour {
 public:
  static constexpr const char* kArrowName = "Arrow";
  static constexpr float kTurnDegrees = 75;

  engine::Ref<engine::SurfaceEffector2D> effector;
  int speed = 0;
  // The belt's texture scroll.
  float animSpeed = -0.25f;
  bool clicked = false;

  // A tap: the belt turns about and the lever tips over.
  void Clicked();
  void ChangeSpeed();

  void Awake() override;
  void Start() override;
};

// Adds Scroll times the frame time to Offset every frame and shows it as
// the texture offset of the material on its object.
class LuggageSortingSpriteScroller : public engine::Behaviour {
 public:
  engine::Vector2 Scroll{0.05f, 0.05f};
  engine::Vector2 Offset{0, 0};

  void Update() override;
};

}  // namespace game
