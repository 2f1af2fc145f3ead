// The question chain: its request for a quiz job's questions, its reading
// of the reply (the salary table in either form, "correct" 1 alone right,
// four alternatives a question), the countdown, the stack of cards dealt
// one after another with their timer, boosters and analytics, and its way
// out without a result.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Bundles.h"
#include "backend/Fault.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "game/city/CityEvent.h"
#include "game/common/BoosterTypes.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/street/QuestionChainController.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/PopupsManager.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using Chain = QuestionChainController;
using Card = QuestionChainQuestionScript;

namespace {

// Shared by the scripted handler in SetUp and by the injected faults, so both act on the one
// script the chain asks for its questions.
constexpr const char* kScript = QuestionController::kQuestionsScript;

// `correct` is kept as raw JSON text and written without quotes, so "1" goes out as the number 1.
struct Alternative {
  int i;
  std::string correct;
};

// A question object with four alternatives "i" 10 * id + 1 to 4, the one
// in slot `right` marked "correct" 1.
std::string QuestionJson(int id, int right = 0, const std::string& picture = "") {
  std::vector<Alternative> alternatives;
  alternatives.reserve(4);
  // The ids never repeat between questions: question 3 gets 31 to 34, question 10 gets 101 to 104.
  // A `right` outside 0 to 3 would leave the question with no correct alternative.
  for (int k = 0; k < 4; ++k) alternatives.push_back({id * 10 + k + 1, k == right ? "1" : "0"});
  std::ostringstream q;
  q << R"({"id": )" << id << R"(, "question": "Q)" << id << R"(?", )";
  // Without a picture the key is left out altogether, not sent as an empty string.
  if (!picture.empty()) q << R"("image_url": ")" << picture << R"(", )";
  q << R"("alternatives": [)";
  for (size_t k = 0; k < alternatives.size(); ++k)
    q << (k ? ", " : "") << R"({"i": )" << alternatives[k].i << R"(, "answer": "A)"
      << alternatives[k].i << R"(", "correct": )" << alternatives[k].correct << "}";
  return q.str() + "]}";
}

// A JSON list of n questions with ids counting up from `first`. The right slot moves on with each
// question and wraps after four, so in Questions(10) the third question's right alternative is 33
// and the fifth's is back in the first slot, 51. With n of 0 the list is "[]".
std::string Questions(int n, int first = 1) {
  std::string list = "[";
  for (int k = 0; k < n; ++k) list += (k ? ", " : "") + QuestionJson(first + k, k % 4);
  return list + "]";
}

// Both arguments are pasted in as raw JSON, which lets a test pass a list, an object or a plain
// value such as 3 in either place. An empty table omits the salary key, so the reader has to fall
// back on its defaults.
std::string Reply(const std::string& questions, const std::string& table = "") {
  std::string body = "{";
  if (!table.empty()) body += R"("question_job_salary": )" + table + ", ";
  return body + R"("job": {"name": "Chain guide", "salary_per_item_float": 10, "max_salary": 100,
                    "min_success_salary_float": 60}, "questions": )" +
         questions + "}";
}

// Fixture for tests that open the real popup against the test server. What the server's handlers
// share with the test sits behind shared pointers: a handler runs off the test's thread and may
// still be busy when the test body has ended. A test sets the reply first, then opens the chain,
// then waits with Dealt, InPlay or Closes.
class QuestionChainTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    CameraHandler::BuildRig();
    FirebaseManager::EnsureCreated();
    CurrencyManager::SetTrekvaleDay(30);
    // Three of each booster are more than any test here uses, so a button that is off is never off
    // for want of stock.
    CurrencyManager::Data().boosters =
        std::map<std::string, int64_t>{{BoosterTypes::Booster5050, 3},
                                       {BoosterTypes::BoosterFreeze, 3},
                                       {BoosterTypes::BoosterBullseye, 3}};
    // The questions as set; the fields of the last request as sent.
    auto body = body_;
    // The handlers capture these local copies of the pointers, not the fixture, so they keep the
    // shared state alive by themselves.
    auto sent = sent_;
    auto lock = lock_;
    if (scriptQuestions_)
      server().Handle(kScript, [body, sent, lock](const backend::ScriptCall& call) {
        // The same lock covers recording the fields and reading the body, so SetReply and Sent
        // never meet a half-written value.
        std::lock_guard guard(*lock);
        sent->clear();
        for (const auto& [k, v] : call.fields) (*sent)[k] = v;
        return backend::Reply::Text(*body, backend::kJsonType);
      });
    // A spend may be held back until the test lets it through.
    auto hold = holdSpends_;
    server().Handle(CurrencyManager::kAddBoostersScript, [hold](const backend::ScriptCall&) {
      // At most 1000 waits of 10 ms, about ten seconds of real time. The cap lets the handler end
      // even if a test stops before releasing the spend; a test that holds one must get to its
      // release within that time.
      for (int k = 0; k < 1000 && *hold; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Sent for every spend, whichever booster was asked for.
      return backend::Reply::Json(backend::Envelope({{"amount", 1}}));
    });
  }

  // Replaces the body for requests still to come, so it has to run before Open; a chain already
  // dealt keeps its cards.
  void SetReply(const std::string& body) {
    std::lock_guard guard(*lock_);
    *body_ = body;
  }
  std::string Sent(const std::string& key) const {
    std::lock_guard guard(*lock_);
    auto it = sent_->find(key);
    return it == sent_->end() ? "<none>" : it->second;
  }

  // Opens the chain as a caller would: a job id on its layout.
  Chain* Open(std::optional<int64_t> jobId = 7) {
    PopupsManager::Instance()->ShowPopup(Chain::kTemplateName, true, false, false, false, true,
                                         true);
    Chain* chain = engine::FindObjectOfType<Chain>();
    // The id must be in place before the first frame below, after which the request may already
    // have gone out. With no id given, the one on the layout stands.
    if (chain && jobId) chain->JobId = *jobId;
    Frames(1);
    return chain;
  }
  static Chain* Shown() { return engine::FindObjectOfType<Chain>(); }
  // Closed means that no chain object can be found any more. Raw chain and card pointers must not
  // be used after this returns true.
  bool Closes(double limit = 10) {
    return RunUntil([] { return Shown() == nullptr; }, limit);
  }
  // Waits for exactly n cards. The Ref turns empty if the chain closes early, so the wait then
  // runs out and returns false instead of reading a destroyed object.
  bool Dealt(Chain* chain, size_t n) {
    engine::Ref<Chain> c(chain);
    return RunUntil([c, n] { return c && c->QuestionObjects.size() == n; });
  }
  // Waits until card k takes answers.
  bool InPlay(Chain* chain, int k, double limit = 10) {
    engine::Ref<Chain> c(chain);
    return RunUntil(
        [c, k] {
          // The size is checked before the index is used. Being the card in play is not enough,
          // since a card can be on screen before its question has started, and only
          // QuestionStarted tells that it takes a tap.
          return c && static_cast<int>(c->QuestionObjects.size()) > k &&
                 c->CardInPlay() == c->QuestionObjects[static_cast<size_t>(k)].get() &&
                 c->CardInPlay()->QuestionStarted;
        },
        limit);
  }
  // There is no bounds check, so call it only after Dealt or InPlay has shown that card k exists.
  static Card* CardAt(Chain* chain, int k) {
    return chain->QuestionObjects[static_cast<size_t>(k)].get();
  }
  // Looks an answer up by the "i" of its alternative, not by its place on the card. Returns null
  // if the card has no such id.
  static QuestionChainAnswer* ByIndex(Card* card, int answerIndex) {
    for (auto& a : card->Answers)
      if (a->AnswerIndex == answerIndex) return a.get();
    return nullptr;
  }
  // Returns the first answer whose correctness equals `right`, so passing false fetches a wrong
  // one.
  static QuestionChainAnswer* Right(Card* card, bool right) {
    for (auto& a : card->Answers)
      if (a->IsCorrect == right) return a.get();
    return nullptr;
  }
  // Goes through the button's click, so whatever the card does to ignore a tap is tested too.
  static void Tap(QuestionChainAnswer* answer) {
    answer->GetComponent<engine::UIButton>()->Click();
  }
  static void TapBooster(const engine::Ref<SingleQuestion2BoosterButton>& booster) {
    booster->GetComponent<engine::UIButton>()->Click();
  }
  // The question events in the order they were logged, with other app events left out. Each
  // becomes a map so that tests can ask for a field by name.
  static std::vector<std::map<std::string, std::string>> QuestionEvents() {
    std::vector<std::map<std::string, std::string>> out;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      if (e.name == SingleQuestion2Controller::kQuestionEvent) {
        std::map<std::string, std::string> fields;
        for (const auto& [k, v] : e.params) fields[k] = v;
        out.push_back(fields);
      }
    return out;
  }
  static std::string Result(const char* key) {
    const auto bundle = ParameterPassing::GetResultBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  // Points at the test server itself, under the same "images/" path that a picture fault is
  // injected on.
  std::string ImageUrl(const std::string& name) const { return BaseUrl() + "images/" + name; }

  // Off: the backend's own script answers.
  bool scriptQuestions_ = true;
  std::shared_ptr<std::mutex> lock_ = std::make_shared<std::mutex>();
  // Ten questions unless a test calls SetReply, hence the tests that wait for ten cards without
  // setting anything.
  std::shared_ptr<std::string> body_ = std::make_shared<std::string>(Reply(Questions(10)));
  std::shared_ptr<std::map<std::string, std::string>> sent_ =
      std::make_shared<std::map<std::string, std::string>>();
  // Atomic because the spend handler polls it without taking the lock.
  std::shared_ptr<std::atomic<bool>> holdSpends_ = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(QuestionChainTest, DealsTenCardsOneAfterAnotherAndClosesWithoutAResult) {
  // The chain must take this parameter out of the bundle as it reads it, or the next screen opened
  // would find it too.
  ParameterPassing::PutParameter(Chain::kHelpParameter, "1");
  // Planted as if by an earlier screen. Finding it gone at the end shows that the chain clears old
  // results as well as adding none of its own.
  ParameterPassing::PutResult("stale", "1");
  Chain* chain = Open();
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->ProvideHelp);
  const auto bundle = ParameterPassing::GetParameterBundle();
  EXPECT_FALSE(bundle && bundle->count(Chain::kHelpParameter));
  ASSERT_TRUE(Dealt(chain, 10));
  // Read once the cards are seen, which can be slightly after the reply itself; the 0.1 s
  // tolerance on the start of play leaves room for that.
  const double replied = engine::Time::realtimeSinceStartup();
  EXPECT_EQ(Sent("i"), "7");
  EXPECT_EQ(Sent("q_count"), "10");
  EXPECT_EQ(chain->HeaderText->text, "Chain guide");
  // All ten at once, hidden, each earlier card over the later ones.
  for (int k = 0; k < 10; ++k) {
    EXPECT_FALSE(CardAt(chain, k)->gameObject()->activeSelf()) << k;
    if (k > 0) {
      EXPECT_GT(CardAt(chain, k - 1)->transform()->GetSiblingIndex(),
                CardAt(chain, k)->transform()->GetSiblingIndex())
          << k;
    }
  }
  // The countdown: 3, 2, 1 and the start call, play 4.25 s after the reply.
  EXPECT_EQ(chain->CountdownText->text, "3");
  engine::Ref<Chain> c(chain);
  for (const std::string beat : {"2", "1"})
    ASSERT_TRUE(RunUntil([c, beat] { return c->CountdownText->text == beat; })) << beat;
  // The last number is still showing here, so play must wait for the start call and not begin on
  // "1".
  EXPECT_FALSE(chain->PlayStarted());
  ASSERT_TRUE(RunUntil([c] { return c->PlayStarted(); }));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - replied, 4.25, 0.1);
  EXPECT_EQ(chain->CountdownText->text,
            TrekvaleManager::GetTranslatedTerm(CountdownScript::kGoTerm));
  EXPECT_TRUE(chain->MusicSource->isPlaying());

  std::vector<std::string> tapped;
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(InPlay(chain, k));
    Card* card = CardAt(chain, k);
    // Only the first card has no leaving card to swing in behind, so it alone starts without
    // having appeared beforehand.
    EXPECT_EQ(card->preAppeared, k > 0);
    EXPECT_EQ(card->QuestionText->text, "Q" + std::to_string(k + 1) + "?");
    if (k > 0) {
      EXPECT_FALSE(CardAt(chain, k - 1)->gameObject()->activeSelf());
    }
    // Right and wrong answers take turns, to show that a wrong one moves the chain on as well. The
    // third card, for example, gets its right alternative, 33, and the third event must report
    // "33".
    QuestionChainAnswer* answer = Right(card, k % 2 == 0);
    tapped.push_back(std::to_string(answer->AnswerIndex));
    Tap(answer);
    // A second tap counts nothing.
    Tap(Right(card, k % 2 != 0));
    // The last card has no successor, and the index k + 1 below would run past the end.
    if (k == 9) break;
    // The next card swings in behind the leaving one.
    Card* next = CardAt(chain, k + 1);
    engine::Ref<Card> n(next);
    // At this moment both cards are active: the answered one is still leaving, while the next is
    // visible but not yet started.
    ASSERT_TRUE(RunUntil([n] { return n->gameObject()->activeSelf(); }, 4));
    EXPECT_TRUE(next->preAppeared);
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_FALSE(next->QuestionStarted);
  }
  ASSERT_TRUE(Closes(10));
  EXPECT_EQ(Result("stale"), "<none>");
  // The chain reports answers through analytics alone and never posts to the single question's
  // answer script.
  EXPECT_FALSE(Posted(SingleQuestion2Controller::kAnsweredScript));
  const auto events = QuestionEvents();
  ASSERT_EQ(events.size(), 10u);
  for (size_t k = 0; k < events.size(); ++k) {
    EXPECT_EQ(events[k].at("q_id"), std::to_string(k + 1));
    EXPECT_EQ(events[k].at("j_id"), "7");
    EXPECT_EQ(events[k].at("answer"), tapped[k]);
  }
  // It pays nothing.
  EXPECT_EQ(CurrencyManager::Coins(), 0);
}

TEST_F(QuestionChainTest, AsksForTheLayoutsJobWithTheQuestionCountOutsideACityEvent) {
  const struct {
    const char* name;
    bool event;
    const char* count;
  } cases[] = {{"job", false, "10"}, {"city event", true, "<none>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Open, because the request that goes out on opening depends on it.
    CityEvent::IsPlayingEvent() = c.event;
    server().ClearReceived();
    Chain* chain = Open(std::nullopt);
    ASSERT_TRUE(Dealt(chain, 10));
    EXPECT_EQ(Sent("i"), std::to_string(Chain::kLayoutJobId));
    EXPECT_EQ(Sent("q_count"), c.count);
    ASSERT_TRUE(InPlay(chain, 0));
    // Leaving by the back key spares playing all ten cards just to check the request.
    world().input().PressBack();
    ASSERT_TRUE(Closes());
    Frames(30);
  }
  // The flag is global and outlasts the chain, so it is put back for the tests that follow.
  CityEvent::IsPlayingEvent() = false;
}

TEST_F(QuestionChainTest, ReadsTheSalaryTableAsAListOrInTheQuizsObjectForm) {
  const struct {
    const char* name;
    int questions;
    std::string table;
    // The default factors fit a ten-step table, 0.1 to 1, where question k of n takes step 10 * k
    // / n rounded down, but at least the first. With four questions that is steps 2, 5, 7 and 10,
    // giving 0.2, 0.5, 0.7 and 1. With twelve, the first two both land on step 1. The last
    // question always reaches 1.
    std::vector<float> factors;
    bool unusable = false;
  } cases[] = {
      {"none, ten questions", 10, "", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1}},
      {"none, four questions", 4, "", {0.2f, 0.5f, 0.7f, 1}},
      {"none, five questions", 5, "", {0.2f, 0.4f, 0.6f, 0.8f, 1}},
      {"none, twelve questions",
       12,
       "",
       {0.1f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1}},
      {"list", 3, R"([0.25, "0.5", 1])", {0.25f, 0.5f, 1}},
      // The quiz's form: keys in the reply's order, one not a number.
      {"object", 3, R"({"2": 0.3, "1": "0.2", "x": 9, "3": 1})", {0.3f, 0.2f, 1}},
      // Neither form: the defaults stand, refitted.
      {"text", 4, R"("lots")", {0.2f, 0.5f, 0.7f, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, so a warning from one table cannot count for the next.
    world().log().Clear();
    // Read is called on the text directly; no popup or server takes part in this test.
    const auto job = QuestionChainJob::Read(Reply(Questions(c.questions), c.table));
    ASSERT_TRUE(job.has_value());
    ASSERT_EQ(job->Questions.size(), static_cast<size_t>(c.questions));
    const auto factors = job->JobSalaryFactors();
    ASSERT_EQ(factors.size(), c.factors.size());
    for (size_t k = 0; k < factors.size(); ++k) EXPECT_FLOAT_EQ(factors[k], c.factors[k]) << k;
    // Compared both ways: the unusable table must log the warning, and the others must not, a
    // missing table included.
    EXPECT_EQ(Logged(engine::LogLevel::Warning, QuestionChainJob::kUnusableTableLog), c.unusable);
  }
}

TEST_F(QuestionChainTest, OnlyCorrectOneIsRightAndTheBullseyeReportsOneAndATimeOutZero) {
  // The first question's "correct" 2 stands before its 1.
  const std::string first =
      R"({"id": 1, "question": "Q1?", "alternatives": [
          {"i": 11, "answer": "two", "correct": 2}, {"i": 12, "answer": "one", "correct": "1"},
          {"i": 13, "answer": "c", "correct": 0}, {"i": 14, "answer": "d", "correct": false}]})";
  // The second's right alternative has the id 27.
  const std::string second =
      R"({"id": 2, "question": "Q2?", "alternatives": [
          {"i": 25, "answer": "a", "correct": 0}, {"i": 26, "answer": "b", "correct": 0},
          {"i": 27, "answer": "c", "correct": true}, {"i": 28, "answer": "d", "correct": 0}]})";
  SetReply(Reply("[" + first + ", " + second + ", " + QuestionJson(3) + "]"));
  Chain* chain = Open();
  ASSERT_TRUE(Dealt(chain, 3));

  ASSERT_TRUE(InPlay(chain, 0));
  Card* card = CardAt(chain, 0);
  // Picks the alternative with "correct" 2, which stands first. A reader that took any non-zero
  // value as right would fail on it.
  QuestionChainAnswer* two = ByIndex(card, 11);
  ASSERT_NE(two, nullptr);
  EXPECT_FALSE(two->IsCorrect);
  EXPECT_TRUE(ByIndex(card, 12)->IsCorrect);
  Tap(two);
  EXPECT_TRUE(card->Answered);
  // The right answer is shown only after this delay, so the images are checked a little later than
  // that.
  RunFor(SingleQuestion2Controller::kShowCorrectDelay + 0.2);
  EXPECT_TRUE(two->IncorrectImage->gameObject()->activeSelf());
  EXPECT_TRUE(ByIndex(card, 12)->CorrectImage->gameObject()->activeSelf());

  // The bullseye, after a 50/50, on the next card.
  ASSERT_TRUE(InPlay(chain, 1));
  card = CardAt(chain, 1);
  EXPECT_TRUE(chain->Booster5050->Interactable());
  TapBooster(chain->Booster5050);
  engine::Ref<Card> now(card);
  // The flag is set only when the server has answered the spend, so the test waits for it before
  // looking at the button or the answers.
  ASSERT_TRUE(RunUntil([now] { return now->Booster5050Used; }));
  EXPECT_FALSE(chain->Booster5050->Interactable());
  int removed = 0;
  for (auto& a : card->Answers) removed += a->IsDisabled ? 1 : 0;
  // Two of the three wrong answers go, which leaves the right one and a single wrong one.
  EXPECT_EQ(removed, 2);
  EXPECT_FALSE(ByIndex(card, 27)->IsDisabled);
  TapBooster(chain->BoosterBullseye);
  ASSERT_TRUE(RunUntil([now] { return now->Answered; }));
  // The bullseye answers the card by itself. Its dart has to end on the target of the right
  // answer, compared here by position.
  const auto target = ByIndex(card, 27)->DartTarget->transform()->position();
  EXPECT_NEAR(chain->Dart->transform()->position().x, target.x, 0.01);
  EXPECT_NEAR(chain->Dart->transform()->position().y, target.y, 0.01);

  // The last card offers every booster again and runs out of time.
  ASSERT_TRUE(InPlay(chain, 2));
  card = CardAt(chain, 2);
  EXPECT_TRUE(chain->Booster5050->Interactable());
  EXPECT_TRUE(chain->BoosterBullseye->Interactable());
  EXPECT_EQ(card->TimerText->text, "15");
  engine::Ref<Card> last(card);
  // Nothing is tapped on this card. The 16 s limit just covers its 15 s timer.
  ASSERT_TRUE(RunUntil([last] { return last->Answered; }, 16));
  ASSERT_TRUE(Closes(10));

  const auto events = QuestionEvents();
  ASSERT_EQ(events.size(), 3u);
  // A tapped answer reports its own id, the bullseye reports 1 and a time-out 0. The second
  // question's right id is 27, so the 1 cannot be mistaken for the id of the answer the dart hit.
  // The used flags belong to one card each and are back at 0 on the third.
  const struct {
    const char* answer;
    const char* fifty;
    const char* bullseye;
  } expected[] = {{"11", "0", "0"}, {"1", "1", "1"}, {"0", "0", "0"}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(events[k].at("answer"), expected[k].answer);
    EXPECT_EQ(events[k].at("5050_used"), expected[k].fifty);
    EXPECT_EQ(events[k].at("bullseye_used"), expected[k].bullseye);
    EXPECT_EQ(events[k].at("freeze_used"), "0");
  }
}

TEST_F(QuestionChainTest, AFreezeHoldsTheCardsTimeForFiveSeconds) {
  SetReply(Reply(Questions(1)));
  Chain* chain = Open();
  ASSERT_TRUE(InPlay(chain, 0, 15));
  Card* card = CardAt(chain, 0);
  engine::Ref<Card> c(card);
  // About seven of the 15 seconds have to pass first, so the timer is surely running when the
  // freeze stops it.
  ASSERT_TRUE(RunUntil([c] { return c->questionTimerSecondsLeft <= 8; }, 10));
  TapBooster(chain->BoosterFreeze);
  ASSERT_TRUE(RunUntil([c] { return c->BoosterFreezeUsed; }));
  // Read after the freeze has taken hold, since time goes on while the spend is under way.
  const float held = card->questionTimerSecondsLeft;
  EXPECT_TRUE(card->FreezeImage->gameObject()->activeSelf());
  // Stops 0.2 s short of the freeze's end, when the time must still be unchanged. The further
  // second below ends about 0.8 s past it, when the time must be falling again.
  RunFor(SingleQuestion2Controller::kFreezeSeconds - 0.2);
  EXPECT_FLOAT_EQ(card->questionTimerSecondsLeft, held);
  RunFor(1);
  EXPECT_LT(card->questionTimerSecondsLeft, held);
  Tap(Right(card, true));
  ASSERT_TRUE(Closes());
  EXPECT_EQ(QuestionEvents().at(0).at("freeze_used"), "1");
}

TEST_F(QuestionChainTest, ALateBoosterReplyLeavesTheButtonOfTheNextCardAlone) {
  SetReply(Reply(Questions(2)));
  Chain* chain = Open();
  ASSERT_TRUE(InPlay(chain, 0, 15));
  Card* first = CardAt(chain, 0);
  *holdSpends_ = true;
  TapBooster(chain->Booster5050);
  // The spend must have reached the server before the card is answered; only then does its reply
  // come in while the second card is in play.
  ASSERT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kAddBoostersScript); }));
  Tap(Right(first, true));
  ASSERT_TRUE(InPlay(chain, 1));
  EXPECT_TRUE(chain->Booster5050->Interactable());
  *holdSpends_ = false;
  // The late reply still marks the first card, the one the booster was bought on, even though that
  // card has been answered.
  engine::Ref<Card> f(first);
  ASSERT_TRUE(RunUntil([f] { return f->Booster5050Used; }));
  // Two more frames give a wrong change to the shared button time to show.
  Frames(2);
  EXPECT_TRUE(chain->Booster5050->Interactable());
  EXPECT_FALSE(CardAt(chain, 1)->Booster5050Used);
}

TEST_F(QuestionChainTest, EachPictureCardShowsAndZoomsItsOwnPicture) {
  SetReply(Reply("[" + QuestionJson(1, 0, ImageUrl("red.png")) + ", " +
                 QuestionJson(2, 0, ImageUrl("wide.png")) + ", " +
                 QuestionJson(3, 0, ImageUrl("missing.png")) + "]"));
  Chain* chain = Open();
  ASSERT_TRUE(Dealt(chain, 3));
  // The frame keeps the picture's shape within 420 by 290. A square one is held by the height, 290
  // by 290; a 4:1 one by the width, 420 by 105. The zoomed view is 2.4 times the frame, so 105
  // becomes 252. A failed picture leaves the frame at its full 420 by 290.
  const struct {
    const char* file;
    bool loads;
    float frameWidth, frameHeight, zoomWidth, zoomHeight;
  } cases[] = {{"red.png", true, 290, 290, 696, 696},
               {"wide.png", true, 420, 105, 1008, 252},
               // A picture that fails leaves the card to start all the same.
               {"missing.png", false, 420, 290, 0, 0}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(cases[k].file);
    ASSERT_TRUE(InPlay(chain, k, 15));
    Card* card = CardAt(chain, k);
    EXPECT_TRUE(card->ImageQuestionContainer->activeSelf());
    EXPECT_EQ(card->ImageQuestionText->text, "Q" + std::to_string(k + 1) + "?");
    EXPECT_NEAR(card->ImageContainer->rect().width, cases[k].frameWidth, 0.01);
    EXPECT_NEAR(card->ImageContainer->rect().height, cases[k].frameHeight, 0.01);
    // For a picture that fails, the loading indicator stays on.
    EXPECT_EQ(card->ImageLoadingIndicator->activeSelf(), !cases[k].loads);
    if (cases[k].loads) {
      // Every card loaded its picture while hidden; the view shows this one's.
      card->QuestionImage->GetComponent<engine::UIButton>()->Click();
      RunFor(0.4);
      ASSERT_NE(chain->ZoomedQuestionImage->sprite, nullptr);
      // A loaded sprite is named after its URL, which tells whose picture the shared zoom view is
      // showing.
      EXPECT_EQ(chain->ZoomedQuestionImage->sprite->name, ImageUrl(cases[k].file));
      auto* zoom = chain->ZoomedQuestionImageContainer->GetComponent<engine::RectTransform>();
      EXPECT_NEAR(zoom->rect().width, cases[k].zoomWidth, 0.01);
      EXPECT_NEAR(zoom->rect().height, cases[k].zoomHeight, 0.01);
      // The zoomed picture is itself the button that closes the view.
      chain->ZoomedQuestionImage->GetComponent<engine::UIButton>()->Click();
      RunFor(0.4);
      EXPECT_FALSE(chain->ZoomedQuestionImageContainer->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(card->QuestionImage->sprite, nullptr);
    }
    // Each card must be answered, or the wait for the next one would first have to sit out its
    // timer.
    Tap(Right(card, true));
  }
  ASSERT_TRUE(Closes());
}

TEST_F(QuestionChainTest, APictureThatNeverComesIsGivenUpAtTheDeadlineAndTheChainGoesOn) {
  // The picture's server holds the request far longer than the deadline.
  server().bundles().InjectFault("images/red.png",
                                 backend::Fault::Delay(std::chrono::seconds(120)));
  SetReply(Reply("[" + QuestionJson(1, 0, ImageUrl("red.png")) + "]"));
  Chain* chain = Open();
  ASSERT_TRUE(Dealt(chain, 1));
  const double replied = engine::Time::realtimeSinceStartup();
  engine::Ref<Chain> c(chain);
  ASSERT_TRUE(RunUntil([c] { return c->PlayStarted(); }));
  Card* card = CardAt(chain, 0);
  // The countdown does not wait for the picture: play has started while it is still loading, and
  // only the card holds back.
  EXPECT_TRUE(card->imageLoading);
  // Bare frames run the clock ahead of the held transfer, so the game's
  // deadline comes long before the transfer's own timeout.
  Frames(static_cast<int>(SingleQuestion2Controller::kPictureDeadlineSeconds / kFrame));
  ASSERT_TRUE(InPlay(chain, 0, 10));
  EXPECT_GE(engine::Time::realtimeSinceStartup() - replied,
            SingleQuestion2Controller::kPictureDeadlineSeconds);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                     std::string(Card::kPictureFailedLog) + Card::kPictureTimedOut));
  EXPECT_EQ(card->QuestionImage->sprite, nullptr);
  // Giving up also ends the transfer, so no request stays behind after the card has moved on.
  EXPECT_EQ(world().web().inFlight(), 0u);
  Tap(Right(card, true));
  ASSERT_TRUE(Closes());
}

TEST_F(QuestionChainTest, AFailedOrUnusableReplyClosesTheChainWithALogLineAndNoResult) {
  // Builds a reply with a single question, so that its alternatives are the only thing that
  // differs from a good one.
  auto one = [](const std::string& alternatives) {
    return Reply(R"([{"id": 1, "question": "Q", "alternatives": [)" + alternatives + "]}]");
  };
  // Well formed with one right answer, so it is refused for its count alone. With a fourth
  // alternative added, the last row fails only on the id "4b".
  const std::string three =
      R"({"i": 1, "answer": "a", "correct": 1}, {"i": 2, "answer": "b", "correct": 0},
         {"i": 3, "answer": "c", "correct": 0})";
  // A row with a fault breaks the response itself and its body is not used; a row without one
  // sends its body as a normal reply.
  struct Case {
    const char* name;
    std::optional<backend::Fault> fault;
    std::string body;
  };
  const Case cases[] = {
      {"no reply", backend::Fault::HttpError(), ""},
      {"not json", backend::Fault::MalformedBody(), ""},
      // The client itself hands on no reply that is not an object.
      {"not an object", backend::Fault::Body("[1, 2]"), ""},
      {"no questions", std::nullopt, R"({"job": {"name": "J"}})"},
      {"no question", std::nullopt, Reply("[]")},
      {"questions not a list", std::nullopt, Reply("3")},
      {"a question not an object", std::nullopt, Reply("[7]")},
      {"three alternatives", std::nullopt, one(three)},
      {"only correct 2", std::nullopt,
       one(R"({"i": 1, "correct": 2}, {"i": 2, "correct": 0}, {"i": 3, "correct": 0},
              {"i": 4, "correct": 0})")},
      {"unparsable i", std::nullopt, one(three + R"(, {"i": "4b", "correct": 0})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().log().Clear();
    // Faults are cleared before each row, so that an earlier one cannot answer in place of this
    // row's body.
    server().ClearFaults();
    if (c.fault)
      server().InjectFault(kScript, *c.fault);
    else
      SetReply(c.body);
    ParameterPassing::PutResult("stale", "1");
    Chain* chain = Open();
    ASSERT_NE(chain, nullptr);
    ASSERT_TRUE(Closes());
    // A broken response may be logged as missing or as unusable. A body that arrived whole must be
    // logged as unusable, which the check below pins down.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, Chain::kNoReplyLog) ||
                Logged(engine::LogLevel::Error, Chain::kUnusableReplyLog));
    if (!c.fault) {
      EXPECT_TRUE(Logged(engine::LogLevel::Error, Chain::kUnusableReplyLog));
    }
    EXPECT_EQ(Result("stale"), "<none>");
    EXPECT_TRUE(QuestionEvents().empty());
    Frames(30);
  }
}

TEST_F(QuestionChainTest, WithoutAJobBlockTheChainPlaysUnderTheHeaderAsLaidOut) {
  // Only the questions are required. A missing job block costs a warning, not the chain.
  SetReply(R"({"questions": )" + Questions(1) + "}");
  Chain* chain = Open();
  ASSERT_TRUE(InPlay(chain, 0, 15));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, Chain::kNoJobBlockLog));
  EXPECT_EQ(chain->HeaderText->text, "");
  Tap(Right(CardAt(chain, 0), true));
  ASSERT_TRUE(Closes());
}

TEST_F(QuestionChainTest, TheBackKeyClosesTheChainAndBoosterTapsOutsideACardAreIgnored) {
  Chain* chain = Open();
  ASSERT_TRUE(Dealt(chain, 10));
  // Counting down: no card is in play yet.
  for (auto* b : {&chain->Booster5050, &chain->BoosterFreeze, &chain->BoosterBullseye})
    TapBooster(*b);
  // The countdown is still running after this second, which is long enough for a wrongly accepted
  // tap to reach the server.
  RunFor(1);
  EXPECT_FALSE(Posted(CurrencyManager::kAddBoostersScript));
  ASSERT_TRUE(InPlay(chain, 0));
  world().input().PressBack();
  ASSERT_TRUE(Closes(3));
  // Closing in the middle of a card leaves it unanswered, so no event is logged for it.
  EXPECT_EQ(QuestionEvents().size(), 0u);
}

// The same fixture with the server's own question script in place of the scripted one. The flag is
// cleared in the constructor because SetUp, which reads it, runs later. SetReply and Sent have no
// bearing on these tests.
class SeededChainTest : public QuestionChainTest {
 protected:
  SeededChainTest() { scriptQuestions_ = false; }
};

// The quiz jobs the backend seeds for a new player, asked for by the chain:
// the layout's own, and one whose salary table comes in the quiz's form.
TEST_F(SeededChainTest, TheSeededQuizJobsPlayInTheChain) {
  using testing_support::kNoon;
  // The server's clock is set to the same time the player is created with, before any job is asked
  // for.
  server().accounts().SetClock([] { return kNoon; });
  ASSERT_FALSE(GiveLoggedInPlayer(kNoon, 50).empty());
  JobsManager::Init(6)->RemoveAndRefresh();
  // The chain can only get questions for jobs the player has, so the job list is requested first
  // and given a second to settle.
  ASSERT_TRUE(RunUntil([this] { return Posted(JobsManager::kUserJobsScript); }, 10));
  RunFor(1);
  // The second job has seven questions and a table of seven factors, rising by 0.15 from 0.1 to 1.
  // The first sends no table, so JobSalary must stay unset instead of being filled with the
  // defaults.
  const struct {
    const char* name;
    std::optional<int64_t> job;
    size_t questions;
    int pictures;
    std::optional<std::vector<float>> table;
  } cases[] = {
      {"the layout's job", std::nullopt, 10, 1, std::nullopt},
      {"a job with a salary table", 16, 7, 0,
       std::vector<float>{0.1f, 0.25f, 0.4f, 0.55f, 0.7f, 0.85f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world().log().Clear();
    Chain* chain = Open(c.job);
    ASSERT_TRUE(Dealt(chain, c.questions));
    ASSERT_TRUE(chain->Job.has_value());
    EXPECT_EQ(chain->Job->JobSalary.has_value(), c.table.has_value());
    if (c.table) {
      ASSERT_EQ(chain->Job->JobSalary->size(), c.table->size());
      for (size_t k = 0; k < c.table->size(); ++k)
        EXPECT_FLOAT_EQ((*chain->Job->JobSalary)[k], (*c.table)[k]) << k;
    }
    int pictures = 0;
    // Counts the questions with a picture; the layout's job has exactly one among its ten.
    for (const auto& q : chain->Questions) pictures += q.ImageURL.empty() ? 0 : 1;
    EXPECT_EQ(pictures, c.pictures);
    ASSERT_TRUE(InPlay(chain, 0, 15));
    // One answer shows that the seeded question can be played; the back key then skips the rest.
    Tap(Right(CardAt(chain, 0), true));
    world().input().PressBack();
    ASSERT_TRUE(Closes());
    EXPECT_FALSE(Logged(engine::LogLevel::Error, Chain::kUnusableReplyLog));
    Frames(30);
  }
}

}  // namespace

namespace {

// The backend serves the questions of a job only to a player who holds or
// has started it; the chain starts none, so it closes on the refusal.
TEST_F(SeededChainTest, AJobThePlayerDoesNotHoldIsRefusedAndTheChainCloses) {
  ASSERT_FALSE(GiveLoggedInPlayer(testing_support::kNoon, 50).empty());
  ParameterPassing::PutResult("stale", "1");
  // The returned pointer is not kept, since the chain is expected to close by itself.
  Open(9);
  ASSERT_TRUE(Closes());
  // The refusal does arrive as a reply, so it is logged as unusable and not as missing.
  EXPECT_TRUE(Logged(engine::LogLevel::Error, Chain::kUnusableReplyLog));
  EXPECT_EQ(Result("stale"), "<none>");
}

}  // namespace
