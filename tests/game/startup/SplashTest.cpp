// The splash: the maker's logo and its timing, hiding it once, and the
// jingle that plays at the stored levels and removes itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WorldTest.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/AlphaScript.h"
#include "game/startup/SplashLogosScript.h"
#include "game/startup/SplashSound.h"
#include "game/startup/StartScreen.h"
#include "game/startup/StartupScript.h"
#include "game/ui/AudioHandler.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class QuietStartup : public StartupScript {
 public:
  void Awake() override {}
  void Start() override {}
};

class SplashTest : public testing_support::WorldTest {
 protected:
  void Build() {
    GameObject* scene = GameObject::Create("StartScene");
    startup = scene->AddComponent<QuietStartup>();
    BuildStartScreen(*startup, scene->transform());
  }
  SplashLogosScript& Splash() { return *startup->SplashLogos; }
  engine::AudioSource* Jingle() {
    GameObject* o = GameObject::Find(start_screen::kSplashSound);
    return o ? o->GetComponent<engine::AudioSource>() : nullptr;
  }

  QuietStartup* startup = nullptr;
};

TEST_F(SplashTest, TheLogoFadesAndTheSplashIsDoneAfterItsPauses) {
  Build();
  RunFor(0.15);
  EXPECT_FLOAT_EQ(Splash().Orvex->alpha, 1);
  RunFor(0.35);  // halfway through the fade
  EXPECT_GT(Splash().Orvex->alpha, 0.2f);
  EXPECT_LT(Splash().Orvex->alpha, 0.8f);
  RunFor(0.15);  // 0.65 s in: the fade and the pause after the delay run together
  EXPECT_FALSE(Splash().Done);
  RunFor(0.1);
  EXPECT_TRUE(Splash().Done);
  EXPECT_FLOAT_EQ(Splash().Orvex->alpha, 0);
  EXPECT_TRUE(Splash().gameObject()->activeSelf());  // it stays until hidden
}

TEST_F(SplashTest, HideWaitsForTheLogoThenFadesTheBackgroundOnce) {
  Build();
  Frames(1);
  Splash().Hide();
  Splash().Hide();
  RunFor(0.6);
  EXPECT_FALSE(Splash().Done);
  EXPECT_FLOAT_EQ(Splash().Background->alpha, 1);  // not before the logo is done
  RunFor(0.15);
  ASSERT_TRUE(Splash().Done);
  RunFor(0.45);  // about halfway through the background's fade
  EXPECT_GT(Splash().Background->alpha, 0.3f);
  EXPECT_LT(Splash().Background->alpha, 0.7f);
  RunFor(0.55);
  EXPECT_FLOAT_EQ(Splash().Background->alpha, 0);
  EXPECT_TRUE(Splash().gameObject()->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(Splash().gameObject()->activeSelf());

  // Once only: shown again, a further Hide leaves it alone.
  Splash().Background->alpha = 1;
  Splash().gameObject()->SetActive(true);
  Splash().Hide();
  RunFor(2.5);
  EXPECT_TRUE(Splash().gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Splash().Background->alpha, 1);
}

TEST_F(SplashTest, TheJinglePlaysAtTheStoredLevelsClampedToFullAndThenGoes) {
  struct Case {
    float music, effects;
    float musicOut, effectsOut;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {6, -12, 0, -12},
      {-80, 0.5f, -80, 0},
      {nan, -3, 0, -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.music);
    RestartWorld();
    PlayerPrefs::SetFloat(AudioHandler::kMusicVolume, c.music);
    PlayerPrefs::SetFloat(AudioHandler::kEffectsVolume, c.effects);
    Build();
    Frames(1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioHandler::kMusicVolume), c.musicOut);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioHandler::kEffectsVolume), c.effectsOut);
    engine::AudioSource* jingle = Jingle();
    ASSERT_NE(jingle, nullptr);
    EXPECT_TRUE(jingle->isPlaying());
    auto mixer = jingle->outputAudioMixerGroup->audioMixer();
    float music = 1, effects = 1;
    ASSERT_TRUE(mixer->GetFloat(AudioHandler::kMusicVolume, &music));
    ASSERT_TRUE(mixer->GetFloat(AudioHandler::kEffectsVolume, &effects));
    EXPECT_FLOAT_EQ(music, c.musicOut);
    EXPECT_FLOAT_EQ(effects, c.effectsOut);
  }

  // It outlives the start scene and leaves once the jingle has ended.
  engine::Ref<GameObject> sound(GameObject::Find(start_screen::kSplashSound));
  EXPECT_EQ(sound->scene(), world().scenes().persistentScene());
  RunFor(2.8);
  EXPECT_TRUE(sound);
  RunFor(0.4);
  EXPECT_FALSE(sound);
}

}  // namespace
