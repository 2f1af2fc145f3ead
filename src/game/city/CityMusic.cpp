#include "game/city/CityMusic.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <random>

#include "engine/InstanceSlot.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

struct FireworksFlag {
  bool show = false;
};

constexpr float kDownMusic = 0.3f;
constexpr float kDownNoise = 0.1f;
constexpr float kDownNoiseSeconds = 2;
constexpr float kUpNoise = 0.4f;
}  // namespace

CityMusic* CityMusic::Instance() { return engine::InstanceSlot<CityMusic>().get(); }

void CityMusic::Awake() {
  engine::InstanceSlot<CityMusic>() = this;
  if (Source && !Clips.empty()) {
    std::uniform_int_distribution<size_t> pick(0, Clips.size() - 1);
    Source->clip = Clips[pick(engine::World::Current().random())];
  }
}

void CityMusic::OnDestroy() { engine::ReleaseInstanceSlot(this); }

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
                                float seconds, std::vector<engine::Tweener>& fades,
                                bool stopAtEnd) {
  std::erase_if(fades, [](const engine::Tweener& f) { return !f.IsActive(); });
  engine::Tweener fade = Fade(source, to, seconds, stopAtEnd);
  if (fade.IsActive()) fades.push_back(fade);
  return fade;
}

void CityMusic::KillAll(std::vector<engine::Tweener>& fades) {
  for (engine::Tweener& f : fades) f.Kill();
  fades.clear();
}

engine::Tweener CityMusic::Fade(const engine::Ref<engine::AudioSource>& source, float to,
                                float seconds, bool stopAtEnd) {
  if (!source) return {};
  engine::Tweener fade =
      engine::Tweens::Value(source->volume(), to, seconds, [ref = source](float v) {
        if (ref) ref->set_volume(v);
      }).SetEase(engine::Ease::OutSine);
  if (stopAtEnd)
    fade.OnComplete([ref = source] {
      if (ref) ref->Stop();
    });
  return fade;
}

void CityMusic::TuneUpDay() {
  musicVolume = 1;
  noiseVolume = kUpNoise;
  if (Source) Source->Play();
  if (NoiceSource && !NoiceSource->isPlaying()) NoiceSource->Play();
  Fade(Source, musicVolume, kDayMusicSeconds, musicFades_);
  Fade(NoiceSource, noiseVolume, kNoiseSeconds, noiseFades_);
  if (AudioHandler* hub = AudioHandler::Instance();
      hub && hub->cityNightNoise && hub->cityNightNoise->isPlaying())
    hub->StopSound(hub->cityNightNoise, 0, kNoiseSeconds);
}

void CityMusic::TuneDownNight() {
  musicVolume = 0;
  noiseVolume = 0;
  Fade(Source, 0, kDayMusicSeconds, musicFades_, /*stopAtEnd=*/true);
  Fade(NoiceSource, 0, kNoiseSeconds, noiseFades_);
  if (AudioHandler* hub = AudioHandler::Instance(); hub && hub->cityNightNoise) {
    hub->cityNightNoise->set_volume(0);
    hub->cityNightNoise->Play();
    Fade(hub->cityNightNoise, 1, kNoiseSeconds);
  }
}

void CityMusic::TuneDown() {
  if (isNight || QuestionController::IsShown()) return;
  // Every fade still running, not only the last: the day fade-in lasts 3 s
  // and would otherwise lift the music again over a popup.
  KillAll(musicFades_);
  KillAll(noiseFades_);
  musicVolume = kDownMusic;
  noiseVolume = kDownNoise;
  Fade(Source, musicVolume, kFadeSeconds, musicFades_);
  Fade(NoiceSource, noiseVolume, kDownNoiseSeconds, noiseFades_);
}

void CityMusic::Silence() {
  musicVolume = 0;
  noiseVolume = 0;
  Fade(Source, 0, kFadeSeconds, musicFades_);
  Fade(NoiceSource, 0, kFadeSeconds, noiseFades_);
}

void CityMusic::TuneUp() {
  if (isNight || QuestionController::IsShown()) return;
  musicVolume = 1;
  noiseVolume = kUpNoise;
  Fade(Source, musicVolume, kFadeSeconds, musicFades_);
  Fade(NoiceSource, noiseVolume, kFadeSeconds, noiseFades_);
}

CityFireworks* CityFireworks::Instance() { return engine::InstanceSlot<CityFireworks>().get(); }
bool& CityFireworks::Show() { return engine::World::Current().State<FireworksFlag>().show; }
void CityFireworks::Awake() { engine::InstanceSlot<CityFireworks>() = this; }
void CityFireworks::OnDestroy() { engine::ReleaseInstanceSlot(this); }
void CityFireworks::Refresh() {
  if (!Show()) return;
  Show() = false;
  ++celebrations;
}

}  // namespace game
