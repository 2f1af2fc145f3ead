// The sound hub: stored volumes in dB applied to every mixer, plays on the
// next frame or at once, stops with fades, whole-mix and music fades, and a
// hub that outlives scene changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "WorldTest.h"
#include "engine/AudioListener.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/startup/GameContent.h"
#include "game/ui/AudioHandler.h"

using namespace game;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Reads an exposed parameter of a mixer. 999 is no level a test expects, so a missing parameter
// cannot pass for a real one.
float Param(const std::shared_ptr<AudioMixer>& m, const char* name) {
  float dB = 999;
  EXPECT_TRUE(m->GetFloat(name, &dB)) << name;
  return dB;
}

class AudioHandlerTest : public testing_support::WorldTest {
 protected:
  void SetUpWorld() override {
    RegisterGameContent();
    for (const char* name : {"Menu", "City"})
      engine::SceneManager::Register(name, [this, name](engine::Scene&) {
        GameObject::Create(std::string(name) + "Root");
        // Read when the scene loads, not when it is registered, so a test can switch the source on
        // for one scene and off for the next.
        if (buildSceneSource) {
          // SceneMixer has to run first, because it sets sceneSourceLast, which the next line
          // takes over.
          sceneMixer = SceneMixer(std::string(name) + "Mixer", -20);
          sceneSource = sceneSourceLast;
        }
      });
  }

  // A mixer of a scene, with one source routed to its music group.
  std::shared_ptr<AudioMixer> SceneMixer(const std::string& name, float startDb) {
    // The parameters carry the same names as the hub's own, which is how the hub can set levels on
    // a mixer it did not create. The caller keeps the returned pointer; the source belongs to the
    // scene that is active at the call.
    auto m = AudioMixer::Create(name, AudioHandler::kMasterVolume);
    auto music = m->AddGroup("Music", AudioHandler::kMusicVolume);
    m->AddGroup("Effects", AudioHandler::kEffectsVolume);
    m->SetFloat(AudioHandler::kMusicVolume, startDb);
    m->SetFloat(AudioHandler::kEffectsVolume, startDb);
    auto* s = GameObject::Create(name + "Source")->AddComponent<AudioSource>();
    // The source stays silent until a test plays it, and looping keeps it from ending by itself
    // during a fade.
    s->playOnAwake = false;
    s->loop = true;
    s->clip = engine::AudioClip::Create(name, 30);
    s->outputAudioMixerGroup = music;
    sceneSourceLast = s;
    return m;
  }

  // The hub after its first frame.
  AudioHandler* Hub() {
    // The stored volumes are read and applied on the hub's first frame, so tests that look at
    // levels or play sounds start after it.
    AudioHandler* h = AudioHandler::Instance();
    Frames(1);
    return h;
  }

  bool buildSceneSource = false;
  std::shared_ptr<AudioMixer> sceneMixer;
  // This Ref turns empty when the scene's source is destroyed, which the stop test relies on. The
  // plain pointer below only hands the source from SceneMixer to the scene builder.
  engine::Ref<AudioSource> sceneSource;
  AudioSource* sceneSourceLast = nullptr;
};

// ---- the hub itself ----------------------------------------------------

TEST_F(AudioHandlerTest, InstanceComesFromTheTemplateAndASecondHubRemovesItself) {
  AudioHandler* first = AudioHandler::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "AudioHandler(Clone)");
  EXPECT_EQ(AudioHandler::Instance(), first);
  // Living in the persistent scene is what keeps the hub, and its waiting sounds, through a scene
  // change.
  EXPECT_EQ(first->gameObject()->scene(), world().scenes().persistentScene());
  ASSERT_NE(first->correctSource.get(), nullptr);
  EXPECT_EQ(first->talkWords.size(), 6u);
  EXPECT_FALSE(first->svooshClips.empty());

  // Instantiating the template directly goes round Instance(), as a second copy in a scene would.
  // The copy must be gone after one frame, and Instance() must still return the first hub.
  GameObject* second = engine::Instantiate(engine::Resources::Load(AudioHandler::kTemplatePath));
  engine::Ref<GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(AudioHandler::Instance(), first);
}

TEST_F(AudioHandlerTest, WithoutTheTemplateTheHubIsStillBuilt) {
  // Instance() then finds no template to copy: it builds a hub with its sources anyway and logs a
  // warning that names the path.
  engine::Resources::Unregister(AudioHandler::kTemplatePath);
  AudioHandler* hub = AudioHandler::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_NE(hub->mainTheme.get(), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Sounds/AudioHandler"));
}

// ---- stored volumes ----------------------------------------------------

struct StoredCase {
  const char* label;
  bool stored;
  float value;
  // The level expected everywhere afterwards: from the hub, in the preferences and on each mixer.
  // For a stored 3 it is 0, since 0 dB is full volume.
  float reads;
};

const StoredCase kStored[] = {
    {"nothing stored reads full volume", false, 0, 0},
    {"a stored level is kept", true, -20, -20},
    {"silence is kept", true, -80, -80},
    {"above full volume reads as full and is corrected", true, 3, 0},
};

class StoredVolumes : public AudioHandlerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredVolumes, AreReadAndAppliedToEveryMixerOnTheFirstFrame) {
  const StoredCase& c = GetParam();
  if (c.stored) {
    PlayerPrefs::SetFloat(AudioHandler::kMusicVolume, c.value);
    PlayerPrefs::SetFloat(AudioHandler::kEffectsVolume, c.value);
  }
  // Made before the hub, so the first frame has to find it. Its start level of -33 matches no
  // expected value, so a mixer that was passed over would show.
  auto scene = SceneMixer("Street", -33);
  AudioHandler* hub = Hub();

  EXPECT_EQ(hub->MusicVolume(), c.reads);
  EXPECT_EQ(hub->EffectsVolume(), c.reads);
  // The default of 99 tells a written key from a missing one: even with nothing stored before, the
  // hub must have written 0.
  EXPECT_EQ(PlayerPrefs::GetFloat(AudioHandler::kMusicVolume, 99), c.reads);
  EXPECT_EQ(PlayerPrefs::GetFloat(AudioHandler::kEffectsVolume, 99), c.reads);
  for (const auto& m : {hub->audioMixer, scene}) {
    EXPECT_EQ(Param(m, AudioHandler::kMusicVolume), c.reads) << m->name();
    EXPECT_EQ(Param(m, AudioHandler::kEffectsVolume), c.reads) << m->name();
  }
  // The hub's own mixer comes first, then the scene's.
  ASSERT_EQ(hub->mixers.size(), 2u);
  EXPECT_EQ(hub->mixers[0], hub->audioMixer);
  EXPECT_EQ(hub->originalMusicVolume, c.reads);
}

// Test names may hold only letters, digits and underscores, so each other character of the label
// becomes "_": "silence is kept" turns into "silence_is_kept".
INSTANTIATE_TEST_SUITE_P(Cases, StoredVolumes, ::testing::ValuesIn(kStored), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.label; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST_F(AudioHandlerTest, AMixerLoadedLaterGetsTheStoredLevelsAtTheNextChange) {
  AudioHandler* hub = Hub();
  // The setter stores the level and applies it to the known mixers in the same call, without a
  // frame in between.
  hub->set_MusicVolume(-30);
  EXPECT_EQ(PlayerPrefs::GetFloat(AudioHandler::kMusicVolume), -30);
  EXPECT_EQ(Param(hub->audioMixer, AudioHandler::kMusicVolume), -30);

  auto later = SceneMixer("Arena", 0);
  Frames(1);
  EXPECT_EQ(Param(later, AudioHandler::kMusicVolume), 0);  // not refreshed yet

  // Changing the effects level looks for mixers again and applies both stored levels, so the new
  // mixer gets the music level of -30 as well.
  hub->set_EffectsVolume(-10);
  EXPECT_EQ(Param(later, AudioHandler::kMusicVolume), -30);
  EXPECT_EQ(Param(later, AudioHandler::kEffectsVolume), -10);
  EXPECT_EQ(Param(hub->audioMixer, AudioHandler::kEffectsVolume), -10);

  // Survives a restart of the app.
  RestartWorld();
  // The earlier hub went with the old world, so a new one is fetched; it reads the level from the
  // preferences.
  EXPECT_EQ(Hub()->MusicVolume(), -30);
}

// ---- plays -------------------------------------------------------------

TEST_F(AudioHandlerTest, PlaysStartOnTheNextFrameAndRestartTheSource) {
  AudioHandler* hub = Hub();
  AudioSource* correct = hub->correctSource.get();
  hub->PlayCorrectSound();
  EXPECT_FALSE(correct->isPlaying());
  Frames(1);
  EXPECT_TRUE(correct->isAudible());
  RunFor(0.3);
  // Makes sure the sound is well under way, so that a time of 0 further down can only mean a
  // restart.
  ASSERT_GT(correct->time(), 0.25);

  // Two requests in one frame must still give one clean start at time 0 with the volume asked for.
  hub->PlayCorrectSound(0.7f);
  hub->PlayCorrectSound(0.7f);
  Frames(1);
  EXPECT_TRUE(correct->isPlaying());
  EXPECT_EQ(correct->time(), 0);
  EXPECT_FLOAT_EQ(correct->volume(), 0.7f);
}

TEST_F(AudioHandlerTest, DelayedPlayWaitsItsSeconds) {
  AudioHandler* hub = Hub();
  // The arguments are volume, then delay: still silent at 0.45 s, playing at 0.55 s.
  hub->PlayFanfareSound(1, 0.5f);
  RunFor(0.45);
  EXPECT_FALSE(hub->fanfare->isPlaying());
  RunFor(0.1);
  EXPECT_TRUE(hub->fanfare->isPlaying());
}

TEST_F(AudioHandlerTest, CountingSoundAlreadyPlayingIsLeftAlone) {
  AudioHandler* hub = Hub();
  AudioSource* counting = hub->counting.get();
  hub->PlayCountingSound(0.8f);
  Frames(1);
  RunFor(0.2);
  double before = counting->time();
  // The second call must change neither the volume nor the position: 0.8 stays, and the time goes
  // on from where it was.
  hub->PlayCountingSound(0.3f);
  Frames(2);
  EXPECT_FLOAT_EQ(counting->volume(), 0.8f);
  EXPECT_GT(counting->time(), before);
}

TEST_F(AudioHandlerTest, SecondaryButtonIsAudibleAtOnceAndPrimaryDownOnTheNextFrame) {
  AudioHandler* hub = Hub();
  hub->PlaySecondaryButton();
  // Checked without a frame in between: this sound starts inside the call, unlike the primary
  // button's, which needs the next frame.
  EXPECT_TRUE(hub->secondaryButtonDown->isAudible());
  EXPECT_FLOAT_EQ(hub->secondaryButtonDown->volume(), 0.5f);

  hub->PlayPrimaryButtonDown();
  EXPECT_FALSE(hub->primaryButtonDown->isPlaying());
  Frames(1);
  EXPECT_TRUE(hub->primaryButtonDown->isAudible());
  EXPECT_FLOAT_EQ(hub->primaryButtonDown->volume(), 0.4f);
}

TEST_F(AudioHandlerTest, PrimaryButtonUpWaitsForThePressSoundToEnd) {
  AudioHandler* hub = Hub();
  AudioSource* down = hub->primaryButtonDown.get();
  AudioSource* up = hub->primaryButtonUp.get();
  hub->PlayPrimaryButtonDown();
  Frames(1);
  ASSERT_TRUE(down->isPlaying());

  hub->PlayPrimaryButtonUp();
  int frames = 0;
  // The release sound must stay silent in each frame in which the press sound still plays, and be
  // running in the frame where that ends. The limit of 120 frames lets the test fail instead of
  // hanging if the press sound does not stop.
  while (down->isPlaying() && frames < 120) {
    EXPECT_FALSE(up->isPlaying()) << "frame " << frames;
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_TRUE(up->isPlaying());
}

TEST_F(AudioHandlerTest, PrimaryButtonDownAndUpInOneFrameStartTogether) {
  AudioHandler* hub = Hub();
  hub->PlayPrimaryButtonDown();
  // The press sound has not started at this moment, so there is nothing to wait for and both begin
  // on the next frame.
  hub->PlayPrimaryButtonUp();
  Frames(1);
  EXPECT_TRUE(hub->primaryButtonDown->isPlaying());
  EXPECT_TRUE(hub->primaryButtonUp->isPlaying());
}

TEST_F(AudioHandlerTest, IndexedAndSwooshPlays) {
  AudioHandler* hub = Hub();
  hub->PlayBarSound(2);
  Frames(1);
  EXPECT_TRUE(hub->barSound[2]->isPlaying());
  // Indexes past the end or below zero log an error instead of reaching into the list.
  hub->PlayTalkWordsSound(99);
  hub->PlayGlobeRotateSound(-1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no talk word sound 99"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no globe rotation sound -1"));

  // Emptied first, so that a clip found right after the call proves it was chosen then and not
  // when the delay of 0.5 s runs out.
  hub->svooshPlayer->clip.reset();
  hub->PlaySvooshSound(1, 0.5f);
  ASSERT_NE(hub->svooshPlayer->clip, nullptr);  // picked at the call
  EXPECT_THAT(hub->svooshClips, ::testing::Contains(hub->svooshPlayer->clip));
  RunFor(0.55);
  EXPECT_TRUE(hub->svooshPlayer->isPlaying());

  // With no clips to choose from, the call logs an error instead of picking one.
  hub->svooshClips.clear();
  hub->PlaySvooshSound();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no swoosh clips"));
}

TEST_F(AudioHandlerTest, ADelayedSoundSurvivesASceneChange) {
  engine::SceneManager::LoadScene("Menu");
  Frames(1);
  AudioHandler* hub = Hub();
  hub->PlayCorrectSound(1, 0.5f);
  // The scene is replaced while the sound still waits out its half second.
  engine::SceneManager::LoadScene("City");
  Frames(1);
  ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "City");
  double start = world().time().time;
  EXPECT_TRUE(RunUntil([&] { return hub->correctSource->isPlaying(); }, 1.0));
  // The clock is read one frame after the request, so slightly less than 0.5 s is left; 0.45
  // allows for that and still shows the delay was neither dropped nor cut short.
  EXPECT_GE(world().time().time - start, 0.45);
  EXPECT_EQ(AudioHandler::Instance(), hub);
}

// ---- stops -------------------------------------------------------------

TEST_F(AudioHandlerTest, StopCountingWithDefaultsStopsNextFrameAndKeepsTheVolume) {
  AudioHandler* hub = Hub();
  hub->PlayCountingSound(0.8f);
  Frames(2);
  hub->StopCountingSound();
  // Even with no delay the stop takes effect on the next frame, not inside the call.
  EXPECT_TRUE(hub->counting->isPlaying());
  Frames(1);
  EXPECT_FALSE(hub->counting->isPlaying());
  EXPECT_FLOAT_EQ(hub->counting->volume(), 0.8f);
}

TEST_F(AudioHandlerTest, StopMainThemeAfterTwoSecondsFadesOverOneAndRestoresTheVolume) {
  AudioHandler* hub = Hub();
  AudioSource* theme = hub->mainTheme.get();
  hub->PlayMainThemeSound();
  Frames(1);
  ASSERT_FLOAT_EQ(theme->volume(), 0.6f);

  hub->StopMainThemeSound(2);
  // The times add up from the call: 1.9 s is before the fade, 2.5 s its middle, 2.95 s shortly
  // before its end and 3.1 s after it. At half way 0.6 has fallen to about 0.3.
  RunFor(1.9);
  EXPECT_TRUE(theme->isPlaying());
  EXPECT_FLOAT_EQ(theme->volume(), 0.6f);
  RunFor(0.6);  // halfway through the fade
  EXPECT_TRUE(theme->isPlaying());
  EXPECT_NEAR(theme->volume(), 0.3f, 0.03f);
  RunFor(0.45);
  EXPECT_TRUE(theme->isPlaying());
  EXPECT_LT(theme->volume(), 0.05f);
  RunFor(0.15);
  EXPECT_FALSE(theme->isPlaying());
  // The volume is put back after the stop; otherwise the next play of this source would be silent.
  EXPECT_FLOAT_EQ(theme->volume(), 0.6f);
}

TEST_F(AudioHandlerTest, StopOfASourceDestroyedDuringItsFadeDoesNothing) {
  buildSceneSource = true;
  engine::SceneManager::LoadScene("City");
  Frames(1);
  // Switched off again so that "Menu" is built without a source of its own.
  buildSceneSource = false;
  AudioHandler* hub = Hub();
  engine::Ref<AudioSource> night = sceneSource;
  ASSERT_TRUE(night);
  night->Play();
  // No delay and a fade of one second, so half a second later the fade is under way when the scene
  // goes.
  hub->StopSound(night, 0, 1);
  RunFor(0.5);
  EXPECT_LT(night->volume(), 0.6f);
  engine::SceneManager::LoadScene("Menu");
  Frames(1);
  EXPECT_FALSE(night);
  RunFor(1);
  // The fade outlives its source, since the hub runs it. It has to notice that the source is gone
  // and end without logging an error.
  EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0u);
}

// ---- fades -------------------------------------------------------------

TEST_F(AudioHandlerTest, FadeOutVolumeSilencesTheListenerUntilFadeIn) {
  AudioHandler* hub = Hub();
  hub->PlayMainThemeSound();
  Frames(1);
  ASSERT_TRUE(hub->mainTheme->isAudible());

  hub->FadeOutVolume();
  // At half time the level is -50 * (1 - 0.707), about -14.6 dB. The listener is still at 1 here,
  // because it is cut to 0 only when the fade is complete.
  RunFor(1);
  // Ease-in sine: a third of the way down at half time.
  EXPECT_NEAR(Param(hub->audioMixer, AudioHandler::kMasterVolume),
              -50 * (1 - std::cos(std::numbers::pi / 4)), 1.0);
  EXPECT_EQ(AudioListener::volume(), 1);
  RunFor(1.05);
  EXPECT_FLOAT_EQ(Param(hub->audioMixer, AudioHandler::kMasterVolume), -50);
  EXPECT_EQ(AudioListener::volume(), 0);
  // Sources keep playing through the silence, so the theme goes on from its place afterwards. A
  // sound started meanwhile is silent too.
  EXPECT_TRUE(hub->mainTheme->isPlaying());
  EXPECT_TRUE(AudioSource::AudibleSources().empty());
  hub->PlaySecondaryButton();
  EXPECT_FALSE(hub->secondaryButtonDown->isAudible());

  hub->FadeInVolume();
  Frames(1);
  // The listener comes back on the first frame of the fade-in, while the master level still has to
  // rise from -50 to 0; otherwise the rise could not be heard.
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_TRUE(hub->mainTheme->isAudible());
  RunFor(1.55);
  EXPECT_FLOAT_EQ(Param(hub->audioMixer, AudioHandler::kMasterVolume), 0);
}

TEST_F(AudioHandlerTest, MusicFadeOutThenInReturnsStraightToTheEarlierLevel) {
  AudioHandler* hub = Hub();
  // Made after the hub's first frame, so the fade has to find it by itself.
  auto scene = SceneMixer("Arena", 0);
  hub->FadeOutMusicVolume();
  RunFor(1);
  // -80 * (1 - 0.707) is about -23.4 dB: the same curve as the whole mix, but down to -80.
  EXPECT_NEAR(Param(hub->audioMixer, AudioHandler::kMusicVolume),
              -80 * (1 - std::cos(std::numbers::pi / 4)), 1.5);
  RunFor(1.05);
  for (const auto& m : {hub->audioMixer, scene})
    EXPECT_FLOAT_EQ(Param(m, AudioHandler::kMusicVolume), -80) << m->name();
  EXPECT_EQ(hub->MusicVolume(), 0);  // the store is untouched
  // A music fade leaves the listener alone, so effects can still be heard.
  EXPECT_EQ(AudioListener::volume(), 1);

  hub->FadeInMusicVolume();
  Frames(1);
  // One frame is enough: with the stored level unchanged the music is back at 0 dB at once, on
  // both mixers.
  for (const auto& m : {hub->audioMixer, scene})
    EXPECT_EQ(Param(m, AudioHandler::kMusicVolume), 0) << m->name();
}

TEST_F(AudioHandlerTest, MusicFadeInAfterAVolumeChangeEasesOut) {
  AudioHandler* hub = Hub();
  hub->FadeOutMusicVolume();
  // Just past the two seconds of the fade, so it has finished and cannot overwrite the level set
  // next.
  RunFor(2.05);
  hub->set_MusicVolume(-40);  // a new level; the fade-in target stays 0 dB
  hub->FadeInMusicVolume(1);
  RunFor(0.5);
  // Ease-out sine from -40 to 0: 71 % of the way at half time.
  EXPECT_NEAR(Param(hub->audioMixer, AudioHandler::kMusicVolume),
              -40 * (1 - std::sin(std::numbers::pi / 4)), 1.0);
  RunFor(0.55);
  EXPECT_EQ(Param(hub->audioMixer, AudioHandler::kMusicVolume), 0);
}

}  // namespace
