// The city's sound bed: following the day and night the weather shows, the
// fixed fades other screens call, speech ducking, and the fireworks show.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "GameTest.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/city/CityMusic.h"
#include "game/city/WeatherScript.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/AudioHandler.h"

using namespace game;
using engine::GameObject;

namespace {

// Half a second past the day music's own fade, so that running this long leaves the volumes at
// their end values and they can be compared exactly.
constexpr float kDayMusicSettled = CityMusic::kDayMusicSeconds + 0.5f;

// The loop starts silent and does not play by itself, so when a test finds it playing, the code
// under test has started it.
engine::AudioSource* Loop(const char* name, engine::Transform* parent) {
  auto* source = GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::Create(name, 600);
  source->loop = true;
  source->playOnAwake = false;
  source->set_volume(0);
  return source;
}

// Tests steer the music only through the weather's two fields, shownDayTime and RunningDayShift,
// and then let time run. Build starts from the first frame of a city; BuildDay goes on until the
// day fade has ended.
class CityMusicTest : public testing_support::GameTest {
 protected:
  // A weather component that shows what the test sets (its own turns are
  // switched off) and the music with all three sources of its own.
  void Build(DayTime shown) {
    // Tests with a table of cases build once per case. The earlier music object goes first, so
    // that two of them never work on the shared night noise, while the weather component is kept
    // and only set anew.
    if (music) engine::Destroy(music->gameObject());
    if (!weather) {
      weather = GameObject::Create("Weather")->AddComponent<WeatherScript>();
      weather->set_enabled(false);
    }
    weather->shownDayTime = shown;
    weather->RunningDayShift = false;
    GameObject* o = GameObject::Create("CityMusic");
    music = o->AddComponent<CityMusic>();
    // All three sources have to be in place before Frames(1) below gives the music its first
    // frame.
    music->Source = Loop("Music", o->transform());
    music->NoiceSource = Loop("Noise", o->transform());
    music->OwlSource = Loop("Owl", o->transform());
    // The night noise belongs to the audio handler and not to the music object, so the tests read
    // it through the hub.
    hub = AudioHandler::Instance();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->cityNightNoise);
    Frames(1);
  }
  // By day with the day music in full.
  void BuildDay() {
    Build(DayTime::Day);
    RunFor(kDayMusicSettled);
    ASSERT_FLOAT_EQ(music->Source->volume(), 1);
    ASSERT_FLOAT_EQ(music->NoiceSource->volume(), 0.4f);
  }
  // Writes straight to the sources. It is called after BuildDay, when the day fade has ended and
  // no longer moves the volumes itself.
  void SetLevels(float m, float n) {
    music->Source->set_volume(m);
    music->NoiceSource->set_volume(n);
  }

  // Both are empty until the first Build, which tells by them whether there is something to
  // replace or reuse.
  engine::Ref<WeatherScript> weather;
  engine::Ref<CityMusic> music;
  AudioHandler* hub = nullptr;
};

TEST_F(CityMusicTest, ACityAtNightKeepsTheNightBedUntilTheSunriseHasRun) {
  Build(DayTime::Night);
  bool dayMusicPlayed = false;
  // Looked at frame by frame, because a day loop that started briefly and stopped again would not
  // show in a single check at the end.
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    dayMusicPlayed |= music->Source->isPlaying();
  }
  EXPECT_FALSE(dayMusicPlayed);
  EXPECT_EQ(music->MusicDayTime, DayTime::Night);
  EXPECT_TRUE(hub->cityNightNoise->isPlaying());
  EXPECT_FLOAT_EQ(hub->cityNightNoise->volume(), 1);
  EXPECT_TRUE(music->OwlSource->isPlaying());
  EXPECT_FLOAT_EQ(music->OwlSource->volume(), CityMusic::kNightOwl);

  // Day is shown, but the sunrise still runs.
  weather->shownDayTime = DayTime::Day;
  weather->RunningDayShift = true;
  // As long as the whole day fade-in, so a switch that ignored the running sunrise would be
  // noticed here.
  RunFor(3);
  EXPECT_EQ(music->MusicDayTime, DayTime::Night);
  EXPECT_FALSE(music->Source->isPlaying());

  // Day has been shown all along; clearing this flag alone lets the music change over.
  weather->RunningDayShift = false;
  RunFor(kDayMusicSettled);
  EXPECT_EQ(music->MusicDayTime, DayTime::Day);
  EXPECT_TRUE(music->Source->isPlaying());
  EXPECT_FLOAT_EQ(music->Source->volume(), 1);
  EXPECT_FLOAT_EQ(music->NoiceSource->volume(), 0.4f);
  EXPECT_FALSE(hub->cityNightNoise->isPlaying());
  EXPECT_FALSE(music->OwlSource->isPlaying());

  // And back at night: the music fades out and stops.
  weather->shownDayTime = DayTime::Night;
  RunFor(kDayMusicSettled);
  EXPECT_FALSE(music->Source->isPlaying());
  EXPECT_FLOAT_EQ(music->NoiceSource->volume(), 0);
  EXPECT_TRUE(hub->cityNightNoise->isPlaying());
}

// The fades others call, by day and night and with the quiz shown: only
// Silence works over a quiz, and none of the day's fades at night.
TEST_F(CityMusicTest, TheFixedFadesKeepToDayAndStayOutOfTheQuiz) {
  // Each case starts with the music at 0.5, and the last field is the volume expected after the
  // fade. An expected 0.5 therefore means that the call changed nothing, as with "tune up over a
  // quiz", while a plain "tune up" goes from 0.5 to 1.
  struct Case {
    const char* name;
    void (CityMusic::*fade)();
    bool quizShown;
    bool night;
    float music;
  } cases[] = {
      {"tune down", &CityMusic::TuneDown, false, false, 0.3f},
      {"tune down over a quiz", &CityMusic::TuneDown, true, false, 0.5f},
      {"tune down at night", &CityMusic::TuneDown, false, true, 0.5f},
      {"tune up", &CityMusic::TuneUp, false, false, 1},
      {"tune up over a quiz", &CityMusic::TuneUp, true, false, 0.5f},
      {"tune up at night", &CityMusic::TuneUp, false, true, 0.5f},
      {"speech", &CityMusic::TuneDownForSpeech, false, false, CityMusic::kSpeechMusic},
      {"speech over a quiz", &CityMusic::TuneDownForSpeech, true, false, 0.5f},
      {"speech at night", &CityMusic::TuneDownForSpeech, false, true, 0.5f},
      {"silence", &CityMusic::Silence, false, false, 0},
      {"silence over a quiz", &CityMusic::Silence, true, false, 0},
      {"silence at night", &CityMusic::Silence, false, true, 0},
  };
  engine::Ref<QuestionController> quiz(QuestionController::Instance());
  ASSERT_TRUE(quiz);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildDay();
    if (c.night) {
      // Nightfall has to run its full fade before the levels are set, or that fade would still be
      // moving the music when the case's own call is made.
      weather->shownDayTime = DayTime::Night;
      RunFor(kDayMusicSettled);
      ASSERT_TRUE(music->IsNight());
    }
    // Set only after BuildDay, so the day music has come up with no quiz in its way, and cleared
    // at the end of the case for the next one's BuildDay.
    quiz->Shown = c.quizShown;
    SetLevels(0.5f, 0.5f);
    (music.get()->*c.fade)();
    RunFor(2.5);
    EXPECT_FLOAT_EQ(music->Source->volume(), c.music);
    quiz->Shown = false;
  }
}

// Each duck remembers the louder of the level it finds and the one it
// holds, so a second duck does not make the first one's return quieter.
TEST_F(CityMusicTest, DuckingTwiceAndRevertingOnceReturnsToTheLevelBeforeTheFirst) {
  // The first pair holds the levels before the first duck, the second pair those expected after
  // the single revert. They differ only in the last case: the music begins at 0.2, the remembered
  // level starts at 0.3, the louder of the two is kept, and the revert ends at 0.3.
  struct Case {
    const char* name;
    float music, noise;
    float backMusic, backNoise;
  } cases[] = {
      {"full day music", 1, 0.4f, 1, 0.4f},
      {"under a popup", 0.3f, 0.1f, 0.3f, 0.1f},
      // The remembered levels start at the popup's and never fall below.
      {"quieter than a popup", 0.2f, 0.05f, 0.3f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildDay();
    SetLevels(c.music, c.noise);
    music->TuneDownForSpeech();
    RunFor(0.5);
    // By now the first duck has been lowering the music. In the full day case the level held is 1
    // and the one found here is no louder, so 1 stays remembered; taking over the found level
    // would make the return too quiet.
    music->TuneDownForSpeech();
    RunFor(1.5);
    EXPECT_FLOAT_EQ(music->Source->volume(), CityMusic::kSpeechMusic);
    EXPECT_FLOAT_EQ(music->NoiceSource->volume(), CityMusic::kSpeechNoise);
    // One revert undoes both ducks, as the calls are not counted.
    music->RevertTuneDownForSpeech();
    RunFor(1.5);
    EXPECT_FLOAT_EQ(music->Source->volume(), c.backMusic);
    EXPECT_FLOAT_EQ(music->NoiceSource->volume(), c.backNoise);
  }
}

// Called half a second into the 3 s day fade-in: a plain silence ends
// first and the fade-in leaves the music up; the stopping one holds it.
TEST_F(CityMusicTest, StoppingTheTuneUpSilencesTheMusicForGood) {
  struct Case {
    const char* name;
    void (CityMusic::*fade)();
    float music;
  } cases[] = {
      {"silence", &CityMusic::Silence, 1},
      {"stop tune-up and silence", &CityMusic::StopTuneUpAndSilence, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Build and not BuildDay, since the day fade-in must still be running when the case's call
    // comes.
    Build(DayTime::Day);
    RunFor(0.5);
    (music.get()->*c.fade)();
    // Together with the first half second this is 4 s, past the end of the 3 s fade-in. Whichever
    // fade writes last decides the volume: after a plain silence that is the fade-in, which ends
    // at 1.
    RunFor(kDayMusicSettled);
    EXPECT_FLOAT_EQ(music->Source->volume(), c.music);
  }
}

// Sets up the show's overlay by hand: a disabled collider over the city, a transparent background
// as its only child, and templates whose clones are counted as further children.
class CityFireworksTest : public testing_support::GameTest {
 protected:
  static constexpr int kTemplates = 4;
  static constexpr int kBursts = 30;
  static constexpr float kOverlayZ = -5;

  void SetUp() override {
    GameTest::SetUp();
    // The show test measures the bursts against this rig's orthographic camera.
    CameraHandler::BuildRig();
    GameObject* o = GameObject::Create("CityFireworks");
    o->transform()->set_position({0, 0, kOverlayZ});
    cover = o->AddComponent<engine::BoxCollider2D>();
    cover->set_enabled(false);
    fireworks = o->AddComponent<CityFireworks>();
    GameObject* background = GameObject::Create("Background", o->transform());
    background->AddComponent<engine::SpriteRenderer>();
    fireworks->Background = background->AddComponent<AlphaScript>();
    fireworks->Background->alpha = 0;
    for (int i = 0; i < kTemplates; ++i) {
      const std::string name = "Firework" + std::to_string(i);
      // The name is captured by copy, as the function is stored and may be called after this turn
      // of the loop has ended. The template is inactive, so an active burst proves that the show
      // switched its clone on.
      fireworks->Fireworks.emplace_back(name, [name] {
        GameObject* f = GameObject::Create(name);
        f->SetActive(false);
        return f;
      });
    }
    fireworks->NoOfFireworks = kBursts;
    fireworks->fanfareSource = Loop("Fanfare", nullptr);
    fireworks->Sound1 = Loop("Bursts", nullptr);
    Frames(1);
  }
  // The background counts too, so 1 means that there are no bursts.
  int Children() const { return fireworks->transform()->childCount(); }

  engine::Ref<CityFireworks> fireworks;
  engine::Ref<engine::BoxCollider2D> cover;
};

TEST_F(CityFireworksTest, RefreshWithoutTheFlagDoesNothing) {
  for (int i = 0; i < 5; ++i) {
    fireworks->Refresh();
    RunFor(2);
  }
  EXPECT_EQ(Children(), 1);
  EXPECT_FALSE(cover->enabled());
  EXPECT_FALSE(fireworks->fanfareSource->isPlaying());
}

TEST_F(CityFireworksTest, AShowBurstsFromAllButTheLastTemplateInsideTheScreensMiddle) {
  CityFireworks::Show() = true;
  fireworks->Refresh();
  fireworks->Refresh();  // the flag is spent: one show
  EXPECT_FALSE(CityFireworks::Show());
  Frames(1);
  EXPECT_TRUE(cover->enabled()) << "taps on the city are held";
  EXPECT_TRUE(fireworks->fanfareSource->isPlaying());

  // The dimming follows the fanfare, so both times must pass before the background has its final
  // alpha.
  RunFor(CityFireworks::kFanfareSeconds + CityFireworks::kDimSeconds + 0.1);
  EXPECT_FLOAT_EQ(fireworks->Background->alpha, CityFireworks::kDimAlpha);
  EXPECT_TRUE(fireworks->Sound1->isPlaying());

  // The cover's release marks the end of the bursts. The limit allows 0.8 s for each of the 30
  // bursts and 10 s to spare, 34 s in all.
  ASSERT_TRUE(RunUntil([&] { return !cover->enabled(); }, kBursts * 0.8 + 10));
  engine::Camera* camera = CameraHandler::Instance(fireworks->gameObject())
                               ->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  ASSERT_NE(camera, nullptr);
  // Viewport coordinates run from 0 to 1, so these corners enclose the middle 60 percent of the
  // screen each way. The 10 is the distance from the camera, which does not change x and y with an
  // orthographic one.
  const engine::Vector3 low = camera->ViewportToWorldPoint({0.2f, 0.2f, 10});
  const engine::Vector3 high = camera->ViewportToWorldPoint({0.8f, 0.8f, 10});
  std::set<std::string> names;
  int bursts = 0;
  for (engine::Transform* child : fireworks->transform()->children()) {
    if (child->gameObject() == fireworks->Background->gameObject()) continue;
    ++bursts;
    names.insert(child->gameObject()->name());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    const engine::Vector3 at = child->position();
    EXPECT_GE(at.x, low.x);
    EXPECT_LE(at.x, high.x);
    EXPECT_GE(at.y, low.y);
    EXPECT_LE(at.y, high.y);
    EXPECT_FLOAT_EQ(at.z, kOverlayZ);
  }
  EXPECT_EQ(bursts, kBursts);
  // The set must match exactly: each of the first three templates was used at least once, and
  // Firework3, the last, not at all.
  EXPECT_EQ(names,
            (std::set<std::string>{"Firework0(Clone)", "Firework1(Clone)", "Firework2(Clone)"}));

  // The bursts stay as children when the cover is released and are removed only in this closing
  // stretch, which is why they could be counted above.
  RunFor(CityFireworks::kAfterShowSeconds + 0.2);
  EXPECT_FLOAT_EQ(fireworks->Background->alpha, 0);
  EXPECT_EQ(Children(), 1) << "only the background stays";
}

}  // namespace
