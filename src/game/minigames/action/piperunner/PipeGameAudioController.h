#pragma once
// The pipe runner's music, random tracks one after another, and its gold
// and crash sounds on one source; and the camera it borrows from the
// camera rig for the runner's view. The camera follows the view rather
// than going under it: an object's children die with it, and the rig's
// camera must outlive the view to be given back.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class PipeGameAudioController : public engine::Behaviour {
 public:
  static PipeGameAudioController* instance();

  engine::Ref<engine::AudioSource> source;
  std::shared_ptr<engine::AudioClip> goldPickup;
  std::shared_ptr<engine::AudioClip> crash;
  std::vector<std::shared_ptr<engine::AudioClip>> music;

  void BackgroundMusic();
  void PlayGoldPickupSound();
  void PlayCrashSound();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

class PipeGamePerspectiveCameraMovement : public engine::Behaviour {
 public:
  static constexpr const char* kCameraName = "PerspectiveCamera";
  static constexpr float kRunnerFieldOfView = 60;
  static constexpr float kRunnerDepth = -5;
  static constexpr float kReturnedFieldOfView = 20;
  static constexpr float kReturnedDepth = -3;
  static constexpr engine::Vector3 kReturnedPosition{0, 0, -10};

  engine::Ref<engine::Transform> perCamera;
  engine::Ref<engine::Transform> startParent;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace game
