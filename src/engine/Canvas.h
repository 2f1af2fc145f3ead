#pragma once
// The root of a tree of UI rectangles: how it is placed (over the screen, in
// front of a camera, or in the world) and its draw order among canvases.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"

namespace engine {

class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // The camera of a ScreenSpaceCamera or WorldSpace canvas.
  Ref<Camera> worldCamera;
};

}  // namespace engine
