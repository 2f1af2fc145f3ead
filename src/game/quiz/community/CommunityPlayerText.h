#pragma once
// Texts that players wrote (job names, questions, answers, comments) are
// shown as typed: a label that shows one never reads its markup, so a tag
// in a question cannot restyle or hide the screen around it.
#include <string>

#include "engine/TextLabel.h"

namespace game {

inline void ShowPlayerText(engine::TextLabel* label, const std::string& text) {
  if (!label) return;
  label->richText = false;
  label->text = text;
}

}  // namespace game
