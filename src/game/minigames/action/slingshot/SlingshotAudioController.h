#pragma once
// The slingshot game's own sounds: the band's stretch, the shot (one of a
// few clips) and the pop.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"

namespace game {

class SlingshotAudioController : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "AudioController";

  engine::Ref<engine::AudioSource> stretch;
  engine::Ref<engine::AudioSource> shoot;
  engine::Ref<engine::AudioSource> balloonPop;
  std::vector<std::shared_ptr<engine::AudioClip>> shootSounds;

  void PlayStretchSound();
  // A clip picked at random from shootSounds, at full volume.
  void PlayShootSound();
  void PlayBalloonPopSound();
};

}  // namespace game
