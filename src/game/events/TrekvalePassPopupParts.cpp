/*
 * Drives three display parts of a popup: a picture chosen by thresholds, a marker that keeps level
 * with a followed row, and a swinging label that counts claimable rows. AdjustRanges sets the
 * thresholds that Adjust compares with, so it has to run first when they depend on a maximum. The
 * marker and the label work from Update, and their tweens are killed in OnDestroy.
 */
#include "game/events/TrekvalePassPopupParts.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/common/TrekvaleManager.h"
#include "game/events/TrekvalePassPopup.h"

namespace game {

// Overwrites the stored thresholds in place: a MaxFactor of 0.25 with a max of 10 gives 2.5, which
// rounds to 2.
void AmountSpriteAdjuster::AdjustRanges(int64_t max) {
  if (!Amounts) return;
  for (SpriteAmount& entry : *Amounts)
    entry.Amount = static_cast<int64_t>(std::nearbyint(entry.MaxFactor * static_cast<float>(max)));
}

void AmountSpriteAdjuster::Adjust(int64_t amount) {
  if (!Amounts || Amounts->empty()) return;
  // Sorting a copy leaves the configured order alone; among equal thresholds the one listed last
  // wins.
  std::vector<SpriteAmount> ordered = *Amounts;
  std::stable_sort(
      ordered.begin(), ordered.end(),
      [](const SpriteAmount& a, const SpriteAmount& b) { return a.Amount < b.Amount; });
  std::shared_ptr<engine::Sprite> sprite = ordered.front().Sprite;
  for (const SpriteAmount& entry : ordered) {
    // The comparison is strict: with thresholds 0, 10 and 50, an amount of 10 still shows the
    // first picture and 11 shows the second.
    if (entry.Amount >= amount) break;
    sprite = entry.Sprite;
  }
  if (image) image->sprite = sprite;
}

void TrekvalePassCurrentTierLine::Awake() {
  if (!rt) rt = GetComponent<engine::RectTransform>();
}

void TrekvalePassCurrentTierLine::Update() {
  if (!TierToFollow || !rt) return;
  engine::Transform* self = transform();
  engine::Transform* parent = self->parent();
  const engine::Vector3 row = TierToFollow->transform()->position();
  // The row's world position is brought into the parent's space, because localPosition is written
  // in that space.
  const float rowX = parent ? parent->InverseTransformPoint(row).x : row.x;
  const float target = ExtraOffset + (rowX - rt->sizeDelta().x / 2 - kLeftShift);
  // The first tier seen is no change, so the marker jumps to it instead of sliding.
  const bool changed = lastSeenTier && lastSeenTier.get() != TierToFollow.get();
  if (changed && !Animating) {
    Animating = true;
    const float from = self->localPosition().x;
    engine::Ref<TrekvalePassCurrentTierLine> me(this);
    // The target is fixed when the slide starts; once Animating drops, the next Update places the
    // marker on the row's current position.
    move_ = engine::Tweens::Value(from, target, kMoveSeconds,
                                  [me](float x) {
                                    if (!me) return;
                                    engine::Vector3 p = me->transform()->localPosition();
                                    me->transform()->set_localPosition({x, p.y, p.z});
                                  })
                .SetEase(engine::Ease::InOutSine)
                .OnComplete([me] {
                  if (me) me->Animating = false;
                });
  } else if (!Animating) {
    self->set_localPosition({target, self->localPosition().y, 0});
  }
  lastSeenTier = TierToFollow;
}

void TrekvalePassCurrentTierLine::OnDestroy() { move_.Kill(); }

void TrekvalePassTiersToClaim::OnDestroy() { swing_.Kill(); }

void TrekvalePassTiersToClaim::Start() {
  if (!cg) cg = GetComponent<engine::CanvasGroup>();
  templateText = TrekvaleManager::GetTranslatedTerm(kTerm);
  const float from = transform()->localPosition().x;
  engine::Ref<TrekvalePassTiersToClaim> me(this);
  swing_ = engine::Tweens::Value(from, 20, 0.5f,
                                 [me](float x) {
                                   if (!me) return;
                                   engine::Vector3 p = me->transform()->localPosition();
                                   me->transform()->set_localPosition({x, p.y, p.z});
                                 })
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

int TrekvalePassTiersToClaim::Count() const {
  if (!Popup) return 0;
  int n = 0;
  for (const auto& row : Popup->Tiers)
    if (row && row->CanClaim && row->ToTheLeft()) ++n;
  return n;
}

void TrekvalePassTiersToClaim::Update() {
  if (engine::Time::frameCount() % kCountFrames != 0) return;
  const int count = Count();
  if (count < 1) {
    // Alpha hides the label while Update goes on counting.
    if (cg) cg->alpha = 0;
    return;
  }
  if (cg) cg->alpha = 1;
  if (!Text) return;
  // Starting from the untouched template keeps the mark available for the next count.
  std::string text = templateText;
  const size_t at = text.find(kCountMark);
  if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
  Text->text = text;
}

}  // namespace game
