#pragma once
// The city's day and night and the weather of the game day. Night comes at
// once, even over open popups; day waits until the last popup has closed.
// Each turn re-rolls the weather, shown over the city from game day 15 on.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Player.h"

namespace game {

class AlphaScript;

class WeatherScript : public engine::Behaviour {
 public:
  static constexpr const char* kWeatherObject = "Weather";
  static constexpr const char* kDragObject = "DragObject";
  static constexpr const char* kCloudObject = "RockyCloud";
  static constexpr const char* kRainObject = "RockyRain";
  static constexpr const char* kSnowObject = "RockySnow";
  static constexpr const char* kGlobeScene = "GlobeScene";
  static constexpr const char* kMoviesFilmAvailablePref = "MOVIES_FILM_AVAILABLE";
  static constexpr const char* kShortAdTemplate = "GlobalResources/All/TimeForAShortAd";
  // Before this game day every day is cloudy, at no energy cost.
  static constexpr int64_t kWeatherFromDay = 15;

  static constexpr float kNightDelaySeconds = 0.4f;
  static constexpr float kNightFadeSeconds = 1.2f;
  static constexpr float kNightEndSeconds = 2;
  static constexpr float kSunriseParticlesSeconds = 2.4f;
  static constexpr float kAfterAdSeconds = 0.4f;
  static constexpr float kWeatherRollSeconds = 0.4f;
  static constexpr float kDayFadeSeconds = 1.4f;
  static constexpr float kSunriseStepSeconds = 1;
  static constexpr float kSleepingVolume = 0.82f;

  // Decides the city's weather and calls back with it and its item (-1 for
  // none). The job fetches bring the backend's roll; until they are wired
  // in, days before 15 are cloudy and later ones keep the day's weather.
  using WeatherCallback = std::function<void(WeatherTypes, int64_t)>;
  using WeatherRoll = std::function<void(int64_t cityId, WeatherCallback)>;
  static WeatherRoll& RollForWeather();
  // The jobs area's fetch, filled in by its registration: the roll used
  // when none is set. Without either the weather stays as it is.
  struct Hooks {
    WeatherRoll rollForWeather;
    // Night turned into day in the city.
    std::function<void()> daybreak;
  };
  static Hooks& hooks();

  // Set in the scene.
  engine::Ref<engine::GameObject> NightOverlay;
  engine::Ref<engine::ParticleSystem> SunriseSleepingParticles;
  engine::Ref<engine::GameObject> SunriseObject;
  engine::Ref<engine::GameObject> SunsetObject;
  engine::Ref<engine::AudioSource> soundRain;

  // From the start of a sunrise until its overlay starts to fade out.
  bool RunningDayShift = false;
  // The phase the city shows.
  DayTime shownDayTime = DayTime::NONE;
  float maxAlphaValueNight = 1;
  // Day and night turns made, for the ones who wait on them.
  int nightsMade = 0;
  int daysMade = 0;

  static WeatherScript* Instance();
  // The city data's weather of the day, from game day 15 on.
  void SetWeather(const std::string& weather, int64_t weatherItem, float weatherFactor);
  // A tap on the weather opens the globe.
  void Clicked();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::Routine SunriseAnimation();
  engine::Routine SunsetAnimation();

 private:
  void activateWeather(WeatherTypes weather);
  void RollWeather();
  void makeNight();
  void makeDay();
  void RefreshTutorial();
  engine::Routine fadeInNight();
  engine::Routine fadeOutNight();
  engine::SpriteRenderer* OverlaySprite() const;
  AlphaScript* OverlayFader() const;
};

// The weather's button; a tap on it does nothing.
class WeatherButton : public engine::Behaviour {
 public:
  void Clicked() {}
  void Awake() override;
};

// The end of a weather effect's animation puts the effect away.
class WeatherEffectAnimation : public engine::Behaviour {
 public:
  void Done();
  void Awake() override;
};

}  // namespace game
