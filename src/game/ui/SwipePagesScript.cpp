/*
 * Turns a mouse drag into a scroll to one page. A press stores the start point and time, the
 * release measures the gesture and picks a page, and AnimateToPage moves the list. Clicks on a
 * page enter through that same coroutine, so isAnimating guards both routes.
 */
#include "game/ui/SwipePagesScript.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/common/Yielders.h"

namespace game {

void SwipePagesScript::Awake() {
  if (!chosenCamera)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      chosenCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  if (!currentPage && !Pages.empty()) currentPage = Pages.front();
}

engine::Vector3 SwipePagesScript::PointerWorld() const {
  return chosenCamera->ScreenToWorldPoint(engine::Input::mousePosition());
}

// The page whose world x is nearest 0; the first one wins a tie.
engine::GameObject* SwipePagesScript::NearestPage() const {
  engine::GameObject* best = nullptr;
  float bestDistance = 0;
  for (const auto& page : Pages) {
    if (!page) continue;
    float d = std::abs(page->transform()->position().x);
    if (!best || d < bestDistance) {
      best = page.get();
      bestDistance = d;
    }
  }
  return best;
}

void SwipePagesScript::Update() {
  if (!chosenCamera) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    startPosition = PointerWorld();
    startTime = engine::Time::time();
    mouseDown = true;
    return;
  }
  if (!mouseDown || !engine::Input::GetMouseButtonUp(0)) return;
  // Cleared before the checks below, so a rejected gesture still ends here and the next one needs
  // a new press.
  mouseDown = false;
  endPosition = PointerWorld();
  endTime = engine::Time::time();
  float d = glm::distance(engine::Vector2(startPosition), engine::Vector2(endPosition));
  float dx = endPosition.x - startPosition.x;
  if (d < kMinSwipe || !ListScrollScript || !ListScrollScript->AllowScroll) return;

  engine::GameObject* page = NearestPage();
  if (!page) return;
  // The page must still be the current one: a drag that already brought a neighbour nearest would
  // otherwise skip a page.
  if (endTime - startTime < kFlickSeconds && d > kFlickDistance && page == currentPage.get()) {
    // A quick flick that did not carry the page away: one page on.
    size_t index = 0;
    while (index < Pages.size() && Pages[index].get() != page) ++index;
    // A drag to the right (dx > 0) goes back one page, one to the left goes forward; at either end
    // the page stays and is centred again.
    if (dx > 0 && index > 0 && Pages[index - 1])
      page = Pages[index - 1].get();
    else if (dx < 0 && index + 1 < Pages.size() && Pages[index + 1])
      page = Pages[index + 1].get();
  }
  StartCoroutine(AnimateToPage(page));
}

engine::Routine SwipePagesScript::AnimateToPage(engine::GameObject* page) {
  if (isAnimating || !page || !ListScrollScript) co_return;
  currentPage = page;
  float scale = ListScrollScript->transform()->lossyScale().x;
  // The list moves opposite to the page's offset: local x 10 at scale 0.5 gives a target of -5.
  ListScrollScript->AnimateTo(-(page->transform()->localPosition().x * scale), kPageSeconds);
  isAnimating = true;
  co_await Yielders::Get(kPageSeconds);
  isAnimating = false;
}

}  // namespace game
