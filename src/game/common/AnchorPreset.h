#pragma once
// Named anchor pairs of an interface rectangle (see RectTransformExtension).
namespace game {

enum class AnchorPreset {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottonCenter = 7,
  BottomRight = 8,
  BottomStretch = 9,  // leaves the anchors as they are
  VertStretchLeft = 10,
  VertStretchRight = 11,
  VertStretchCenter = 12,
  HorStretchTop = 13,
  HorStretchMiddle = 14,
  HorStretchBottom = 15,
  StretchAll = 16,
};

}  // namespace game
