#pragma once
// The trigger areas of the hunter's field, each a small component of its
// own: the top turns animals down, the bottom turns the living up, the
// sides turn birds back and let foxes run out, the catch area below takes
// the fallen and the field's own area takes whatever leaves it. The
// background answers taps with nothing.
#include "engine/Behaviour.h"
#include "engine/Physics2D.h"

namespace game {

class HunterAnimal;
class HunterGameController;

// The animal a collider belongs to, or null.
HunterAnimal* AnimalOf(const engine::Collider2D* collider);

class HunterGameTopColliderScript : public engine::Behaviour {
 public:
  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
};

class HunterGameBottom : public engine::Behaviour {
 public:
  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
};

class HunterGameSideColliderScript : public engine::Behaviour {
 public:
  bool isLeftCollider = false;

  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
};

class HunterGameDieCollider : public engine::Behaviour {
 public:
  engine::Ref<HunterGameController> Controller;

  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
};

class HunterGameLeaveFieldCollider : public engine::Behaviour {
 public:
  static constexpr const char* kLeavingLog = "IS LEAVING!";

  engine::Ref<HunterGameController> Controller;

  void Awake() override;

 private:
  void OnTriggerExit2D(engine::Collider2D* other);
};

class HunterGameBackgroundScript : public engine::Behaviour {
 public:
  engine::Ref<HunterGameController> Controller;

  void Awake() override;
  void Clicked() {}
};

}  // namespace game
