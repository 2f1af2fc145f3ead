// Audio sources, mixers in decibels and what is audible.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "WorldTest.h"
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Sources are built in a test world and advanced in fixed frames, then their place in the clip and
// playing state are read back. Frames moves the world's clock, so a position is the number of
// steps times kStep times pitch, wrapped or ended at the clip's length. The mixer tests need no
// frames: they set decibel parameters by name and ask groups whether sound passes. A table then
// combines source, listener, group and master settings to decide what is audible.
class AudioTest : public testing_support::WorldTest {
 protected:
  static constexpr double kStep = 0.1;
  // The scope closes before the return, so the caller gets a source that is already enabled and,
  // with playOnAwake, already playing.
  AudioSource* Source(const std::string& name, double length, bool loop = false,
                      bool playOnAwake = false) {
    auto* obj = GameObject::Create(name);
    AudioSource* s;
    {
      BuildScope scope;  // settings before OnEnable, as a template sets them
      s = obj->AddComponent<AudioSource>();
      s->clip = AudioClip::Create(name, length);
      s->loop = loop;
      s->playOnAwake = playOnAwake;
    }
    return s;
  }
};

TEST_F(AudioTest, OneShotRunsOnRealTimeAndStopsAtTheEnd) {
  AudioSource* s = Source("Beep", 0.5);
  Time::set_timeScale(0);  // a paused game does not pause sounds
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  Frames(3, kStep);
  EXPECT_NEAR(s->time(), 0.3, 1e-9);
  // Five steps of 0.1 reach the clip's 0.5 seconds; an ended source reports time 0, not its
  // length.
  Frames(2, kStep);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, LoopWrapsAndPlayRestarts) {
  AudioSource* s = Source("Music", 0.5, true);
  s->Play();
  // Seven steps make 0.7 seconds, which wraps in a 0.5 second clip to 0.2.
  Frames(7, kStep);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2, 1e-9);
  s->Play();
  EXPECT_EQ(s->time(), 0);
  Frames(1, kStep);
  EXPECT_NEAR(s->time(), 0.1, 1e-9);
}

TEST_F(AudioTest, PitchSetsThePlaybackSpeedAndARaisedOneEndsSooner) {
  const struct {
    float pitch;
    double afterTwo;  // seconds into the clip after two steps
    bool playingAfterThree;
  } cases[] = {{1, 0.2, true}, {1.5f, 0.3, true}, {0.5f, 0.1, true}, {2, 0.4, false}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    AudioSource* s = Source("Talk", 0.5);
    s->set_pitch(c.pitch);
    s->Play();
    EXPECT_EQ(s->pitch(), c.pitch) << "kept through Play";
    Frames(2, kStep);
    EXPECT_NEAR(s->time(), c.afterTwo, 1e-6);
    Frames(1, kStep);
    EXPECT_EQ(s->isPlaying(), c.playingAfterThree);
  }
  // A looping source wraps at its pitch's pace.
  AudioSource* music = Source("Music", 0.5, true);
  music->set_pitch(1.5f);
  music->Play();
  // Four steps at pitch 1.5 cover 0.6 seconds, one wrap and 0.1 more.
  Frames(4, kStep);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.1, 1e-6);
}

TEST_F(AudioTest, PitchIsKeptBetweenZeroAndThree) {
  AudioSource* s = Source("Beep", 1);
  EXPECT_EQ(s->pitch(), 1);
  s->set_pitch(5);
  EXPECT_EQ(s->pitch(), 3);
  s->set_pitch(-1);
  EXPECT_EQ(s->pitch(), 0);
  // NaN falls back to normal speed, not to a bound of the range.
  s->set_pitch(std::nanf(""));
  EXPECT_EQ(s->pitch(), 1);
}

TEST_F(AudioTest, PauseKeepsThePlaceAndStopRewinds) {
  AudioSource* s = Source("Voice", 2);
  s->Play();
  Frames(3, kStep);
  s->Pause();
  // A paused source reports not playing but keeps its 0.3 seconds, so one frame after UnPause
  // gives 0.4.
  Frames(5, kStep);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3, 1e-9);
  s->UnPause();
  Frames(1, kStep);
  EXPECT_NEAR(s->time(), 0.4, 1e-9);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, PlaybackDoesNotAdvanceInTheFrameItStarted) {
  // A source whose Update runs after the component that starts it.
  struct Starter : Behaviour {
    AudioSource* target = nullptr;
    void Update() override {
      if (Time::frameCount() == 2) target->Play();
    }
  };
  auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
  AudioSource* s = Source("Beep", 1);
  starter->target = s;
  // The second frame is the one in which Play is called; counting that frame would leave the time
  // at 0.1.
  Frames(2, kStep);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, PlayOnAwakeAndDisabledSources) {
  AudioSource* auto_ = Source("Ambience", 5, true, true);
  EXPECT_TRUE(auto_->isPlaying());
  // Deactivating the object stops even a looping source.
  auto_->gameObject()->SetActive(false);
  EXPECT_FALSE(auto_->isPlaying());

  AudioSource* off = Source("Click", 1);
  off->set_enabled(false);
  off->Play();
  EXPECT_FALSE(off->isPlaying());
  EXPECT_TRUE(Logged(LogLevel::Warning, "Can not play a disabled audio source"));

  AudioSource* silent = Source("Nothing", 1);
  // Without a clip, Play has no effect.
  silent->clip.reset();
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());
}

TEST_F(AudioTest, MixerParametersByName) {
  auto mixer = AudioMixer::Create("Main", "MasterVolume");
  auto music = mixer->AddGroup("Music", "MusicVolume");
  // Starts at a value other than the default 0, so the check proves that GetFloat wrote to it.
  float dB = 1;
  EXPECT_TRUE(mixer->GetFloat("MasterVolume", &dB));
  EXPECT_EQ(dB, 0);
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -12.5f));
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", &dB));
  EXPECT_EQ(dB, -12.5f);
  EXPECT_EQ(music->Level(), -12.5f);
  EXPECT_EQ(music->audioMixer(), mixer);
  EXPECT_EQ(music->parent(), mixer->masterGroup().get());

  // An unknown name makes both calls return false, and GetFloat leaves the caller's variable
  // alone.
  EXPECT_FALSE(mixer->SetFloat("EffectsVolume", -3));
  dB = 7;
  EXPECT_FALSE(mixer->GetFloat("EffectsVolume", &dB));
  EXPECT_EQ(dB, 7);  // untouched
}

TEST_F(AudioTest, AGroupKeepsItsMixerAlive) {
  std::shared_ptr<AudioMixerGroup> group;
  {
    auto mixer = AudioMixer::Create("Scene", "MasterVolume");
    group = mixer->AddGroup("Effects", "EffectsVolume");
    // The master's level blocks its child group as well: Passes is false at -80 and true again at
    // -10, with the group's own parameter never set.
    mixer->SetFloat("MasterVolume", -80);
  }
  ASSERT_NE(group->audioMixer(), nullptr);
  EXPECT_FALSE(group->Passes());
  EXPECT_TRUE(group->audioMixer()->SetFloat("MasterVolume", -10));
  EXPECT_TRUE(group->Passes());
}

// One row of the audibility rule. With routed false the source gets no output group, so both
// decibel columns lose their effect.
struct AudibleCase {
  const char* label;
  bool playing;
  bool mute;
  float volume;
  float listener;
  float groupDb;
  float masterDb;
  bool routed;
  bool audible;
};

// Silence begins at -80 dB: -79.9 still passes. Each level is judged by itself, not as a sum,
// since group and master at -50 each remain audible although together they make -100.
const AudibleCase kAudible[] = {
    {"playing at full level", true, false, 1, 1, 0, 0, true, true},
    {"not playing", false, false, 1, 1, 0, 0, true, false},
    {"muted", true, true, 1, 1, 0, 0, true, false},
    {"volume zero", true, false, 0, 1, 0, 0, true, false},
    {"listener silenced", true, false, 1, 0, 0, 0, true, false},
    {"group at silence", true, false, 1, 1, -80, 0, true, false},
    {"group just above silence", true, false, 1, 1, -79.9f, 0, true, true},
    {"master at silence", true, false, 1, 1, 0, -80, true, false},
    {"quiet but above silence", true, false, 0.01f, 0.01f, -50, -50, true, true},
    {"no mixer, listener only", true, false, 1, 1, -80, -80, false, true},
};

class AudibleTable : public testing_support::WorldTest,
                     public ::testing::WithParamInterface<AudibleCase> {};

TEST_P(AudibleTable, FollowsTheRule) {
  const AudibleCase& c = GetParam();
  auto mixer = AudioMixer::Create("Main", "MasterVolume");
  auto group = mixer->AddGroup("Effects", "EffectsVolume");
  mixer->SetFloat("EffectsVolume", c.groupDb);
  mixer->SetFloat("MasterVolume", c.masterDb);

  auto* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
  // Turned off so that only the Play below, made when the row asks for it, starts the sound.
  s->playOnAwake = false;
  s->clip = AudioClip::Create("Sound", 10);
  s->mute = c.mute;
  s->set_volume(c.volume);
  if (c.routed) s->outputAudioMixerGroup = group;
  AudioListener::set_volume(c.listener);
  if (c.playing) s->Play();

  EXPECT_EQ(s->isAudible(), c.audible);
  // The world holds this one source, so the list must have one entry or none, in agreement with
  // isAudible.
  EXPECT_EQ(AudioSource::AudibleSources().size(), c.audible ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudibleTable, ::testing::ValuesIn(kAudible), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.label; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST_F(AudioTest, ListenerVolumeBelongsToTheWorldAndIsClamped) {
  AudioListener::set_volume(3);
  EXPECT_EQ(AudioListener::volume(), 1);
  // Set away from the default first, so reading 1 after the restart proves a reset.
  AudioListener::set_volume(0);
  RestartWorld();
  EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioTest, VolumeIsClampedToTheUnitRange) {
  AudioSource* s = Source("Beep", 1);
  s->set_volume(1.5f);
  EXPECT_EQ(s->volume(), 1);
  s->set_volume(-1);
  EXPECT_EQ(s->volume(), 0);
  // NaN volume becomes silence, whereas NaN pitch becomes 1.
  s->set_volume(std::nanf(""));
  EXPECT_EQ(s->volume(), 0);
}

}  // namespace
