#pragma once
// Static operations on interface rectangles: pivot and anchor presets,
// edge offsets, world sizes and positions.
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "game/common/AnchorPreset.h"
#include "game/common/PivotPreset.h"

namespace game {

class RectTransformExtension {
 public:
  // Sets the pivot without moving the rectangle where it shows; a value
  // outside the presets is the top centre.
  static void SetPivot(engine::RectTransform* rectTransform, PivotPreset pivotPreset);
  // BottomStretch and values outside the presets leave the anchors alone.
  static void SetAnchorPreset(engine::RectTransform* rectTransform, AnchorPreset preset);

  // Distances of the edges inside their anchors: top and right are
  // measured inwards, bottom and left outwards, as the offsets read.
  static void SetOffsets(engine::RectTransform* rectTransform, float top, float right, float bottom,
                         float left);
  static void SetTopOffset(engine::RectTransform* rectTransform, float top);
  static void SetRightOffset(engine::RectTransform* rectTransform, float right);
  static void SetBottomOffset(engine::RectTransform* rectTransform, float bottom);
  static void SetLeftOffset(engine::RectTransform* rectTransform, float left);
  static float GetTopOffset(const engine::RectTransform* rectTransform);
  static float GetRightOffset(const engine::RectTransform* rectTransform);
  static float GetBottomOffset(const engine::RectTransform* rectTransform);
  static float GetLeftOffset(const engine::RectTransform* rectTransform);

  // Sizes the rectangle to the parent's and puts it under the parent,
  // keeping its world placement.
  static void SetAndStretchToParentSize(engine::RectTransform* rectTransform,
                                        engine::RectTransform* parent);
  // Where `from` stands, as an anchored position of `to`'s kind: in `to`'s
  // parent's space, measured from `to`'s anchors.
  static engine::Vector2 GetAnchoredPositionRelativeTo(const engine::RectTransform* from,
                                                       const engine::RectTransform* to);

  static float GetWorldSpaceWidth(const engine::RectTransform* rectTransform);
  static float GetWorldSpaceHeight(const engine::RectTransform* rectTransform);
  static engine::Vector2 GetWorldSpaceSize(const engine::RectTransform* rectTransform);
  // The middle of the rectangle in the world.
  static engine::Vector3 GetWorldSpaceAnchoredPosition(const engine::RectTransform* rectTransform);

  // Where an interface element shows, as a world point seen by cam (z 0);
  // the element's own world position when it is under no canvas.
  static engine::Vector3 GetWorldPositionFromInCanvas(const engine::RectTransform* rectTransform,
                                                      const engine::Camera* cam);
};

}  // namespace game
