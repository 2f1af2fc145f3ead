/*
 * Routes both tap messages into Clicked, which raises a flag, acts on opensPopup and starts a
 * coroutine that lowers the flag again. Open then picks one of three ShowPopup calls from the
 * button's settings. With no popup manager the tap opens nothing, but the block still runs.
 */
#include "game/city/PopUpScript.h"

#include "engine/SceneManager.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"

namespace game {

void PopUpScript::Awake() {
  Handle(messages::kClicked, &PopUpScript::Clicked);
  Handle(messages::kTutorialClicked, &PopUpScript::TutorialClicked);
}

void PopUpScript::Clicked() {
  if (clicked) return;
  clicked = true;
  if (!opensPopup)
    // Straight to the scene, without the loading cover.
    engine::SceneManager::LoadSceneAsync(sceneToOpen);
  else if (PopupsManager* stack = PopupsManager::Instance())
    Open(*stack);
  StartCoroutine(ClickBlock());
}

void PopUpScript::Open(PopupsManager& stack) {
  // fastPopup wins over animatePosition: with both set, the button's position is not passed on.
  if (fastPopup) {
    stack.ShowPopup(sceneToOpen, /*autoShowBlackBg=*/true, /*setPosition=*/false,
                    /*force=*/false, /*fastPopup=*/true);
    if (sceneToOpen == kBackpackPopup)
      if (AudioHandler* hub = AudioHandler::Instance()) hub->PlayBagOpenSound();
  } else if (animatePosition) {
    stack.ShowPopup(sceneToOpen, transform()->position(), /*autoShowBlackBg=*/true,
                    /*setPosition=*/true);
  } else {
    stack.ShowPopup(sceneToOpen, /*autoShowBlackBg=*/true, /*setPosition=*/false);
  }
}

engine::Routine PopUpScript::ClickBlock() {
  co_await Yielders::Get(kClickBlockSeconds);
  clicked = false;
}

}  // namespace game
