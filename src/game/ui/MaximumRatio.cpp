/*
 * Sets the camera's rect once, in Awake: a safe aspect of 1.5 against a screen ratio of 2 gives x
 * 0.125 and width 0.75.
 */
#include "game/ui/MaximumRatio.h"

#include "engine/Camera.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/ScreenFit.h"

namespace game {

void MaximumRatio::Awake() {
  auto* cam = GetComponent<engine::Camera>();
  const engine::Rect safe = TrekvaleManager::SafeArea();
  if (!cam || safe.width <= 0 || safe.height <= 0) return;
  const float sa = safe.width / safe.height;
  const float ratio = ScreenFit::ScreenRatio();
  if (!(sa < ratio)) return;
  const float k = ratio / sa;
  cam->rect = {(1 - 1 / k) / 2, 0, 1 / k, 1};
}

}  // namespace game
