/*
 * Polls a hook for the number of unclaimed achievements and opens or closes an animated badge to
 * match. Update weighs the count against both the visible flag and the animator's close parameter,
 * and acts only when they disagree with it.
 */
#include "game/city/SettingsAchievementNotifications.h"

#include <string>

#include "engine/Time.h"
#include "game/city/GlobeNotifications.h"
#include "game/common/Yielders.h"

namespace game {
namespace {
constexpr const char* kClose = GlobeNotifications::kCloseParameter;
}  // namespace

SettingsAchievementNotifications::Hooks& SettingsAchievementNotifications::hooks() {
  static Hooks h;
  return h;
}

void SettingsAchievementNotifications::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0) return;
  // An unset hook counts as 0, which closes the badge.
  const int count = hooks().unclaimedLoadedAchievements ? hooks().unclaimedLoadedAchievements() : 0;
  if (count > 0) {
    if (Text) Text->text = std::to_string(count);
    const bool open = visible && Animator && !Animator->GetBool(kClose) && Animator->enabled();
    if (open) return;
    visible = true;
    if (Animator) {
      Animator->set_enabled(true);
      Animator->SetBool(kClose, false);
    }
    if (GlowObject) GlowObject->SetActive(true);
    return;
  }
  // Before the first opening visible is already false, but the close parameter may not be set yet;
  // the badge is then still closed once.
  const bool closed = !visible && (!Animator || Animator->GetBool(kClose));
  if (closed) return;
  visible = false;
  if (Animator) Animator->SetBool(kClose, true);
  StartCoroutine(SwitchOffLater());
  if (GlowObject) GlowObject->SetActive(false);
}

engine::Routine SettingsAchievementNotifications::SwitchOffLater() {
  co_await Yielders::Get(GlobeNotifications::kCloseSeconds);
  if (Animator) Animator->set_enabled(false);
}

}  // namespace game
