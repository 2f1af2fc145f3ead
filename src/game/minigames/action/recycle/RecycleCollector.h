#pragma once
// A bin of one kind of waste. Its drop area is a 2D trigger on its own
// object tagged "RecyclingHolders"; it flashes yellow for a right piece and
// red for a wrong one, then turns white again.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class RecycleCollector : public engine::Behaviour {
 public:
  static constexpr const char* kHolderTag = "RecyclingHolders";
  // The general bin: it takes anything for nothing.
  static constexpr const char* kGeneralKind = "trash";
  static constexpr float kTintSeconds = 0.65f;
  static constexpr engine::Color kRight{1, 1, 0, 1};
  static constexpr engine::Color kWrong{1, 0, 0, 1};

  engine::Ref<engine::TextLabel> labelText;
  std::string collectName = "test";

  // White again kTintSeconds from now; a later piece's tint gets its
  // full time.
  void resetColor();

 private:
  engine::SpriteRenderer* Sprite() const;
  engine::Routine resetColorTimeout();

  engine::Coroutine reset_;
};

}  // namespace game
