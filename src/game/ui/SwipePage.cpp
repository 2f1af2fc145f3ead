/*
 * Passes a click to the list's controller as a page animation, which runs as a coroutine on the
 * controller, and sets the zoom from the world x.
 */
#include "game/ui/SwipePage.h"

#include <cmath>

#include "engine/GameObject.h"
#include "game/ui/SwipePagesScript.h"

namespace game {

SwipePage::SwipePage() { Handle(kClicked, &SwipePage::Clicked); }

void SwipePage::Clicked() {
  if (SwipeController)
    SwipeController->StartCoroutine(SwipeController->AnimateToPage(gameObject()));
}

void SwipePage::Update() {
  if (!ScrollZoom) return;
  // At x = 15 or -15 the scale is 1 - 15/30 = 0.5.
  float s = 1 - std::abs(transform()->position().x) / kZoomRange;
  transform()->set_localScale({s, s, 1});
}

}  // namespace game
