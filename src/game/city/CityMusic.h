#pragma once
// The city's music and street noise, which popups damp, with the city's
// fireworks that other screens call (and its pinch zoom, included here for
// the screens that reach it through the music). The music follows the
// day and night shown in the city: the day track fades in by day and out
// at night, when the sound hub's night noise takes over.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/city/CityPinchController.h"
#include "game/startup/Player.h"

namespace game {

class CityMusic : public engine::Behaviour {
 public:
  static constexpr float kDayMusicSeconds = 3;
  static constexpr float kNoiseSeconds = 2;
  static constexpr float kFadeSeconds = 1;

  static CityMusic* Instance();
  bool isNight = false;
  // Levels the music and noise are heading to.
  float musicVolume = 1;
  float noiseVolume = 0.4f;

  // Set in the scene: candidate tracks (one is picked per scene), the
  // music and the street noise.
  std::vector<std::shared_ptr<engine::AudioClip>> Clips;
  engine::Ref<engine::AudioSource> Source;
  engine::Ref<engine::AudioSource> NoiceSource;
  // The day or night the music last followed; none at scene start.
  DayTime MusicDayTime = DayTime::NONE;

  // Lowers day music to 0.3 and the noise to 0.1, unless it is night music
  // or the quiz is shown.
  void TuneDown();
  void Silence();
  void TuneUp();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TuneUpDay();
  void TuneDownNight();
  // Fades the source from its current volume; a finished fade to 0 can stop
  // it. Fades of one source run side by side, so each one is kept in
  // `fades` until it ends, for a later fade that cancels them all.
  engine::Tweener Fade(const engine::Ref<engine::AudioSource>& source, float to, float seconds,
                       bool stopAtEnd = false);
  engine::Tweener Fade(const engine::Ref<engine::AudioSource>& source, float to, float seconds,
                       std::vector<engine::Tweener>& fades, bool stopAtEnd = false);
  static void KillAll(std::vector<engine::Tweener>& fades);

  std::vector<engine::Tweener> musicFades_;
  std::vector<engine::Tweener> noiseFades_;
};

class CityFireworks : public engine::Behaviour {
 public:
  static CityFireworks* Instance();
  static bool& Show();
  int celebrations = 0;
  void Refresh();
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
