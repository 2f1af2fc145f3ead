/*
 * Waking binds the tap message, and starting launches a coroutine that decides, after a short
 * wait, whether the hint is shown. Both the tap and the hint are gated by stored integers that
 * read as 0 until set.
 */
#include "game/passport/PassportAchievementRibbon.h"

#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/passport/AchievementsManager.h"
#include "game/passport/Passport.h"
#include "game/ui/TooltipInfoScript.h"

namespace game {

void PassportAchievementRibbon::Awake() {
  Handle(messages::kClicked, &PassportAchievementRibbon::Clicked);
}

void PassportAchievementRibbon::Start() { StartCoroutine(Hint()); }

engine::Routine PassportAchievementRibbon::Hint() {
  co_await Yielders::Get(kHintDelay);
  if (AchievementsManager::UnclaimedCount() < 1 ||
      engine::PlayerPrefs::GetInt(kStarClaimPref, 0) != 1 ||
      engine::PlayerPrefs::GetInt(kSeenHintPref, 0) != 0)
    co_return;
  // Stored before the tooltip goes up, so a later run of this coroutine stops at the check above.
  engine::PlayerPrefs::SetInt(kSeenHintPref, 1);
  const engine::Vector3 at = transform()->position() - engine::Vector3{0, kHintBelow, 0};
  TooltipInfoScript::Show(this, TrekvaleManager::GetTranslatedTerm(kHintTerm), at, true, 1, 1, 0);
}

void PassportAchievementRibbon::Clicked() {
  // With no book set, or while a claim is running, the tap is dropped and not kept for later.
  if (!Passport || game::Passport::Claiming()) return;
  if (engine::PlayerPrefs::GetInt(game::Passport::kCityOverlayPref, 0) != 1 ||
      engine::PlayerPrefs::GetInt(game::Passport::kClaimOverlayPref, 0) != 1)
    return;
  Passport->ShowAchievementsPage();
}

}  // namespace game
