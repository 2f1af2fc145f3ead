// The video library and player stand-ins.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StandInTest.h"
#include "engine/GameObject.h"
#include "platform/VideoPlayer.h"

using namespace platform;
using platform_test::StandInTest;

namespace {

// Each test starts with a new player that has no clip set; a test that wants one passes the result
// of Load to set_clip.
class VideoTest : public StandInTest {
 protected:
  VideoTest() {
    VideoLibrary::Current().Register("Cinematic/intro_video", 2.0);
    engine::GameObject* obj = engine::GameObject::Create("Video");
    player = obj->AddComponent<VideoPlayer>();
  }
  // The load must still be pending right after the call, so a library that answered at once fails
  // here. Returns null when the library has no such name.
  std::shared_ptr<const VideoClip> Load(const std::string& name) {
    auto load = VideoLibrary::Current().LoadAsync(name);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(RunUntil([&] { return load->isDone(); }, 5));
    return load->clip();
  }
  VideoPlayer* player = nullptr;
};

TEST_F(VideoTest, LoadingGivesTheClipOrNone) {
  auto clip = Load("Cinematic/intro_video");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->length, 2.0);
  // An unknown name must still finish loading, which Load itself checks, and then give no clip.
  EXPECT_FALSE(Load("Cinematic/missing"));
}

TEST_F(VideoTest, PlaysWithGameTimeToItsEndAndTellsTheEndOnce) {
  player->set_clip(Load("Cinematic/intro_video"));
  int ends = 0;
  int removedEnds = 0;
  player->AddLoopPointReached([&](VideoPlayer* p) {
    ++ends;
    EXPECT_EQ(p, player);
  });
  // Removed before playback starts, so its count has to stay 0 while the first listener's reaches
  // 1.
  int removed = player->AddLoopPointReached([&](VideoPlayer*) { ++removedEnds; });
  player->RemoveLoopPointReached(removed);

  player->Play();  // prepares first
  // Play on an unprepared player only begins the preparation; one frame later it is prepared and
  // playing without a second Play.
  EXPECT_FALSE(player->isPlaying());
  Frames(1);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_TRUE(player->isPlaying());
  RunFor(1.0);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 1.0, 0.05);
  EXPECT_EQ(ends, 0);
  // 1.0 + 1.1 runs 2.1 seconds, past the clip's 2.0, so the time must stop at exactly the length.
  RunFor(1.1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->time(), 2.0);
  EXPECT_EQ(ends, 1);
  // Another second past the end catches a player that reports its end on every frame.
  RunFor(1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(removedEnds, 0);
}

TEST_F(VideoTest, PausedOrStoppedPlayersHoldTheirTime) {
  player->set_clip(Load("Cinematic/intro_video"));
  player->Prepare();
  Frames(1);
  ASSERT_TRUE(player->isPrepared());
  RunFor(0.5);
  EXPECT_EQ(player->time(), 0.0);  // prepared, not started
  player->Play();
  RunFor(0.5);
  player->Pause();
  const double at = player->time();
  RunFor(0.5);
  EXPECT_EQ(player->time(), at);
  // Unlike Pause, Stop goes back to 0 and drops the preparation.
  player->Stop();
  EXPECT_EQ(player->time(), 0.0);
  EXPECT_FALSE(player->isPrepared());
  engine::World::Current().time().timeScale = 0;  // game time stands still
  player->Play();
  RunFor(0.5);
  EXPECT_EQ(player->time(), 0.0);
}

TEST_F(VideoTest, AlphaAndTrackVolumesStayInRange) {
  player->set_targetCameraAlpha(1.5f);
  EXPECT_EQ(player->targetCameraAlpha(), 1.0f);
  player->set_targetCameraAlpha(0.25f);
  EXPECT_EQ(player->targetCameraAlpha(), 0.25f);
  EXPECT_EQ(player->GetDirectAudioVolume(0), 1.0f);
  player->SetDirectAudioVolume(0, -1.0f);
  EXPECT_EQ(player->GetDirectAudioVolume(0), 0.0f);
  player->SetDirectAudioVolume(0, 0.5f);
  EXPECT_EQ(player->GetDirectAudioVolume(0), 0.5f);
  // The log keeps arguments as text, and Last picks the newest call, not the earlier one with -1.
  EXPECT_EQ(VideoLibrary::Current().calls().Last("SetDirectAudioVolume")->Arg("volume"), "0.5");
}

TEST_F(VideoTest, APlayerGoneOrWithoutAClipIsSafe) {
  player->Play();  // no clip: nothing happens
  Frames(2);
  EXPECT_FALSE(player->isPlaying());
  player->set_clip(Load("Cinematic/intro_video"));
  player->Prepare();
  // No frame runs between Prepare and Destroy, so the preparation is still pending when the object
  // goes.
  engine::Destroy(player->gameObject());
  Frames(3);  // the preparation lands after the player is gone
  SUCCEED();
}

}  // namespace
