/*
 * Starts an additive load of SceneToOpen on a click and blocks further clicks through a timed
 * coroutine.
 */
#include "game/ui/OpenSceneAdditiveButton.h"

#include "engine/SceneManager.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"

namespace game {

void OpenSceneAdditiveButton::Awake() {
  Handle(messages::kClicked, &OpenSceneAdditiveButton::Clicked);
}

void OpenSceneAdditiveButton::Clicked() {
  if (!allowClick) return;
  // Cleared before the load starts; the timer, not the end of the load, sets it again.
  allowClick = false;
  engine::SceneManager::LoadSceneAsync(SceneToOpen, engine::LoadSceneMode::Additive);
  StartCoroutine(AllowAgain());
}

engine::Routine OpenSceneAdditiveButton::AllowAgain() {
  co_await Yielders::Get(kBlockSeconds);
  allowClick = true;
}

}  // namespace game
