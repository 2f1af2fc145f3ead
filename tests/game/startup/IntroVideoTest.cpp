// The intro video: cover and sound fades around the clip, skipping from the
// second tap, the clip's own end, a missing clip, and the callback that lets
// start-up go on exactly once before the cover has gone.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "WorldTest.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/startup/GameContent.h"
#include "game/startup/StreamCinematic.h"
#include "game/ui/AudioHandler.h"
#include "platform/VideoLibrary.h"

using namespace game;

namespace {

// Plays the intro in simulated time and checks the order and length of its fades, from the cover
// coming in to the removal of all its objects. Prepare sets up the clip and builds the cinematic,
// and Play then starts it and records when the callback fires. The tests read the player, the
// cover and the global listener volume in between. Everything after a skip or the clip's end is
// measured from that moment or from the callback.
class IntroVideoTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterGameContent();
    AudioHandler::Instance();
    // The listener volume is global, so it is set to full here to give the checks for silence and
    // for the sound's return a known start.
    engine::AudioListener::set_volume(1);
  }

  // A prepared cinematic with a clip of that length (none: no clip at all).
  void Prepare(std::optional<double> clipSeconds) {
    auto& library = platform::VideoLibrary::Current();
    if (clipSeconds)
      library.Register(StreamCinematic::kClipName, *clipSeconds);
    else
      library.Unregister(StreamCinematic::kClipName);
    cinematic = StreamCinematic::Build();
    player = cinematic->cinematicVideoPlayer;
    cover = cinematic->Black;
    cinematic->InitCinematic();
    if (clipSeconds) {
      // Only a registered clip is waited for; without one the player would not become prepared and
      // the wait would run out.
      ASSERT_TRUE(RunUntil([this] { return player->isPrepared(); }, 10));
    }
  }

  void Play() {
    cinematic->PlayCinematic([this] { endedAt.push_back(engine::Time::time()); });
    startedAt = engine::Time::time();
  }

  // A cover that has been removed reads as -1, which can't be mistaken for one that is still there
  // but fully transparent.
  float CoverAlpha() const { return cover ? cover->color().a : -1; }
  bool Gone() const { return !cinematic && !player && !cover; }

  engine::Ref<StreamCinematic> cinematic;
  engine::Ref<platform::VideoPlayer> player;
  engine::Ref<engine::SpriteRenderer> cover;
  // A list instead of a flag, so that a second callback would show up in its size.
  std::vector<double> endedAt;
  double startedAt = 0;
};

TEST_F(IntroVideoTest, SecondTapFadesOutThenCallsBackThenRemovesTheCover) {
  Prepare(30);
  cinematic->Skip();  // a tap before the show counts as the first
  Play();
  EXPECT_TRUE(cinematic->IsPlaying);
  RunFor(0.5);
  // The cover takes 1 s to come in, so it is about half opaque after 0.5 s.
  EXPECT_NEAR(CoverAlpha(), 0.5f, 0.1f);
  EXPECT_FALSE(player->isPlaying());
  ASSERT_TRUE(RunUntil([this] { return player->isPlaying(); }, 5));
  EXPECT_NEAR(engine::Time::time() - startedAt, 1.5, 0.1) << "1 s of cover, 0.5 s of sound";
  RunFor(0.6);
  EXPECT_FLOAT_EQ(player->targetCameraAlpha(), 1);
  EXPECT_EQ(engine::AudioListener::volume(), 0) << "the game's sound is out";

  cinematic->Skip();
  const double skippedAt = engine::Time::time();
  EXPECT_FALSE(cinematic->IsPlaying);
  RunFor(0.5);
  EXPECT_NEAR(player->targetCameraAlpha(), 0.5f, 0.1f);
  EXPECT_NEAR(player->GetDirectAudioVolume(0), 0.5f, 0.1f);
  ASSERT_TRUE(RunUntil([this] { return !endedAt.empty(); }, 5));
  EXPECT_NEAR(endedAt[0] - skippedAt, 1, 0.1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(CoverAlpha(), 1) << "the callback comes before the cover goes";
  EXPECT_EQ(engine::AudioListener::volume(), 0);

  RunFor(0.45);
  EXPECT_FLOAT_EQ(CoverAlpha(), 1);
  // The cover stays opaque for 0.5 s after the callback and then fades for 1 s. At 0.45 + 0.6 =
  // 1.05 s it is 0.55 s into the fade, with an alpha near 0.45, and it is gone at 1.5 s.
  RunFor(0.6);
  EXPECT_NEAR(CoverAlpha(), 0.5f, 0.15f);
  ASSERT_TRUE(RunUntil([this] { return Gone(); }, 3));
  EXPECT_NEAR(engine::Time::time() - endedAt[0], 1.5, 0.1);
  RunFor(1);
  EXPECT_EQ(engine::AudioListener::volume(), 1) << "the sound comes back with the removal";
  EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(IntroVideoTest, ClipEndingDuringTheSkipFadeDoesNotCallBackAgain) {
  Prepare(2);
  Play();
  ASSERT_TRUE(RunUntil([this] { return player->isPlaying(); }, 5));
  // The skip comes at about 1.5 s of a 2 s clip and its fade lasts 1 s, so the clip would reach
  // its end halfway through the fade.
  RunFor(1.5);
  cinematic->Skip();
  // No tap came before Play here, so it takes two to skip.
  cinematic->Skip();
  ASSERT_TRUE(RunUntil([this] { return Gone(); }, 10));
  EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(IntroVideoTest, FinishedClipHoldsItsLastPictureThenFadesAndCallsBack) {
  Prepare(2);
  Play();
  ASSERT_TRUE(RunUntil([this] { return player->isPlaying(); }, 5));
  ASSERT_TRUE(RunUntil([this] { return !player->isPlaying(); }, 5));
  const double endAt = engine::Time::time();
  EXPECT_FALSE(cinematic->IsPlaying);
  RunFor(0.9);
  EXPECT_FLOAT_EQ(player->targetCameraAlpha(), 1) << "the last picture stays 1 s";
  cinematic->Skip();
  cinematic->Skip();  // over: taps only count now
  ASSERT_TRUE(RunUntil([this] { return !endedAt.empty(); }, 5));
  // 1 s of holding the last picture and 1 s of fading make 2 s; the taps in between have not
  // shortened it.
  EXPECT_NEAR(endedAt[0] - endAt, 2, 0.1);
  EXPECT_FLOAT_EQ(player->targetCameraAlpha(), 0);
  EXPECT_FLOAT_EQ(CoverAlpha(), 1);
  ASSERT_TRUE(RunUntil([this] { return Gone(); }, 5));
  EXPECT_NEAR(engine::Time::time() - endedAt[0], 1.5, 0.1);
  EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(IntroVideoTest, MissingClipStillLetsStartUpGoOn) {
  Prepare(std::nullopt);
  RunFor(0.5);
  Play();
  ASSERT_TRUE(RunUntil([this] { return Gone(); }, 10));
  EXPECT_EQ(endedAt.size(), 1u);
  EXPECT_TRUE(world().log().Contains(engine::LogLevel::Warning, StreamCinematic::kMissingClipLog));
}

TEST_F(IntroVideoTest, SkipDuringTheCoverFadeNeedsNoPreparedPlayer) {
  Prepare(std::nullopt);
  Play();
  // Three frames are far less than the cover's 1 s fade, so both taps land before playback would
  // begin, with a player that was never prepared.
  Frames(3);
  cinematic->Skip();
  cinematic->Skip();
  ASSERT_TRUE(RunUntil([this] { return Gone(); }, 10));
  EXPECT_EQ(endedAt.size(), 1u);
}

}  // namespace
