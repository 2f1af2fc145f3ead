/*
 * A click message and the Escape key both end in Clicked, which acts only while canClick is set
 * and then hands over to the hideTC coroutine. OnEnable clears canClick and schedules EnableClicks
 * a second later; hideTC clears it again as it starts, so further taps do not start a second hide.
 * Update reads the freeBefore_ that LateUpdate stored in the frame before, so the two must stay in
 * that order.
 */
#include "game/items/TouristCenterLeaveButton.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/city/CityController.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/items/TouristCenterController.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/EventPageFlags.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"

namespace game {

TouristCenterLeaveButton::Hooks& TouristCenterLeaveButton::hooks() {
  static Hooks h;
  return h;
}

void TouristCenterLeaveButton::Awake() {
  Handle(messages::kClicked, &TouristCenterLeaveButton::Clicked);
}

void TouristCenterLeaveButton::Start() {
  tc = gameObject()->GetComponentInParent<TouristCenterController>();
}

void TouristCenterLeaveButton::OnEnable() {
  canClick = false;
  // Drops a call still pending from an earlier enabling, which would turn clicks on before this
  // one's full second is over.
  CancelInvoke(kEnableClicks);
  Invoke(
      kEnableClicks, [this] { EnableClicks(); }, kClickDelaySeconds);
}

void TouristCenterLeaveButton::EnableClicks() { canClick = true; }

bool TouristCenterLeaveButton::BackKeyFree() {
  if (TextPopupScript::Showing() || EventPageFlags::Showing()) return false;
  PopupsManager* stack = PopupsManager::Existing();
  // Without a popup stack the key counts as taken, not as free.
  if (!stack || !stack->Popups.empty()) return false;
  return engine::GameObject::Find(SpeechBubble::kObjectName) == nullptr;
}

void TouristCenterLeaveButton::Update() {
  // Both checks are needed: freeBefore_ rules out a popup that closed on this very key press, the
  // new call one that has opened since.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && freeBefore_ && BackKeyFree()) Clicked();
}

void TouristCenterLeaveButton::LateUpdate() { freeBefore_ = BackKeyFree(); }

void TouristCenterLeaveButton::Clicked() {
  if (!canClick) return;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayTouristCenterLeaveSound();
  if (TrekvaleManager* manager = TrekvaleManager::Instance())
    manager->isInsideTouristCenter = false;
  StartCoroutine(hideTC());
}

engine::Routine TouristCenterLeaveButton::hideTC() {
  canClick = false;
  if (hooks().showCover) hooks().showCover(kCoverFadeSeconds);
  co_await Yielders::Get(kHideDelaySeconds);
  if (!tc) tc = gameObject()->GetComponentInParent<TouristCenterController>();
  if (tc) tc->Hide();
  if (hooks().hideCover) hooks().hideCover(kCoverFadeSeconds);
  // Hidden over no city, the center would leave nothing on screen.
  if (CityController::Instance()) co_return;
  // An unset name and an empty one are treated alike: no scene is loaded.
  if (const std::string scene = Player::Data().currentCitySceneName.value_or(""); !scene.empty())
    SceneLoadingScript::Load(scene, true);
}

}  // namespace game
