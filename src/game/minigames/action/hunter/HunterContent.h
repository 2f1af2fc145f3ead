#pragma once
// The field warden's scene, registered under the job's scene name: a field
// in the standard view with its trigger areas, birds from a template, the
// two foxes, the crosshair, the aiming pad and the fire button at the
// bottom, and the shotgun with its two shells.
#include "engine/Transform.h"

namespace game {

struct HunterScene {
  static constexpr const char* kSceneName = "HunterGame";
  static constexpr int kRoundTime = 60;
  static constexpr int kContinueGameTime = 10;
  static constexpr float kMoveSpeedFactor = 1;
  // Units a frame, before the direction.
  static constexpr float kBirdSpeedFactor = 0.025f;
  static constexpr float kFoxSpeedFactor = 0.04f;
  static constexpr float kAimingSpeedCrosshair = 2;

  static constexpr engine::Vector3 kCrosshairAt{0, 1.5f, -0.5f};
  static constexpr engine::Vector3 kPadAt{-1.1f, -3.9f, 0};
  static constexpr float kPadSize = 2.4f;
  static constexpr engine::Vector3 kFireButtonAt{1.7f, -3.9f, 0};
  static constexpr float kFireButtonSize = 1.4f;
  static constexpr float kFoxLaneY = -2.6f;
  static constexpr float kFoxStartX = 3.4f;
  static constexpr float kBirdRadius = 0.3f;
  static constexpr engine::Vector2 kFoxSize{0.8f, 0.5f};
  // The shot's animation and the reload, in seconds.
  static constexpr float kShotSeconds = 0.3f;
  static constexpr float kReloadSeconds = 1;

  static void Build();
};

void RegisterHunterContent();

}  // namespace game
