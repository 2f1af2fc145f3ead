/*
 * Runs the claim as a small state machine stepped by taps. Show creates the overlay,
 * SetRewardObjects supplies the list, and Activate starts the delay after which ready lets taps
 * through. ClaimClick then picks the step from claims and summaryShown: the opening, the next
 * reward, the summary or the close. The claiming flag holds off further taps while a step runs,
 * and closed turns late calls into no-ops.
 */
#include "game/ui/FullScreenClaimController.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/ui/CurrencyWallet.h"

namespace game {
namespace {

// Only y differs, so the mask keeps its width while it opens from flat.
constexpr engine::Vector3 kMaskClosed{30, 0, 1};
constexpr engine::Vector3 kMaskOpen{30, 15, 1};
constexpr float kPatternFrom = 100;
constexpr float kPatternTo = 15;
constexpr engine::Vector3 kBurstScale{20, 20, 1};
// Past this share of the stretch the chest shows its open picture.
constexpr float kOpenAt = 0.1f;

}  // namespace

FullScreenClaimController* FullScreenClaimController::Show(const std::string& claimItemResourcePath,
                                                           engine::Vector3 claimItemScale,
                                                           engine::Color backgroundColor,
                                                           engine::Color glowColor,
                                                           engine::Color claimGlowColor,
                                                           std::function<void()> callback) {
  engine::GameObject* obj = engine::Instantiate(engine::Resources::Load(kTemplatePath));
  auto* claim = obj ? obj->GetComponent<FullScreenClaimController>() : nullptr;
  // A copy without the controller is destroyed here rather than left in the scene; the caller gets
  // null and has to check for it.
  if (!claim) {
    engine::Debug::LogError("The reward claim overlay has no template");
    if (obj) engine::Destroy(obj);
    return nullptr;
  }
  claim->Callback = std::move(callback);
  if (claim->Glow) claim->Glow->set_color(glowColor);
  if (claim->ClaimGlow) claim->ClaimGlow->set_color(claimGlowColor);
  if (claim->Background) claim->Background->set_color(backgroundColor);
  // GlowColor is the tint that Glow flashes to between rewards, hence the claim glow's colour and
  // not the glow's own.
  claim->GlowColor = claimGlowColor;
  // OnEnable repaints both glows from these two fields, so they have to match the colours given to
  // the renderers above.
  claim->glowOriginalColor = glowColor;
  claim->claimGlowOriginalColor = claimGlowColor;
  claim->RewardsObject.clear();
  if (claim->ClaimObject) {
    engine::GameObject* chest = engine::Instantiate(engine::Resources::Load(claimItemResourcePath),
                                                    claim->ClaimObject->transform());
    if (chest) {
      chest->transform()->set_localScale(claimItemScale);
      chest->transform()->set_localPosition({0, 0, 0});
      claim->ClosedSprite = chest->GetComponent<engine::SpriteRenderer>();
      if (chest->transform()->childCount() > 0)
        claim->OpenSprite =
            chest->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    } else {
      engine::Debug::LogWarning("No claim object template at " + claimItemResourcePath);
    }
  }
  return claim;
}

void FullScreenClaimController::SetRewardObjects(std::vector<FullScreenClaimItem> rewards) {
  // The caller's reply can arrive after the overlay has closed.
  if (closed) return;
  RewardsObject = std::move(rewards);
}

void FullScreenClaimController::Activate() {
  if (closed) return;
  StartCoroutine(ShowClaimObject());
}

engine::Routine FullScreenClaimController::ShowClaimObject() {
  co_await Yielders::Get(kActivateDelay);
  if (ClosedSprite) ClosedSprite->set_enabled(true);
  if (OpenSprite) OpenSprite->set_enabled(false);
  if (ClaimObjectContainer) ClaimObjectContainer->SetActive(true);
  // Set last, so no tap counts before the claim object is switched on.
  ready = true;
}

void FullScreenClaimController::Awake() {
  Handle(messages::kClicked, &FullScreenClaimController::Clicked);
}

void FullScreenClaimController::OnEnable() {
  // Earlier tweens go first; otherwise they would keep writing over the scales and colours reset
  // below.
  StopTweens();
  claims = 0;
  if (ClaimObjectContainer) ClaimObjectContainer->SetActive(false);
  if (ClaimObject) {
    ClaimObject->SetActive(true);
    ClaimObject->transform()->set_localScale(
        {kClaimObjectScale, kClaimObjectScale, kClaimObjectScale});
  }
  if (ClaimGlow) {
    ClaimGlow->gameObject()->SetActive(false);
    ClaimGlow->transform()->set_localScale({kClaimGlowScale, kClaimGlowScale, kClaimGlowScale});
    ClaimGlow->set_color(claimGlowOriginalColor);
  }
  if (Glow) Glow->set_color(glowOriginalColor);
  if (Mask) {
    Mask->transform()->set_localScale(kMaskClosed);
    engine::Tweens::Scale(Mask->transform(), kMaskOpen, kMaskSeconds)
        .SetEase(engine::Ease::OutSine);
  }
  if (Pattern) {
    // The loop has no end of its own, so it holds a Ref and a step after the renderer is gone does
    // nothing.
    engine::Ref<engine::SpriteRenderer> pattern(Pattern);
    patternTween =
        engine::Tweens::Value(kPatternFrom, kPatternTo, kPatternSeconds, [pattern](float height) {
          if (pattern) pattern->size.y = height;
        }).SetLoops(-1);
  }
}

void FullScreenClaimController::ClaimClick() {
  // Before the claim object shows, the caller's request may still run.
  if (!ready || closed || claiming) return;
  // Stays set until SetNextItem or ShowSummary clears it, which covers the whole opening of about
  // 1.15 seconds.
  claiming = true;
  if (summaryShown) {
    Close();
    return;
  }
  // With three rewards, taps one to three reveal them, the fourth shows the summary and the fifth
  // closes. With none, the first tap goes straight to the summary.
  if (claims < static_cast<int>(RewardsObject.size())) {
    if (claims == 0) {
      StartCoroutine(Opening());
      return;
    }
    SetNextItem();
    if (Glow) {
      engine::Ref<engine::SpriteRenderer> glow(Glow);
      const engine::Color back = glowOriginalColor;
      engine::Tweens::Color(Glow, GlowColor, kFlashSeconds)
          .SetEase(engine::Ease::InSine)
          .OnComplete([glow, back] {
            if (glow)
              engine::Tweens::Color(glow, back, kFlashSeconds).SetEase(engine::Ease::InSine);
          });
    }
    return;
  }
  ShowSummary();
}

// The stretch, burst and reveal times count from the end of the squash. With the tap at 0, the
// squash ends at 0.15 s, the stretch starts at 0.35 s, the burst at 0.55 s and the first reward
// shows at 1.15 s.
engine::Routine FullScreenClaimController::Opening() {
  if (Sound) Sound->Play();
  engine::Transform* chest = ClaimObject ? ClaimObject->transform() : nullptr;
  // Both poses derive from the scale before the squash: from 3 the holder goes to 3.3 wide and 2.1
  // high, then to 3 wide and 3.3 high.
  const engine::Vector3 s = chest ? chest->localScale() : engine::Vector3{};
  if (chest) engine::Tweens::Scale(chest, {1.1f * s.x, 0.7f * s.y, s.z}, kSquashSeconds);
  co_await Yielders::Get(kSquashSeconds + kStretchAfter);
  if (chest) {
    engine::Ref<FullScreenClaimController> self(this);
    auto opened = std::make_shared<bool>(false);
    auto stretch = std::make_shared<engine::Tweener>();
    *stretch = engine::Tweens::Scale(chest, {s.x, 1.1f * s.y, s.z}, kStretchSeconds)
                   .SetEase(engine::Ease::InExpo);
    stretch->OnUpdate([self, opened, stretch] {
      if (!self || *opened || !stretch->IsActive()) return;
      // A tenth of the 0.3 s stretch puts the swap of pictures about 0.03 s in; the opened flag
      // lets it happen only once.
      if (stretch->Elapsed() / stretch->Duration() <= kOpenAt) return;
      *opened = true;
      if (self->ClosedSprite) self->ClosedSprite->set_enabled(false);
      if (self->OpenSprite) self->OpenSprite->set_enabled(true);
    });
  }
  co_await Yielders::Get(kBurstAfter - kStretchAfter);
  Burst();
  co_await Yielders::Get(kRevealAfter - kBurstAfter);
  SetNextItem();
}

void FullScreenClaimController::Burst() {
  if (!ClaimGlow) return;
  ClaimGlow->gameObject()->SetActive(true);
  engine::Ref<FullScreenClaimController> self(this);
  const engine::Color full = ClaimGlow->color().WithAlpha(1);
  engine::Tweens::Color(ClaimGlow, full, kBurstLegSeconds).SetEase(engine::Ease::InOutSine);
  engine::Tweens::Scale(ClaimGlow->transform(), kBurstScale, kBurstLegSeconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self, full] {
        if (!self) return;
        // The chest is hidden while the glow is at its largest, about 1.05 s after the tap, and
        // the reward follows roughly 0.1 s later.
        if (self->ClaimObject) self->ClaimObject->SetActive(false);
        if (!self->ClaimGlow) return;
        engine::Tweens::Color(self->ClaimGlow, full.WithAlpha(0), kBurstLegSeconds)
            .SetEase(engine::Ease::InOutSine);
        engine::Tweens::Scale(self->ClaimGlow->transform(), {0, 0, 0}, kBurstLegSeconds)
            .SetEase(engine::Ease::InOutSine);
      });
}

void FullScreenClaimController::SetNextItem() {
  if (Claimer) Claimer->gameObject()->SetActive(true);
  // at() throws past the end, so ClaimClick compares claims with the list size before it starts a
  // reveal.
  const FullScreenClaimItem& reward = RewardsObject.at(static_cast<size_t>(claims));
  ++claims;
  // Counted after the increment: the first of three rewards leaves 2.
  const int remaining = static_cast<int>(RewardsObject.size()) - claims;
  const bool item = reward.Type == FullScreenClaimer::kItem;
  if (Claimer)
    Claimer->SetItem(reward.Type, item ? 1 : reward.Amount, remaining,
                     item ? reward.Name : std::string(), item ? reward.ImageUrl : std::string());
  claiming = false;
}

void FullScreenClaimController::ShowSummary() {
  if (Claimer) {
    Claimer->Reset();
    Claimer->gameObject()->SetActive(false);
  }
  if (Summary) {
    Summary->gameObject()->SetActive(true);
    Summary->SetItems(RewardsObject);
  }
  summaryShown = true;
  claiming = false;
}

void FullScreenClaimController::Close() {
  // Set before the callback, so a call from there to ClaimClick, Activate or SetRewardObjects
  // returns at once. Callback runs only on this path, not when the overlay is destroyed in another
  // way.
  closed = true;
  CurrencyWallet::RefreshDisplay(true);
  if (Callback) Callback();
  StopTweens();
  engine::Destroy(gameObject());
}

void FullScreenClaimController::StopTweens() {
  for (engine::Component* c : std::initializer_list<engine::Component*>{
           Mask.get(), Pattern.get(), Glow.get(), ClaimGlow.get()})
    if (c) engine::Tweens::Kill(c->gameObject());
  if (ClaimObject) engine::Tweens::Kill(ClaimObject.get());
  // This tween was made from two numbers and a function, with no target object given, so it is
  // stopped through its own handle.
  patternTween.Kill();
}

// Both OnDisable and OnDestroy come here, so it must bear a second run and parts that are already
// gone.
void FullScreenClaimController::HideRewards() {
  StopTweens();
  if (Claimer) {
    Claimer->Reset();
    Claimer->gameObject()->SetActive(false);
  }
  if (Summary) {
    Summary->Reset();
    Summary->gameObject()->SetActive(false);
  }
}

void FullScreenClaimController::OnDisable() { HideRewards(); }

void FullScreenClaimController::OnDestroy() {
  closed = true;
  HideRewards();
}

}  // namespace game
