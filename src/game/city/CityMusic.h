#pragma once
// The city's day and night music and street noise, which popups damp. The
// city scene places it; this is what other screens ask of it.
#include "engine/Behaviour.h"

namespace game {

class CityMusic : public engine::Behaviour {
 public:
  static CityMusic* Instance();
  bool isNight = false;
  // Levels the music and noise are heading to.
  float musicVolume = 1;
  float noiseVolume = 0.4f;

  // Lowers day music to 0.3 and the noise to 0.1, unless it is night music
  // or the quiz is shown.
  void TuneDown();
  void Silence();
  void TuneUp();

  void Awake() override;
  void OnDestroy() override;
};

class CityPinchController : public engine::Behaviour {
 public:
  static CityPinchController* Instance();
  int defaultZoomRequests = 0;
  void DefaultZoom() { ++defaultZoomRequests; }
  void Awake() override;
  void OnDestroy() override;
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
