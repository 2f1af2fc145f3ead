// The community's other rows: resuming an unfinished job, storing a written
// question, the batch of questions to review and a vote on one. A reply the
// step cannot use is told, nothing is stored or shown from it, the button
// that asked takes another tap, and the same step works once the backend
// answers again.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityControlQuestionsButton.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityControllingController.h"
#include "game/quiz/community/CommunityCreateJob.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityNextQuestionButton.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityResumeJobButton.h"
#include "game/quiz/community/CommunityVoteButtons.h"
#include "game/ui/GeneralInputTextField.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
bool Shown(const engine::Ref<GameObject>& o) { return Shown(o.get()); }

int64_t Count(BadReplyTest& test, const std::string& sql) {
  const auto rows = test.server().Db().Query(sql, {test.account_});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// A registered player with totals the client has read, in the hub.
CommunityController* Hub(BadReplyTest& test) {
  EXPECT_TRUE(test.RegisterInStartCity()) << "the community is for registered players";
  test.Give(100, 10, 20);
  engine::SceneManager::LoadScene(CommunityController::kSceneName);
  if (!test.RunUntil([] { return engine::FindObjectOfType<CommunityController>() != nullptr; },
                     kLimit))
    return nullptr;
  test.Settle();
  return engine::FindObjectOfType<CommunityController>();
}

CommunityCreatingController* Writer(CommunityController* hub) { return hub->ContentCreating.get(); }
bool Writing(CommunityController* hub) { return Writer(hub) && Shown(Writer(hub)->gameObject()); }

void Type(BadReplyTest& test, GeneralInputTextField* field, const std::string& text) {
  field->gameObject()->SendMessage("Clicked");
  test.Frames(1);
  test.world().input().TypeText(text);
  test.Frames(1);
  field->SetSelected(false);
}

// The resume button of the player's unfinished job, as its list shows it.
CommunityResumeJobButton* ResumeButton(BadReplyTest& test, CommunityController* hub) {
  hub->ShowUnfinishedJobs();
  CommunityResumeJobButton* found = nullptr;
  test.RunUntil(
      [&] {
        for (auto* button : engine::FindObjectsOfType<CommunityResumeJobButton>())
          if (button->JobId > 0 && Shown(button->gameObject())) found = button;
        return found != nullptr;
      },
      kLimit);
  return found;
}

// A failed resume opens no writer and its button takes another tap.
BAD_REPLY_DRIVER(CommunityResumeJobButton::kScript) {
  const char* script = CommunityResumeJobButton::kScript;
  test.server().Db().Execute(
      "INSERT INTO community_jobs (account_id, name, created_at) VALUES (?, 'Trains', 0)",
      {test.account_});
  CommunityController* hub = Hub(test);
  ASSERT_NE(hub, nullptr);
  CommunityResumeJobButton* button = ResumeButton(test, hub);
  ASSERT_NE(button, nullptr) << "the unfinished job is listed";
  engine::Ref<CommunityResumeJobButton> held(button);
  test.Spoil(script, kind, std::nullopt);
  button->gameObject()->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  EXPECT_GE(test.TimesPosted(script), 1);
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(Writing(hub)) << "no writer from the spoiled reply";
  ASSERT_TRUE(held);
  EXPECT_FALSE(button->isClicked) << "the button takes another tap";
  if (auto* animator = button->gameObject()->GetComponent<engine::Animator>()) {
    EXPECT_FALSE(animator->GetBool(CommunityResumeJobButton::kHideFlag)) << "the button shows";
  }
  // The way on: the same button opens the writer on the job.
  button->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(test.RunUntil([&] { return Writing(hub); }, kLimit));
  EXPECT_EQ(Writer(hub)->CurrentJob.JobName, "Trains");
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

// The writer of a new job, named as a player names it.
void NewJob(BadReplyTest& test, CommunityController* hub) {
  for (const char* name : {"CreateButton", "CreateJobButton"}) {
    GameObject* o = GameObject::Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->SendMessage("Clicked");
  }
  GameObject* button = GameObject::Find("CreateNewJobButton");
  ASSERT_NE(button, nullptr);
  auto* namer = button->GetComponent<CommunityCreateJob>();
  ASSERT_TRUE(namer && namer->JobNameField);
  namer->JobNameField->ResetField();
  Type(test, namer->JobNameField.get(), "Trains");
  button->SendMessage("Clicked");
  ASSERT_TRUE(test.RunUntil([&] { return Writing(hub); }, kLimit));
  test.Settle();
}

void Fill(BadReplyTest& test, CommunityCreatingController* writer, const std::string& tag) {
  Type(test, writer->Question->InputField.get(), "Q " + tag);
  for (size_t i = 0; i < writer->Answers.size(); ++i)
    Type(test, writer->Answers[i]->InputField.get(), "A" + std::to_string(i) + " " + tag);
}

constexpr const char* kStoredQuestions =
    "SELECT COUNT(*) AS n FROM community_questions q JOIN community_jobs j ON j.id = q.job_id "
    "WHERE j.account_id = ?";

// A question whose store was not confirmed stays in its slot as written,
// nothing is counted as stored, and the next press stores it.
BAD_REPLY_DRIVER(CommunityCreatingController::kSaveScript) {
  const char* script = CommunityCreatingController::kSaveScript;
  CommunityController* hub = Hub(test);
  ASSERT_NE(hub, nullptr);
  ASSERT_NO_FATAL_FAILURE(NewJob(test, hub));
  CommunityCreatingController* writer = Writer(hub);
  ASSERT_TRUE(writer && writer->NextButton);
  Fill(test, writer, "kept");
  test.Spoil(script, kind, std::nullopt);
  writer->NextButton->gameObject()->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  EXPECT_GE(test.TimesPosted(script), 1);
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(writer->CurrentJob.Questions.empty()) << "nothing stored from the spoiled reply";
  EXPECT_EQ(writer->Question->InputField->tmp->text, "Q kept") << "the slot keeps the text";
  EXPECT_EQ(Count(test, kStoredQuestions), 0);
  // The way on: the question, touched again, is stored by the next press.
  Type(test, writer->Question->InputField.get(), " again");
  writer->NextButton->gameObject()->SendMessage("Clicked");
  test.Settle();
  EXPECT_EQ(writer->CurrentJob.Questions.size(), 1u);
  EXPECT_EQ(Count(test, kStoredQuestions), 1);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

CommunityControllingController* Reviewer(CommunityController* hub) {
  return hub->ContentControlling
             ? hub->ContentControlling->GetComponent<CommunityControllingController>()
             : nullptr;
}
bool Reviewing(CommunityController* hub) {
  CommunityControllingController* r = Reviewer(hub);
  return r && Shown(r->gameObject()) && r->CurrentQuestion.has_value();
}
void TapReview() {
  GameObject* o = GameObject::Find("ControlQuestionsButton");
  ASSERT_NE(o, nullptr);
  o->SendMessage("Clicked");
}

// A batch that cannot be had leaves the start view, whose review button
// takes another tap.
BAD_REPLY_DRIVER(CommunityControllingController::kBatchScript) {
  const char* script = CommunityControllingController::kBatchScript;
  CommunityController* hub = Hub(test);
  ASSERT_NE(hub, nullptr);
  test.Spoil(script, kind, std::nullopt);
  ASSERT_NO_FATAL_FAILURE(TapReview());
  test.Settle();
  test.Heal();
  EXPECT_GE(test.TimesPosted(script), 1);
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(Reviewing(hub)) << "no question from the spoiled reply";
  EXPECT_TRUE(Shown(hub->StartView)) << "the start view stays";
  // The way on: the same button opens the review.
  ASSERT_NO_FATAL_FAILURE(TapReview());
  EXPECT_TRUE(test.RunUntil([&] { return Reviewing(hub); }, kLimit));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

// A reply that says "success" with code 0 and carries no data object.
bool SaysSuccess(const BadReply& kind) {
  const std::string name = kind.name;
  return name == "DataNull" || name == "WrongType";
}

constexpr const char* kVotes = "SELECT COUNT(*) AS n FROM community_votes WHERE account_id = ?";

// A vote not taken keeps the question and gives its buttons back.
BAD_REPLY_DRIVER(CommunityVoteButtons::kVoteScript) {
  const char* script = CommunityVoteButtons::kVoteScript;
  CommunityController* hub = Hub(test);
  ASSERT_NE(hub, nullptr);
  ASSERT_NO_FATAL_FAILURE(TapReview());
  ASSERT_TRUE(test.RunUntil([&] { return Reviewing(hub); }, kLimit));
  test.Settle();
  CommunityControllingController* reviewer = Reviewer(hub);
  const int32_t question = reviewer->CurrentQuestion->QuestionId;
  reviewer->Answers[0]->SendMessage("Clicked");
  test.Frames(1);
  CommunityVoteButtons* panel = reviewer->RateButtons.get();
  ASSERT_TRUE(panel && Shown(panel->RateUpButton)) << "the answer revealed, the vote is asked";
  test.Spoil(script, kind, std::nullopt);
  panel->RateUpButton->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  EXPECT_GE(test.TimesPosted(script), 1);
  EXPECT_EQ(Count(test, kVotes), 0) << "no vote stored";
  if (SaysSuccess(kind)) {
    // A yes needs no data: the vote counts as taken and the review goes on.
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
    EXPECT_TRUE(test.RunUntil(
        [&] { return Reviewing(hub) && reviewer->CurrentQuestion->QuestionId != question; },
        kLimit));
    test.ExpectTotalsAsTheServers();
    return;
  }
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(reviewer->CurrentQuestion);
  EXPECT_EQ(reviewer->CurrentQuestion->QuestionId, question) << "the question stays";
  EXPECT_TRUE(Shown(panel->RateUpButton)) << "the vote buttons come back";
  EXPECT_TRUE(Shown(panel->RateUpDown));
  // The way on: the vote is given again and taken.
  panel->RateUpButton->SendMessage("Clicked");
  test.Settle();
  EXPECT_EQ(Count(test, kVotes), 1);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
