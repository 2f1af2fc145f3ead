#pragma once
// The book's achievement ribbon: a tap turns to the achievements page once
// the book's intro overlays have been seen; the first time a starred player
// finds an achievement waiting, a hint points at it, once per installation.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class Passport;

class PassportAchievementRibbon : public engine::Behaviour {
 public:
  static constexpr const char* kStarClaimPref = "PASSPORT_STAR_CLAIM";
  static constexpr const char* kSeenHintPref = "SEEN_PASSPORT_MILESTONE_NOTIF";
  static constexpr const char* kHintTerm = "Passport/PASSPORT_CLAIM_MILESTONE";
  static constexpr float kHintDelay = 0.5f;
  static constexpr float kHintBelow = 0.2f;

  engine::Ref<::game::Passport> Passport;

  void Awake() override;
  void Start() override;
  void Clicked();

 private:
  engine::Routine Hint();
};

}  // namespace game
