/*
 * Flies one icon in two chained legs, the second started by the completion of the first. Copy
 * duplicates the template, Configure sets the picture, Appear pops the icon up and spreads it, and
 * moveToTarget then curves it into the target, reports back and destroys the item. The item itself
 * only scales; it is the Icon child that travels. The time scale divides each delay and duration
 * in both legs.
 */
#include "game/ui/FastCanvasCurrencyReceivedItem.h"

#include <array>
#include <string>

#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "game/ui/FlyInTweens.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Tweens;
using engine::Vector3;

constexpr const char* kCloneSuffix = "(Clone)";

// Takes over anchors, pivot and size from the given rect; with none, the new RectTransform keeps
// its defaults.
GameObject* WithRect(const std::string& name, engine::Transform* parent,
                     const engine::RectTransform* like) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  if (like) {
    rect->set_anchorMin(like->anchorMin());
    rect->set_anchorMax(like->anchorMax());
    rect->set_pivot(like->pivot());
    rect->set_sizeDelta(like->sizeDelta());
  }
  return o;
}

}  // namespace

std::string ToString(FastCanvasCurrencyReceivedType type) {
  // The order must follow the enum's values, which serve as the index.
  static constexpr std::array<const char*, 9> kNames = {
      "Coins",           "Tickets",          "Energy", "Booster5050", "BoosterFreeze",
      "BoosterBullseye", "BoosterNewspaper", "Item",   "Gem"};
  // A negative value becomes a huge size_t, so the single comparison covers both ends: -1 and 9
  // each come back as their number.
  const auto index = static_cast<size_t>(static_cast<int>(type));
  return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int>(type));
}

void FastCanvasCurrencyReceivedItem::Configure(const FastCanvasCurrencyReceivedItemConfig& config) {
  if (Icon) Icon->sprite = config.Sprite;
}

// Rebuilds the item field by field, so a property not set here does not reach the copy; a new one
// on the template has to be added. Without an Icon the copy has none either, and Appear then
// finishes at once.
FastCanvasCurrencyReceivedItem* FastCanvasCurrencyReceivedItem::Copy(
    engine::Transform* parent) const {
  GameObject* o =
      WithRect(gameObject()->name() + kCloneSuffix, parent, GetComponent<engine::RectTransform>());
  o->SetActive(false);
  o->set_layer(gameObject()->layer());
  o->transform()->set_localScale(transform()->localScale());
  auto* item = o->AddComponent<FastCanvasCurrencyReceivedItem>();
  if (const engine::UIImage* icon = Icon.get()) {
    GameObject* iconObject = WithRect(icon->gameObject()->name(), o->transform(),
                                      icon->GetComponent<engine::RectTransform>());
    iconObject->transform()->set_localPosition(icon->transform()->localPosition());
    auto* image = iconObject->AddComponent<engine::UIImage>();
    image->sprite = icon->sprite;
    image->set_color(icon->color());
    image->sortingOrder = icon->sortingOrder;
    image->raycastTarget = false;
    item->Icon = image;
  }
  return item;
}

void FastCanvasCurrencyReceivedItem::Appear(const Vector3& startPos, GameObject* target,
                                            float timeScale, const Callback& onComplete) {
  const float ts = flyin::SafeTimeScale(timeScale);
  if (!Icon) {
    // Nothing to move: it has arrived, as far as anyone waiting can tell.
    if (onComplete) onComplete();
    engine::Destroy(gameObject());
    return;
  }
  // Staggers the icons by up to 0.2 s at time scale 1, or 0.1 s at 2. The scale, alpha and move
  // tweens share the delay and so start together.
  const float delay = kMaxStartDelay * flyin::Range(0, 1) / ts;
  engine::Transform* iconTransform = Icon->transform();
  transform()->set_localScale(Vector3(0));
  iconTransform->set_position(startPos);
  Tweens::Scale(transform(), Vector3(1), kPopSeconds / ts)
      .SetDelay(delay)
      .SetEase(engine::Ease::OutBack);
  Icon->set_color(engine::Color(1, 1, 1, 0));
  Tweens::Alpha(Icon.get(), 1, kPopSeconds / ts).SetDelay(delay).SetEase(engine::Ease::InQuad);

  // A point at most 150 units from the start; it goes on to the second leg, which has to begin
  // where this one ends.
  const Vector3 circlePoint = flyin::InsideUnitCircle() * kSpreadRadius;
  Ref<FastCanvasCurrencyReceivedItem> self(this);
  Ref<GameObject> aim(target);
  flyin::Then(Tweens::Move(iconTransform, startPos + circlePoint, kSpreadSeconds / ts)
                  .SetDelay(delay)
                  .SetEase(engine::Ease::OutBack),
              [self, startPos, aim, circlePoint, ts, onComplete] {
                if (self) self->moveToTarget(startPos, aim.get(), circlePoint, ts, onComplete);
              });
}

void FastCanvasCurrencyReceivedItem::moveToTarget(const Vector3& startPos, GameObject* target,
                                                  const Vector3& circlePoint, float timeScale,
                                                  const Callback& onComplete) {
  const float ts = flyin::SafeTimeScale(timeScale);
  Ref<GameObject> self(gameObject());
  // Holds its own copy of onComplete, as it runs long after this call has returned. The item is
  // tested after the callback, which may itself have destroyed it.
  auto arrive = [self, onComplete] {
    if (onComplete) onComplete();
    if (self) engine::Destroy(self.get());
  };
  if (!Icon) {
    arrive();
    return;
  }
  const Vector3 u = flyin::InsideUnitCircle();
  const float wait = (kWaitSeconds + kWaitSpread * flyin::Range(0, 1)) / ts;
  // Read once, when the dive is set up, so a target that moves later is not followed.
  const Vector3 end = target ? target->transform()->position() : Vector3(0);
  const Vector3 from = startPos + circlePoint;
  const Vector3 first = from + kCurveWobble * u;
  // The curve's last control point lies 500 below the target: for a target at y 800 it is at y
  // 300, so the icon comes in heading straight up. The first one bends the start by up to 100
  // units in a direction of its own.
  const Vector3 second(end.x, end.y - kApproachDrop, end.z);
  flyin::Then(Tweens::BezierPath(Icon->transform(), {from, first, second, end}, kFlightSeconds / ts)
                  .SetDelay(wait)
                  .SetEase(engine::Ease::InQuad),
              arrive);
  // Shares the flight's wait to stay in step with it. With a wait of 1.1 s at time scale 1, the
  // fade runs from 1.78 s to 1.83 s and the icon lands at 1.85 s.
  Tweens::Alpha(Icon.get(), 0, kFadeSeconds / ts)
      .SetDelay(kFadeStart / ts + wait)
      .SetEase(engine::Ease::InQuad);
}

}  // namespace game
