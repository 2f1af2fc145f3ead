#pragma once
// The board's sounds: music clips one after another at random, and one
// effect at a time for the goal, the shot, a pin and the floor.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"

namespace game {

class BouncingBallAudioController : public engine::Behaviour {
 public:
  static constexpr float kEffectVolume = 0.5f;

  // The one live sound object, or null.
  static BouncingBallAudioController* instance();

  engine::Ref<BouncingBallAudioController> audioManager;
  engine::Ref<engine::AudioSource> effectsSource;
  engine::Ref<engine::AudioSource> musicSource;
  std::shared_ptr<engine::AudioClip> goalHit, shoot, bounce, bottom;
  std::vector<std::shared_ptr<engine::AudioClip>> music;

  // A clip drawn at random, and the next when it ends.
  void BackgroundMusic();
  void PlayGoalHitSound();
  void PlayShootSound();
  void PlayBounceSound();
  void PlayBottomSound();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Effect(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace game
