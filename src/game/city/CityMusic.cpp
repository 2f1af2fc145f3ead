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
// A scale this close to 1 is at rest.
constexpr float kAtRest = 0.00001f;

// Turns the direction by the fraction of the angle between the two and
// moves the length linearly.
engine::Vector3 Slerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  const float length = la + (lb - la) * t;
  if (la <= 0 || lb <= 0) return a + (b - a) * t;
  const engine::Vector3 na = a / la, nb = b / lb;
  const float angle = std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f));
  engine::Vector3 dir;
  if (angle < 1e-5f) {
    dir = na + (nb - na) * t;
  } else {
    dir = (std::sin((1 - t) * angle) * na + std::sin(t * angle) * nb) / std::sin(angle);
  }
  const float dl = glm::length(dir);
  return dl > 0 ? dir / dl * length : b;
}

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

CityPinchController* CityPinchController::Instance() {
  return engine::InstanceSlot<CityPinchController>().get();
}
void CityPinchController::Awake() { engine::InstanceSlot<CityPinchController>() = this; }

void CityPinchController::DefaultZoom() {
  if (!PinchObject) return;
  if (glm::length(PinchObject->transform()->localScale() - engine::Vector3(1, 1, 1)) <= kAtRest)
    return;
  ++defaultZoomRequests;
  StartCoroutine(ZoomBack());
}

// Each frame from the current scale, so the glide eases out; overlapping
// glides all end at rest.
engine::Routine CityPinchController::ZoomBack() {
  const double start = engine::Time::time();
  while (true) {
    co_await engine::NextFrame{};
    if (!PinchObject) co_return;
    engine::Transform* t = PinchObject->transform();
    const float done = static_cast<float>((engine::Time::time() - start) / kDefaultZoomSeconds);
    if (done >= 1) {
      t->set_localScale({1, 1, 1});
      co_return;
    }
    t->set_localScale(Slerp(t->localScale(), {1, 1, 1}, done));
  }
}
void CityPinchController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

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
