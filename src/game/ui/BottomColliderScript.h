#pragma once
// A kill area: whatever 2D collider comes into its trigger is destroyed
// with its object.
#include "engine/Behaviour.h"
#include "engine/TriggerContacts2D.h"

namespace game {

class BottomColliderScript : public engine::Behaviour {
 public:
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other);

 private:
  engine::TriggerContacts2D contacts_;
};

}  // namespace game
