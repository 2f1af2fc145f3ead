#pragma once
// Small display parts of the season pass popup: the picture that grows with
// an amount, the marker that follows the current tier along the list, and
// the hint counting claimable tiers scrolled out to the left.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "engine/UIImage.h"

namespace game {

class TrekvalePassPopup;

struct SpriteAmount {
  int64_t Amount = 0;   // threshold
  float MaxFactor = 0;  // share of the largest amount
  std::shared_ptr<engine::Sprite> Sprite;
};

class AmountSpriteAdjuster : public engine::Behaviour {
 public:
  engine::Ref<engine::UIImage> image;
  std::optional<std::vector<SpriteAmount>> Amounts;

  // Thresholds become their share of `max` (single precision, halves to even).
  void AdjustRanges(int64_t max);
  // The picture of the last threshold below the amount (the first at least).
  void Adjust(int64_t amount);
};

class TrekvalePassCurrentTierLine : public engine::Behaviour {
 public:
  static constexpr float kMoveSeconds = 1;
  static constexpr float kLeftShift = 41.5f;

  engine::Ref<engine::RectTransform> TierToFollow;
  engine::Ref<engine::RectTransform> rt;
  float ExtraOffset = 0;
  engine::Ref<engine::RectTransform> lastSeenTier;
  bool Animating = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Tweener move_;
};

class TrekvalePassTiersToClaim : public engine::Behaviour {
 public:
  static constexpr const char* kTerm = "PASS_REWARDS_TO_CLAIM";
  static constexpr const char* kCountMark = "{0}";
  static constexpr long kCountFrames = 10;

  engine::Ref<TrekvalePassPopup> Popup;
  engine::Ref<engine::TextLabel> Text;
  engine::Ref<engine::CanvasGroup> cg;
  std::string templateText;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Claimable rows left of the visible part of the list.
  int Count() const;

 private:
  engine::Tweener swing_;
};

}  // namespace game
