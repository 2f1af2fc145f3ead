#pragma once
// Sends balloons up from below on either side, one every 0.4 to 1.5 s, for
// the life of the scene once it has first been switched on.
#include "engine/Behaviour.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace game {

class SlingshotAudioController;

class BalloonManager : public engine::Behaviour {
 public:
  static constexpr const char* kSpawnBalloon = "SpawnBalloon";
  static constexpr float kFirstSeconds = 0.5f;
  static constexpr float kLeastSeconds = 0.4f;
  static constexpr float kMostSeconds = 1.5f;
  static constexpr int kInnerX = 3;
  static constexpr int kOuterX = 7;
  static constexpr engine::Vector3 kSpawnAt{0, -2.5f, -0.6f};

  engine::Prefab Balloon;
  engine::Ref<SlingshotAudioController> audioController;

  void SpawnBalloon();

  void Awake() override;
  void Start() override;
};

}  // namespace game
