// Reviewing other players' questions: the batch a review shows one at a
// time with the correct answer in a random slot, the reveal, the up and
// the down vote with its comment, the next batch, the empty batch, the
// refusals that change nothing, and players' texts shown as typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityControllingController.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityVoteButtons.h"
#include "game/ui/GeneralInputTextField.h"

using namespace game;
using engine::GameObject;

namespace {

// Every queued request has had its reply handled.
bool NoRequestWaiting() {
  // True for an empty queue too, so it says nothing about a request not yet made. The tests
  // therefore wait for the post first, except where they want to show that none was queued.
  const auto& queue = WwwManager::PendingCalls();
  return std::none_of(queue.begin(), queue.end(),
                      [](const auto& r) { return static_cast<bool>(r); });
}

// Taken from the classes under test, so the answers set here and the requests made there cannot
// drift apart.
constexpr const char* kBatchScript = CommunityControllingController::kBatchScript;
constexpr const char* kVoteScript = CommunityVoteButtons::kVoteScript;

// A question as its author wrote it, before the review mixes the answers. The order of answers
// matters: index 0 is the correct one, and 1 to 3 are the wrong ones in their sent order.
struct Written {
  int id;
  std::string job;
  std::string question;
  std::array<std::string, 4> answers;  // correct first
};

nlohmann::json QuestionObject(const Written& w) {
  return {{"id", w.id},
          {"job_name", w.job},
          {"question", w.question},
          {"correct_alternative", w.answers[0]},
          {"wrong_alternative1", w.answers[1]},
          {"wrong_alternative2", w.answers[2]},
          {"wrong_alternative3", w.answers[3]}};
}

std::string Batch(const std::vector<Written>& questions) {
  // An explicit array, so that a batch without questions is sent as [] and not as null. The test
  // of the empty batch depends on that.
  nlohmann::json data = nlohmann::json::array();
  for (const auto& w : questions) data.push_back(QuestionObject(w));
  return nlohmann::json{{"success", true}, {"code", 0}, {"data", data}}.dump();
}

// Puts the id into every text, so a label shows which question it came from: Numbered(41) has "Job
// 41", "Question 41?", "right 41" and "w1 41" to "w3 41".
Written Numbered(int id) {
  const std::string n = std::to_string(id);
  return {id, "Job " + n, "Question " + n + "?", {"right " + n, "w1 " + n, "w2 " + n, "w3 " + n}};
}

constexpr const char* kAccepted = R"({"success": true, "code": 0, "data": {}})";

// Loads the scene in SetUp, since the start data is the same for all tests on it. Each test then
// sets the reply for its batch before it starts the review.
class CommunityReviewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    // Must come before the scene loads, because the hub asks for this data on its own once it is
    // up.
    Answer(CommunityController::kStartViewScript,
           R"({"success": true, "code": 0, "data": {"community_settings": {"minimum_questions": 10},
               "unfinished_jobs": [], "declined_jobs": []}})");
    engine::SceneManager::LoadScene(CommunityController::kSceneName);
    ASSERT_TRUE(
        RunUntil([] { return engine::FindObjectOfType<CommunityController>() != nullptr; }));
    hub_ = engine::FindObjectOfType<CommunityController>();
    ASSERT_NE(hub_, nullptr);
    reviewer_ = hub_->ContentControlling->GetComponent<CommunityControllingController>();
    ASSERT_NE(reviewer_, nullptr);
    // Waiting for the post before the idle queue makes sure that the start data has been read, and
    // that later waits on the queue are about the test's own requests.
    ASSERT_TRUE(RunUntil([this] { return Posted(CommunityController::kStartViewScript); }));
    ASSERT_TRUE(RunUntil(NoRequestWaiting));
  }

  // Sends the message directly and so works even if the object's collider is off. Whether a real
  // tap would arrive has to be checked on the collider itself.
  static bool Click(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    if (!o) return false;
    o->SendMessage("Clicked");
    return true;
  }
  bool Reviewing() const { return reviewer_->gameObject()->activeInHierarchy(); }
  // Taps the review button and waits until the first question shows.
  bool StartReview() {
    if (!Click("ControlQuestionsButton")) return false;
    // Needs both: the view being active and a question being loaded. Tests read CurrentQuestion
    // right after this returns.
    return RunUntil([this] { return Reviewing() && reviewer_->CurrentQuestion.has_value(); });
  }
  CommunityAnswer* Slot(size_t k) const { return reviewer_->Answers[k].get(); }
  std::string SlotText(size_t k) const { return Slot(k)->QuestionText->text; }
  // Goes by the flag on the answer, not by its text. The result is -1 if no slot is flagged, which
  // would turn into a huge index once cast to size_t, so tests check it first.
  int CorrectSlot() const {
    for (size_t k = 0; k < 4; ++k)
      if (Slot(k)->CorrectAnswer) return static_cast<int>(k);
    return -1;
  }
  CommunityVoteButtons* Panel() const { return reviewer_->RateButtons.get(); }
  bool PanelShown() const { return Panel()->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
  }
  // Taps slot 0 whichever slot holds the correct answer. What a test expects afterwards must
  // therefore hold for a right tap and for a wrong one.
  void Reveal() {
    Slot(0)->SendMessage("Clicked");
    Frames(1);
  }
  // The click gives the field the input, and the frames after it let that take effect before the
  // text is typed. The last two let the field take in the characters.
  void TypeComment(const std::string& text) {
    Panel()->CommentField->SendMessage("Clicked");
    Frames(2);
    world().input().TypeText(text);
    Frames(2);
  }
  // Counts all posts to the script since the test began, so callers pass a running total and not
  // the number of new calls.
  bool WaitForCalls(const std::string& script, int times) {
    return RunUntil([this, script, times] { return TimesPosted(script) >= times; });
  }

  CommunityController* hub_ = nullptr;
  CommunityControllingController* reviewer_ = nullptr;
};

// Checks the first question of two and the state the view opens in: standard sprites, no vote
// panel, the menu button in place of the city button.
TEST_F(CommunityReviewTest, AQuestionShowsItsJobAndTextWithTheCorrectAnswerInOneSlot) {
  Answer(kBatchScript, Batch({Numbered(41), Numbered(42)}));
  ASSERT_TRUE(StartReview());
  EXPECT_TRUE(Shown(hub_->MenuButton));
  EXPECT_FALSE(Shown(hub_->CityButton));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(reviewer_->NameTitle->text, "Job 41");
  EXPECT_EQ(reviewer_->Question->QuestionText->text, "Question 41?");
  const int correct = CorrectSlot();
  ASSERT_GE(correct, 0);
  EXPECT_EQ(SlotText(static_cast<size_t>(correct)), "right 41");
  // Collected in slot order. With the correct answer in slot 2, the slots read w1, w2, right, w3,
  // and leaving out the right one gives the same three texts as any other draw.
  std::vector<std::string> others;
  for (size_t k = 0; k < 4; ++k) {
    if (static_cast<int>(k) != correct) {
      EXPECT_FALSE(Slot(k)->CorrectAnswer);
      others.push_back(SlotText(k));
    }
    EXPECT_TRUE(Shown(Slot(k)->StandardSprite));
  }
  EXPECT_EQ(others, (std::vector<std::string>{"w1 41", "w2 41", "w3 41"}));
  // The answers take taps again after the hub switched them off.
  for (size_t k = 0; k < 4; ++k) {
    // Click would not notice a collider that is off, so it is looked at directly here.
    auto* collider = Slot(k)->gameObject()->GetComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->enabled());
  }
}

TEST_F(CommunityReviewTest, TheCorrectAnswerLandsInEverySlotAndTheWrongOnesKeepTheirOrder) {
  Answer(kBatchScript, Batch({Numbered(1)}));
  ASSERT_TRUE(StartReview());
  constexpr int kDraws = 800;
  // Fills the batch with 800 copies of the one loaded question, so that each LoadNextQuestion
  // below finds another entry and no request for a new batch gets in between.
  reviewer_->QuestionsToControl.assign(kDraws, reviewer_->QuestionsToControl.front());
  reviewer_->CurrentIndexNumber = 0;
  std::array<int, 4> landed{};
  for (int i = 0; i < kDraws; ++i) {
    // Called directly, without a vote, and read at once in the next line: every call draws a slot
    // anew.
    reviewer_->LoadNextQuestion();
    const int correct = CorrectSlot();
    ASSERT_GE(correct, 0);
    ++landed[static_cast<size_t>(correct)];
    std::vector<std::string> others;
    for (size_t k = 0; k < 4; ++k)
      if (static_cast<int>(k) != correct) others.push_back(SlotText(k));
    ASSERT_EQ(others, (std::vector<std::string>{"w1 1", "w2 1", "w3 1"})) << "draw " << i;
  }
  // A fair draw puts about a quarter in each slot; these bounds are many
  // standard deviations wide.
  for (size_t k = 0; k < 4; ++k) {
    // 800 draws put about 200 in each slot, and the bounds allow 121 to 279. The standard
    // deviation is the root of 800 * 1/4 * 3/4, about 12, so 80 is more than six of them.
    EXPECT_GT(landed[k], kDraws / 4 - 80) << "slot " << k;
    EXPECT_LT(landed[k], kDraws / 4 + 80) << "slot " << k;
  }
}

// The reveal marks all four answers, not just the tapped one, and opens the panel for this
// question with its two vote buttons and no comment field.
TEST_F(CommunityReviewTest, ATapRevealsEveryAnswerAndOpensTheVotePanelOnce) {
  Answer(kBatchScript, Batch({Numbered(7)}));
  ASSERT_TRUE(StartReview());
  Reveal();
  const int correct = CorrectSlot();
  for (size_t k = 0; k < 4; ++k) {
    const bool right = static_cast<int>(k) == correct;
    EXPECT_EQ(Shown(Slot(k)->CorrectSprite), right) << k;
    EXPECT_EQ(Shown(Slot(k)->WrongSprite), !right) << k;
    EXPECT_FALSE(Shown(Slot(k)->StandardSprite)) << k;
  }
  ASSERT_TRUE(PanelShown());
  // The panel keeps its own copy of the id, and that is what a vote is sent for.
  EXPECT_EQ(Panel()->QuestionId, 7);
  EXPECT_TRUE(Shown(Panel()->RateUpButton));
  EXPECT_TRUE(Shown(Panel()->RateUpDown));
  EXPECT_FALSE(Shown(Panel()->CommentFieldContainer));
  EXPECT_FALSE(Shown(Panel()->SendCommentButton));
  // The field starts with the prompt as its text, so an untouched field is not an empty one on
  // screen.
  EXPECT_EQ(Panel()->CommentField->tmp->text, CommunityVoteButtons::kWriteCommentTerm);

  // A second tap reveals again and leaves the panel as the player left it.
  ASSERT_TRUE(Click("RateUpDown"));
  // The down vote has already swapped the buttons for the comment field. Setting the panel up
  // again would bring the buttons back and lose what the player had begun.
  Reveal();
  EXPECT_FALSE(Shown(Panel()->RateUpButton));
  EXPECT_TRUE(Shown(Panel()->CommentFieldContainer));
}

// A batch of one question is used up by one vote, so the next request has to follow without
// another tap.
TEST_F(CommunityReviewTest, AnUpVoteSendsNoCommentAndAUsedUpBatchAsksForTheNextAtOnce) {
  Answer(kBatchScript, Batch({Numbered(11)}));
  Answer(kVoteScript, kAccepted);
  ASSERT_TRUE(StartReview());
  ASSERT_EQ(TimesPosted(kBatchScript), 1);
  // Replaced only after the first batch has arrived. Set earlier, it would have been the reply to
  // the first request, and question 11 would never show.
  Answer(kBatchScript, Batch({Numbered(12)}));
  Reveal();
  ASSERT_TRUE(Click("RateUpButton"));
  // No frame has passed since the click: the buttons go at once, before the vote's reply, so a
  // second tap cannot send another vote.
  EXPECT_FALSE(Shown(Panel()->RateUpButton));
  EXPECT_FALSE(Shown(Panel()->RateUpDown));
  ASSERT_TRUE(WaitForCalls(kVoteScript, 1));
  const auto vote = Calls(kVoteScript).front();
  EXPECT_EQ(vote.Field("qi"), "11");
  EXPECT_EQ(vote.Field("voteUp"), "1");
  // The field is missing altogether, which differs from a comment sent empty.
  EXPECT_FALSE(vote.Field("comment").has_value());
  ASSERT_TRUE(RunUntil([this] {
    return reviewer_->CurrentQuestion && reviewer_->CurrentQuestion->QuestionId == 12;
  }));
  EXPECT_EQ(TimesPosted(kBatchScript), 2);
  EXPECT_EQ(reviewer_->Question->QuestionText->text, "Question 12?");
  EXPECT_FALSE(PanelShown());
}

// Runs five comments through one review. A comment that is too short must send nothing and keep
// the question; one that is long enough is sent with a vote of "0".
TEST_F(CommunityReviewTest, ADownVoteNeedsACommentOfThreeCharacters) {
  const struct {
    std::string typed;
    bool sent;
  } cases[] = {
      {"", false},   {"ab", false},      {"äö", false},  // two characters in four bytes
      {"abc", true}, {"Too easy", true},
  };
  std::vector<Written> batch;
  batch.reserve(6);
  // Six questions for five cases. One question is left over at the end, so the batch never runs
  // out and no second request disturbs the counts.
  for (int i = 0; i < 6; ++i) batch.push_back(Numbered(20 + i));
  Answer(kBatchScript, Batch(batch));
  Answer(kVoteScript, kAccepted);
  ASSERT_TRUE(StartReview());
  // The total of votes sent so far, kept in step with the posts in both branches.
  int votes = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const int id = reviewer_->CurrentQuestion->QuestionId;
    Reveal();
    ASSERT_TRUE(Click("RateUpDown"));
    EXPECT_FALSE(Shown(Panel()->RateUpButton));
    EXPECT_TRUE(Shown(Panel()->CommentFieldContainer));
    EXPECT_TRUE(Shown(Panel()->SendCommentButton));
    // The empty case leaves the field untouched, so it also shows that the prompt in it is not
    // taken for a comment.
    if (!c.typed.empty()) TypeComment(c.typed);
    ASSERT_TRUE(Click("SendCommentButton"));
    Frames(1);
    if (!c.sent) {
      EXPECT_EQ(Panel()->CommentField->tmp->text, CommunityVoteButtons::kWriteCommentTerm);
      // The reviewer's fade-in owns the alpha; the error shows in the colour.
      const engine::Color shown = Panel()->CommentField->tmp->color();
      const engine::Color error = Panel()->CommentField->ErrorColor;
      // Both alphas are set to 1, so only the colour itself is compared.
      EXPECT_EQ(shown.WithAlpha(1), error.WithAlpha(1));
      EXPECT_TRUE(Shown(Panel()->CommentFieldContainer));
      // No vote may be waiting in the queue, and the count below shows that none has been sent
      // either.
      EXPECT_TRUE(NoRequestWaiting());
      EXPECT_EQ(TimesPosted(kVoteScript), votes);
      EXPECT_EQ(reviewer_->CurrentQuestion->QuestionId, id);
      // Leave this question for the next case with an up vote.
      reviewer_->RateButtons->SaveVote(1);
      // The up vote just made to move on is a post too. Without counting it, the next case would
      // wait for the wrong total.
      ++votes;
    } else {
      EXPECT_FALSE(Shown(Panel()->CommentFieldContainer));
      EXPECT_FALSE(Shown(Panel()->SendCommentButton));
      ASSERT_TRUE(WaitForCalls(kVoteScript, votes + 1));
      const auto vote = Calls(kVoteScript).back();
      EXPECT_EQ(vote.Field("qi"), std::to_string(id));
      EXPECT_EQ(vote.Field("voteUp"), "0");
      EXPECT_EQ(vote.Field("comment"), c.typed);
      ++votes;
    }
    ASSERT_TRUE(WaitForCalls(kVoteScript, votes));
    // The next case reads its id from CurrentQuestion, so the new question has to be there before
    // the loop goes on.
    ASSERT_TRUE(RunUntil([this, id] { return reviewer_->CurrentQuestion->QuestionId != id; }));
  }
}

// An accepted batch without questions is an answer, not an error: the message takes the place of
// the start view for a while.
TEST_F(CommunityReviewTest, AnEmptyFirstBatchShowsTheMessageAndTheStartViewAfterFourSeconds) {
  Answer(kBatchScript, Batch({}));
  ASSERT_TRUE(Click("ControlQuestionsButton"));
  ASSERT_TRUE(RunUntil([this] { return Shown(hub_->NoQuestionsToControl); }));
  EXPECT_FALSE(Reviewing());
  EXPECT_FALSE(Shown(hub_->StartView));
  // After 3.8 seconds the message still stands, and 0.4 more makes 4.2, just past the four
  // seconds.
  RunFor(3.8);
  EXPECT_FALSE(Shown(hub_->StartView));
  RunFor(0.4);
  EXPECT_TRUE(Shown(hub_->StartView));
  EXPECT_FALSE(Shown(hub_->NoQuestionsToControl));
}

// Each bad reply has to leave the player on the start view with a working button. Several cases
// carry an empty list, so the code must be judged before the list is.
TEST_F(CommunityReviewTest, AnUnusableBatchLeavesTheStartViewAndTheButtonTakesAnotherTap) {
  // The case "0.5" guards against cutting the code down to a whole number, which would make it 0
  // and the reply a success.
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"refused", R"({"success": false, "code": 0, "data": []})"},
      {"code 1", R"({"success": true, "code": 1, "data": []})"},
      {"code not whole", R"({"success": true, "code": "0.5", "data": []})"},
      {"no code", R"({"success": true, "data": []})"},
      {"data no list", R"({"success": true, "code": 0, "data": {"id": 1}})"},
      {"entry no object", R"({"success": true, "code": 0, "data": [1, 2]})"},
      {"not json", "<html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(kBatchScript, c.body);
    world().log().Clear();
    // Every case posts twice, so the waits count from here.
    const int before = TimesPosted(kBatchScript);
    ASSERT_TRUE(Click("ControlQuestionsButton"));
    ASSERT_TRUE(WaitForCalls(kBatchScript, before + 1));
    ASSERT_TRUE(RunUntil(NoRequestWaiting));
    EXPECT_FALSE(Reviewing());
    EXPECT_TRUE(Shown(hub_->StartView));
    // A refused reply must not pass for a batch that is merely empty, which would tell the player
    // that nothing is left to review.
    EXPECT_FALSE(Shown(hub_->NoQuestionsToControl));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityControllingController::kNoBatchLog));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, kBatchScript)) << "the player is told";
    // The button takes another tap.
    ASSERT_TRUE(Click("ControlQuestionsButton"));
    // A second post proves that the first failure did not leave the button locked.
    ASSERT_TRUE(WaitForCalls(kBatchScript, before + 2));
    ASSERT_TRUE(RunUntil(NoRequestWaiting));
    // A popup left open would carry over into the next case.
    if (auto* popup = SimplePopupHandler::SimplePopupInstance())
      engine::Destroy(popup->gameObject());
    hub_->ShowStartMenu();
    Frames(2);
  }
}

// Question 32 is ready in the same batch, so staying on 31 shows that only an accepted vote moves
// the review on.
TEST_F(CommunityReviewTest, ARefusedVoteKeepsTheQuestionWithTheVoteButtonsHidden) {
  Answer(kBatchScript, Batch({Numbered(31), Numbered(32)}));
  Answer(kVoteScript, R"({"success": false, "code": 7})");
  ASSERT_TRUE(StartReview());
  Reveal();
  ASSERT_TRUE(Click("RateUpButton"));
  ASSERT_TRUE(WaitForCalls(kVoteScript, 1));
  ASSERT_TRUE(RunUntil(NoRequestWaiting));
  EXPECT_EQ(reviewer_->CurrentQuestion->QuestionId, 31);
  EXPECT_EQ(reviewer_->Question->QuestionText->text, "Question 31?");
  EXPECT_TRUE(PanelShown());
  // The tap hid the buttons, and the refusal does not bring them back. The panel itself stays
  // open.
  EXPECT_FALSE(Shown(Panel()->RateUpButton));
  EXPECT_FALSE(Shown(Panel()->RateUpDown));
  EXPECT_EQ(TimesPosted(kBatchScript), 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityVoteButtons::kRefusedVoteLog));
  // The menu button still leads out.
  ASSERT_TRUE(Click("MenuButton"));
  Frames(2);
  EXPECT_FALSE(Reviewing());
  EXPECT_TRUE(Shown(hub_->StartView));
}

// The vote is accepted, but the batch it uses up has no usable successor, so the view keeps what
// it had.
TEST_F(CommunityReviewTest, ARefusedNextBatchKeepsTheLastQuestionOnScreen) {
  Answer(kBatchScript, Batch({Numbered(51)}));
  Answer(kVoteScript, kAccepted);
  ASSERT_TRUE(StartReview());
  // Carries an empty list along with a code other than 0. It must count as refused and not as the
  // end of the questions, hence no message below.
  Answer(kBatchScript, R"({"success": true, "code": 3, "data": []})");
  Reveal();
  ASSERT_TRUE(Click("RateUpButton"));
  ASSERT_TRUE(WaitForCalls(kBatchScript, 2));
  ASSERT_TRUE(RunUntil(NoRequestWaiting));
  EXPECT_TRUE(Reviewing());
  EXPECT_EQ(reviewer_->CurrentQuestion->QuestionId, 51);
  EXPECT_EQ(reviewer_->Question->QuestionText->text, "Question 51?");
  EXPECT_FALSE(Shown(hub_->NoQuestionsToControl));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityControllingController::kNoBatchLog));
}

// Every text contains markup that a label could act on, among it a closing noparse tag, which
// could end a wrapper put around the text to switch tags off.
TEST_F(CommunityReviewTest, PlayersTextsAreShownAsTyped) {
  const Written w{5,
                  "<b>Bold</b> job",
                  "Which <color=red>colour</color>?",
                  {"<size=0>hidden</size>", "<i>a</i>", "b</noparse>", "<sprite=1>"}};
  Answer(kBatchScript, Batch({w}));
  ASSERT_TRUE(StartReview());
  // The first check shows that the text was stored unchanged, the second that nothing in it was
  // read as a tag.
  const auto literal = [](const engine::TextLabel* label, const std::string& text) {
    EXPECT_EQ(label->text, text);
    EXPECT_EQ(label->ParsedText(), text);
  };
  literal(reviewer_->NameTitle.get(), w.job);
  literal(reviewer_->Question->QuestionText.get(), w.question);
  const int correct = CorrectSlot();
  literal(Slot(static_cast<size_t>(correct))->QuestionText.get(), w.answers[0]);
}

}  // namespace

namespace {

// The same review against the backend's own scripts: a new player reviews
// the seeded job of another player, up and down, to its end.
class CommunityReviewScriptsTest : public CommunityReviewTest {
 protected:
  // Sets no answers, so the start data, batches and votes all come from the backend's scripts and
  // its seeded questions.
  void SetUp() override {
    // A logged-in player in place of the parent's bare device.
    testing_support::GameTest::SetUp();  // NOLINT(bugprone-parent-virtual-call)
    ASSERT_FALSE(GiveLoggedInPlayer(kNoon, 50).empty());
    engine::SceneManager::LoadScene(CommunityController::kSceneName);
    ASSERT_TRUE(
        RunUntil([] { return engine::FindObjectOfType<CommunityController>() != nullptr; }));
    hub_ = engine::FindObjectOfType<CommunityController>();
    reviewer_ = hub_->ContentControlling->GetComponent<CommunityControllingController>();
    ASSERT_TRUE(RunUntil([this] { return Posted(CommunityController::kStartViewScript); }));
    ASSERT_TRUE(RunUntil(NoRequestWaiting));
  }
  static constexpr int64_t kNoon = testing_support::NoonUtc(2026, 1, 1);
  // Waits for a question with another id. A moment without any question does not count as the next
  // one.
  bool NextQuestionAfter(int id) {
    return RunUntil([this, id] {
      return reviewer_->CurrentQuestion && reviewer_->CurrentQuestion->QuestionId != id;
    });
  }
};

// Plays a whole review: one vote up, one down with a comment, one repeated vote that is refused,
// then up votes until the backend has nothing more to give.
TEST_F(CommunityReviewScriptsTest, ANewPlayerReviewsTheSeededJobToItsEndAndVotesOnce) {
  ASSERT_TRUE(StartReview());
  EXPECT_EQ(reviewer_->NameTitle->text, "Harbour Pilot");
  EXPECT_EQ(reviewer_->Question->QuestionText->text,
            "Which sea lies between Italy and the Balkans?");
  EXPECT_EQ(SlotText(static_cast<size_t>(CorrectSlot())), "Adriatic Sea");
  // Read from the running game, so the test does not depend on which ids the seed hands out.
  const int first = reviewer_->CurrentQuestion->QuestionId;

  // An up vote, then a down vote with its comment.
  Reveal();
  ASSERT_TRUE(Click("RateUpButton"));
  ASSERT_TRUE(NextQuestionAfter(first));
  EXPECT_EQ(reviewer_->Question->QuestionText->text, "What does a lighthouse keeper tend?");
  const int second = reviewer_->CurrentQuestion->QuestionId;
  Reveal();
  ASSERT_TRUE(Click("RateUpDown"));
  TypeComment("Too easy");
  ASSERT_TRUE(Click("SendCommentButton"));
  ASSERT_TRUE(NextQuestionAfter(second));
  EXPECT_EQ(Calls(kVoteScript).back().Field("comment"), "Too easy");
  const int third = reviewer_->CurrentQuestion->QuestionId;

  // A second vote on the first question is refused and changes nothing.
  world().log().Clear();
  // The view has moved on and offers no way to vote on the first question again, so the panel's id
  // is set back by hand. The vote that follows is the third one posted.
  Panel()->QuestionId = first;
  Panel()->SaveVote(1);
  ASSERT_TRUE(WaitForCalls(kVoteScript, 3));
  ASSERT_TRUE(RunUntil(NoRequestWaiting));
  EXPECT_EQ(reviewer_->CurrentQuestion->QuestionId, third);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, CommunityVoteButtons::kRefusedVoteLog));

  // The rest of the job over two batches, then nothing is left to review.
  std::vector<int> seen{first, second};
  // Starts at the third question, whose own vote is still due after the refused one. Reveal opens
  // the panel for the current question, which replaces the id set by hand above. The limit of 20
  // ends the loop if questions should keep coming back.
  while (reviewer_->CurrentQuestion && Reviewing() && seen.size() < 20) {
    const int id = reviewer_->CurrentQuestion->QuestionId;
    seen.push_back(id);
    Reveal();
    ASSERT_TRUE(Click("RateUpButton"));
    // After the last question no other id follows, so the message has to end the wait as well.
    ASSERT_TRUE(RunUntil([this, id] {
      return Shown(hub_->NoQuestionsToControl) || reviewer_->CurrentQuestion->QuestionId != id;
    }));
  }
  // The first two and eight from the loop. They came in two batches, and a third request returned
  // the empty one, which makes three posts.
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_TRUE(Shown(hub_->NoQuestionsToControl));
  EXPECT_EQ(TimesPosted(kBatchScript), 3);
  RunFor(4.2);
  EXPECT_TRUE(Shown(hub_->StartView));
}

}  // namespace
