#pragma once
// The football: pressed through the perspective camera and dragged to aim
// while the power gauge sweeps; let go, it is kicked with the gauge's
// power towards the aim. Reset at the spot 2 s after a kick, after a goal,
// or at once in a reset zone.
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/SpriteRenderer.h"

namespace game {

class SoccerGameController;
class SoccerGameGradient;
class SoccerGameKeeper;

class SoccerGameBall : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Football";
  static constexpr const char* kKeeperName = "GoalKeeper";
  static constexpr float kShadowFadeHeight = 0.3746226f;
  static constexpr float kShadowFadeStart = 1.3f;
  static constexpr float kSideFactor = 40;
  static constexpr float kAimUpFactor = 60;
  static constexpr float kKickUpFactor = 80;
  static constexpr float kMaxAimHeight = 10;
  static constexpr float kAimDepth = 10.75f;
  static constexpr float kWeakest = 0.3f;
  static constexpr float kResetSeconds = 2;
  static constexpr float kBounceSoundGap = 0.3f;
  static constexpr engine::Vector3 kSaveImpulse{0, 4, -10};
  static constexpr engine::Vector3 kSpawnLift{0, 0.5f, 0};
  static constexpr engine::Vector3 kSettleForce{1, 1, 1};

  engine::Ref<SoccerGameController> controller;
  engine::Ref<SoccerGameKeeper> keeper;
  engine::Ref<engine::Rigidbody> body;
  engine::Vector3 startPos{0, 0, 0};  // the touch ray's origin at the press
  engine::Vector3 endPos{0, 0, 0};    // and at the release
  engine::Ref<SoccerGameGradient> gradient;
  engine::Ref<engine::GameObject> arrowObject;
  engine::Ref<engine::GameObject> aimObject;
  engine::Ref<engine::GameObject> footballShadow;
  engine::Ref<engine::SpriteRenderer> shadowMat;
  engine::Ref<engine::AudioSource> bounceSource;
  engine::Vector3 aimPosition{0, 0, 0};
  bool aiming = false;
  bool canShoot = true;
  bool canBounceSoundPlay = true;
  float power = 5;

  bool Aiming() const { return aiming; }
  void set_Aiming(bool on) { aiming = on; }
  engine::Vector3 AimPosition() const { return aimPosition; }
  void set_AimPosition(engine::Vector3 p) { aimPosition = p; }

  SoccerGameBall();
  void Update() override;
  void Shoot();
  void Reset();
  void PositionBall();
  void OnCollisionEnter(const engine::Collision& collision);

 private:
  // The touch ray's origin under the pointer, if there is a camera.
  bool RayOrigin(engine::Vector3* origin, engine::GameObject** firstHit) const;
  engine::Vector3 Aim(engine::Vector3 from, float upFactor) const;
  void PointAt(engine::Vector3 aim);
  engine::Routine resetAfter();
  engine::Routine BounceSoundGap();
};

}  // namespace game
