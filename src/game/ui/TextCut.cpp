#include "game/ui/TextCut.h"

#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

std::string TextCut::Cut(const std::string& text) {
  // Built anew rather than replaced in place: g++ 12 warns falsely about
  // replace with a shorter text.
  const std::string mark = kCutMark;
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
    out.append(text, from, at - from);
    out += '\n';
    from = at + mark.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

void TextCut::Awake() { Apply(); }

// The engine has no immediate-mode GUI pass; the late update comes once a
// frame after every script has run.
void TextCut::LateUpdate() { Apply(); }

void TextCut::Apply() {
  auto* label = GetComponent<engine::TextLabel>();
  if (!label || label->text.find(kCutMark) == std::string::npos) return;
  label->text = Cut(label->text);
}

}  // namespace game
