/*
 * Blends the city's sound sources with volume tweens and runs the fireworks show as a timed
 * coroutine. Update compares the day or night last followed with what the weather shows and starts
 * the day or night mix once per change; the tuning methods called by other screens then shift the
 * levels within that mix. Music and noise fades are kept in two lists so that a later fade can
 * cancel those still running. The fireworks share only the instance-slot pattern with the music: a
 * flag asks for a show, and Refresh uses it up.
 */
#include "game/city/CityMusic.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <random>

#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/WeatherScript.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

// Held in the World's state and not in the component, so a show can be asked for while no
// CityFireworks exists.
struct FireworksFlag {
  bool show = false;
};

constexpr float kDownMusic = 0.3f;
constexpr float kDownNoise = 0.1f;
constexpr float kDownNoiseSeconds = 2;
constexpr float kUpNoise = 0.4f;

bool QuizShown() {
  // An unfilled hook reads as no quiz shown.
  const CityMusic::Hooks& h = CityMusic::hooks();
  return h.quizShown && h.quizShown();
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

// Follows what the city shows, not the session's state: night comes over
// open popups at once while day waits for them, and the sunrise runs a
// while after the day has begun.
void CityMusic::Update() {
  WeatherScript* weather = WeatherScript::Instance();
  // From night or from the scene start, day is taken up only when the weather's day shift has
  // finished; until then the return leaves the mix alone and the next frame looks again.
  if (MusicDayTime != DayTime::Day) {
    if (weather && weather->shownDayTime == DayTime::Day) {
      if (!weather->RunningDayShift) {
        MusicDayTime = DayTime::Day;
        TuneUpDay();
      }
      return;
    }
    // Night is already followed, so only a scene start gets past this line to the night check
    // below.
    if (MusicDayTime == DayTime::Night) return;
  }
  if (weather && weather->shownDayTime == DayTime::Night) {
    MusicDayTime = DayTime::Night;
    TuneDownNight();
  }
}

engine::Tweener CityMusic::Fade(const engine::Ref<engine::AudioSource>& source, float to,
                                float seconds, std::vector<engine::Tweener>& fades,
                                bool stopAtEnd) {
  // Ended fades are dropped whenever a new one starts, so the list holds little more than what is
  // still running.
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
  // This fade goes into neither list, so the KillAll calls for music and noise do not reach it.
  if (AudioHandler* hub = AudioHandler::Instance(); hub && hub->cityNightNoise)
    Fade(hub->cityNightNoise, 0, kNoiseSeconds, /*stopAtEnd=*/true);
  Fade(OwlSource, 0, kNoiseSeconds, /*stopAtEnd=*/true);
}

void CityMusic::TuneDownNight() {
  musicVolume = 0;
  noiseVolume = 0;
  // The music stops once silent, while the street noise runs on at volume 0. TuneUpDay therefore
  // restarts the music each time but plays the noise only if it is not already playing.
  Fade(Source, 0, kDayMusicSeconds, musicFades_, /*stopAtEnd=*/true);
  Fade(NoiceSource, 0, kNoiseSeconds, noiseFades_);
  if (AudioHandler* hub = AudioHandler::Instance(); hub && hub->cityNightNoise) {
    hub->cityNightNoise->Play();
    Fade(hub->cityNightNoise, 1, kNoiseSeconds);
  }
  if (OwlSource) {
    OwlSource->Play();
    Fade(OwlSource, kNightOwl, kNoiseSeconds);
  }
}

CityMusic::Hooks& CityMusic::hooks() {
  static Hooks h;
  return h;
}

void CityMusic::TuneDown() {
  // By night the music is at or heading to 0, so a fade to 0.3 would bring it back.
  if (IsNight() || QuizShown()) return;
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

void CityMusic::StopTuneUpAndSilence() {
  KillAll(musicFades_);
  musicVolume = 0;
  Fade(Source, 0, kFadeSeconds, musicFades_);
}

void CityMusic::TuneUp() {
  if (IsNight() || QuizShown()) return;
  musicVolume = 1;
  noiseVolume = kUpNoise;
  Fade(Source, musicVolume, kFadeSeconds, musicFades_);
  Fade(NoiceSource, noiseVolume, kFadeSeconds, noiseFades_);
}

bool CityMusic::MaySpeechDuck() const {
  // Night is tested first, so the hook, which may make the quiz screen, is not called by night.
  if (IsNight()) return false;
  return hooks().quizHidden && hooks().quizHidden();
}

void CityMusic::TuneDownForSpeech() {
  if (!MaySpeechDuck()) return;
  // A second duck finds the music already low: the louder level is the one
  // to come back to.
  if (Source) musicSourceVolume = std::max(musicSourceVolume, Source->volume());
  if (NoiceSource) noiceSourceVolume = std::max(noiceSourceVolume, NoiceSource->volume());
  musicVolume = kSpeechMusic;
  noiseVolume = kSpeechNoise;
  Fade(Source, musicVolume, kFadeSeconds, musicFades_);
  Fade(NoiceSource, noiseVolume, kFadeSeconds, noiseFades_);
}

void CityMusic::RevertTuneDownForSpeech() {
  if (!MaySpeechDuck()) return;
  // A duck begun at full volume raised the remembered level from 0.3 to 1, and a second duck at
  // 0.05 left it there, so the music heads back to 1.
  musicVolume = musicSourceVolume;
  noiseVolume = noiceSourceVolume;
  Fade(Source, musicVolume, kFadeSeconds, musicFades_);
  Fade(NoiceSource, noiseVolume, kFadeSeconds, noiseFades_);
}

CityFireworks* CityFireworks::Instance() { return engine::InstanceSlot<CityFireworks>().get(); }
bool& CityFireworks::Show() { return engine::World::Current().State<FireworksFlag>().show; }

void CityFireworks::Awake() { engine::InstanceSlot<CityFireworks>() = this; }

void CityFireworks::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void CityFireworks::Refresh() {
  if (!Show()) return;
  // Cleared before the show starts, so another Refresh does not start a second one.
  Show() = false;
  StartCoroutine(ShowFireworks());
}

void CityFireworks::BlockTaps(bool on) {
  // The collider lies over the city and catches the taps itself, so enabling it is what holds
  // them.
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->set_enabled(on);
}

engine::Routine CityFireworks::ShowFireworks() {
  BlockTaps(true);
  if (fanfareSource) fanfareSource->Play();
  co_await Yielders::Get(kFanfareSeconds);

  // The dimming takes 2 seconds but the bursts wait only 1, so the first one appears while the
  // background is still darkening.
  if (Background) Background->Animate(0, kDimAlpha, kDimSeconds);
  co_await Yielders::Get(kBeforeBurstsSeconds);

  if (Sound1) Sound1->Play();
  // Without a camera both corners stay at zero and the bursts all appear at x 0, y 0.
  engine::Vector3 low{0, 0, 0};
  engine::Vector3 high{0, 0, 0};
  if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
    if (engine::Camera* camera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera)) {
      low = camera->ViewportToWorldPoint({kAreaMin, kAreaMin, kAreaDepth});
      high = camera->ViewportToWorldPoint({kAreaMax, kAreaMax, kAreaDepth});
    }
  std::mt19937& random = engine::World::Current().random();
  // The last template is left out.
  const size_t templates = Fireworks.size() > 1 ? Fireworks.size() - 1 : 0;
  // Four templates leave indices 0 to 2 to pick from. With one template or none the loop is
  // skipped, yet the fanfare and the dimming still run.
  for (int i = 0; i < NoOfFireworks && templates > 0; ++i) {
    std::uniform_int_distribution<size_t> pick(0, templates - 1);
    // The distribution needs its lower bound first, and the camera's corners may come in either
    // order.
    std::uniform_real_distribution<float> x(std::min(low.x, high.x), std::max(low.x, high.x));
    std::uniform_real_distribution<float> y(std::min(low.y, high.y), std::max(low.y, high.y));
    if (engine::GameObject* burst = engine::Instantiate(Fireworks[pick(random)], transform())) {
      burst->transform()->set_position({x(random), y(random), transform()->position().z});
      burst->SetActive(true);
    }
    // A wait of its own: the shared waits keep one object per value.
    std::uniform_real_distribution<double> gap(kMinBurstGap, kMaxBurstGap);
    co_await engine::WaitForSeconds(gap(random));
  }

  if (Background) Background->Animate(kDimAlpha, 0, kDimSeconds);
  // Taps are released before the last wait, which leaves the late bursts 3 seconds to play out
  // before they are destroyed.
  BlockTaps(false);
  co_await Yielders::Get(kAfterShowSeconds);

  // The background is spared because the next show fades the same object again; any other child
  // counts as a spent burst.
  engine::GameObject* background = Background ? Background->gameObject() : nullptr;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject() != background) engine::Destroy(child->gameObject());
}

}  // namespace game
