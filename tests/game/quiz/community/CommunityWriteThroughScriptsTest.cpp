// The writer against the backend's own scripts: a registered player names
// a job (a short name never leaves the device), stores ten questions, sees
// the job among his declined ones once reviewers have declined two of its
// questions, and resumes it with those two last; resuming another player's
// job is refused and changes nothing on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "CommunityStartFixture.h"
#include "backend/Server.h"
#include "engine/Debug.h"

using namespace game;
using namespace community_test;

namespace {

constexpr int64_t kRegisteredAt = testing_support::kNoon;

class CommunityWriteThroughScriptsTest : public CommunityFixture {
 protected:
  void SetUp() override {
    // A logged-in player in place of the fixture's bare device.
    GameTest::SetUp();  // NOLINT(bugprone-parent-virtual-call)
    ASSERT_FALSE(GiveLoggedInPlayer(kRegisteredAt, 40).empty());
  }
};

TEST_F(CommunityWriteThroughScriptsTest, AJobIsNamedWrittenAndResumedWithItsDeclinedLast) {
  ASSERT_NE(Open(std::nullopt), nullptr);
  EXPECT_EQ(Writer()->MinimumQuestions, 10);
  EXPECT_TRUE(hub->UnfinishedJobs.empty());
  EXPECT_TRUE(hub->DeclinedJobs.empty());

  EXPECT_FALSE(NameJob("ab", std::nullopt));
  EXPECT_TRUE(Shows("NameError"));
  EXPECT_EQ(TimesPosted(CommunityCreateJob::kScript), 0);
  ASSERT_TRUE(NameJob("Alpine Guide", std::nullopt));
  const int32_t jobId = Writer()->CurrentJob.JobId;
  ASSERT_GT(jobId, 0);

  for (int slot = 1; slot <= 10; ++slot) {
    SCOPED_TRACE(slot);
    ASSERT_EQ(Counter(), std::to_string(slot) + "/10");
    Fill(std::to_string(slot));
    ASSERT_TRUE(Press(slot == 10 ? Writer()->FinishButtons.get() : Writer()->NextButton.get()));
  }
  EXPECT_TRUE(Shows("NewJobCreated"));
  RunFor(4.2);
  ASSERT_TRUE(Shows("StartView"));

  // Reviewers decline the second and the fifth question.
  const auto rows = server().Db().Query(
      "SELECT id FROM community_questions WHERE job_id = ? ORDER BY id", {int64_t{jobId}});
  ASSERT_EQ(rows.size(), 10u);
  const int64_t second = rows[1]["id"].get<int64_t>(), fifth = rows[4]["id"].get<int64_t>();
  server().Db().Execute("UPDATE community_questions SET status = 1 WHERE id IN (?, ?)",
                        {second, fifth});
  const int starts = TimesPosted(CommunityController::kStartViewScript);
  hub->ShowStartMenu();
  ASSERT_TRUE(Settle(CommunityController::kStartViewScript, starts + 1));
  ASSERT_EQ(hub->DeclinedJobs.size(), 1u);
  EXPECT_EQ(hub->DeclinedJobs[0].JobId, jobId);
  EXPECT_EQ(hub->DeclinedJobs[0].NumberOfQuestions, 10);
  EXPECT_EQ(hub->UnfinishedJobsNumber, 1);

  const CommunityJob& declined = hub->DeclinedJobs[0];
  ASSERT_TRUE(Resume(std::nullopt, declined.NumberOfQuestions, declined.JobName, declined.JobId));
  EXPECT_EQ(Counter(), "1/10");
  std::vector<int32_t> order;
  for (const auto& q : Writer()->CurrentJob.Questions) order.push_back(q.QuestionId);
  ASSERT_EQ(order.size(), 10u);
  EXPECT_EQ(order[8], second);
  EXPECT_EQ(order[9], fifth);
  EXPECT_EQ(Writer()->CurrentJob.Questions[9].Status, QuestionStatus::Declined);
  EXPECT_EQ(Writer()->CurrentJob.Questions[0].Status, QuestionStatus::UnderControl);
  EXPECT_FALSE(Tappable(QuestionField())) << "a question under review is locked";
  EXPECT_EQ(QuestionField()->tmp->text, "Q 1");
}

TEST_F(CommunityWriteThroughScriptsTest, AnotherPlayersJobIsNotResumed) {
  ASSERT_NE(Open(std::nullopt), nullptr);
  const auto seeded =
      server().Db().Query("SELECT id FROM community_jobs WHERE account_id IS NULL LIMIT 1");
  ASSERT_EQ(seeded.size(), 1u);
  const auto jobId = static_cast<int32_t>(seeded[0]["id"].get<int64_t>());
  EXPECT_FALSE(Resume(std::nullopt, 10, "Harbour Pilot", jobId));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityResumeJobButton::kRefusedLog));
  EXPECT_TRUE(Shows("StartView"));
  EXPECT_TRUE(Shows("CityButton"));
  EXPECT_FALSE(Shows("MenuButton"));
}

}  // namespace
