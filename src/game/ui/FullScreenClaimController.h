#pragma once
// A full-screen overlay that reveals rewards with some ceremony: a claim
// object (a chest or a case) opens on the first tap, each later tap shows
// the next reward, a summary row follows the last one, and the tap on the
// summary closes the overlay. The caller opens it at once, hands over the
// rewards from its backend reply and then activates it; taps count only
// once the activated claim object is showing.
#include <functional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/ui/FullScreenClaimer.h"

namespace game {

class FullScreenClaimController : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/FullScreenClaim/ClaimOverlay";
  static constexpr float kActivateDelay = 0.5f;
  static constexpr float kMaskSeconds = 0.25f;
  static constexpr float kPatternSeconds = 200;
  static constexpr float kClaimGlowScale = 2.358953f;
  static constexpr float kClaimObjectScale = 3;
  static constexpr float kSquashSeconds = 0.15f;
  static constexpr float kStretchAfter = 0.2f;
  static constexpr float kStretchSeconds = 0.3f;
  static constexpr float kBurstAfter = 0.4f;
  static constexpr float kBurstLegSeconds = 0.5f;
  static constexpr float kRevealAfter = 1;
  static constexpr float kFlashSeconds = 0.2f;

  engine::Ref<engine::SpriteMask> Mask;
  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::SpriteRenderer> Pattern;
  engine::Ref<engine::SpriteRenderer> Glow;
  engine::Ref<engine::SpriteRenderer> ClaimGlow;
  engine::Color GlowColor;
  engine::Ref<engine::GameObject> ClaimObjectContainer;
  engine::Ref<engine::GameObject> ClaimObject;
  engine::Ref<engine::SpriteRenderer> ClosedSprite;
  engine::Ref<engine::SpriteRenderer> OpenSprite;
  engine::Ref<FullScreenClaimer> Claimer;
  engine::Ref<FullScreenClaimSummaryController> Summary;
  engine::Ref<engine::AudioSource> Sound;
  engine::Color glowOriginalColor;
  engine::Color claimGlowOriginalColor;
  std::function<void()> Callback;

  // Opens the overlay with the claim object hidden. Keep the result as a
  // Ref: the overlay may be gone by the time the caller's reply comes.
  static FullScreenClaimController* Show(const std::string& claimItemResourcePath,
                                         engine::Vector3 claimItemScale,
                                         engine::Color backgroundColor, engine::Color glowColor,
                                         engine::Color claimGlowColor,
                                         std::function<void()> callback = {});

  void SetRewardObjects(std::vector<FullScreenClaimItem> rewards);
  void Activate();
  void ClaimClick();
  // The tap message of the overlay's template.
  void Clicked() { ClaimClick(); }

  // Rewards revealed so far, and whether the summary row is up.
  int Claims() const { return claims; }
  bool SummaryShown() const { return summaryShown; }
  bool Ready() const { return ready; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowClaimObject();
  engine::Routine Opening();
  void Burst();
  void SetNextItem();
  void ShowSummary();
  void Close();
  void StopTweens();
  void HideRewards();

  engine::Tweener patternTween;
  bool claiming = false;
  bool ready = false;
  bool summaryShown = false;
  bool closed = false;
  int claims = 0;
  std::vector<FullScreenClaimItem> RewardsObject;
};

}  // namespace game
