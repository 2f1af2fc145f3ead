#include "game/ui/TextCut.h"

#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

std::string TextCut::Cut(std::string text) {
  const std::string mark = kCutMark;
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
    text.replace(at, mark.size(), "\n");
  return text;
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
