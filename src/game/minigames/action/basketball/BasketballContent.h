#pragma once
// The basketball job's two scenes, registered under their jobs' scene
// names: the timed court and the lives court, which differ only in the
// mode the controller plays.
#include "engine/Transform.h"

namespace game {

struct BasketballScene {
  static constexpr const char* kSceneName = "BasketballGame";
  static constexpr const char* kLivesSceneName = "BasketballLivesGame";
  // Where the ball waits between throws, in world units; the hoop starts at
  // BasketballGoal::kStartPosition.
  static constexpr engine::Vector3 kBallAt{0, -3.3f, 0};
  static constexpr float kBallRadius = 0.35f;
  // Heavy enough that a throw's impulse of 50 peaks about a unit above the
  // highest hoop.
  static constexpr float kBallMass = 1.9f;
  // The rim's two ends about the hoop's centre and the score zone under it.
  static constexpr float kRimHalfWidth = 0.62f;
  static constexpr float kRimRadius = 0.07f;
  static constexpr engine::Vector3 kZoneAt{0, -0.25f, 0};
  static constexpr engine::Vector2 kZoneSize{0.8f, 0.2f};
  // The net's strings hang from these points of the rim to their nodes.
  static constexpr float kNetTop[] = {-0.55f, -0.2f, 0.2f, 0.55f};
  static constexpr float kNetBottom[] = {-0.35f, -0.12f, 0.12f, 0.35f};
  static constexpr float kNetDepth = 0.7f;

  static void Build(bool lives);
};

void RegisterBasketballContent();

}  // namespace game
