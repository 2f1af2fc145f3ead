#pragma once
// The rocket game's music and effects: random tracks one after another,
// and the launch and hit sounds.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RocketGameAudioController : public engine::Behaviour {
 public:
  // The first controller; a second one destroys its own object.
  static RocketGameAudioController* instance();

  engine::Ref<RocketGameAudioController> audioManager;
  engine::Ref<engine::AudioSource> effectsSource;
  engine::Ref<engine::AudioSource> musicSource;
  std::shared_ptr<engine::AudioClip> targetHit;
  std::shared_ptr<engine::AudioClip> launch;
  std::vector<std::shared_ptr<engine::AudioClip>> music;

  // A random track, and the next when it is over.
  void BackgroundMusic();
  void PlayTargetHitSound();
  void PlayLaunchSound();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace game
