/*
 * Turns presets into pivot and anchor fractions, reads and writes edge offsets, and converts
 * rectangles between local, world and canvas space. The functions keep no state: they work on the
 * rectangle passed in, and a null one makes a setter do nothing and a getter return zero. The
 * local helpers supply the preset tables and the size, while the world measurements are built from
 * the rectangle's corners.
 */
#include "game/common/RectTransformExtension.h"

#include <glm/glm.hpp>
#include <optional>

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// Fractions of the rectangle's own size: x runs from 0 at the left to 1 at the right, y from 0 at
// the bottom to 1 at the top.
Vector2 PivotOf(PivotPreset preset) {
  switch (preset) {
    case PivotPreset::TopCenter:
      return {0.5f, 1};
    case PivotPreset::TopLeft:
      return {0, 1};
    case PivotPreset::TopRight:
      return {1, 1};
    case PivotPreset::Middle:
      return {0.5f, 0.5f};
    case PivotPreset::MiddleLeft:
      return {0, 0.5f};
    case PivotPreset::MiddleRight:
      return {1, 0.5f};
    case PivotPreset::BottomCenter:
      return {0.5f, 0};
    case PivotPreset::BottomLeft:
      return {0, 0};
    case PivotPreset::BottomRight:
      return {1, 0};
  }
  // Reached only by a number cast to the enum that matches no preset.
  return {0.5f, 1};
}

// Fractions of the parent's rectangle. Where min and max agree on an axis the anchors are a point
// there; where they differ, the rectangle stretches with the parent along that axis.
struct Anchors {
  Vector2 min;
  Vector2 max;
};

// None tells SetAnchorPreset to write nothing. As an example of a stretch, HorStretchTop gives (0,
// 1) to (1, 1): the full width of the parent, held at its top edge.
std::optional<Anchors> AnchorsOf(AnchorPreset preset) {
  switch (preset) {
    case AnchorPreset::TopLeft:
      return Anchors{{0, 1}, {0, 1}};
    case AnchorPreset::TopCenter:
      return Anchors{{0.5f, 1}, {0.5f, 1}};
    case AnchorPreset::TopRight:
      return Anchors{{1, 1}, {1, 1}};
    case AnchorPreset::MiddleLeft:
      return Anchors{{0, 0.5f}, {0, 0.5f}};
    case AnchorPreset::MiddleCenter:
      return Anchors{{0.5f, 0.5f}, {0.5f, 0.5f}};
    case AnchorPreset::MiddleRight:
      return Anchors{{1, 0.5f}, {1, 0.5f}};
    case AnchorPreset::BottomLeft:
      return Anchors{{0, 0}, {0, 0}};
    case AnchorPreset::BottonCenter:
      return Anchors{{0.5f, 0}, {0.5f, 0}};
    case AnchorPreset::BottomRight:
      return Anchors{{1, 0}, {1, 0}};
    case AnchorPreset::BottomStretch:
      return std::nullopt;
    case AnchorPreset::VertStretchLeft:
      return Anchors{{0, 0}, {0, 1}};
    case AnchorPreset::VertStretchRight:
      return Anchors{{1, 0}, {1, 1}};
    case AnchorPreset::VertStretchCenter:
      return Anchors{{0.5f, 0}, {0.5f, 1}};
    case AnchorPreset::HorStretchTop:
      return Anchors{{0, 1}, {1, 1}};
    case AnchorPreset::HorStretchMiddle:
      return Anchors{{0, 0.5f}, {1, 0.5f}};
    case AnchorPreset::HorStretchBottom:
      return Anchors{{0, 0}, {1, 0}};
    case AnchorPreset::StretchAll:
      return Anchors{{0, 0}, {1, 1}};
  }
  return std::nullopt;
}

Vector2 RectSize(const engine::RectTransform* r) {
  const engine::Rect rect = r->rect();
  return {rect.width, rect.height};
}

}  // namespace

// A pivot change alone would shift the rectangle, because its position is that of its pivot; the
// local position is therefore moved by the same distance. For a width of 100, scale 1 and no
// rotation, going from pivot x 0 to 0.5 gives d.x = (0 - 0.5) * 100 = -50, and subtracting that
// moves the position 50 to the right, where the new pivot lies.
void RectTransformExtension::SetPivot(engine::RectTransform* rectTransform,
                                      PivotPreset pivotPreset) {
  if (!rectTransform) return;
  engine::Transform* t = rectTransform->transform();
  const Vector2 pivot = PivotOf(pivotPreset);
  // This has to be worked out before set_pivot, while the old pivot can still be read.
  const Vector2 d = (rectTransform->pivot() - pivot) * RectSize(rectTransform);
  const Vector3 scale = t->localScale();
  // The distance is in the rectangle's own axes, so it is scaled and then rotated to match
  // localPosition, which is in the parent's axes.
  const Vector3 offset = t->localRotation() * Vector3(d.x * scale.x, d.y * scale.y, 0);
  rectTransform->set_pivot(pivot);
  t->set_localPosition(t->localPosition() - offset);
}

void RectTransformExtension::SetAnchorPreset(engine::RectTransform* rectTransform,
                                             AnchorPreset preset) {
  if (!rectTransform) return;
  if (auto anchors = AnchorsOf(preset)) {
    rectTransform->set_anchorMin(anchors->min);
    rectTransform->set_anchorMax(anchors->max);
  }
}

// The four calls add up because each one rewrites a single component and reads the other back from
// the rectangle: top and right share offsetMax, bottom and left share offsetMin.
void RectTransformExtension::SetOffsets(engine::RectTransform* rectTransform, float top,
                                        float right, float bottom, float left) {
  SetTopOffset(rectTransform, top);
  SetRightOffset(rectTransform, right);
  SetBottomOffset(rectTransform, bottom);
  SetLeftOffset(rectTransform, left);
}

// The sign is turned because offsetMax grows upwards while an inset from the top grows downwards.
// A top of 20 is stored as y = -20, and GetTopOffset turns it back into 20.
void RectTransformExtension::SetTopOffset(engine::RectTransform* rectTransform, float top) {
  if (rectTransform) rectTransform->set_offsetMax({rectTransform->offsetMax().x, -top});
}

// Negated for the same reason as the top: a right inset of 15 is stored as x = -15.
void RectTransformExtension::SetRightOffset(engine::RectTransform* rectTransform, float right) {
  if (rectTransform) rectTransform->set_offsetMax({-right, rectTransform->offsetMax().y});
}

void RectTransformExtension::SetBottomOffset(engine::RectTransform* rectTransform, float bottom) {
  if (rectTransform) rectTransform->set_offsetMin({rectTransform->offsetMin().x, bottom});
}

void RectTransformExtension::SetLeftOffset(engine::RectTransform* rectTransform, float left) {
  if (rectTransform) rectTransform->set_offsetMin({left, rectTransform->offsetMin().y});
}

float RectTransformExtension::GetTopOffset(const engine::RectTransform* rectTransform) {
  return rectTransform ? -rectTransform->offsetMax().y : 0;
}

float RectTransformExtension::GetRightOffset(const engine::RectTransform* rectTransform) {
  return rectTransform ? -rectTransform->offsetMax().x : 0;
}

float RectTransformExtension::GetBottomOffset(const engine::RectTransform* rectTransform) {
  return rectTransform ? rectTransform->offsetMin().y : 0;
}

float RectTransformExtension::GetLeftOffset(const engine::RectTransform* rectTransform) {
  return rectTransform ? rectTransform->offsetMin().x : 0;
}

// The parent's position and size are read before the rectangle is attached, and SetParent comes
// last with its second argument true, so the values set above are applied under the old parent.
void RectTransformExtension::SetAndStretchToParentSize(engine::RectTransform* rectTransform,
                                                       engine::RectTransform* parent) {
  if (!rectTransform || !parent) return;
  const Vector3 at = parent->transform()->position();
  rectTransform->set_anchoredPosition({at.x, at.y});
  rectTransform->set_anchorMin({1, 0});
  rectTransform->set_anchorMax({0, 1});
  rectTransform->set_pivot({0.5f, 0.5f});
  rectTransform->set_sizeDelta(RectSize(parent));
  rectTransform->transform()->SetParent(parent->transform(), true);
}

// Takes the world position of `from` as a screen point, finds where it falls in the local space of
// `to`, and adds that to the anchored position of `to`. With `to` anchored at (10, 20) and the
// point at local (30, -5), the result is (40, 15). If either rectangle is null the result is (0,
// 0).
engine::Vector2 RectTransformExtension::GetAnchoredPositionRelativeTo(
    const engine::RectTransform* from, const engine::RectTransform* to) {
  if (!from || !to) return {0, 0};
  // The pivot's place in the rectangle, from its lower-left corner and back
  // again: the two terms cancel, as the rule has them.
  const engine::Rect fromRect = from->rect();
  const Vector3 fromWorld = from->transform()->position();
  const Vector2 screen =
      Vector2(fromWorld.x, fromWorld.y) + Vector2(fromRect.width * from->pivot().x + fromRect.x,
                                                  fromRect.height * from->pivot().y + fromRect.y);
  // The screen point, seen without a camera, meets to's plane along +z.
  const engine::Transform* t = to->transform();
  // The direction `to` faces, which is the normal of its plane.
  const Vector3 normal = t->rotation() * Vector3(0, 0, 1);
  const Vector3 origin(screen.x, screen.y, 0);
  Vector2 local(0, 0);
  // A plane seen edge-on has no single meeting point with the line and would divide by zero; local
  // then stays (0, 0).
  if (const float facing = normal.z; facing != 0) {
    // Distance along z from the screen point to the plane. For an unrotated plane at z 5 the
    // normal is (0, 0, 1), and the result is 5 / 1 = 5.
    const float along = glm::dot(t->position() - origin, normal) / facing;
    const Vector3 hit = t->InverseTransformPoint(origin + Vector3(0, 0, along));
    local = {hit.x, hit.y};
  }
  const engine::Rect toRect = to->rect();
  return to->anchoredPosition() + local -
         Vector2(toRect.width * to->pivot().x + toRect.x, toRect.height * to->pivot().y + toRect.y);
}

// Corners 0 and 3 are the ends of a horizontal edge. Taking the distance between them, not the
// difference in x, keeps the width right for a rotated rectangle.
float RectTransformExtension::GetWorldSpaceWidth(const engine::RectTransform* rectTransform) {
  if (!rectTransform) return 0;
  const auto c = rectTransform->GetWorldCorners();
  return glm::distance(c[0], c[3]);
}

// Corners 0 and 1 are the ends of a vertical edge, measured in the same way as the width.
float RectTransformExtension::GetWorldSpaceHeight(const engine::RectTransform* rectTransform) {
  if (!rectTransform) return 0;
  const auto c = rectTransform->GetWorldCorners();
  return glm::distance(c[0], c[1]);
}

engine::Vector2 RectTransformExtension::GetWorldSpaceSize(
    const engine::RectTransform* rectTransform) {
  return {GetWorldSpaceWidth(rectTransform), GetWorldSpaceHeight(rectTransform)};
}

engine::Vector3 RectTransformExtension::GetWorldSpaceAnchoredPosition(
    const engine::RectTransform* rectTransform) {
  if (!rectTransform) return {0, 0, 0};
  const auto c = rectTransform->GetWorldCorners();
  // Corners 0 and 2 lie on a diagonal, so their average is the centre wherever the pivot is.
  return (c[0] + c[2]) * 0.5f;
}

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
  // A canvas side of zero is replaced by 1 so that the division below stays defined.
  const engine::Vector2 safe(size.x != 0 ? size.x : 1, size.y != 0 ? size.y : 1);
  // Dividing by the canvas size gives viewport fractions: (400, 150) on a canvas of 800 by 600
  // becomes (0.5, 0.25).
  const engine::Vector3 point = cam->ViewportToWorldPoint({v.x / safe.x, v.y / safe.y, 0});
  return {point.x, point.y, 0};
}

}  // namespace game
