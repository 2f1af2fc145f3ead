/*
 * Opens or closes a badge when the currency record's flag and the visible flag differ. On closing,
 * the animator stays on to play the animation, and DisableWhenClosed switches it off a second
 * later.
 */
#include "game/city/SocialRewardsNotifications.h"

#include "engine/Time.h"
#include "game/city/GlobeNotifications.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {

void SocialRewardsNotifications::OnEnable() { Check(); }

void SocialRewardsNotifications::Update() {
  if (engine::Time::frameCount() % kCheckFrames == 0) Check();
}

void SocialRewardsNotifications::Check() {
  // With no currency manager yet, nothing changes and a later check catches up.
  if (!CurrencyManager::Instance()) return;
  const bool waiting = CurrencyManager::Data().haveUnclaimedSocialRewards;
  // Acting only on a change keeps the count-up from starting again at each check while the badge
  // is open.
  if (waiting && !visible) {
    if (Text) TextMeshProAnimator::Init(Text->gameObject(), 1, kCountSeconds);
    visible = true;
    if (Animator) {
      Animator->set_enabled(true);
      Animator->SetBool(GlobeNotifications::kCloseParameter, false);
    }
  } else if (!waiting && visible) {
    visible = false;
    if (Animator) Animator->SetBool(GlobeNotifications::kCloseParameter, true);
    StartCoroutine(DisableWhenClosed());
  }
}

engine::Routine SocialRewardsNotifications::DisableWhenClosed() {
  co_await Yielders::Get(kCloseSeconds);
  // Shown again meanwhile: it stays on.
  if (!visible && Animator) Animator->set_enabled(false);
}

}  // namespace game
