#pragma once
// The energy popup's launcher: hidden, and deaf to taps, until the player
// has been shown the suggested weather item; then on for good.
#include "engine/Behaviour.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"

namespace game {

class EnergyPopupButton : public engine::Behaviour {
 public:
  static constexpr const char* kSeenSuggestedItemPref = "SEEN_SUGGESTED_ITEM";
  static constexpr long kCheckFrames = 60;

  engine::Ref<engine::BoxCollider2D> BoxCollider;
  engine::Ref<engine::SpriteRenderer> Sprite;
  // Checked once already; switched on.
  bool tried = false;
  bool active = false;

  void Awake() override;
  void Update() override;
};

}  // namespace game
