#pragma once
// Animated scrolling of scroll views, and the normalised positions of their
// items. Every scroll starts a routine on the caller and returns at once:
// at the end of the frame (once layout has settled) it takes its target,
// then moves the view towards it each end of frame for `duration` game
// seconds (at once when duration is 0 or less), waits one frame more and
// runs onComplete. The scroll is stopped with the caller's routines.
//
// The look-ups divide by how much larger the content is than the viewport;
// a content no larger than its viewport gives 0.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

namespace game {

class ScrollRectExtension {
 public:
  using Callback = std::function<void()>;

  // To the content's child number itemId (clamped to the children).
  static void ScrollVerticalTo(engine::ScrollRect* scrollrect, engine::Behaviour* caller,
                               int itemId, float offset = 0, float duration = 0,
                               Callback onComplete = {});
  // To a given child of the content.
  static void ScrollVerticalTo(engine::ScrollRect* scrollrect, engine::Behaviour* caller,
                               engine::RectTransform* targetTransform, float offset = 0,
                               float duration = 0, Callback onComplete = {});
  // To a distance into the content.
  static void ScrollVerticalTo(engine::ScrollRect* scrollrect, engine::Behaviour* caller,
                               float targetY, float duration = 0, Callback onComplete = {});
  // To a normalised position, clamped to 0..1.
  static void ScrollVerticalNormalizedTo(engine::ScrollRect* scrollrect, engine::Behaviour* caller,
                                         float normalizedY, float duration = 0,
                                         Callback onComplete = {});

  static void ScrollHorizontalTo(engine::ScrollRect* scrollrect, engine::Behaviour* caller,
                                 int itemId, float offset = 0, float duration = 0,
                                 Callback onComplete = {});
  static void ScrollHorizontalTo(engine::ScrollRect* scrollrect, engine::Behaviour* caller,
                                 engine::RectTransform* targetTransform, float offset = 0,
                                 float duration = 0, Callback onComplete = {});
  static void ScrollHorizontalTo(engine::ScrollRect* scrollrect, engine::Behaviour* caller,
                                 float targetX, float duration = 0, Callback onComplete = {});
  // Not clamped: a target past the ends moves the content past them.
  static void ScrollHorizontalNormalizedTo(engine::ScrollRect* scrollrect,
                                           engine::Behaviour* caller, float targetNormalizedX,
                                           float duration = 0, Callback onComplete = {});

  // target / (content height - viewport height), clamped to 0..1.
  static float GetVerticalNormalizedPos(const engine::ScrollRect* scrollrect, float target);
  static float GetTransformVerticalNormalizedPosition(const engine::ScrollRect* scrollrect,
                                                      const engine::RectTransform* targetTransform,
                                                      float offset = 0);
  static float GetItemVerticalNormalizedPosition(const engine::ScrollRect* scrollrect, int itemId,
                                                 float offset = 0);
  // target / (content width - viewport width), clamped to 0..1.
  static float GetHorizontalNormalizedPos(const engine::ScrollRect* scrollrect, float target);
  static float GetTransormHorizontalNormalizedPosition(const engine::ScrollRect* scrollrect,
                                                       const engine::RectTransform* targetTransform,
                                                       float offset = 0);
  static float GetItemHorizontalNormalizedPosition(const engine::ScrollRect* scrollrect, int itemId,
                                                   float offset = 0);
};

}  // namespace game
