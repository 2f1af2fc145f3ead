#pragma once
// The key-found animation of the key chests: the key grows where it was
// found, drifts left, flies into the HUD chest button's details icon and
// is reported to the backend as it lands.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

class ChestKeyReceived : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Chests/ChestKeyReceived";
  static constexpr const char* kObjectName = "ChestKeyReceived";
  // The key is drawn in front of the city.
  static constexpr float kDepth = -9;
  static constexpr float kGrowAfter = 0.4f;
  static constexpr float kGrowSeconds = 0.4f;
  static constexpr float kGrowScale = 3;
  static constexpr float kDriftAfter = 0.1f;
  static constexpr float kDriftSeconds = 1.2f;
  static constexpr float kDriftLeft = 1;
  static constexpr float kFlyAfter = 2;
  static constexpr float kFlySeconds = 1;
  // The whole animation, from its start to its end.
  static constexpr double kLifetime = 4;
  // When the key is reported, from the start.
  static constexpr float kReportAt = kFlyAfter + kFlySeconds;

  // Makes a copy of the template at the position's x and y; null when the
  // template is missing.
  static ChestKeyReceived* Show(engine::Vector3 position);
  static engine::GameObject* BuildTemplate();

  // Whether the key has been reported.
  bool Reported() const { return reported_; }

  void Start() override;

 private:
  engine::Routine Play();

  bool reported_ = false;
};

}  // namespace game
