#include "game/city/CityMusic.h"

#include <random>

#include "engine/World.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

template <class T>
struct Slot {
  engine::Ref<T> instance;
};

template <class T>
engine::Ref<T>& S() {
  return engine::World::Current().State<Slot<T>>().instance;
}

struct FireworksFlag {
  bool show = false;
};

constexpr float kDownMusic = 0.3f;
constexpr float kDownNoise = 0.1f;
constexpr float kDownNoiseSeconds = 2;
constexpr float kUpNoise = 0.4f;

}  // namespace

CityMusic* CityMusic::Instance() { return S<CityMusic>().get(); }

void CityMusic::Awake() {
  S<CityMusic>() = this;
  if (Source && !Clips.empty()) {
    std::uniform_int_distribution<size_t> pick(0, Clips.size() - 1);
    Source->clip = Clips[pick(engine::World::Current().random())];
  }
}

void CityMusic::OnDestroy() {
  if (S<CityMusic>().get() == this) S<CityMusic>().reset();
}

// The weather component that shows day and night in the city is not here
// yet; the session's day/night state stands in for it.
void CityMusic::Update() {
  const DayTime shown = Player::Data().timeStatus;
  if (MusicDayTime != DayTime::Day) {
    if (shown == DayTime::Day) {
      MusicDayTime = DayTime::Day;
      isNight = false;
      TuneUpDay();
      return;
    }
    if (MusicDayTime == DayTime::Night) return;
  }
  if (shown == DayTime::Night) {
    MusicDayTime = DayTime::Night;
    isNight = true;
    TuneDownNight();
  }
}

engine::Tweener CityMusic::Fade(const engine::Ref<engine::AudioSource>& source, float to,
                                float seconds, bool stopAtEnd) {
  if (!source) return {};
  engine::Ref<engine::AudioSource> ref = source;
  engine::Tweener fade =
      engine::Tweens::Value(source->volume(), to, seconds, [ref](float v) {
        if (ref) ref->set_volume(v);
      }).SetEase(engine::Ease::OutSine);
  if (stopAtEnd)
    fade.OnComplete([ref] {
      if (ref) ref->Stop();
    });
  return fade;
}

void CityMusic::TuneUpDay() {
  musicVolume = 1;
  noiseVolume = kUpNoise;
  if (Source) Source->Play();
  if (NoiceSource && !NoiceSource->isPlaying()) NoiceSource->Play();
  musicFade_ = Fade(Source, musicVolume, kDayMusicSeconds);
  noiseFade_ = Fade(NoiceSource, noiseVolume, kNoiseSeconds);
  if (AudioHandler* hub = AudioHandler::Instance(); hub && hub->cityNightNoise &&
                                                      hub->cityNightNoise->isPlaying())
    hub->StopSound(hub->cityNightNoise, 0, kNoiseSeconds);
}

void CityMusic::TuneDownNight() {
  musicVolume = 0;
  noiseVolume = 0;
  musicFade_ = Fade(Source, 0, kDayMusicSeconds, /*stopAtEnd=*/true);
  noiseFade_ = Fade(NoiceSource, 0, kNoiseSeconds);
  if (AudioHandler* hub = AudioHandler::Instance(); hub && hub->cityNightNoise) {
    hub->cityNightNoise->set_volume(0);
    hub->cityNightNoise->Play();
    Fade(hub->cityNightNoise, 1, kNoiseSeconds);
  }
}

void CityMusic::TuneDown() {
  if (isNight || QuestionController::IsShown()) return;
  musicFade_.Kill();
  noiseFade_.Kill();
  musicVolume = kDownMusic;
  noiseVolume = kDownNoise;
  musicFade_ = Fade(Source, musicVolume, kFadeSeconds);
  noiseFade_ = Fade(NoiceSource, noiseVolume, kDownNoiseSeconds);
}

void CityMusic::Silence() {
  musicVolume = 0;
  noiseVolume = 0;
  musicFade_ = Fade(Source, 0, kFadeSeconds);
  noiseFade_ = Fade(NoiceSource, 0, kFadeSeconds);
}

void CityMusic::TuneUp() {
  if (isNight || QuestionController::IsShown()) return;
  musicVolume = 1;
  noiseVolume = kUpNoise;
  musicFade_ = Fade(Source, musicVolume, kFadeSeconds);
  noiseFade_ = Fade(NoiceSource, noiseVolume, kFadeSeconds);
}

CityPinchController* CityPinchController::Instance() { return S<CityPinchController>().get(); }
void CityPinchController::Awake() { S<CityPinchController>() = this; }
void CityPinchController::OnDestroy() {
  if (S<CityPinchController>().get() == this) S<CityPinchController>().reset();
}

CityFireworks* CityFireworks::Instance() { return S<CityFireworks>().get(); }
bool& CityFireworks::Show() { return engine::World::Current().State<FireworksFlag>().show; }
void CityFireworks::Awake() { S<CityFireworks>() = this; }
void CityFireworks::OnDestroy() {
  if (S<CityFireworks>().get() == this) S<CityFireworks>().reset();
}
void CityFireworks::Refresh() {
  if (!Show()) return;
  Show() = false;
  ++celebrations;
}

}  // namespace game
