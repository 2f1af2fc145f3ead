/*
 * Animates currency icons with chained tweens. Init makes copies of the icon and sends each
 * through StartAnim back to the original, while StartDecreaseAnim plays a loss on the icon itself.
 * Each stage starts from the callback of the one before, so the callbacks hold Refs and check the
 * icon again before touching it.
 */
#include "game/ui/CurrencyReceivedItem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/RectTransformExtension.h"
#include "game/ui/FlyInTweens.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Tweens;
using engine::Vector3;

constexpr const char* kCloneSuffix = "(Clone)";
// The curve's second control point sits below the target by this share of
// the climb, so the icon drops into place.
constexpr float kApproachDrop = 0.2f;

// Where an icon aims: the target's world position, or for an interface
// element under a canvas the point where it shows to the top camera.
Vector3 TargetPoint(GameObject* to, GameObject* icon, float ownZ) {
  if (!to) return {0, 0, 0};
  const auto* rect = to->GetComponent<engine::RectTransform>();
  // Only an element with both a rect and a canvas above it needs converting; anything else already
  // has a usable world position.
  if (rect && to->GetComponentInParent<engine::Canvas>()) {
    CameraHandler* rig = CameraHandler::Instance(icon);
    const engine::Camera* cam =
        rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicTopCamera) : nullptr;
    const Vector3 p = RectTransformExtension::GetWorldPositionFromInCanvas(rect, cam);
    // The icon keeps its own depth, since the converted point matters only in x and y.
    return {p.x, p.y, ownZ};
  }
  return to->transform()->position();
}

}  // namespace

void CurrencyReceivedItem::Awake() {
  if (!sprite) sprite = GetComponent<engine::SpriteRenderer>();
}

CurrencyReceivedItem* CurrencyReceivedItem::Copy() const {
  GameObject* source = gameObject();
  GameObject* o = GameObject::Create(source->name() + kCloneSuffix, transform()->parent());
  // Stays inactive until Init has placed it, because the position is not copied here and the icon
  // would otherwise show in the wrong spot.
  o->SetActive(false);
  o->set_tag(source->tag());
  o->set_layer(source->layer());
  o->transform()->set_localScale(transform()->localScale());
  o->transform()->set_localRotation(transform()->localRotation());
  // Looks the renderer up directly when the field is still empty, so a copy does not depend on
  // Awake having run.
  const engine::SpriteRenderer* picture =
      sprite ? sprite.get() : GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* renderer = nullptr;
  if (picture) {
    renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = picture->sprite;
    renderer->set_color(picture->color());
    renderer->sortingOrder = picture->sortingOrder;
    renderer->sortingLayerName = picture->sortingLayerName;
    renderer->flipX = picture->flipX;
    renderer->flipY = picture->flipY;
  }
  auto* item = o->AddComponent<CurrencyReceivedItem>();
  item->sprite = renderer;
  return item;
}

void CurrencyReceivedItem::Init(const Vector3& worldPos, int count) {
  // A count of 25 gives 10 copies; zero or a negative count gives none.
  const int copies = std::clamp(count, 0, kMaxCopies);
  for (int i = 0; i < copies; ++i) {
    CurrencyReceivedItem* copy = Copy();
    copy->transform()->set_position(worldPos);
    copy->gameObject()->SetActive(true);
    copy->StartAnim(gameObject(), 1);
  }
}

void CurrencyReceivedItem::StartAnim(GameObject* to, float timeScale) {
  // Durations are divided by ts, so a ts of 2 cuts the 0.75 s burst to 0.375 s.
  const float ts = flyin::SafeTimeScale(timeScale);
  gameObject()->SetActive(true);
  engine::Transform* t = transform();
  // Kept apart from the burst vector because the curve's first control point uses the same height
  // again.
  const float h = flyin::Range(-kBurstY, kBurstY);
  const Vector3 burst = t->position() + Vector3(flyin::Range(-kBurstX, kBurstX), h, 0);
  const Vector3 scale = t->localScale();
  // Half the width and height, with z left as it is.
  const Vector3 endScale(scale.x / 2, scale.y / 2, scale.z);

  // The icon, target or picture may be destroyed while the burst runs, so Refs are captured
  // instead of raw pointers.
  Ref<GameObject> self(gameObject());
  Ref<GameObject> target(to);
  Ref<engine::SpriteRenderer> picture = sprite;
  flyin::Then(
      Tweens::Move(t, burst, kBurstSeconds / ts).SetEase(engine::Ease::OutSine),
      [self, target, picture, burst, h, endScale, ts] {
        if (!self) return;
        engine::Transform* tr = self->transform();
        // The target is located only once the burst has ended, so the curve aims at where it is
        // then and does not follow later moves.
        const Vector3 end = TargetPoint(target.get(), self.get(), tr->position().z);
        const float d = std::abs(end.x - burst.x);
        // The first control point lies halfway to the target in x and carries on the burst's
        // vertical direction. With the burst ending at (1, 2), h = 1 and the target at (5, 7), d
        // is 4 and the point is (3, 2.5); the second point is then (5, 7 - 0.2 * 5) = (5, 6).
        const Vector3 first(end.x > burst.x ? burst.x + d / 2 : burst.x - d / 2, burst.y + h / 2,
                            burst.z);
        const Vector3 second(end.x, end.y - kApproachDrop * std::abs(end.y - burst.y), end.z);
        // The icon goes once its flight, fade and shrink have all ended.
        auto left = std::make_shared<int>(3);
        // Each tween gets its own copy of this callback, so the count is shared through a pointer.
        // At ts 1 the flight ends after 0.75 s but the fade and shrink after 1 s, and only the
        // last to end destroys the icon.
        auto finished = [self, left] {
          if (--*left == 0 && self) engine::Destroy(self.get());
        };
        flyin::Then(Tweens::BezierPath(tr, {burst, first, second, end}, kFlightSeconds / ts)
                        .SetEase(engine::Ease::OutSine),
                    finished);
        // Without a picture there is no fade, so its share is counted off at once; otherwise the
        // count would stop at 1 and the icon would never be destroyed.
        if (picture)
          flyin::Then(
              Tweens::Alpha(picture.get(), 0, kFadeSeconds / ts).SetEase(engine::Ease::InQuart),
              finished);
        else
          finished();
        flyin::Then(Tweens::Scale(tr, endScale, kFadeSeconds / ts).SetEase(engine::Ease::InOutSine),
                    finished);
      });
}

void CurrencyReceivedItem::StartDecreaseAnim(float timeScale) {
  if (!sprite) return;
  const float ts = flyin::SafeTimeScale(timeScale);
  gameObject()->SetActive(true);
  engine::Transform* t = transform();
  const Vector3 burst =
      t->position() + Vector3(flyin::Range(-kBurstX, kBurstX), flyin::Range(-kBurstY, kBurstY), 0);
  Ref<GameObject> self(gameObject());
  // The shrink waits for the burst, so at ts 1 the icon lives 0.75 + 1 = 1.75 s.
  flyin::Then(Tweens::Move(t, burst, kBurstSeconds / ts).SetEase(engine::Ease::OutSine),
              [self, ts] {
                if (!self) return;
                flyin::Then(Tweens::Scale(self->transform(), Vector3(0), kFadeSeconds / ts)
                                .SetEase(engine::Ease::OutSine),
                            [self] {
                              if (self) engine::Destroy(self.get());
                            });
              });
}

}  // namespace game
