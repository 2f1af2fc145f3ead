#pragma once
// The simple-game kit's sound component: an audio source with clips to draw
// from; targets "Play" (optionally after a delay), "Stop",
// "SelectAudioClip".
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SimpleGameAudio : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  engine::Ref<engine::AudioSource> source;
  bool playOnStart = false;

  void Play();
  void Play(float delay);
  void Stop();
  // A clip drawn uniformly from clips goes into the source.
  void SelectAudioClip();

  void Awake() override;
  void Start() override;
};

}  // namespace game
