/*
 * Handles the click message by closing a target object, at once or after a short coroutine wait;
 * both paths end in DestroyTarget.
 */
#include "game/ui/DestroyOnClick.h"

#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {

void DestroyOnClick::Awake() { Handle(messages::kClicked, &DestroyOnClick::Clicked); }

void DestroyOnClick::Clicked() {
  if (makeShortDelayBeforeDestroying)
    StartCoroutine(DestroyLater());
  else
    DestroyTarget();
}

engine::Routine DestroyOnClick::DestroyLater() {
  co_await Yielders::Get(kShortDelay);
  DestroyTarget();
}

void DestroyOnClick::DestroyTarget() {
  // Read only now, since the target may have gone during the delay.
  engine::GameObject* target = objectToDestroy.get();
  if (!target) return;
  Popup* popup = target->GetComponent<Popup>();
  if (!popup) {
    engine::Destroy(target);
    return;
  }
  // Checked before the sound, so a popup that stays open makes no closing noise.
  if (popup->DisableClosing) return;
  if (target->name() == kBackpackPopup)
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayBagCloseSound(1);
  PopupsManager::Instance()->ClosePopup(target, popup->ShouldCache);
}

}  // namespace game
