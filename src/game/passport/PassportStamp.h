#pragma once
// A stamp on a city page: the arrival stamp or the completed one. Each
// opening places it a little differently; Stamp() presses it once with the
// rubber stamp, holding the book's page turning meanwhile.
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/AlphaScript.h"
#include "game/passport/Passport.h"

namespace game {

class PassportStamp : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kApproachSpeed = 2;
  static constexpr float kReturnSpeed = 1.4f;
  static constexpr float kPressedSeconds = 0.4f;
  static constexpr float kAfterFadeSeconds = 0.25f;
  static constexpr float kPressedScale = 0.8f;

  // The book among the stamp's parents; none outside a book.
  engine::Ref<Passport> passport;
  // The stamp's own picture, hidden until shown or pressed.
  engine::Ref<engine::SpriteRenderer> Sprite;
  engine::Ref<engine::GameObject> TempStamp;
  engine::Ref<engine::TextLabel> TempStampName;
  engine::Vector3 MinPosition{0, 0, 0};
  engine::Vector3 MaxPosition{0, 0, 0};
  float MinRotation = 0;
  float MaxRotation = 0;
  engine::Ref<AlphaScript> Stamper;
  engine::Ref<engine::AudioSource> CompleteSound;
  bool stamped = false;
  // The stamping runs.
  bool pressing = false;

  // The random placement, and the book.
  void Awake() override;
  void Show();
  // Once per stamp.
  void Stamp();

 private:
  engine::Routine Press();
  void HoldBook(bool hold);
};

}  // namespace game
