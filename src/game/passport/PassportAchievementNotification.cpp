/*
 * Every kCheckFrames frames, compares the number of unclaimed achievements with what is shown and
 * opens or closes the notice through its animator, which is switched off once the closing time has
 * passed.
 */
#include "game/passport/PassportAchievementNotification.h"

#include "engine/Time.h"
#include "game/common/Yielders.h"
#include "game/passport/AchievementsManager.h"

namespace game {

void PassportAchievementNotification::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0) return;
  // A missing animator counts as closed, so with nothing unclaimed and nothing visible no
  // coroutine is started.
  const bool closing = !Animator || Animator->GetBool(kCloseParameter);
  if (AchievementsManager::instance() && AchievementsManager::UnclaimedCount() >= 1) {
    if (visible && Animator && Animator->enabled() && !closing) return;
    visible = true;
    if (Animator) {
      Animator->set_enabled(true);
      Animator->SetBool(kCloseParameter, false);
    }
    return;
  }
  if (!visible && closing) return;
  visible = false;
  if (Animator) Animator->SetBool(kCloseParameter, true);
  StartCoroutine(DisableWhenClosed());
}

engine::Routine PassportAchievementNotification::DisableWhenClosed() {
  co_await Yielders::Get(kCloseSeconds);
  // Shown again meanwhile: it stays on.
  if (!visible && Animator) Animator->set_enabled(false);
}

}  // namespace game
