#pragma once
// A hint finger that breathes between full and 70 % size until its stored
// key (the layout key followed by "1asdf") holds 1; then it shrinks away,
// and stays hidden from then on.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class PassportFinger : public engine::Behaviour {
 public:
  static constexpr const char* kKeySuffix = "1asdf";
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kPulseScale = 0.7f;

  // The layout key; the stored key once it has woken.
  std::string PlayerPrefKey;
  engine::Vector3 originalScale{1, 1, 1};

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool Done() const;
  engine::Routine Pulse();
  bool awake = false;
};

}  // namespace game
