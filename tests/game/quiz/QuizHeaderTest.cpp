// The job quiz's header and awards: where the award and the chest-key
// marker sit on the bar, when the key is earned, the double cash's count,
// the award animation and its reset, and the souvenir look.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/city/ChestsManager.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"

using namespace game;
using engine::GameObject;

namespace {

// n questions, each right in slot 1.
std::string QuizJson(int n, int maxSalary, int minSalary, const std::string& table = "") {
  std::ostringstream q;
  q << "{";
  if (!table.empty()) q << R"("question_job_salary": )" << table << ", ";
  q << R"("job": {"name": "Guide", "salary_per_item_float": 10, "max_salary": )" << maxSalary
    << R"(, "min_success_salary_float": )" << minSalary << R"(}, "questions": [)";
  for (int i = 0; i < n; ++i) {
    q << (i ? ", " : "") << R"({"id": ")" << 200 + i << R"(", "question": "Q?", "alternatives": [)";
    for (int k = 0; k < 4; ++k)
      q << (k ? ", " : "") << R"({"i": ")" << k + 1 << R"(", "answer": "A)" << k
        << R"(", "correct": )" << (k == 1 ? 1 : 0) << "}";
    q << "]}";
  }
  q << "]}";
  return q.str();
}

class QuizHeaderTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    GameObject::Create("CityMenu");
  }
  static QuestionController* Quiz() { return QuestionController::Instance(); }
  static QuestionHeaderBarSettings* Header() { return Quiz()->Header(); }
  static float X(const engine::Ref<GameObject>& go) { return go->transform()->localPosition().x; }
  // The bar's local x at a share of its length.
  static float At(float share) {
    return Header()->AwardLeftStartPosition + share * Header()->AwardPositionMaxLength;
  }
  static void Chests(bool active, int low, int high) {
    ChestsManager::ParseResults(true, Json::parse(active ? R"({"current_keys": 0, "keys": 3,
                                                             "next_start_seconds": 0})"
                                                         : R"({"current_keys": 0, "keys": 3,
                                                             "next_start_seconds": 9000})"));
    // A wait of 0 keeps the start it had: the chest has opened since.
    if (active) ChestsManager::NextStart() = ChestsManager::kEarliestStart;
    ChestsManager::JobQuestionsMin() = low;
    ChestsManager::JobQuestionsMax() = high;
  }
  void StartJob(const std::string& reply, const std::string& jobId = "7") {
    GameTest::Answer(QuestionController::kQuestionsScript, reply);
    testing_support::PutJobLaunch(
        {.jobId = jobId, .salaryPerItem = "10", .minSuccessSalary = "40", .level = "2"});
    Quiz()->Show();
  }
  bool Asks(int number) {
    return RunUntil(
        [number] {
          return Quiz()->started && Quiz()->mayClick && Quiz()->currentQuestionNumber == number;
        },
        15);
  }
  static void AnswerRight() { Quiz()->answerObjects[1]->SendMessage("Clicked"); }
  static std::string Result(const char* key) {
    const auto bundle = ParameterPassing::GetResultBundle();
    const auto it = bundle ? bundle->find(key) : Bundle::const_iterator{};
    return bundle && it != bundle->end() ? it->second : "<none>";
  }
};

TEST_F(QuizHeaderTest, TheKeyMarkerSitsAtTheShareOfTheRightAnswersThatEarnTheKey) {
  const std::vector<float> ten = QuestionController::DefaultSalaryFactors();
  const std::vector<float> three{0.3f, 0.6f, 1.0f};
  const struct {
    const char* name;
    bool active;
    int low, high;
    const std::vector<float>* factors;
    int keyAnswers;
    float share;
  } cases[] = {
      {"ten factors, four answers", true, 4, 5, &ten, 4, 0.4f},
      {"seven answers", true, 7, 8, &ten, 7, 0.7f},
      {"a server's factor", true, 2, 3, &three, 2, 0.6f},
      // Fewer factors than answers: the share is the answers in tenths.
      {"three factors, five answers", true, 5, 6, &three, 5, 0.5f},
      {"no factors", true, 3, 4, nullptr, 3, 0.3f},
      // At least one right answer, whatever the chests' range says.
      {"minimum zero", true, 0, 1, &ten, 1, 0.1f},
      {"empty range below one", true, -2, -2, &ten, 1, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Chests(c.active, c.low, c.high);
    Header()->SetHeaderSettings(0.4f, false, false, true, c.factors);
    EXPECT_EQ(Header()->KeyAnswers, c.keyAnswers);
    EXPECT_FLOAT_EQ(Header()->KeyProgress, c.share);
    EXPECT_FLOAT_EQ(X(Header()->KeyObject), At(c.share));
  }

  // With the chests closed the marker is out of view.
  Chests(false, 3, 6);
  Header()->SetHeaderSettings(0.4f, false, false, true, &ten);
  EXPECT_FLOAT_EQ(X(Header()->KeyObject), QuestionHeaderBarSettings::kOutOfView);

  // The range's maximum is never drawn.
  Chests(true, 3, 6);
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    Header()->SetHeaderSettings(0.4f, false, false, true, &ten);
    drawn.insert(Header()->KeyAnswers);
  }
  EXPECT_EQ(drawn, (std::set<int>{3, 4, 5}));
}

// Through a played quiz: the marker's place, and the key earned on the
// answer that reaches the count, or never when the quiz is too short.
TEST_F(QuizHeaderTest, AQuizEarnsTheKeyOnlyWhenItHasTheRightAnswersForIt) {
  const struct {
    const char* name;
    bool active;
    int questions, keyAnswers;
    float share;
    int earnedOn;
  } cases[] = {
      {"ten questions, key at four", true, 10, 4, 0.4f, 4},
      {"three questions, key at five", true, 3, 5, 0.5f, 0},
      {"chests closed", false, 5, 2, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    Chests(c.active, c.keyAnswers, c.keyAnswers + 1);
    StartJob(QuizJson(c.questions, 100, 40));
    ASSERT_TRUE(Asks(0));
    EXPECT_EQ(Quiz()->chestKeyObject->activeSelf(), c.active);
    if (c.active) {
      EXPECT_FLOAT_EQ(X(Quiz()->chestKeyObject), At(c.share));
    } else {
      EXPECT_FLOAT_EQ(X(Quiz()->chestKeyObject), QuestionHeaderBarSettings::kOutOfView);
    }
    for (int i = 0; i < c.questions; ++i) {
      ASSERT_TRUE(Asks(i)) << i;
      AnswerRight();
      const bool earned = c.earnedOn > 0 && i + 1 >= c.earnedOn;
      EXPECT_EQ(Result("key_received"), earned ? "1" : "<none>") << i;
      EXPECT_EQ(Quiz()->keyEarned, earned) << i;
      Frames(2);
      EXPECT_EQ(Quiz()->chestKeyObject->GetComponentInChildren<engine::Animator>(true)->IsInState(
                    "Earned"),
                earned)
          << i;
    }
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
  }
}

TEST_F(QuizHeaderTest, TheAwardSitsAtTheSuccessShareInTheJobOrTheSouvenirLook) {
  const struct {
    const char* name;
    float share;
    bool souvenir, completed;
    bool diploma, souvenirAward, x2, ticket;
  } cases[] = {
      {"job", 0.6f, false, false, true, false, true, true},
      {"souvenir", 0.25f, true, false, false, true, false, true},
      // A souvenir earned before carries no ticket.
      {"souvenir again", 0.25f, true, true, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Header()->DiplomaAwardContainer->SetActive(!c.diploma);
    Header()->SouvenirAwardContainer->SetActive(!c.souvenirAward);
    Header()->x2Object->SetActive(false);
    Header()->SouvenirTicketAward->SetActive(true);
    SightPopupState::SouvenirStatus() =
        c.completed ? SightPinPointStatus::Completed : SightPinPointStatus::Unlocked;
    SightPopupState::AlreadyCompleted() = c.completed;
    Header()->SetHeaderSettings(c.share, false, c.souvenir);
    EXPECT_EQ(Header()->DiplomaAwardContainer->activeSelf(), c.diploma);
    EXPECT_EQ(Header()->SouvenirAwardContainer->activeSelf(), c.souvenirAward);
    EXPECT_EQ(Header()->x2Object->activeSelf(), c.x2);
    EXPECT_EQ(Header()->SouvenirTicketAward->activeSelf(), c.ticket);
    EXPECT_FLOAT_EQ(X(Quiz()->diplomaAwardObject), At(c.share));
    EXPECT_FLOAT_EQ(X(Quiz()->souvenirAwardObject), At(c.share));
  }

  // No award: neither the key nor the x2 marker shows.
  Header()->KeyObject->SetActive(true);
  Header()->x2Object->SetActive(true);
  Header()->SetHeaderSettings(-1, false);
  EXPECT_FALSE(Header()->KeyObject->activeSelf());
  EXPECT_FALSE(Header()->x2Object->activeSelf());

  // A played job quiz puts its diploma at its own share.
  StartJob(QuizJson(10, 100, 60));
  ASSERT_TRUE(Asks(0));
  EXPECT_FLOAT_EQ(X(Quiz()->diplomaAwardObject), At(0.6f));
  EXPECT_TRUE(Header()->DiplomaAwardContainer->activeSelf());
}

TEST_F(QuizHeaderTest, BarMarkersAreNineTicksAfterTheTemplateAndALayoutReplacesThem) {
  auto ticks = [] {
    std::vector<float> xs;
    for (engine::Transform* child : Header()->BarMarker->transform()->parent()->children())
      if (child->gameObject() != Header()->BarMarker.get() &&
          child->gameObject()->name() == Header()->BarMarker->name())
        xs.push_back(child->localPosition().x);
    return xs;
  };
  Header()->SetHeaderSettings(0.5f, true);
  Header()->SetHeaderSettings(0.5f, true);
  Frames(1);
  const std::vector<float> xs = ticks();
  ASSERT_EQ(xs.size(), 9u);
  const float from = Header()->BarMarker->transform()->localPosition().x;
  for (size_t i = 0; i < xs.size(); ++i)
    EXPECT_FLOAT_EQ(xs[i], from + Header()->BarMarkerMargin * static_cast<float>(i + 1)) << i;
  EXPECT_FALSE(Header()->BarMarker->activeSelf());
  Header()->SetHeaderSettings(0.5f, false);
  Frames(1);
  EXPECT_TRUE(ticks().empty());
}

// The count shows whole numbers between the salary and its double and
// ends on the double exactly; a double beyond the range of the coins the
// quiz holds ends on the largest amount.
TEST_F(QuizHeaderTest, DoubleCashCountsTheCoinsUpToExactlyTwiceTheSalary) {
  constexpr int kLargest = std::numeric_limits<int32_t>::max();
  const struct {
    const char* name;
    int questions;
    int maxSalary;
    int64_t doubled;
  } cases[] = {
      {"a common salary", 10, 137, 274},
      // The float nearest the double is 2^31, beyond the range.
      {"a double just within the range", 10, (1 << 30) - 1, kLargest - 1},
      {"a double beyond the range", 10, 1500000000, kLargest},
      // Three questions refitted to end on a factor of 1 before the last
      // answer of ten: the float salary is 2^31.
      {"the largest salary, refitted", 3, kLargest, kLargest},
  };
  int job = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    GiveDevice();
    GameObject::Create("CityMenu");
    Chests(false, 3, 4);
    // A job doubles once per device: each case plays its own.
    StartJob(QuizJson(c.questions, c.maxSalary, 40), std::to_string(job++));
    for (int i = 0; i < c.questions; ++i) {
      ASSERT_TRUE(Asks(i)) << i;
      AnswerRight();
    }
    ASSERT_EQ(Quiz()->currentCash, c.maxSalary);
    std::set<int64_t> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
          shown.insert(std::stoll(Quiz()->CashContainer->text));
          return Quiz()->currentCash == c.doubled &&
                 Quiz()->CashContainer->text == std::to_string(c.doubled);
        },
        10));
    EXPECT_EQ(Quiz()->CashContainer->text, std::to_string(c.doubled));
    if (c.doubled - c.maxSalary > 3) {
      EXPECT_GT(shown.size(), 3u);
    }
    EXPECT_GE(*shown.begin(), 0);
    EXPECT_LE(*shown.rbegin(), c.doubled);
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
    EXPECT_EQ(Result("earned_cash"), std::to_string(c.doubled));
    EXPECT_EQ(Quiz()->CashContainer->text, std::to_string(c.doubled));
  }
}

TEST_F(QuizHeaderTest, TheAwardTurnsWonAndAResetWhileItAnimatesIsDoneAtOnce) {
  QuestionGameAward* award = Quiz()->DiplomaAward();
  Quiz()->content->SetActive(true);
  Quiz()->diplomaAwardObject->SetActive(true);
  auto grey = [award] { return award->GetComponent<engine::SpriteRenderer>()->enabled(); };
  award->SetAwardObjectActive(true, 0);
  EXPECT_FALSE(award->animationDone);
  Frames(2);
  EXPECT_FALSE(grey());
  EXPECT_TRUE(award->activeAward->activeSelf());
  RunFor(0.5);
  EXPECT_TRUE(award->Halo->activeSelf());
  ASSERT_TRUE(RunUntil([award] { return award->animationDone; }, 3));
  for (auto* p : award->Halo->GetComponentsInChildren<engine::ParticleSystem>(true))
    EXPECT_FALSE(p->isEmitting());

  award->Reset();
  award->SetAwardObjectActive(true, 0);
  Frames(3);
  award->Reset();
  EXPECT_TRUE(award->animationDone);
  EXPECT_TRUE(grey());
  EXPECT_FALSE(award->activeAward->activeSelf());
  EXPECT_FALSE(award->Halo->activeSelf());
  // The stopped animation does not come back.
  RunFor(2);
  EXPECT_TRUE(award->animationDone);
  EXPECT_TRUE(grey());
  EXPECT_FALSE(award->Halo->activeSelf());

  // A hidden award is won at once: nobody waits for it.
  award->Reset();
  Quiz()->diplomaAwardObject->SetActive(false);
  award->SetAwardObjectActive(true, 0);
  EXPECT_TRUE(award->animationDone);
  EXPECT_TRUE(award->activeAward->activeSelf());
}

// A souvenir earned before hides the ticket marker, which then plays no
// animation to report its payout: the quiz must not wait for it.
TEST_F(QuizHeaderTest, AFullyRightSouvenirQuizEndsWithOrWithoutItsTicketMarker) {
  for (bool completed : {false, true}) {
    SCOPED_TRACE(completed ? "earned before" : "first time");
    server().ClearReceived();
    SightPopupState::SouvenirStatus() =
        completed ? SightPinPointStatus::Completed : SightPinPointStatus::Unlocked;
    SightPopupState::AlreadyCompleted() = completed;
    GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(3, 100, 40));
    ParameterPassing::PutParameter("souvenir_id", "3");
    ParameterPassing::PutParameter("job_id", "7");
    Quiz()->Show(true);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Asks(i)) << i;
      AnswerRight();
    }
    EXPECT_EQ(Quiz()->ticketAwardObject->activeSelf(), !completed);
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
    EXPECT_EQ(Result("souvenir_id"), "3");
    EXPECT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kAddTicketsScript); }, 5));
  }
}

TEST_F(QuizHeaderTest, TheDiplomaSpritesFollowTheJobLevel) {
  const struct {
    int level;
    bool success;
    const char* icon;
    const char* grey;
    const char* animated;
  } cases[] = {
      {1, true, "DiplomaWon1", "DiplomaGray1", "DiplomaWon1"},
      {3, false, "DiplomaWon3", "DiplomaGray3", "DiplomaGray3"},
      // A level without sprites changes nothing.
      {0, true, "DiplomaWon3", "DiplomaGray3", "DiplomaGray3"},
      {4, true, "DiplomaWon3", "DiplomaGray3", "DiplomaGray3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Header()->SetDiploma(c.level, c.success);
    EXPECT_EQ(Header()->regularJobIconSprite->sprite->name, c.icon);
    EXPECT_EQ(Header()->GrayDiplomaSprite->sprite->name, c.grey);
    EXPECT_EQ(Header()->AnimateDiplomaSprite->sprite->name, c.animated);
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                     std::string(QuestionHeaderBarSettings::kNoDiplomaLevelLog) + "4"));
}

}  // namespace
