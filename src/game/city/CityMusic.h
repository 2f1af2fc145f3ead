#pragma once
// The city's music and street noise, which popups damp, with the city's
// fireworks that other screens call (and its pinch zoom, included here for
// the screens that reach it through the music). The music follows the
// day and night the weather shows in the city: the day track fades in by
// day and out at night, when the sound hub's night noise and the owl take
// over.
#include <functional>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "game/city/CityPinchController.h"
#include "game/common/Player.h"

namespace game {

class CityMusic : public engine::Behaviour {
 public:
  static constexpr float kDayMusicSeconds = 3;
  static constexpr float kNoiseSeconds = 2;
  static constexpr float kFadeSeconds = 1;

  static constexpr float kSpeechMusic = 0.05f;
  static constexpr float kSpeechNoise = 0.01f;
  static constexpr float kNightOwl = 0.1f;

  static CityMusic* Instance();
  // The quiz popup above the city, filled in by the quiz's registration;
  // without it there is no quiz.
  struct Hooks {
    // Whether a quiz is shown, without making one.
    std::function<bool()> quizShown;
    // Whether the quiz, made when missing, exists and is hidden.
    std::function<bool()> quizHidden;
  };
  static Hooks& hooks();
  // Levels the music and noise are heading to.
  float musicVolume = 1;
  float noiseVolume = 0.4f;
  // What speech ducking returns to; only ever raised within a scene.
  float musicSourceVolume = 0.3f;
  float noiceSourceVolume = 0.1f;

  // Set in the scene: candidate tracks (one is picked per scene), the
  // music, the street noise and the night's owl (a city may have none).
  std::vector<std::shared_ptr<engine::AudioClip>> Clips;
  engine::Ref<engine::AudioSource> Source;
  engine::Ref<engine::AudioSource> NoiceSource;
  engine::Ref<engine::AudioSource> OwlSource;
  // The day or night the music last followed; none at scene start.
  DayTime MusicDayTime = DayTime::NONE;

  bool IsNight() const { return MusicDayTime == DayTime::Night; }

  // Lowers day music to 0.3 and the noise to 0.1, unless it is night music
  // or the quiz is shown.
  void TuneDown();
  void Silence();
  void TuneUp();
  // Over screens that bring their own sound: the music alone goes silent,
  // and a fade-in still running does not lift it again.
  void StopTuneUpAndSilence();
  // While the guide speaks by day, outside a quiz.
  void TuneDownForSpeech();
  void RevertTuneDownForSpeech();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TuneUpDay();
  void TuneDownNight();
  // By day, with the quiz screen there and not shown; reading the quiz
  // makes its screen when there is none yet.
  bool MaySpeechDuck() const;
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

class AlphaScript;

// The celebration over the city: a dimmed background, a fanfare and
// fireworks bursting at random places, while taps on the city are held.
class CityFireworks : public engine::Behaviour {
 public:
  static constexpr float kFanfareSeconds = 2;
  static constexpr float kDimSeconds = 2;
  static constexpr float kDimAlpha = 0.5f;
  static constexpr float kBeforeBurstsSeconds = 1;
  static constexpr float kMinBurstGap = 0.1f;
  static constexpr float kMaxBurstGap = 0.8f;
  static constexpr float kAfterShowSeconds = 3;
  // The fireworks burst within this share of the screen, at this depth.
  static constexpr float kAreaMin = 0.2f;
  static constexpr float kAreaMax = 0.8f;
  static constexpr float kAreaDepth = 10;

  static CityFireworks* Instance();
  // A show is due; the next Refresh starts it.
  static bool& Show();

  // Set in the scene.
  engine::Ref<AlphaScript> Background;
  int NoOfFireworks = 0;
  // The last template is not used.
  std::vector<engine::Prefab> Fireworks;
  engine::Ref<engine::AudioSource> Sound1;
  engine::Ref<engine::AudioSource> Sound2;
  engine::Ref<engine::AudioSource> fanfareSource;

  void Refresh();
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowFireworks();
  void BlockTaps(bool on);
};

}  // namespace game
