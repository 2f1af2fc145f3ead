#pragma once
// The luggage game's music, random tracks one after another, and its
// effects. The first instance of a scene stays; a later one destroys its
// object.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/common/Messages.h"

namespace game {

class LuggageSortingAudioController : public engine::Behaviour {
 public:
  static constexpr const char* kBackgroundMusic = messages::kBackgroundMusic;

  static LuggageSortingAudioController* instance();

  // The effects play here.
  engine::Ref<engine::AudioSource> source;
  // The engine's sources play one clip at a time: the music has its own,
  // so that an effect does not cut it off.
  engine::Ref<engine::AudioSource> musicSource;
  std::shared_ptr<engine::AudioClip> rightBox;
  std::shared_ptr<engine::AudioClip> wrongBox;
  std::shared_ptr<engine::AudioClip> bounce;
  std::shared_ptr<engine::AudioClip> switchLever;
  std::vector<std::shared_ptr<engine::AudioClip>> music;

  void BackgroundMusic();
  void PlayBounceSound();
  void PlayRightBoxSound();
  void PlayWrongBoxSound();
  void PlayLeverSound();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace game
