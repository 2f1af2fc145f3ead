#pragma once
// Turns every "¤" of its object's text into a line break, when made and on
// every frame after, so texts that arrive later are cut too.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class TextCut : public engine::Behaviour {
 public:
  static constexpr const char* kCutMark = "¤";

  // The text with every mark replaced by a line break.
  static std::string Cut(const std::string& text);

  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply();
};

}  // namespace game
