/*
 * Compares the unclaimed counts with those of the previous check and updates the passport button's
 * mark and shine on a change. New stars also raise pendingStarAnim, which lives in the world's
 * state and is held until the screen is free. The badge part waits for the backpack pref; the
 * announcement part runs on each check.
 */
#include "game/city/PassportNotifications.h"

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/SightPinPointScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {
struct PassportBadgeState {
  bool pendingStarAnim = false;
};
}  // namespace

PassportNotifications::Hooks& PassportNotifications::hooks() {
  static Hooks h;
  return h;
}

bool& PassportNotifications::pendingStarAnim() {
  return engine::World::Current().State<PassportBadgeState>().pendingStarAnim;
}

void PassportNotifications::SetLit(bool on) {
  if (!HUDElement) return;
  if (auto* face = HUDElement->GetComponent<ButtonTemplate>(); face && face->Exclamation)
    face->Exclamation->SetActive(on);
  if (BaseButton* button = HUDElement->Button()) button->EnableShine(on);
}

void PassportNotifications::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0) return;
  const int64_t stars = CurrencyManager::Data().unclaimedStars;
  const int64_t souvenirs = CurrencyManager::Data().unclaimedSouvenirs;
  const int64_t achievements = hooks().unclaimedAchievements ? hooks().unclaimedAchievements() : 0;
  // Until the backpack has been opened the last counts stay unrecorded at -1, so the first check
  // afterwards sees a change and lights the badge for rewards that were already waiting.
  if (engine::PlayerPrefs::GetInt(kBackpackOpenedPref, 0) == 1) {
    if (stars != lastCountStars && stars > 0) pendingStarAnim() = true;
    if (stars != lastCountStars || souvenirs != lastCountSouvernis ||
        achievements != lastCountAchievements) {
      // Going from 0 stars to 2 sets the mark and the shine. A later change with something still
      // unclaimed only enables the shine again, and all three counts at zero put both out.
      if (stars > 0 || souvenirs > 0 || achievements > 0) {
        if (!visible) {
          if (HUDElement)
            if (auto* face = HUDElement->GetComponent<ButtonTemplate>(); face && face->Exclamation)
              face->Exclamation->SetActive(true);
          visible = true;
        }
        if (HUDElement)
          if (BaseButton* button = HUDElement->Button()) button->EnableShine(true);
      } else if (visible) {
        SetLit(false);
        visible = false;
      }
    }
    lastCountStars = stars;
    lastCountSouvernis = souvenirs;
    lastCountAchievements = achievements;
  }
  PopupsManager* stack = PopupsManager::Existing();
  // With a popup open, a cinematic pending or no popup manager yet, the flag stays set and a later
  // check tries again.
  if (pendingStarAnim() && stack && stack->Popups.empty() &&
      !SightPinPointScript::PendingCinematic()) {
    // Cleared before the hook is called, so one raised flag leads to one announcement.
    pendingStarAnim() = false;
    if (hooks().announceCityStar) hooks().announceCityStar();
  }
}

}  // namespace game
