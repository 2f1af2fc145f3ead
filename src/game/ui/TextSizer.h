#pragma once
// Fits a UI rectangle (and optionally its text's) to the preferred size of a
// text, within limits and with padding. An authoring aid: it fits only after
// Refresh, which the running game never calls, so at run time rectangles
// keep the size they were made with.
#include <functional>
#include <limits>
#include <string>

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/TextLabel.h"

namespace game {

class TextSizer : public engine::Behaviour {
 public:
  // Bits: 1 the width, 2 the height.
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

  engine::Ref<engine::TextLabel> Text;
  bool ResizeTextObject = true;
  engine::Vector2 Padding{0, 0};
  engine::Vector2 MaxSize{1000, std::numeric_limits<float>::infinity()};
  engine::Vector2 MinSize{0, 0};
  Mode ControlAxes = Mode::Both;

  virtual float MinX() const;
  virtual float MinY() const;
  virtual float MaxX() const;
  virtual float MaxY() const;
  void Update() override;
  // Takes the rectangles again and fits on the next frame; onRefresh runs
  // once after that fit.
  virtual void Refresh(std::function<void()> onRefresh = {});

 private:
  bool Controls(Mode axis) const {
    return (static_cast<int>(ControlAxes) & static_cast<int>(axis)) != 0;
  }
  engine::Vector2 Size() const;

  std::string _lastText;
  Mode _lastControlAxes = Mode::None;
  engine::Vector2 _lastSize{0, 0};
  bool _forceRefresh = false;
  bool _isTextNull = true;
  engine::Ref<engine::RectTransform> _textRectTransform;
  engine::Ref<engine::RectTransform> _selfRectTransform;
  std::function<void()> onRefresh;
};

}  // namespace game
