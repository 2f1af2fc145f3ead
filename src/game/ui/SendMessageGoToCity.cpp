/*
 * Loads the city scene from a tap or the back key, both through Clicked, which lets one load
 * through. Start and LateUpdate record whether the screen was quiet, for the next Update to read.
 */
#include "game/ui/SendMessageGoToCity.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/EventPageFlags.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"

namespace game {

void SendMessageGoToCity::Awake() { Handle(messages::kClicked, &SendMessageGoToCity::Clicked); }

void SendMessageGoToCity::Start() { quietBefore_ = NothingUp(); }

bool SendMessageGoToCity::NothingUp() {
  if (TextPopupScript::Showing() || EventPageFlags::Showing()) return false;
  if (PopupsManager* stack = PopupsManager::Existing(); stack && !stack->Popups.empty())
    return false;
  return engine::GameObject::Find(SpeechBubble::kObjectName) == nullptr;
}

void SendMessageGoToCity::Update() {
  // Both checks are needed: the stored one catches a popup that closed earlier in this frame, the
  // fresh one a popup that has just opened.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && quietBefore_ && NothingUp()) Clicked();
}

void SendMessageGoToCity::LateUpdate() { quietBefore_ = NothingUp(); }

void SendMessageGoToCity::Clicked() {
  if (clicked_) return;
  if (cityScene.empty()) cityScene = Player::Data().currentCitySceneName.value_or("");
  // Returning before clicked_ is set lets a later tap try again once a city name is known.
  if (cityScene.empty()) return;
  clicked_ = true;
  if (!isInTravelCenter)
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayTouristCenterLeaveSound(1);
  if (TrekvaleManager* helper = TrekvaleManager::Instance()) helper->isInsideTouristCenter = false;
  SceneLoadingScript::Load(cityScene, true);
}

}  // namespace game
