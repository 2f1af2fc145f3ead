/*
 * Declares the sound player that the other tyre classes reach through instance(), and a component
 * that turns its object about z.
 */
#pragma once
// The tyre game's music, random tracks one after another, and its effects;
// and the decorative spinners.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class TyreGameAudioController : public engine::Behaviour {
 public:
  // Null when no controller holds the slot, so callers test the result.
  static TyreGameAudioController* instance();

  // TyreScene::Build fills in the sources and clips. A null clip makes its Play method do nothing,
  // as does a missing effectsSource.
  engine::Ref<engine::AudioSource> effectsSource;
  engine::Ref<engine::AudioSource> musicSource;
  std::shared_ptr<engine::AudioClip> bounce;
  std::shared_ptr<engine::AudioClip> levelCompelete;
  std::shared_ptr<engine::AudioClip> spiked;
  std::shared_ptr<engine::AudioClip> tyreAtGoal;
  std::shared_ptr<engine::AudioClip> wrench;
  std::vector<std::shared_ptr<engine::AudioClip>> music;

  void PlayBounceSound();
  void PlayLevelCompleteSound();
  void PlaySpikedSound();
  void PlayTyreAtGoal();
  void PlayWrenchSound();
  void BackgroundMusic();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, float volume);
};

class TyreGameSpriteRotater : public engine::Behaviour {
 public:
  // Per second; a negative value turns the other way.
  float speed = 90;

  void Update() override;
};

}  // namespace game
