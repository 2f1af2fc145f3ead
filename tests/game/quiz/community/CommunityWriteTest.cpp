// Writing a job: the name check and the job's creation, the writer's slots
// for new and stored questions, the navigation buttons and when they take
// taps, storing, finishing and rewriting questions, resuming a job with its
// declined questions last, and texts of other players shown as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>
#include <vector>

#include "CommunityStartFixture.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/AlphaScript.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityCreateJob.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityNextQuestionButton.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityReadCommentsButton.h"
#include "game/quiz/community/CommunityResumeJobButton.h"
#include "game/quiz/community/CommunityScene.h"
#include "game/ui/GeneralInputTextField.h"

using namespace game;
using namespace community_test;
using engine::GameObject;

namespace {

// The script names come from the production classes, so the counts and canned replies in these
// tests follow whatever script the game itself calls.
constexpr const char* kSave = CommunityCreatingController::kSaveScript;
constexpr const char* kResume = CommunityResumeJobButton::kScript;
constexpr const char* kCreate = CommunityCreateJob::kScript;

// A stored question of a resume reply; `status` as the backend numbers it.
std::string StoredJson(int id, const std::string& status, const std::string& text,
                       const std::string& comments = "") {
  // The status goes in without quotes, so a caller writes a raw JSON value: "2" becomes the number
  // 2, while R"("x")" becomes a string. The correct answer is "R" plus the id, so id 8 gives "R8"
  // and a test can tell from the answer which question is on screen. The text is not escaped and
  // must hold no quotes or backslashes.
  std::string q = R"({"id": )" + std::to_string(id) + R"(, "question": ")" + text +
                  R"(", "correct_alternative": "R)" + std::to_string(id) +
                  R"(", "wrong_alternative1": "W1", "wrong_alternative2": "W2", )" +
                  R"("wrong_alternative3": "W3", "status": )" + status;
  // Comments are passed as a finished JSON array. An empty string leaves the key out of the object
  // altogether instead of sending an empty list.
  if (!comments.empty()) q += R"(, "comments": )" + comments;
  return q + "}";
}

// Takes objects already built by StoredJson and keeps their order, which matters to the tests on
// declined questions. An empty vector gives "data": [], a valid reply for a job without questions.
std::string ResumeBody(const std::vector<std::string>& questions) {
  std::string list;
  for (const auto& q : questions) list += (list.empty() ? "" : ", ") + q;
  return R"({"success": true, "code": 0, "data": [)" + list + "]}";
}

// The default handler accepts each question, so a test that needs a refusal sets its own reply for
// kSave first.
class CommunityWriteTest : public CommunityFixture {
 protected:
  void SetUp() override {
    CommunityFixture::SetUp();
    // Stores each new question under the next id and a rewritten one under
    // its own, as the backend does.
    server().Handle(kSave, [this](const backend::ScriptCall& call) {
      // A missing id counts as "-1", a question not stored before. The first new one gets 500 and
      // the next 501, while a given "8" is answered with 8 and leaves the counter alone.
      const std::string given = call.Field("question_id").value_or("-1");
      const int id = given == "-1" ? nextId_++ : std::stoi(given);
      return backend::Reply::Text(
          R"({"success": true, "code": 0, "data": {"question_id": )" + std::to_string(id) + "}}",
          "application/json");
    });
  }

  // Starts far above the ids used in the resume replies (1 to 8 and 100 to 111), so a newly given
  // id can't be mistaken for a resumed one. It is atomic because the server handler changes it,
  // whichever thread that runs on.
  std::atomic<int> nextId_{500};
};

// A second tap on Create before the reply makes no second job; once the
// reply is in, refused or not, the button creates again.
TEST_F(CommunityWriteTest, QuickTapsOnCreateMakeOneJob) {
  // The refusal carries an id as well, so only its success flag can stop the job. The accepted
  // reply takes the short way out of the loop below.
  const char* replies[] = {R"({"success": false, "code": 0, "data": "41"})",
                           R"({"success": true, "code": 0, "data": 41})"};
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    // The counts below are absolute, so each reply needs a fresh world: the refused case alone
    // ends with two posts.
    RestartWorld();
    GiveDevice();
    ASSERT_NE(Open(), nullptr);
    Answer(kCreate, reply);
    ASSERT_TRUE(Click("CreateButton") && Click("CreateJobButton"));
    auto* namer = GameObject::Find("CreateNewJobButton")->GetComponent<CommunityCreateJob>();
    ASSERT_TRUE(Type(namer->JobNameField.get(), "Trains"));
    ASSERT_TRUE(Click(namer->gameObject()));
    // This tap comes before anything waits for the reply, so it meets the first request still
    // open.
    ASSERT_TRUE(Click(namer->gameObject()));
    ASSERT_TRUE(Settle(kCreate, 1));
    // A few more frames give a wrongly sent second request time to show up in the count.
    Frames(2);
    EXPECT_EQ(TimesPosted(kCreate), 1);
    if (Shows("ContentCreating")) continue;
    // Refused: the next tap asks again.
    Answer(kCreate, R"({"success": true, "code": 0, "data": 42})");
    ASSERT_TRUE(Click(namer->gameObject()));
    EXPECT_TRUE(Settle(kCreate, 2));
    // The refused reply held 41, so 42 proves that the job comes from the second request.
    EXPECT_EQ(Writer()->CurrentJob.JobId, 42);
  }
}

TEST_F(CommunityWriteTest, AJobNeedsANameOfThreeCharacters) {
  // The length is counted in characters, not bytes. The third name is three two-byte UTF-8 letters
  // and passes; the last is one such letter and a "q", three bytes but two characters, and a byte
  // count would wrongly let it through.
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"ab", false}, {"abc", true}, {"\xC3\xA4\xC3\xB6\xC3\xBC", true}, {"\xC3\xA4q", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    GiveDevice();
    ASSERT_NE(Open(), nullptr);
    // The id is sent here as the string "41" and read below as the number 41, whereas other tests
    // send a plain number. Both forms have to work.
    const bool opened = NameJob(c.name, R"({"success": true, "code": 0, "data": "41"})");
    EXPECT_EQ(opened, c.accepted);
    // A name that is too short is stopped on the device, so no request may go out for it.
    EXPECT_EQ(TimesPosted(kCreate), c.accepted ? 1 : 0);
    if (!c.accepted) {
      EXPECT_TRUE(Shows("NameError"));
      continue;
    }
    // The name must reach the server byte for byte, which the case with two-byte letters puts to
    // the test.
    EXPECT_EQ(Calls(kCreate)[0].Field(CommunityCreateJob::kNameField), c.name);
    EXPECT_EQ(Writer()->CurrentJob.JobId, 41);
    EXPECT_EQ(Writer()->NameTitle->text, c.name);
    EXPECT_FALSE(Shows("NameError"));
    // The animator flag alone would not show that the view has gone, so its visibility is checked
    // as well.
    EXPECT_TRUE(hub->CreateJobView->GetComponent<engine::Animator>()->GetBool("hide"));
    EXPECT_FALSE(Shows(hub->CreateJobView)) << "the naming view is not left behind the writer";
    auto* field = hub->CreateJobView->GetComponentInChildren<GeneralInputTextField>(true);
    EXPECT_EQ(field->GetText(), "") << "the name field is emptied";
  }
}

TEST_F(CommunityWriteTest, ARefusedJobOpensNoWriter) {
  // Three ways to be refused: a false success flag beside a usable id, an id that is no number,
  // and a reply without data. Success alone is not enough to open the writer.
  for (const char* reply :
       {R"({"success": false, "code": 0, "data": "41"})",
        R"({"success": true, "code": 0, "data": "forty"})", R"({"success": true, "code": 0})"}) {
    SCOPED_TRACE(reply);
    RestartWorld();
    GiveDevice();
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(NameJob("Trains", reply));
    // The request did go out, so it is the reply that keeps the writer closed, and the warning
    // must say so.
    EXPECT_EQ(TimesPosted(kCreate), 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityCreateJob::kRefusedLog));
  }
}

TEST_F(CommunityWriteTest, ANewJobOpensOnSlotOneWithItsHelpAndPulses) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(NameJob("Trains", R"({"success": true, "code": 0, "data": 41})"));
  EXPECT_EQ(Counter(), "1/10");
  EXPECT_TRUE(Shows(Writer()->Question->HighlightFinger));
  EXPECT_TRUE(Shows("MenuButton"));
  EXPECT_FALSE(Shows("CityButton"));
  EXPECT_FALSE(Shows(Writer()->StatusContainer));
  EXPECT_FALSE(Shows(Writer()->PreviousQuestionButton->gameObject()));
  // An empty slot shows prompts in place of texts. Answer 0 is the correct one and answers 1 to 3
  // are the wrong ones, an order the stored fields rely on too.
  EXPECT_EQ(QuestionField()->tmp->text, CommunityCreatingController::kQuestionTerm);
  EXPECT_EQ(AnswerField(0)->tmp->text, CommunityAnswer::kCorrectTerm);
  EXPECT_EQ(AnswerField(3)->tmp->text, CommunityAnswer::kWrongTerm);
  EXPECT_TRUE(Shows(Writer()->Answers[0]->CorrectSprite));
  EXPECT_TRUE(Shows(Writer()->Answers[2]->WrongSprite));

  // The first field is tapped later on and the second is left alone, so the second shows that the
  // pulse itself still runs.
  auto* first = Writer()->Answers[0]->InputAlphaScript.get();
  auto* second = Writer()->Answers[1]->InputAlphaScript.get();
  // 1.8 s ends just before the pulse starts at 2 s; the further 0.5 s reaches 2.3 s, well inside
  // it, where both fields must have dimmed.
  RunFor(1.8);
  EXPECT_FLOAT_EQ(second->alpha, 1) << "the pulse waits 2 s";
  RunFor(0.5);
  EXPECT_LT(second->alpha, 0.9f);
  EXPECT_LT(first->alpha, 0.9f);
  // A tap on a field ends its pulse at the next round; the others go on.
  ASSERT_TRUE(Click(first->gameObject()));
  // About 4.8 s have now passed, beyond the round in which the tap fell. The next round starts at
  // about 6.5 s, so the loop below has to run past that point.
  RunFor(2.5);
  // The lowest value over the whole round is kept, as a single sample could miss the dip. A field
  // that never pulses stays at exactly 1.
  float firstLow = 1, secondLow = 1;
  for (int i = 0; i < 240; ++i) {  // the next round, 4.5 s after the first began
    Frames(1);
    firstLow = std::min(firstLow, first->alpha);
    secondLow = std::min(secondLow, second->alpha);
  }
  EXPECT_FLOAT_EQ(firstLow, 1);
  EXPECT_LT(secondLow, 0.9f);
  // Tapping an answer field does not send the finger away; it takes a tap on the question field.
  EXPECT_TRUE(Shows(Writer()->Question->HighlightFinger));
  ASSERT_TRUE(Click(QuestionField()->gameObject()));
  EXPECT_FALSE(Shows(Writer()->Question->HighlightFinger));
}

TEST_F(CommunityWriteTest, TheNextButtonWaitsForAllFiveFields) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(NameJob("Trains", R"({"success": true, "code": 0, "data": 41})"));
  auto* next = Writer()->NextButton.get();
  // The count includes the question, so 4 fills the question and answers 0 to 2 and leaves only
  // answer 3 blank.
  Fill("one", 4);
  EXPECT_TRUE(Shows(next->gameObject()));
  // An incomplete slot still shows its button, but at half strength and refusing taps, so the
  // player can see that something is missing.
  EXPECT_FLOAT_EQ(Alpha(next), 0.5f);
  EXPECT_FALSE(Tappable(next));
  EXPECT_FALSE(Click(next->gameObject()));
  EXPECT_TRUE(Type(AnswerField(3), "last"));
  EXPECT_FLOAT_EQ(Alpha(next), 1);
  EXPECT_TRUE(Tappable(next));
  // Full fields on a new question offer Next alone: finishing belongs to the last slot and
  // updating to a stored question that was changed.
  EXPECT_FALSE(Shows(Writer()->FinishButtons->gameObject())) << "slot 1 of 10";
  EXPECT_FALSE(Shows(Writer()->UpdateQuestionButton->gameObject()));

  ASSERT_TRUE(Press(next));
  EXPECT_EQ(Counter(), "2/10");
  EXPECT_EQ(Writer()->CurrentJob.Questions.size(), 1u);
  EXPECT_FALSE(Shows(Writer()->Question->HighlightFinger)) << "the finger helps on slot 1 only";
  EXPECT_TRUE(Shows(Writer()->PreviousQuestionButton->gameObject()));

  // Back drops the new question in hand; the stored one only moves on.
  Fill("dropped", 2);
  // Only two of the five fields are filled, so there is nothing that could be stored when the
  // writer goes back.
  ASSERT_TRUE(Press(Writer()->PreviousQuestionButton.get()));
  EXPECT_EQ(Counter(), "1/10");
  EXPECT_EQ(QuestionField()->tmp->text, "Q one");
  EXPECT_TRUE(Shows(Writer()->StatusContainer));
  EXPECT_EQ(Writer()->StatusText->text, CommunityCreatingController::kNotReviewedTerm);
  EXPECT_TRUE(Shows(Writer()->Question->OrangeIcon));
  ASSERT_TRUE(Press(next));
  EXPECT_EQ(TimesPosted(kSave), 1) << "a stored slot moves on without storing";
  EXPECT_EQ(Counter(), "2/10");
  // Slot 2 shows its prompt again and not the dropped text, and the job still holds one question.
  EXPECT_EQ(QuestionField()->tmp->text, CommunityCreatingController::kQuestionTerm);
  EXPECT_EQ(Writer()->CurrentJob.Questions.size(), 1u);
}

TEST_F(CommunityWriteTest, TenStoredQuestionsCompleteTheJob) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(NameJob("Trains", R"({"success": true, "code": 0, "data": 41})"));
  // Each round checks the slot before filling it, so a store that fails to move on is caught at
  // its own slot. On slot 10 the finish button takes the place of Next.
  for (int slot = 1; slot <= 10; ++slot) {
    SCOPED_TRACE(slot);
    ASSERT_EQ(Counter(), std::to_string(slot) + "/10");
    Fill(std::to_string(slot));
    const bool last = slot == 10;
    EXPECT_EQ(Shows(Writer()->FinishButtons->gameObject()), last);
    ASSERT_TRUE(Press(last ? Writer()->FinishButtons.get() : Writer()->NextButton.get()));
  }
  const auto calls = Calls(kSave);
  // Entry 3 is the fourth slot. Its texts differ per field, from "Q 4" to "A3 4", so two swapped
  // answers would show.
  ASSERT_EQ(calls.size(), 10u);
  EXPECT_EQ(calls[3].Field("ji"), "41");
  EXPECT_EQ(calls[3].Field("question"), "Q 4");
  EXPECT_EQ(calls[3].Field("correct"), "A0 4");
  EXPECT_EQ(calls[3].Field("wrong1"), "A1 4");
  EXPECT_EQ(calls[3].Field("wrong2"), "A2 4");
  EXPECT_EQ(calls[3].Field("wrong3"), "A3 4");
  // "-1" marks a question the server has not stored yet; a rewritten one carries its own id
  // instead.
  EXPECT_EQ(calls[3].Field("question_id"), "-1");
  EXPECT_TRUE(Shows("NewJobCreated"));
  EXPECT_FALSE(Shows("ContentCreating"));
  RunFor(4.2);
  EXPECT_TRUE(Shows("StartView"));
}

TEST_F(CommunityWriteTest, AResumedJobOpensOnItsFirstEmptySlotBelowTheMinimum) {
  // The minimum is 10 here. With 4 stored the first empty slot is 5, and with none it is 1. At 10
  // or 12 the minimum is met and the job opens on slot 1. The second number of the counter stays
  // 10 even with 12 stored, so it is the minimum and not the count.
  const struct {
    int stored;
    const char* counter;
  } cases[] = {{12, "1/10"}, {10, "1/10"}, {4, "5/10"}, {0, "1/10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    RestartWorld();
    GiveDevice();
    ASSERT_NE(Open(), nullptr);
    std::vector<std::string> questions;
    questions.reserve(static_cast<size_t>(c.stored));
    for (int i = 0; i < c.stored; ++i) questions.push_back(StoredJson(100 + i, "0", "S"));
    ASSERT_TRUE(Resume(ResumeBody(questions), c.stored));
    EXPECT_EQ(Counter(), c.counter);
    // The call names neither id nor title; 21 and "Rivers" are what the Resume helper fills in.
    EXPECT_EQ(Writer()->CurrentJob.JobId, 21);
    EXPECT_EQ(Writer()->CurrentJob.NumberOfQuestions, c.stored);
    EXPECT_EQ(Writer()->NameTitle->text, "Rivers");
  }
}

TEST_F(CommunityWriteTest, DeclinedQuestionsComeLastAndLockedOnesTakeNoTaps) {
  // With the minimum reached the job opens on its first slot.
  ASSERT_NE(Open(StartBody("6")), nullptr);
  // The declined questions are sent second and fifth and must come out as 1, 3, 4, 6, 2, 5: each
  // group keeps its own order. The status "x" cannot be read as a number and has to count as not
  // reviewed, the same as 0.
  ASSERT_TRUE(Resume(ResumeBody({
      StoredJson(1, "2", "Approved one"),
      StoredJson(2, "1", "Declined two", R"(["Too easy", "Typo"])"),
      StoredJson(3, "3", "Under review three"),
      StoredJson(4, R"("x")", "Unreviewed four"),
      StoredJson(5, "1", "Declined five"),
      StoredJson(6, "0", "Unreviewed six"),
  })));
  // The table is written before a question object is at hand, so each row holds a small function
  // that picks its icon later. Approved questions and those under review are locked; unreviewed
  // and declined ones can still be changed.
  const struct {
    const char* question;
    const char* status;
    GameObject* (*icon)(CommunityQuestionObject*);
    bool locked;
    bool comments;
  } slots[] = {
      {"Approved one", CommunityCreatingController::kApprovedTerm,
       [](CommunityQuestionObject* q) { return q->GreenIcon.get(); }, true, false},
      {"Under review three", CommunityCreatingController::kUnderReviewTerm,
       [](CommunityQuestionObject* q) { return q->OrangeIcon.get(); }, true, false},
      {"Unreviewed four", CommunityCreatingController::kNotReviewedTerm,
       [](CommunityQuestionObject* q) { return q->OrangeIcon.get(); }, false, false},
      {"Unreviewed six", CommunityCreatingController::kNotReviewedTerm,
       [](CommunityQuestionObject* q) { return q->OrangeIcon.get(); }, false, false},
      {"Declined two", CommunityCreatingController::kDeclinedTerm,
       [](CommunityQuestionObject* q) { return q->RedIcon.get(); }, false, true},
      {"Declined five", CommunityCreatingController::kDeclinedTerm,
       [](CommunityQuestionObject* q) { return q->RedIcon.get(); }, false, false},
  };
  EXPECT_EQ(Counter(), "1/6");
  CommunityQuestionObject* question = Writer()->Question.get();
  for (size_t i = 0; i < std::size(slots); ++i) {
    const auto& s = slots[i];
    SCOPED_TRACE(s.question);
    EXPECT_EQ(QuestionField()->tmp->text, s.question);
    EXPECT_EQ(Writer()->StatusText->text, s.status);
    // Exactly one of the three icons may be visible, so the two others are checked to be hidden as
    // well.
    GameObject* icon = s.icon(question);
    for (GameObject* o :
         {question->RedIcon.get(), question->OrangeIcon.get(), question->GreenIcon.get()})
      EXPECT_EQ(Shows(o), o == icon);
    EXPECT_EQ(Shows(question->LockIcon), s.locked);
    EXPECT_EQ(Tappable(QuestionField()), !s.locked);
    for (int a = 0; a < 4; ++a) {
      CommunityAnswer* answer = Writer()->Answers[static_cast<size_t>(a)].get();
      EXPECT_EQ(Tappable(answer->InputField.get()), !s.locked);
      EXPECT_EQ(Shows(answer->Lock), s.locked);
      EXPECT_EQ(Shows(answer->Pen), !s.locked);
    }
    // The expected answer is built from the id of the current question, so fields left over from
    // the previous slot would fail: "Declined two" must show "R2".
    EXPECT_EQ(AnswerField(0)->tmp->text,
              "R" + std::to_string(Writer()->CurrentQuestion->QuestionId));
    EXPECT_EQ(AnswerField(2)->tmp->text, "W2");
    // Being declined is not enough for the button: "Declined five" came without comments and must
    // not show it.
    EXPECT_EQ(Shows(Writer()->ReadCommentsButton->gameObject()), s.comments);
    if (s.comments) {
      EXPECT_EQ(Writer()->ReadCommentsButton->Comments,
                (std::vector<std::string>{"Too easy", "Typo"}));
    }
    if (s.locked) {
      EXPECT_FALSE(Click(QuestionField()->gameObject()));
    }
    // Next is not pressed on the sixth slot, as there is no further row to compare with.
    if (i + 1 < std::size(slots)) {
      ASSERT_TRUE(Press(Writer()->NextButton.get()));
    }
  }
  // Paging through six stored slots, locked or not, must not store any of them again.
  EXPECT_EQ(TimesPosted(kSave), 0);
}

TEST_F(CommunityWriteTest, ARewrittenDeclinedQuestionKeepsItsIdAndAwaitsReviewAgain) {
  ASSERT_NE(Open(), nullptr);
  // Two stored questions leave the job short of ten, so it opens on slot 3 and one step back leads
  // to the declined question with id 8.
  ASSERT_TRUE(Resume(ResumeBody({StoredJson(7, "2", "Fine"),
                                 StoredJson(8, "1", "Wrong", R"(["The answer is off"])")}),
                     2));
  ASSERT_EQ(Counter(), "3/10") << "a job short of the minimum opens on its first new slot";
  ASSERT_TRUE(Press(Writer()->PreviousQuestionButton.get()));
  ASSERT_EQ(QuestionField()->tmp->text, "Wrong");
  // The update button depends on a change: it is hidden while the fields show the stored texts and
  // appears once one is typed over.
  EXPECT_FALSE(Shows(Writer()->UpdateQuestionButton->gameObject()));
  ASSERT_TRUE(Type(QuestionField(), "Better"));
  EXPECT_TRUE(Shows(Writer()->UpdateQuestionButton->gameObject()));
  EXPECT_FALSE(Shows(Writer()->FinishButtons->gameObject()));

  ASSERT_TRUE(Press(Writer()->UpdateQuestionButton.get()));
  const auto calls = Calls(kSave);
  ASSERT_EQ(calls.size(), 1u);
  // The id goes along with the rewrite, so the server answers with the same 8 and the entry is
  // replaced. The size of 2 checked below would be 3 if it had been added as a new question.
  EXPECT_EQ(calls[0].Field("question_id"), "8");
  EXPECT_EQ(calls[0].Field("question"), "Better");
  EXPECT_EQ(calls[0].Field("correct"), "R8") << "the texts the fields show are sent";
  EXPECT_FALSE(Shows(Writer()->UpdateQuestionButton->gameObject()));
  EXPECT_FALSE(Shows(Writer()->FinishButtons->gameObject())) << "2 of 10 questions";
  // An update stays on its slot, unlike storing a new question, which moves on to the next.
  EXPECT_EQ(Counter(), "2/10");
  ASSERT_EQ(Writer()->CurrentJob.Questions.size(), 2u);
  EXPECT_EQ(Writer()->CurrentJob.Questions[1].QuestionId, 8);
  EXPECT_EQ(Writer()->CurrentJob.Questions[1].Status, QuestionStatus::NotControlled);
  EXPECT_EQ(Writer()->CurrentJob.Questions[1].Question, "Better");

  // Leaving the slot and coming back draws it again from the job's data, so the checks below see
  // what was kept and not just what was left in the fields.
  ASSERT_TRUE(Press(Writer()->PreviousQuestionButton.get()));
  ASSERT_TRUE(Press(Writer()->NextButton.get()));
  EXPECT_EQ(QuestionField()->tmp->text, "Better");
  EXPECT_EQ(Writer()->StatusText->text, CommunityCreatingController::kNotReviewedTerm);
  EXPECT_TRUE(Shows(Writer()->Question->OrangeIcon));
  EXPECT_FALSE(Shows(Writer()->ReadCommentsButton->gameObject()));
}

// Back and Next wait while a question is stored: the reply files it under
// the slot it was written in, never over the one Back would open, and the
// writer moves on from that slot.
TEST_F(CommunityWriteTest, TapsDuringAStoreWaitForItsReply) {
  // Whatever is tapped in between, the outcome must be the same: two posts, both questions in
  // their own slots, and the writer on slot 3.
  const struct {
    const char* taps;
    bool back, next;
  } cases[] = {{"back", true, false}, {"back, then next", true, true}, {"next", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taps);
    RestartWorld();
    GiveDevice();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(NameJob("Trains", R"({"success": true, "code": 0, "data": 41})"));
    // Slot 1 is stored first because Back is not offered there; on slot 2 both buttons are
    // present.
    Fill("1");
    ASSERT_TRUE(Press(Writer()->NextButton.get()));
    ASSERT_EQ(Counter(), "2/10");
    Fill("2");
    ASSERT_TRUE(Shows(Writer()->PreviousQuestionButton->gameObject()));
    // Click is used here because the reply must still be on its way; Press is for steps whose
    // result is read straight afterwards.
    ASSERT_TRUE(Click(Writer()->NextButton->gameObject()));
    ASSERT_TRUE(Writer()->Storing()) << "the reply is still to come";
    // Whether these taps are refused or ignored is left open, so their results are not checked,
    // only what they lead to.
    if (c.back) Click(Writer()->PreviousQuestionButton->gameObject());
    if (c.next) Click(Writer()->NextButton->gameObject());
    ASSERT_TRUE(Settle(kSave, 2));
    Frames(2);
    // One post for each slot. A third would mean that the tap on Next had sent the same question
    // twice.
    EXPECT_EQ(TimesPosted(kSave), 2);
    EXPECT_FALSE(Writer()->Storing());
    ASSERT_EQ(Writer()->CurrentJob.Questions.size(), 2u);
    EXPECT_EQ(Writer()->CurrentJob.Questions[0].Question, "Q 1");
    EXPECT_EQ(Writer()->CurrentJob.Questions[1].Question, "Q 2");
    EXPECT_EQ(Counter(), "3/10");
    ASSERT_TRUE(Press(Writer()->PreviousQuestionButton.get()));
    EXPECT_EQ(Counter(), "2/10");
    EXPECT_EQ(QuestionField()->tmp->text, "Q 2");
  }
}

TEST_F(CommunityWriteTest, ARefusedStoreKeepsTheSlotAndGuardsTheButton) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(NameJob("Trains", R"({"success": true, "code": 0, "data": 41})"));
  // Refused are a false success flag beside a usable id, an id of 0, and data without an id. A
  // reply needs both success and a real id before the question is filed.
  for (const char* reply : {R"({"success": false, "code": 0, "data": {"question_id": 9}})",
                            R"({"success": true, "code": 0, "data": {"question_id": 0}})",
                            R"({"success": true, "code": 0, "data": {}})"}) {
    SCOPED_TRACE(reply);
    Answer(kSave, reply);
    // The log is emptied so that the warning found below belongs to this reply and not to an
    // earlier one.
    world().log().Clear();
    Fill("kept");
    // The world is not restarted between the replies, so the posts add up and are compared with
    // the count before the tap.
    const int before = TimesPosted(kSave);
    ASSERT_TRUE(Press(Writer()->NextButton.get()));
    EXPECT_EQ(TimesPosted(kSave), before + 1);
    EXPECT_EQ(Counter(), "1/10");
    EXPECT_EQ(QuestionField()->tmp->text, "Q kept");
    EXPECT_EQ(AnswerField(3)->tmp->text, "A3 kept");
    EXPECT_TRUE(Writer()->CurrentJob.Questions.empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityCreatingController::kRefusedSaveLog));
    // The tap does land, and the fields are still full, yet the same refused question must not be
    // sent again unchanged.
    ASSERT_TRUE(Click(Writer()->NextButton->gameObject()));
    Frames(2);
    EXPECT_EQ(TimesPosted(kSave), before + 1) << "the button waits for the next change";
    // Emptying all five fields makes the next Fill a change, which is what lets the button store
    // again in the next round.
    QuestionField()->ResetField();
    for (int i = 0; i < 4; ++i) AnswerField(i)->ResetField();
  }
}

// A refused or unusable resume is told, and its button takes another tap,
// but only one request at a time.
TEST_F(CommunityWriteTest, ARefusedResumeOpensNoWriterAndTheButtonTakesAnotherTap) {
  ASSERT_NE(Open(), nullptr);
  // A false success flag, an object where a list belongs, and a list whose entry is no question.
  // Each must be refused as a whole and not open a partly filled writer.
  for (const char* reply : {R"({"success": false, "code": 0, "data": []})",
                            R"({"success": true, "code": 0, "data": {"id": 3}})",
                            R"({"success": true, "code": 0, "data": [3]})"}) {
    SCOPED_TRACE(reply);
    world().log().Clear();
    EXPECT_FALSE(Resume(reply));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityResumeJobButton::kRefusedLog));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, kResume)) << "the script is named";
    auto* popup = SimplePopupHandler::SimplePopupInstance();
    ASSERT_NE(popup, nullptr) << "the player is told";
    // The popup is removed so that the next round finds its own one, and the frames let the
    // removal take effect.
    engine::Destroy(popup->gameObject());
    Frames(2);
  }
  // The button is kept in a variable because the very same one has to work again after its
  // refusal.
  auto* button = ResumeButton(21, 3, "Rivers");
  Answer(kResume, R"({"success": false, "code": 0})");
  const int before = TimesPosted(kResume);
  ASSERT_TRUE(Click(button->gameObject()));
  ASSERT_TRUE(Click(button->gameObject()));
  ASSERT_TRUE(Settle(kResume, before + 1));
  EXPECT_EQ(TimesPosted(kResume), before + 1) << "one request for taps before its reply";
  // A popup from this refusal is cleared away, if there is one, before the button is tapped again.
  if (auto* popup = SimplePopupHandler::SimplePopupInstance()) engine::Destroy(popup->gameObject());
  Frames(2);
  EXPECT_FALSE(Shows("ContentCreating"));
  ASSERT_TRUE(Click(button->gameObject()));
  ASSERT_TRUE(Settle(kResume, before + 2));
  EXPECT_EQ(TimesPosted(kResume), before + 2) << "the button takes another tap";
}

// Names, questions and answers of other players may hold markup; they are
// shown as the player typed them.
TEST_F(CommunityWriteTest, TextsOtherPlayersWroteAreShownAsWritten) {
  ASSERT_NE(Open(), nullptr);
  const std::string name = "<b>Rivers</b>";
  const std::string markup = "<color=red>Which</color> <size=90>river</size>?";
  ASSERT_TRUE(Resume(ResumeBody({StoredJson(1, "1", markup, R"(["<i>no</i>"])")}), 1, name));
  // With one question stored out of ten the writer opens on slot 2, so the marked-up question is
  // reached by going back.
  ASSERT_EQ(Counter(), "2/10");
  ASSERT_TRUE(Press(Writer()->PreviousQuestionButton.get()));
  // ParsedText is what is left once markup has been handled. If the tags were obeyed, the name
  // would come out as "Rivers", so equality with the raw text proves that they are shown.
  EXPECT_EQ(Writer()->NameTitle->ParsedText(), name);
  EXPECT_EQ(QuestionField()->tmp->ParsedText(), markup);
  EXPECT_EQ(AnswerField(0)->tmp->ParsedText(), "R1");

  // The reviewer's fields show the texts as sent too.
  CommunityAnswer* review =
      community_build::AnswerField("ReviewAnswer", hub->transform(), {0, 0, 0}, hub, true);
  // The text is set on the field directly, without the writer in between, so the field itself has
  // to show markup as plain text.
  review->QuestionText->text = markup;
  EXPECT_EQ(review->QuestionText->ParsedText(), markup);
  CommunityQuestionObject* reviewed =
      community_build::QuestionField("ReviewQuestion", hub->transform(), {0, 0, 0});
  reviewed->QuestionText->text = name;
  EXPECT_EQ(reviewed->QuestionText->ParsedText(), name);
}

}  // namespace
