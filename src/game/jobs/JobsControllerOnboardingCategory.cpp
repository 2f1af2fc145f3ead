/*
 * Gives a card its band's translated name and symbol picture, then sends it off. SetCategory is
 * the way in and starts Fly, which destroys the card after its hold and flight, 0.65 seconds in
 * all. Without a band no flight starts, and the card stays.
 */
#include "game/jobs/JobsControllerOnboardingCategory.h"

#include "engine/Tween.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/jobs/JobSpinnerSymbol.h"
#include "game/jobs/JobSpinnerWheelArea.h"

namespace game {

void JobsControllerOnboardingCategory::SetCategory(JobSpinnerWheelArea* area) {
  wa = area;
  if (!area) return;
  if (CategoryName) CategoryName->text = TrekvaleManager::GetTranslatedTerm(area->CategoryI2Name);
  if (CategorySprite && area->Symbol && area->Symbol->Sprite)
    CategorySprite->sprite = area->Symbol->Sprite->sprite;
  StartCoroutine(Fly());
}

engine::Routine JobsControllerOnboardingCategory::Fly() {
  transform()->set_localScale({0.01f, 0.01f, 1});
  engine::Tweens::Scale(transform(), {1, 1, 1}, kGrowSeconds).SetEase(engine::Ease::OutQuad);
  // The hold includes the 0.25 seconds of growing, so the card rests at full size for about 0.15.
  co_await Yielders::Get(kHoldSeconds);
  if (CategorySprite && wa && wa->Symbol) {
    engine::Transform* symbol = wa->Symbol->transform();
    engine::Transform* sprite = CategorySprite->transform();
    // Only the symbol picture travels, in world space, to match a wheel turned to any angle. The
    // target is read once, so a wheel moving during the flight is not followed.
    engine::Tweens::Move(sprite, symbol->position(), kFlySeconds).SetEase(engine::Ease::InSine);
    engine::Tweens::Rotate(sprite, symbol->eulerAngles(), kFlySeconds)
        .SetEase(engine::Ease::InSine);
  }
  if (Fade) engine::Tweens::Alpha(Fade.get(), 0, kFlySeconds);
  co_await Yielders::Get(kFlySeconds);
  engine::Destroy(gameObject());
}

}  // namespace game
