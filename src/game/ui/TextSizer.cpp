/*
 * Resizes a rectangle to its wrapped text on the axes it controls, and only when something has
 * changed. Update compares text, size and axes with those kept from the last fit, then lays out,
 * clamps and pads. Refresh has to come first, since _isTextNull starts true and holds Update back
 * until Refresh has found a Text.
 */
#include "game/ui/TextSizer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RichText.h"

namespace game {
namespace {

// Compared with a squared length, so it stands for a move of about 0.00001 units.
constexpr float kSameSize = 1e-10f;

}  // namespace

engine::Vector2 TextSizer::Size() const {
  if (!_selfRectTransform) return {0, 0};
  const engine::Rect r = _selfRectTransform->rect();
  return {r.width, r.height};
}

float TextSizer::MinX() const {
  // On an axis that is not controlled both limits are the present inner size: a width of 300 with
  // padding 20 gives 280, and the text wraps there.
  return Controls(Mode::Horizontal) ? MinSize.x : Size().x - Padding.x;
}
float TextSizer::MinY() const {
  return Controls(Mode::Vertical) ? MinSize.y : Size().y - Padding.y;
}
float TextSizer::MaxX() const {
  return Controls(Mode::Horizontal) ? MaxSize.x : Size().x - Padding.x;
}
float TextSizer::MaxY() const {
  return Controls(Mode::Vertical) ? MaxSize.y : Size().y - Padding.y;
}

void TextSizer::Update() {
  if (_isTextNull || !Text || !_selfRectTransform) return;
  const engine::Vector2 size = Size();
  const engine::Vector2 diff = size - _lastSize;
  if (Text->text == _lastText && diff.x * diff.x + diff.y * diff.y < kSameSize && !_forceRefresh &&
      ControlAxes == _lastControlAxes)
    return;

  const float maxX = MaxX();
  const float maxY = MaxY();
  // The preferred size of the text wrapped at the widest allowed.
  float width = 0;
  float height = 0;
  for (const auto& line : engine::RichText::Layout(
           engine::RichText::Parse(Text->text, Text->fontSize, Text->richText), maxX)) {
    width = std::max(width, line.width);
    height += line.height;
  }
  if (Controls(Mode::Horizontal)) {
    // The inner min keeps the lower limit from passing the upper one, which std::clamp does not
    // allow. With a minimum of 200 and a maximum of 150 the result is 150.
    const float fitted = std::clamp(width, std::min(MinX(), maxX), maxX);
    _selfRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                  fitted + Padding.x);
    if (ResizeTextObject && _textRectTransform)
      _textRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                    fitted);
  }
  if (Controls(Mode::Vertical)) {
    const float fitted = std::clamp(height, std::min(MinY(), maxY), maxY);
    _selfRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                  fitted + Padding.y);
    if (ResizeTextObject && _textRectTransform)
      _textRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, fitted);
  }

  _lastText = Text->text;
  // Measured after the resize, so the fit's own change does not count as a new one on the next
  // frame.
  _lastSize = Size();
  _lastControlAxes = ControlAxes;
  _forceRefresh = false;
  if (onRefresh) {
    // Moved out and cleared before the call, so a callback that calls Refresh again keeps the new
    // request.
    auto once = std::move(onRefresh);
    onRefresh = nullptr;
    once();
  }
}

void TextSizer::Refresh(std::function<void()> fn) {
  onRefresh = std::move(fn);
  _forceRefresh = true;
  _isTextNull = !Text;
  _textRectTransform = Text ? Text->GetComponent<engine::RectTransform>() : nullptr;
  _selfRectTransform = GetComponent<engine::RectTransform>();
}

}  // namespace game
