#include "game/travel/GlobeZoomer.h"

#include "engine/Tween.h"
#include "game/travel/GlobeScript.h"

namespace game {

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
  Animate(1, time / 2, [self, time] {
    if (self) self->Animate(self->MAX_SCALE, time / 2);
  });
}

void GlobeZoomer::DefaultZoom() { Animate(kDefaultZoom, kDefaultZoomSeconds); }

void GlobeZoomer::ZoomIn(float factor, float time) { Animate(factor, time); }

void GlobeZoomer::Update() {
  if (GlobeScript::MONITOR) return;
  if (PinchObject) CurrentZoom = PinchObject->transform()->localScale().x;
}

}  // namespace game
