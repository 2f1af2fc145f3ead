// The skeletal animation's tracks: an entry played once completes at its
// end and stays until cleared, a looping one never completes, and an empty
// track counts as complete.
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"

using namespace engine;

namespace {

// Every test starts with one skeleton that owns two animations, one of 1.5 s and one of 0.5 s,
// then puts entries on tracks and runs world time. The tests read each track back through
// GetCurrent and CurrentComplete, so the state under test moves from empty to playing, held and
// cleared.
class SkeletonAnimationTest : public testing_support::WorldTest {
 protected:
  void SetUpWorld() override {
    skeleton = GameObject::Create("Celebration")->AddComponent<SkeletonAnimation>();
    skeleton->AddAnimation({"animation", 1.5});
    skeleton->AddAnimation({"idle", 0.5});
  }
  SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, AnEntryPlayedOnceCompletesAtItsEndAndStaysUntilCleared) {
  EXPECT_TRUE(skeleton->CurrentComplete(0)) << "an empty track has completed";
  ASSERT_TRUE(skeleton->SetAnimation(0, "animation", false));
  RunFor(1);
  ASSERT_NE(skeleton->GetCurrent(0), nullptr);
  EXPECT_FALSE(skeleton->CurrentComplete(0));
  // 1 s and 0.6 s make 1.6 s, past the length of 1.5 s, so the exact 1.5 below shows trackTime
  // stopping at the end.
  RunFor(0.6);
  EXPECT_TRUE(skeleton->CurrentComplete(0));
  EXPECT_EQ(skeleton->GetCurrent(0)->animation, "animation") << "held at its end";
  EXPECT_DOUBLE_EQ(skeleton->GetCurrent(0)->trackTime, 1.5);
  skeleton->ClearTrack(0);
  EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
  EXPECT_TRUE(skeleton->CurrentComplete(0));
}

TEST_F(SkeletonAnimationTest, TracksRunApartALoopNeverCompletesAndAnUnknownNameChangesNothing) {
  ASSERT_TRUE(skeleton->SetAnimation(1, "idle", true));
  ASSERT_TRUE(skeleton->SetAnimation(0, "animation", false));
  EXPECT_FALSE(skeleton->SetAnimation(0, "missing", false));
  EXPECT_EQ(skeleton->GetCurrent(0)->animation, "animation");
  RunFor(2);
  EXPECT_TRUE(skeleton->CurrentComplete(0));
  EXPECT_FALSE(skeleton->CurrentComplete(1));
  // In 2 s the 0.5 s loop has wrapped, so trackTime counts within the current pass.
  EXPECT_LT(skeleton->GetCurrent(1)->trackTime, 0.5);
  // Playing again starts the entry over.
  ASSERT_TRUE(skeleton->SetAnimation(0, "animation", false));
  EXPECT_FALSE(skeleton->CurrentComplete(0));
}

}  // namespace
