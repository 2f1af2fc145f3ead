/*
 * Drives the uniform scale of PinchObject from two sources: pinches read in Update, and tweens
 * started through Animate. IsAnimating keeps the two apart, so a pinch is ignored while a tween
 * runs. Update ends by copying the resulting x scale into CurrentZoom.
 */
#include "game/travel/GlobeZoomer.h"

#include <glm/glm.hpp>

#include "engine/Input.h"
#include "engine/Tween.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/PopupsManager.h"

namespace game {

// With no PinchObject this returns before IsAnimating is set, and `then` does not run. On
// completion the flag is cleared before `then`, so a chained Animate can set it again.
void GlobeZoomer::Animate(float to, float time, const std::function<void()>& then) {
  engine::Ref<GlobeZoomer> self(this);
  engine::Ref<engine::GameObject> target = PinchObject;
  if (!target) return;
  IsAnimating = true;
  const float from = target->transform()->localScale().x;
  engine::Tweens::Value(from, to, time,
                        [target](float s) {
                          if (target) target->transform()->set_localScale({s, s, s});
                        })
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self, then] {
        if (!self) return;
        self->IsAnimating = false;
        if (then) then();
      });
}

void GlobeZoomer::ZoomInMax(float time, bool zoomOut) {
  if (!zoomOut) {
    Animate(MAX_SCALE, time);
    return;
  }
  engine::Ref<GlobeZoomer> self(this);
  // With `time` 2 this takes one second to reach scale 1 and one more to reach MAX_SCALE.
  Animate(1, time / 2, [self, time] {
    if (self) self->Animate(self->MAX_SCALE, time / 2);
  });
}

void GlobeZoomer::DefaultZoom() { Animate(kDefaultZoom, kDefaultZoomSeconds); }

void GlobeZoomer::ZoomIn(float factor, float time) { Animate(factor, time); }

void GlobeZoomer::Update() {
  if (GlobeScript::MONITOR) return;
  if (!PinchObject) return;
  engine::Transform* pinch = PinchObject->transform();
  GlobeLocationPopupScript* panel = GlobeLocationPopupScript::Instance();
  PopupsManager* stack = PopupsManager::Existing();
  if (!IsAnimating && engine::Input::touchCount() == 2 &&
      !(panel && panel->gameObject()->activeSelf()) && !(stack && !stack->Popups.empty())) {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
      origDist = a.position - b.position;
      origScale = pinch->localScale().x;
    }
    const float from = glm::length(origDist);
    // A start distance of zero would divide by zero below. Fingers 200 pixels apart at the start
    // and 300 now, from scale 1, give 300 / 200 * 1 = 1.5.
    if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved && from > 0) {
      curDist = a.position - b.position;
      const float s = glm::length(curDist) / from * origScale;
      // Past a bound the scale stays where it was.
      if (s > MIN_SCALE && s < MAX_SCALE) pinch->set_localScale({s, s, s});
    }
  }
  CurrentZoom = pinch->localScale().x;
}

}  // namespace game
