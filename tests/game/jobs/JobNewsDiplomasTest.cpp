// An older-newspaper ad's diploma marks: the single job's diploma and its
// played mark, a chain's steps with the current one enlarged, and a level
// outside the pictures.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "game/jobs/JobNewsJobDiplomas.h"

using namespace game;

namespace {

class JobNewsDiplomasTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    marks_ = JobNewsJobDiplomas::Build(engine::GameObject::Create("Ad"));
  }
  static bool On(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  JobNewsJobDiplomas* marks_ = nullptr;
};

TEST_F(JobNewsDiplomasTest, ASingleJobsDiplomaAndItsPlayedMark) {
  struct Case {
    int level;
    bool played, success, applied;
    const char* sprite;
    bool successMark, failedMark;
  };
  const Case cases[] = {
      {1, true, true, false, "Diploma 1", true, false},
      {2, true, false, false, "Diploma 2 failed", false, true},
      {3, false, false, false, "Diploma 3 failed", false, false},
      // Applied again, the marks wait for the new play.
      {2, true, true, true, "Diploma 2", false, false},
      {0, true, true, false, nullptr, true, false},
      {4, true, false, false, nullptr, false, true},
  };
  for (const Case& c : cases) {
    marks_->Set(c.level, c.played, c.success, false, false, false, false, false, false, false,
                c.applied);
    EXPECT_TRUE(On(marks_->JobDiplomas));
    EXPECT_FALSE(On(marks_->JobChainDiplomas));
    if (c.sprite) {
      ASSERT_TRUE(marks_->JobDiploma->sprite) << c.level;
      EXPECT_EQ(marks_->JobDiploma->sprite->name, c.sprite);
    } else {
      EXPECT_FALSE(marks_->JobDiploma->sprite) << "level " << c.level << " has no picture";
    }
    EXPECT_EQ(On(marks_->JobSuccess), c.successMark) << c.level;
    EXPECT_EQ(On(marks_->JobFailed), c.failedMark) << c.level;
  }
}

TEST_F(JobNewsDiplomasTest, AChainsStepsWithTheCurrentOneEnlarged) {
  // Level 2 applied and not played yet: step 1 passed, step 2 once
  // failed; the step's own marks wait for its play.
  marks_->Set(2, false, false, true, true, true, false, true, false, false, true);
  EXPECT_TRUE(On(marks_->JobChainDiplomas));
  EXPECT_FALSE(On(marks_->JobDiplomas));
  const auto& s = marks_->Steps;
  EXPECT_TRUE(On(s[0].DiplomaSuccess));
  EXPECT_FALSE(On(s[0].DiplomaFailed));
  EXPECT_TRUE(On(s[0].Success));
  EXPECT_TRUE(On(s[1].DiplomaFailed));
  // The applied step keeps its marks untouched.
  EXPECT_FALSE(On(s[1].Failed));
  EXPECT_FALSE(On(s[2].Success));
  EXPECT_FALSE(On(s[2].Failed));
  EXPECT_FLOAT_EQ(s[1].Diploma->transform()->localScale().x, JobNewsJobDiplomas::kCurrentScale);
  EXPECT_FLOAT_EQ(s[1].Diploma->transform()->localPosition().y, 0);
  EXPECT_FLOAT_EQ(s[1].Diploma->transform()->localPosition().x, 0);
  // Played steps stay bright, the unplayed third is dimmed.
  EXPECT_FLOAT_EQ(s[0].Diploma->color().a, 1);
  EXPECT_FLOAT_EQ(s[2].Diploma->color().a, JobNewsJobDiplomas::kOtherAlpha);

  // Played, the same step shows its failed mark.
  marks_->Set(2, true, false, true, true, true, false, true, false, false, true);
  EXPECT_TRUE(On(s[1].Failed));

  // A level outside the chain enlarges and dims nothing, and never fails.
  JobNewsJobDiplomas* other = JobNewsJobDiplomas::Build(engine::GameObject::Create("Other"));
  other->Set(7, false, false, true, false, false, false, false, false, false);
  for (const auto& step : other->Steps) {
    EXPECT_FLOAT_EQ(step.Diploma->color().a, 1);
    EXPECT_NE(step.Diploma->transform()->localScale().x, JobNewsJobDiplomas::kCurrentScale);
    EXPECT_TRUE(On(step.DiplomaFailed));
  }
}

}  // namespace
