#pragma once
// Pointer events on interface rectangles. A component that implements one of
// these interfaces on an object with a RectTransform under a Canvas gets the
// matching call when the primary pointer goes down on it, is released after
// going down on it, or moves onto or off it. The world's event pass sends
// them; tests and drivers may call them directly. A click is a release over
// the click handler the press went down on.
#include "engine/Camera.h"

namespace engine {

class GameObject;

struct PointerEventData {
  // Screen position of the pointer, in pixels.
  Vector2 position{0, 0};
  // The object the press began on, if any.
  GameObject* pointerPress = nullptr;
  // The object under the pointer now, if any.
  GameObject* pointerEnter = nullptr;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
