#pragma once
// Named pivots of an interface rectangle (see RectTransformExtension).
namespace game {

enum class PivotPreset {
  TopCenter = 0,
  TopLeft = 1,
  TopRight = 2,
  Middle = 3,
  MiddleLeft = 4,
  MiddleRight = 5,
  BottomCenter = 6,
  BottomLeft = 7,
  BottomRight = 8,
};

}  // namespace game
