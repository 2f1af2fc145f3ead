/*
 * Scrolls a view smoothly to an item, a rectangle, a distance or a normalized position, and offers
 * the calculations behind those targets. Each public scroll function wraps its target in a
 * function and passes it to Start, which runs the Scroll coroutine on the caller. Scroll asks for
 * the target only after the end of the frame, then moves the view frame by frame and calls
 * onComplete. The position getters end in Share, which turns a distance into a fraction of the
 * hidden length.
 */
#include "game/common/ScrollRectExtension.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/common/RectTransformExtension.h"

namespace game {
namespace {

using Axis = engine::RectTransform::Axis;

// How much of the content is hidden on an axis; 0 when nothing is, so a
// content no larger than its viewport has target 0 and not a division by
// zero or a negative share.
float Hidden(const engine::ScrollRect* scrollrect, Axis axis) {
  if (!scrollrect || !scrollrect->content) return 0;
  const engine::RectTransform* view = scrollrect->viewRect();
  const engine::Rect content = scrollrect->content->rect();
  const engine::Rect seen = view ? view->rect() : engine::Rect{};
  return axis == Axis::Vertical ? content.height - seen.height : content.width - seen.width;
}

// Converts a distance in content units to a normalized position. A content of 1000 in a view of
// 400 hides 600, so a target of 150 gives 0.25, and a target of 900 is held at 1.
float Share(const engine::ScrollRect* scrollrect, Axis axis, float target) {
  const float hidden = Hidden(scrollrect, axis);
  // Hidden is negative when the content is smaller than the view, such as 300 - 500 = -200; this
  // test turns that case and zero into 0 before the division.
  if (!(hidden > 0)) return 0;
  return std::clamp(target / hidden, 0.0f, 1.0f);
}

// Zero also stands for a null scroll view or null content, so callers that test the count need no
// separate null checks before using them.
int ChildCount(const engine::ScrollRect* scrollrect) {
  return scrollrect && scrollrect->content ? scrollrect->content->transform()->childCount() : 0;
}

// The content's child at itemId, clamped to the children; null when it has
// none or the child has no rectangle.
const engine::RectTransform* Item(const engine::ScrollRect* scrollrect, int itemId) {
  const int count = ChildCount(scrollrect);
  // This must come before the clamp, whose upper bound would be -1 with no children, and
  // std::clamp requires the lower bound not to exceed the upper. With five children, an itemId of
  // 9 picks child 4 and -1 picks child 0.
  if (count == 0) return nullptr;
  engine::Transform* child =
      scrollrect->content->transform()->GetChild(std::clamp(itemId, 0, count - 1));
  return child->gameObject()->GetComponent<engine::RectTransform>();
}

using Target = std::function<float()>;

// Parameters are taken by value because the coroutine goes on running after Start has returned.
// The scroll view is held as a Ref and tested again after waiting, since it may be destroyed in
// between; when it is found gone at one of these tests, the routine ends without calling
// onComplete.
engine::Routine Scroll(engine::Ref<engine::ScrollRect> scrollrect, Axis axis, Target findTarget,
                       float duration, ScrollRectExtension::Callback onComplete) {
  co_await engine::WaitForEndOfFrame{};
  if (!scrollrect) co_return;
  const bool vertical = axis == Axis::Vertical;
  // Asked for after the wait and not when the scroll was requested, so layout changes made during
  // that frame are taken into account. It is asked for once: an item that moves later is not
  // followed.
  float target = findTarget();
  // Positions from the getters are already within 0 to 1; this matters for
  // ScrollVerticalNormalizedTo, where a caller may pass 1.4 and gets 1.
  if (vertical) target = std::clamp(target, 0.0f, 1.0f);
  const float position = scrollrect->NormalizedPosition(axis);
  const bool movingUp = target >= position;
  // Signed speed in normalized units per second, positive when the position has to fall. From 1 to
  // 0.25 in half a second it is 0.75 / 0.5 = 1.5, so a frame of 0.1 seconds moves the view to
  // 0.85.
  const float speed = duration > 0 ? (position - target) / duration : 0;
  const double start = engine::Time::time();
  // The body runs at least once, so a duration of zero or less still puts the view at the target
  // in a single step.
  do {
    if (!scrollrect) co_return;
    float p = target;
    if (duration > 0)
      p = scrollrect->NormalizedPosition(axis) -
          speed * static_cast<float>(engine::Time::deltaTime());
    // Stops a long frame from carrying the view past the target; which bound applies depends on
    // the direction settled at the start.
    p = movingUp ? std::min(p, target) : std::max(p, target);
    scrollrect->set_normalizedPosition(vertical ? engine::Vector2(0, p) : engine::Vector2(p, 0));
    co_await engine::WaitForEndOfFrame{};
  } while (engine::Time::time() < start + duration);
  // One more frame passes before the callback, after the last position has been set.
  co_await engine::NextFrame{};
  if (onComplete) onComplete();
}

// The shared entry of all the scroll functions. If the scroll view or the caller is null, it logs
// a warning and starts nothing, and onComplete is not called.
void Start(engine::ScrollRect* scrollrect, engine::Behaviour* caller, Axis axis, Target target,
           float duration, ScrollRectExtension::Callback onComplete) {
  if (!scrollrect || !caller) {
    engine::Debug::LogWarning("A scroll needs its scroll view and a component to run on.");
    return;
  }
  caller->StartCoroutine(
      Scroll(scrollrect, axis, std::move(target), duration, std::move(onComplete)));
}

}  // namespace

void ScrollRectExtension::ScrollVerticalTo(engine::ScrollRect* scrollrect,
                                           engine::Behaviour* caller, int itemId, float offset,
                                           float duration, Callback onComplete) {
  // The target function runs in a later part of the frame, so it captures a Ref and not the raw
  // pointer, which could be dangling by then.
  engine::Ref<engine::ScrollRect> ref(scrollrect);
  Start(
      scrollrect, caller, Axis::Vertical,
      [ref, itemId, offset] { return GetItemVerticalNormalizedPosition(ref, itemId, offset); },
      duration, std::move(onComplete));
}

void ScrollRectExtension::ScrollVerticalTo(engine::ScrollRect* scrollrect,
                                           engine::Behaviour* caller,
                                           engine::RectTransform* targetTransform, float offset,
                                           float duration, Callback onComplete) {
  engine::Ref<engine::ScrollRect> ref(scrollrect);
  // The target rectangle can be destroyed before the position is worked out, so it is held by a
  // Ref as well.
  engine::Ref<engine::RectTransform> target(targetTransform);
  Start(
      scrollrect, caller, Axis::Vertical,
      [ref, target, offset] { return GetTransformVerticalNormalizedPosition(ref, target, offset); },
      duration, std::move(onComplete));
}

void ScrollRectExtension::ScrollVerticalTo(engine::ScrollRect* scrollrect,
                                           engine::Behaviour* caller, float targetY, float duration,
                                           Callback onComplete) {
  engine::Ref<engine::ScrollRect> ref(scrollrect);
  // targetY is a distance in content units, unlike the 0 to 1 value that
  // ScrollVerticalNormalizedTo takes.
  Start(
      scrollrect, caller, Axis::Vertical,
      [ref, targetY] { return GetVerticalNormalizedPos(ref, targetY); }, duration,
      std::move(onComplete));
}

void ScrollRectExtension::ScrollVerticalNormalizedTo(engine::ScrollRect* scrollrect,
                                                     engine::Behaviour* caller, float normalizedY,
                                                     float duration, Callback onComplete) {
  Start(
      scrollrect, caller, Axis::Vertical, [normalizedY] { return normalizedY; }, duration,
      std::move(onComplete));
}

void ScrollRectExtension::ScrollHorizontalTo(engine::ScrollRect* scrollrect,
                                             engine::Behaviour* caller, int itemId, float offset,
                                             float duration, Callback onComplete) {
  engine::Ref<engine::ScrollRect> ref(scrollrect);
  Start(
      scrollrect, caller, Axis::Horizontal,
      [ref, itemId, offset] { return GetItemHorizontalNormalizedPosition(ref, itemId, offset); },
      duration, std::move(onComplete));
}

void ScrollRectExtension::ScrollHorizontalTo(engine::ScrollRect* scrollrect,
                                             engine::Behaviour* caller,
                                             engine::RectTransform* targetTransform, float offset,
                                             float duration, Callback onComplete) {
  engine::Ref<engine::ScrollRect> ref(scrollrect);
  engine::Ref<engine::RectTransform> target(targetTransform);
  Start(
      scrollrect, caller, Axis::Horizontal,
      [ref, target, offset] {
        return GetTransormHorizontalNormalizedPosition(ref, target, offset);
      },
      duration, std::move(onComplete));
}

void ScrollRectExtension::ScrollHorizontalTo(engine::ScrollRect* scrollrect,
                                             engine::Behaviour* caller, float targetX,
                                             float duration, Callback onComplete) {
  engine::Ref<engine::ScrollRect> ref(scrollrect);
  Start(
      scrollrect, caller, Axis::Horizontal,
      [ref, targetX] { return GetHorizontalNormalizedPos(ref, targetX); }, duration,
      std::move(onComplete));
}

void ScrollRectExtension::ScrollHorizontalNormalizedTo(engine::ScrollRect* scrollrect,
                                                       engine::Behaviour* caller,
                                                       float targetNormalizedX, float duration,
                                                       Callback onComplete) {
  Start(
      scrollrect, caller, Axis::Horizontal, [targetNormalizedX] { return targetNormalizedX; },
      duration, std::move(onComplete));
}

float ScrollRectExtension::GetVerticalNormalizedPos(const engine::ScrollRect* scrollrect,
                                                    float target) {
  return Share(scrollrect, Axis::Vertical, target);
}

// Finds the position that puts the middle of the view |y + offset| below the top of the content.
// With a content height of 1000, a view of 400 and y + offset at -500, the distance is 1000 - 500
// - 200 = 300, and 300 of the 600 hidden gives 0.5.
float ScrollRectExtension::GetTransformVerticalNormalizedPosition(
    const engine::ScrollRect* scrollrect, const engine::RectTransform* targetTransform,
    float offset) {
  // Covers a null scroll view and null content too, which are dereferenced below.
  if (ChildCount(scrollrect) == 0 || !targetTransform) return 0;
  const engine::RectTransform* view = scrollrect->viewRect();
  const float y =
      RectTransformExtension::GetAnchoredPositionRelativeTo(targetTransform, scrollrect->content).y;
  const float viewHeight = view ? view->rect().height : 0;
  return GetVerticalNormalizedPos(
      scrollrect, scrollrect->content->rect().height - std::abs(y + offset) - viewHeight * 0.5f);
}

float ScrollRectExtension::GetItemVerticalNormalizedPosition(const engine::ScrollRect* scrollrect,
                                                             int itemId, float offset) {
  // Item returns null when there is no usable child, and the called function answers that with 0.
  return GetTransformVerticalNormalizedPosition(scrollrect, Item(scrollrect, itemId), offset);
}

float ScrollRectExtension::GetHorizontalNormalizedPos(const engine::ScrollRect* scrollrect,
                                                      float target) {
  return Share(scrollrect, Axis::Horizontal, target);
}

float ScrollRectExtension::GetTransormHorizontalNormalizedPosition(
    const engine::ScrollRect* scrollrect, const engine::RectTransform* targetTransform,
    float offset) {
  if (ChildCount(scrollrect) == 0 || !targetTransform) return 0;
  // Uses the target's own anchored x directly, with no half view taken off as in the vertical
  // case. An x of 120 with offset 30 and 600 hidden gives 150 / 600 = 0.25.
  return GetHorizontalNormalizedPos(scrollrect, targetTransform->anchoredPosition().x + offset);
}

float ScrollRectExtension::GetItemHorizontalNormalizedPosition(const engine::ScrollRect* scrollrect,
                                                               int itemId, float offset) {
  return GetTransormHorizontalNormalizedPosition(scrollrect, Item(scrollrect, itemId), offset);
}

}  // namespace game
