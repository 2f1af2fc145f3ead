#include "game/common/RectTransformExtension.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace game {

engine::Vector3 RectTransformExtension::GetWorldPositionFromInCanvas(
    const engine::RectTransform* rectTransform, const engine::Camera* cam) {
  if (!rectTransform) return {0, 0, 0};
  const engine::Vector3 world = rectTransform->transform()->position();
  auto* canvas = rectTransform->gameObject()->GetComponentInParent<engine::Canvas>();
  if (!canvas || !cam) return world;
  const engine::Transform* canvasTransform = canvas->transform();
  // The position as a vector in the canvas's axes: the canvas origin is not
  // taken off, so a screen canvas maps its pixels straight to the viewport.
  const engine::Vector3 v =
      engine::Vector3(canvasTransform->worldToLocalMatrix() * glm::vec4(world, 0.0f));
  const auto* canvasRect = canvas->GetComponent<engine::RectTransform>();
  const engine::Vector2 size = canvasRect ? canvasRect->sizeDelta() : engine::Vector2(1, 1);
  const engine::Vector2 safe(size.x != 0 ? size.x : 1, size.y != 0 ? size.y : 1);
  const engine::Vector3 point = cam->ViewportToWorldPoint({v.x / safe.x, v.y / safe.y, 0});
  return {point.x, point.y, 0};
}

}  // namespace game
