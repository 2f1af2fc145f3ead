#pragma once
// A development aid: counts presses of the P key and logs each. It takes
// no picture.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class CaptureScreenShot : public engine::Behaviour {
 public:
  static constexpr const char* kCapture = "Capture";

  std::int32_t multiplier = 1;

  void Awake() override;
  void Update() override;
  std::int32_t count() const { return count_; }

 private:
  std::int32_t count_ = 0;
};

}  // namespace game
