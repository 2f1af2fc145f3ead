/*
 * Runs the globe's side controls. Taps arrive as clicked messages bound in Awake: one handler
 * turns the globe to the pending early-access city, the other opens the globe scene. The loading
 * cover fades in and out, with a delayed call that switches its content off, and the early-access
 * panel passes its opening time to a hook filled elsewhere.
 */
#include "game/travel/GlobeSidePanels.h"

#include "engine/Debug.h"
#include "game/common/CurrencyState.h"
#include "game/common/Messages.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/SingleAlphaScript.h"

namespace game {

void GlobeGoToEarlyAccessButton::Awake() {
  Handle(messages::kClicked, &GlobeGoToEarlyAccessButton::Clicked);
}

void GlobeGoToEarlyAccessButton::Clicked() {
  GlobeLocationPopupScript* panel = GlobeLocationPopupScript::Instance();
  if (panel && panel->CurrentPinpoint) panel->Close();
  // The city id is read at the tap, not stored beforehand. Without a globe, a matching anchor or a
  // pinpoint on that anchor, the tap only closes the open panel.
  GlobeLocationScript* anchor =
      Globe ? Globe->FindAnchor(CurrencyState::Current().pendingEarlyAccessId) : nullptr;
  if (anchor && anchor->Pinpoint) anchor->Pinpoint->ShowMe(1, true, true);
}

GlobeEarlyAccessPopup::Hooks& GlobeEarlyAccessPopup::hooks() {
  static Hooks h;
  return h;
}

void GlobeEarlyAccessPopup::SetUpEarlyAccessPopup(const GlobeLocation& location) {
  const Hooks& h = hooks();
  // The checks run left to right, so the hook is called only when it is filled and the timer
  // object exists. A false result from it logs the same warning.
  if (!EarlyAccessTimerObject || !h.setOpenTime ||
      !h.setOpenTime(EarlyAccessTimerObject.get(), location.EarlyAccessTime))
    engine::Debug::LogWarning(kNoTimerLog);
}

void GlobeLoading::Awake() {
  Handle(kDeactivateContent, &GlobeLoading::DeactivateContent);
  if (content) content->SetActive(false);
}

void GlobeLoading::ShowLoading() {
  // Drops a switch-off still pending from HideLoading; otherwise showing again within those 0.15
  // seconds would blank the new cover.
  CancelInvoke();
  if (content) content->SetActive(true);
  if (blackCoverAlpha) blackCoverAlpha->Animate(0, kCoverAlpha, kShowSeconds);
  if (timeglassAlpha) timeglassAlpha->Animate(0, 1, kShowSeconds);
}

void GlobeLoading::HideLoading() {
  if (blackCoverAlpha) blackCoverAlpha->Animate(kCoverAlpha, 0, kHideSeconds);
  if (timeglassAlpha) timeglassAlpha->Animate(1, 0, kHideSeconds);
  // Waits exactly as long as the fade, so the content stays active until it has ended.
  Invoke(kDeactivateContent, kHideSeconds);
}

void GlobeLoading::DeactivateContent() {
  if (content) content->SetActive(false);
}

void GlobeButtonScript::Awake() { Handle(messages::kClicked, &GlobeButtonScript::Clicked); }

void GlobeButtonScript::Clicked() {
  if (clicked) return;
  clicked = true;
  SceneLoadingScript::Load(GlobeScript::kSceneName, false, false);
}

}  // namespace game
