#pragma once
// The desk's highlight: it pulses while a shelf item is dragged elsewhere
// and stays lit while the dragged item is over the desk.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class SouvenirStorePopup;

class SouvenirStoreDeskHighlight : public engine::Behaviour {
 public:
  static constexpr float kFlashHalfSeconds = 0.25f;

  engine::Ref<SouvenirStorePopup> Store;
  engine::Ref<engine::SpriteRenderer> Flash;
  bool flashing = false;
  bool hovering = false;

  void SetHovering(bool hovering);

  void Update() override;

 private:
  void SetAlpha(float alpha);
};

}  // namespace game
