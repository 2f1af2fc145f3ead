/*
 * Passes a click on to FacebookMethods::ShareLink with InviteLink, closing CanClick before the
 * share starts and reopening it from a coroutine once kClickPause has gone by.
 */
#include "game/services/FacebookInviteScript.h"

#include "game/common/Yielders.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/RaycastHandler.h"

namespace game {

void FacebookInviteScript::Awake() {
  Handle(RaycastHandler::kClicked, &FacebookInviteScript::Clicked);
}

void FacebookInviteScript::Clicked() {
  if (!CanClick) return;
  CanClick = false;
  FacebookMethods::ShareLink(InviteLink, {});
  StartCoroutine(AllowClickLater());
}

engine::Routine FacebookInviteScript::AllowClickLater() {
  co_await Yielders::Get(kClickPause);
  CanClick = true;
}

}  // namespace game
