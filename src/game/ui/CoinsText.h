#pragma once
// The HUD's coin number. It shows the total when created and, on every
// 30th frame while not already counting, counts up or down to a changed
// total over a second; changes made during a count wait for the next look.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"

namespace game {

class CoinsText : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 30;
  static constexpr float kCountSeconds = 1;

  engine::Ref<engine::TextLabel> Text;
  // The total last counted to.
  int64_t lastSeenCoins = 0;
  bool updating = false;

  void Awake() override;
  void Update() override;
};

}  // namespace game
