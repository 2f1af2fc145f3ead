// The job quiz: its request from the bundle's keys, the reading of its
// reply, the salary curve with its refit and double cash, the result keys
// of each kind of quiz, the real-time question timer, picture questions,
// and its way out without a result when the job or the reply is unusable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "JobLaunch.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/city/ChestsManager.h"
#include "game/city/CityEvent.h"
#include "game/city/DepartureSystemScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/jobs/JobsManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuestionGameAward.h"
#include "game/quiz/QuestionObjectScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/TextInfoScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// One question object; the right alternative sits in slot `right` (0..3).
std::string QuestionJson(int id, int right, const std::string& picture = "") {
  std::ostringstream q;
  q << R"({"id": ")" << id << R"(", "question": "Q)" << id << R"(?", )";
  if (!picture.empty()) q << R"("image_url": ")" << picture << R"(", )";
  q << R"("alternatives": [)";
  for (int k = 0; k < 4; ++k)
    q << (k ? ", " : "") << R"({"i": ")" << (id * 10 + k + 1) << R"(", "answer": "A)" << k
      << R"(", "correct": )" << (k == right ? R"("1")" : "0") << "}";
  q << "]}";
  return q.str();
}

// n questions, question i right in slot i % 4.
std::string Questions(int n, const std::string& picture = "") {
  std::string list = "[";
  for (int i = 0; i < n; ++i) list += (i ? ", " : "") + QuestionJson(100 + i, i % 4, picture);
  return list + "]";
}

std::string QuizJson(int n, int maxSalary, const std::string& salaryTable = "",
                     int minSalary = 40) {
  std::string body = "{";
  if (!salaryTable.empty()) body += R"("question_job_salary": )" + salaryTable + ", ";
  body += R"("job": {"name": "City guide", "salary_per_item_float": 12.9, "max_salary": )" +
          std::to_string(maxSalary) + R"(, "min_success_salary_float": )" +
          std::to_string(minSalary) + "}, ";
  return body + R"("questions": )" + Questions(n) + "}";
}

class QuestionControllerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    menu_ = GameObject::Create("CityMenu");
  }
  static void PutJob(const std::string& jobId = "7") {
    testing_support::PutJobLaunch({.jobId = jobId,
                                   .userJobId = "55",
                                   .salaryPerItem = "20",
                                   .minSuccessSalary = "40",
                                   .level = "2"});
  }
  static QuestionController* Quiz() { return QuestionController::Instance(); }
  // Waits until question `number` (from 0) takes an answer.
  bool Asks(int number = 0, double limit = 15) {
    return RunUntil(
        [number] {
          return Quiz()->started && Quiz()->mayClick && Quiz()->currentQuestionNumber == number;
        },
        limit);
  }
  static bool Closed() { return !QuestionController::IsShown(); }
  static QuestionAnswer* Button(int k) {
    return Quiz()->answerObjects[static_cast<size_t>(k)]->GetComponent<QuestionAnswer>();
  }
  static int RightSlot() {
    for (int k = 0; k < 4; ++k)
      if (Button(k)->answer.correct) return k;
    return -1;
  }
  // Taps a right or a wrong answer of the question on screen.
  static void Answer(bool right) {
    const int slot = right ? RightSlot() : (RightSlot() + 1) % 4;
    Quiz()->answerObjects[static_cast<size_t>(slot)]->SendMessage("Clicked");
  }
  // Answers every question in turn, right where the pattern says so, and
  // returns the cash right after each answer; waits for the quiz to close.
  std::vector<int> Play(const std::vector<bool>& pattern, int first = 0) {
    std::vector<int> cash;
    for (size_t i = 0; i < pattern.size(); ++i) {
      if (!Asks(first + static_cast<int>(i))) {
        ADD_FAILURE() << "question " << i << " never opened";
        return cash;
      }
      Answer(pattern[i]);
      cash.push_back(Quiz()->currentCash);
    }
    EXPECT_TRUE(RunUntil(Closed, 15));
    return cash;
  }
  static std::string Result(const char* key) {
    const auto bundle = ParameterPassing::GetResultBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  static std::string Param(const char* key) {
    const auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  // The "answer" of every "question" analytics event so far.
  static std::vector<std::string> AnswersReported() {
    std::vector<std::string> out;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      if (e.name == QuestionController::kQuestionEvent)
        for (const auto& [k, v] : e.params)
          if (k == "answer") out.push_back(v);
    return out;
  }
  std::string ImageUrl(const std::string& name) const { return BaseUrl() + "images/" + name; }

  GameObject* menu_ = nullptr;
};

TEST(QuestionSalaryCurveTest, TheFactorTableIsRefittedToTheQuestionCountAgainstItsOwnLength) {
  const std::vector<float> def = QuestionController::DefaultSalaryFactors();
  const struct {
    const char* name;
    std::vector<float> table;
    int n;
    std::vector<float> refit;
  } cases[] = {
      {"default, 5", def, 5, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
      {"default, 7", def, 7, {0.1f, 0.2f, 0.4f, 0.5f, 0.7f, 0.8f, 1.0f}},
      {"default, 12",
       def,
       12,
       {0.1f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
      {"default, 1", def, 1, {1.0f}},
      // A server table shorter than ten reads only its own positions.
      {"four entries, 10",
       {0.25f, 0.5f, 0.75f, 1.0f},
       10,
       {0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 1.0f}},
      {"four entries, 2", {0.25f, 0.5f, 0.75f, 1.0f}, 2, {0.5f, 1.0f}},
      // Nothing usable in the server's table: the default ten stand in.
      {"empty, 5", {}, 5, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = QuestionController::RefitSalaryFactors(c.table, c.n);
    ASSERT_EQ(got.size(), c.refit.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.refit[i]) << i;
  }
}

// The cash right after each right answer, and what the quiz pays in the
// end: the full salary reached on the last answer doubles once.
TEST_F(QuestionControllerTest, CashFollowsTheSalaryCurveAfterEachRightAnswer) {
  const struct {
    const char* name;
    int n;
    int maxSalary;
    const char* table;
    std::vector<int> cash;
  } cases[] = {
      {"default table", 10, 125, "", {12, 25, 38, 50, 62, 75, 88, 100, 112, 125}},
      {"five questions", 5, 100, "", {20, 40, 60, 80, 100}},
      {"seven questions", 7, 100, "", {10, 20, 40, 50, 70, 80, 100}},
      // Only the last of twelve pays the full salary.
      {"twelve questions", 12, 100, "", {10, 10, 20, 30, 40, 50, 50, 60, 70, 80, 90, 100}},
      // Reply order decides, not the keys; a key or value that is no
      // number is skipped.
      {"keys 2, 1, 3",
       3,
       100,
       R"({"2": 0.5, "x": 0.9, "1": "0.2", "4": "abc", "3": 1})",
       {50, 20, 100}},
      {"short table",
       10,
       100,
       R"({"1": 0.25, "2": "0.5", "3": 0.75, "4": 1})",
       {25, 25, 25, 25, 50, 50, 50, 75, 75, 100}},
      {"empty table", 5, 100, "{}", {20, 40, 60, 80, 100}},
  };
  int job = 70;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(c.n, c.maxSalary, c.table));
    PutJob(std::to_string(++job));
    Quiz()->Show();
    const auto cash = Play(std::vector<bool>(static_cast<size_t>(c.n), true));
    EXPECT_EQ(cash, c.cash);
    EXPECT_EQ(Result("earned_cash"), std::to_string(2 * c.maxSalary));
    EXPECT_EQ(Result("correct_answers"), std::to_string(c.n));
  }
}

TEST_F(QuestionControllerTest, AFullyRightQuizPaysTheFullSalaryAndDoublesItOncePerJob) {
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(10, 150, "", 100));
  JobsManager::Init(1);
  GameObject* board = GameObject::Create(DepartureSystemScript::kObjectName);
  board->AddComponent<DepartureSystemScript>();
  PutJob();
  Quiz()->Show();
  EXPECT_FALSE(menu_->activeSelf());
  EXPECT_FALSE(board->activeSelf());
  // The job keys are taken for this quiz only.
  EXPECT_EQ(Param("job_id"), "<none>");
  EXPECT_EQ(Param("user_job_id"), "<none>");
  ASSERT_TRUE(Asks());
  const auto call = Calls(QuestionController::kQuestionsScript).at(0);
  EXPECT_EQ(call.Field("i"), "7");
  EXPECT_EQ(call.Field("q_count"), "10");
  EXPECT_EQ(Quiz()->nameText->text, "City guide");
  EXPECT_EQ(Quiz()->SalaryPerItem, 12);
  EXPECT_EQ(Quiz()->currentQuestionObject->QuestionText->text, "Q100?");
  EXPECT_EQ(Quiz()->currentQuestionObject->CounterText->text, "1/10");
  EXPECT_TRUE(Quiz()->doubleCashObject->activeSelf());

  // A second tap on the same question counts nothing.
  Answer(true);
  Answer(true);
  EXPECT_EQ(Quiz()->correctAnswers, 1);
  Play(std::vector<bool>(9, true), 1);
  const struct {
    const char* key;
    const char* value;
  } results[] = {{"post_job", "1"},         {"job_id", "7"},           {"earned_cash", "300"},
                 {"received_diploma", "1"}, {"correct_answers", "10"}, {"user_job_id", "55"}};
  for (const auto& r : results) EXPECT_EQ(Result(r.key), r.value) << r.key;
  EXPECT_EQ(engine::PlayerPrefs::GetInt("X2_RECEIVED_7"), 1);
  for (const auto& line : world().log().Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_TRUE(menu_->activeSelf());
  EXPECT_TRUE(board->activeSelf());
  // The city is told: the energy gauge waits, the totals and held jobs
  // are asked for again.
  EXPECT_TRUE(EnergyProgressCircle::WaitForPopups());
  EXPECT_TRUE(RunUntil(
      [&] {
        return Posted(CurrencyManager::kUserCurrencyScript) && Posted(JobsManager::kUserJobsScript);
      },
      10));

  // The second play of the job shows no double cash and pays it no more.
  ParameterPassing::ClearResults();
  PutJob();
  Quiz()->Show();
  ASSERT_TRUE(Asks());
  EXPECT_FALSE(Quiz()->doubleCashObject->activeSelf());
  Play(std::vector<bool>(10, true));
  EXPECT_EQ(Result("earned_cash"), "150");
}

TEST_F(QuestionControllerTest, TheDiplomaIsWonWhenTheEarningsReachTheSuccessSalary) {
  // Ten questions at 100: each right answer adds 10; the diploma needs 40.
  const struct {
    int right;
    const char* earned;
    const char* diploma;
  } cases[] = {{3, "30", "0"}, {4, "40", "1"}};
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(10, 100));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    ParameterPassing::ClearResults();
    PutJob();
    Quiz()->Show();
    std::vector<bool> pattern(10, false);
    for (int i = 0; i < c.right; ++i) pattern[static_cast<size_t>(i)] = true;
    Play(pattern);
    EXPECT_EQ(Result("earned_cash"), c.earned);
    EXPECT_EQ(Result("received_diploma"), c.diploma);
  }
}

TEST_F(QuestionControllerTest, TheCardLeavesOneAndAHalfSecondsAfterTheAnswerOrTheAwardsEnd) {
  // Ten questions at 100: the fourth right answer wins the diploma (40).
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(10, 100));
  PutJob();
  Quiz()->Show();
  QuestionGameAward* diploma = Quiz()->diplomaAwardObject->GetComponent<QuestionGameAward>();
  // Answers question `number` and answers when its card starts to slide
  // out, and when the diploma's animation ended (the answer's time if it
  // never ran).
  auto leaves = [&](int number, bool right) -> std::pair<double, double> {
    if (!Asks(number)) return {-1, -1};
    // The card has slid in.
    RunFor(0.6);
    engine::Ref<QuestionObjectScript> card = Quiz()->currentQuestionObject;
    const float x = card->transform()->localPosition().x;
    Answer(right);
    const double answered = engine::Time::time();
    double awardsDone = answered;
    bool running = false;
    if (!RunUntil(
            [&] {
              if (!diploma->animationDone) running = true;
              if (running && diploma->animationDone) {
                awardsDone = engine::Time::time();
                running = false;
              }
              // Out is a 25-unit slide to the right.
              return !card || card->transform()->localPosition().x > x + 1;
            },
            10))
      return {-1, -1};
    return {engine::Time::time() - answered, engine::Time::time() - awardsDone};
  };
  const auto wrong = leaves(0, false);
  EXPECT_NEAR(wrong.first, QuestionController::kAfterAwardsSeconds, 2 * kFrame);
  for (int i = 1; i <= 3; ++i) ASSERT_GT(leaves(i, true).first, 0);
  // The diploma won: its animation first, then the same pause.
  const auto won = leaves(4, true);
  EXPECT_GT(won.first, QuestionController::kAfterAwardsSeconds + 0.5);
  EXPECT_NEAR(won.second, QuestionController::kAfterAwardsSeconds, 0.1 + 2 * kFrame);
  Quiz()->Hide();
}

// What each kind of quiz leaves in the result bundle when it ends.
TEST_F(QuestionControllerTest, EachKindOfQuizWritesItsOwnResultKeys) {
  constexpr const char* kDiplomaReply = "diploma";
  const struct Case {
    const char* name;
    std::function<void()> open;
    std::string reply;
    std::vector<bool> answers;
    std::vector<std::pair<const char*, std::string>> keys;
    std::vector<const char*> absent;
  } cases[] = {
      {"job",
       [] {
         PutJob();
         Quiz()->Show();
       },
       QuizJson(5, 100),
       {true, true, false, true, false},
       {{"earned_cash", "60"},
        {"post_job", "1"},
        {"received_diploma", "1"},
        {"correct_answers", "3"},
        {"user_job_id", "55"},
        {"job_id", "7"}},
       {"earned", "souvenir_id", "event_id"}},
      // A souvenir quiz keeps the default table whatever the reply sends.
      {"souvenir",
       [] {
         ParameterPassing::PutParameter("souvenir_id", "3");
         ParameterPassing::PutParameter("job_id", "7");
         Quiz()->Show(true);
       },
       QuizJson(10, 100, R"({"1": 1})"),
       {true, true, true, false, true, true, true, true, true, true},
       {{"earned_cash", "90"}, {"correct_answers", "9"}, {"souvenir_id", "3"}},
       {"post_job", "job_id", "earned"}},
      // An event keeps its bundle's salary and the default full salary.
      {"city event",
       [] {
         CityEvent::IsPlayingEvent() = true;
         CityEvent::IsPlayingRewardId() = 4;
         CityEvent::CurrentEventId() = 9;
         PutJob();
         Quiz()->Show();
       },
       QuizJson(5, 100),
       {true, true, true, true, true},
       {{"earned", "200"}, {"event_reward_id", "4"}, {"event_id", "9"}},
       {"post_job", "earned_cash", "job_id"}},
      {"city diploma",
       [] { Quiz()->ShowCityDiploma(8, 2); },
       kDiplomaReply,
       {true, true, false, true, false, false},
       {{"city_diploma_number", "2"}, {"answer_streak", "2"}, {"city_diploma_results", "1"}},
       {"post_job", "earned_cash", "earned"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    server().ClearReceived();
    if (c.reply == kDiplomaReply)
      GameTest::Answer(QuestionController::kCityDiplomaScript, R"({"data": )" + Questions(6) + "}");
    else
      GameTest::Answer(QuestionController::kQuestionsScript, c.reply);
    c.open();
    if (c.reply == kDiplomaReply) {
      EXPECT_EQ(Result("city_diploma_number"), "2");
    }
    Play(c.answers);
    for (const auto& [key, value] : c.keys) EXPECT_EQ(Result(key), value) << key;
    for (const char* key : c.absent) EXPECT_EQ(Result(key), "<none>") << key;
  }
  // The event's play state is reset; only the souvenir's full quiz paid a
  // ticket; the event sent no question count.
  EXPECT_FALSE(CityEvent::IsPlayingEvent());
  EXPECT_EQ(CityEvent::IsPlayingRewardId(), 0);
  EXPECT_EQ(CityEvent::CurrentEventId(), 0);
}

// A city-diploma run ends on its third wrong answer or when the streak has
// covered the whole list; a used-up list is asked again in a new order.
TEST_F(QuestionControllerTest, ACityDiplomaRunEndsOnThreeWrongOrAStreakOfTheWholeList) {
  const struct {
    const char* name;
    // Through ShowCityDiploma(requirement, number), else through the bundle
    // key alone.
    bool direct;
    std::vector<bool> answers;
    const char* streak;
    const char* number;
    bool greatJob;
  } cases[] = {
      {"a streak of the whole list", true, {true, true, true}, "3", "3", true},
      {"the list asked again", false, {true, false, true, true, true}, "3", "<none>", false},
      {"three wrong", true, {false, true, false, false}, "1", "3", false},
  };
  GameTest::Answer(QuestionController::kCityDiplomaScript, R"({"data": )" + Questions(3) + "}");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    TextInfoScript::Current() = nullptr;
    if (c.direct) {
      Quiz()->ShowCityDiploma(2, 3);
    } else {
      ParameterPassing::PutParameter("city_diploma", "1");
      Quiz()->Show();
    }
    // The list starts again at its first question, so answers are counted.
    const size_t before = AnswersReported().size();
    bool greatJob = false;
    for (size_t i = 0; i < c.answers.size(); ++i) {
      ASSERT_TRUE(
          RunUntil([&] { return Quiz()->mayClick && AnswersReported().size() == before + i; }, 15))
          << i;
      Answer(c.answers[i]);
      auto& line = TextInfoScript::Current();
      greatJob = greatJob || (line && line->Text->text == TrekvaleManager::GetTranslatedTerm(
                                                              QuestionController::kGreatJobTerm));
    }
    ASSERT_TRUE(RunUntil(Closed, 15));
    EXPECT_EQ(AnswersReported().size() - before, c.answers.size());
    EXPECT_EQ(Result("answer_streak"), c.streak);
    EXPECT_EQ(Result("city_diploma_results"), "1");
    EXPECT_EQ(Result("city_diploma_number"), c.number);
    EXPECT_EQ(Quiz()->cityDiplomaRequirement, c.direct ? 2 : 8);
    EXPECT_EQ(greatJob, c.greatJob);
    EXPECT_EQ(Result("post_job"), "<none>");
  }
}

TEST_F(QuestionControllerTest, AFullyRightSouvenirQuizAddsOneTicketAndAnEventQuizNone) {
  const struct {
    const char* name;
    bool event;
    int tickets;
  } cases[] = {{"souvenir", false, 1}, {"city event", true, 0}};
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(5, 100));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearReceived();
    if (c.event) {
      CityEvent::IsPlayingEvent() = true;
      PutJob();
      Quiz()->Show();
    } else {
      ParameterPassing::PutParameter("souvenir_id", "3");
      ParameterPassing::PutParameter("job_id", "7");
      Quiz()->Show(true);
    }
    Play(std::vector<bool>(5, true));
    if (c.tickets)
      EXPECT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kAddTicketsScript); }, 5));
    else
      RunFor(3);
    EXPECT_EQ(TimesPosted(CurrencyManager::kAddTicketsScript), c.tickets);
    if (c.tickets) {
      EXPECT_EQ(Calls(CurrencyManager::kAddTicketsScript).at(0).Field("t"), "1");
    }
    EXPECT_EQ(Calls(QuestionController::kQuestionsScript).at(0).Field("q_count").has_value(),
              false);
  }
}

TEST_F(QuestionControllerTest, TheQuestionTimerRunsOnTheRealTimeClockAndTimesOutAsAWrongAnswer) {
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(3, 100));
  PutJob();
  Quiz()->Show();
  ASSERT_TRUE(Asks());
  QuestionController* quiz = Quiz();
  // The engine's time scale does not stretch the question's seconds.
  engine::Time::set_timeScale(0.5);
  RunFor(0.8);
  EXPECT_EQ(quiz->counterText->text, "20");
  EXPECT_FALSE(quiz->soundTimerIsPlaying);
  ASSERT_TRUE(RunUntil([quiz] { return quiz->currentTime < 19; }, 2));
  EXPECT_EQ(quiz->counterText->text, "19");
  // The clock sound waits for the last five seconds, then starts once.
  ASSERT_TRUE(RunUntil([quiz] { return quiz->currentTime <= 5.1f; }, 20));
  EXPECT_FALSE(quiz->soundTimerIsPlaying);
  ASSERT_TRUE(RunUntil([quiz] { return quiz->soundTimerIsPlaying; }, 1));
  EXPECT_EQ(quiz->counterText->text, "5");
  const int right = RightSlot();
  // Played once, the looping one-second clip only wraps from its end; a
  // fresh start shows as its playback time falling back from earlier on.
  engine::AudioSource* clock = AudioHandler::Instance()->clock5Source.get();
  ASSERT_NE(clock, nullptr);
  int restarts = 0;
  int silentFrames = 0;
  double last = -1;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!quiz->mayClick) return true;
        if (!clock->isPlaying()) ++silentFrames;
        if (clock->time() < last && last < 0.9) ++restarts;
        last = clock->time();
        return false;
      },
      6));
  EXPECT_EQ(restarts, 0);
  EXPECT_LE(silentFrames, 1);
  engine::Time::set_timeScale(1);
  EXPECT_EQ(quiz->counterText->text, "0");
  EXPECT_FLOAT_EQ(quiz->currentTime, 0);
  EXPECT_EQ(quiz->correctAnswers, 0);
  EXPECT_EQ(AnswersReported(), std::vector<std::string>{"0"});
  // The right alternative shows its right look; the others stay normal.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(Button(k)->sprite->sprite,
              k == right ? Button(k)->correctSprite : Button(k)->normalSprite)
        << k;
  // The time-out left the clock sound on; a tapped answer stops it.
  EXPECT_TRUE(quiz->soundTimerIsPlaying);
  ASSERT_TRUE(Asks(1));
  RunFor(16);
  ASSERT_TRUE(quiz->soundTimerIsPlaying);
  Answer(false);
  EXPECT_FALSE(quiz->soundTimerIsPlaying);
  // A wrong tap reports the tapped alternative's id.
  ASSERT_EQ(AnswersReported().size(), 2u);
  EXPECT_EQ(AnswersReported()[1], std::to_string(101 * 10 + (RightSlot() + 1) % 4 + 1));
  // A wait of exactly the question's seconds ends it.
  ASSERT_TRUE(Asks(2));
  RunFor(20);
  EXPECT_FALSE(quiz->mayClick);
  ASSERT_EQ(AnswersReported().size(), 3u);
  EXPECT_EQ(AnswersReported()[2], "0");
  ASSERT_TRUE(RunUntil(Closed, 15));
  EXPECT_EQ(Result("correct_answers"), "0");
}

TEST_F(QuestionControllerTest,
       APictureQuestionOpensWhenThePictureIsInOrFailsOrAtTheLatestAfterTenSeconds) {
  const struct {
    const char* name;
    const char* file;
    // The loader never gets a download slot, so it never calls back.
    bool stuck;
  } cases[] = {{"loads", "red.png", false},
               {"fails", "missing.png", false},
               {"never calls back", "red.png", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    GameTest::Answer(QuestionController::kQuestionsScript,
                     R"({"job": {"name": "Pictures", "max_salary": 100, "salary_per_item_float": 10,
                         "min_success_salary_float": 50}, "questions": [)" +
                         QuestionJson(1, 2, ImageUrl(c.file)) + "]}");
    AsyncImageScript::MAX_ACTIVE_LOADS() = c.stuck ? 0 : 20;
    PutJob();
    Quiz()->Show();
    QuestionController* quiz = Quiz();
    ASSERT_TRUE(RunUntil([quiz] { return quiz->currentQuestionObject.get() != nullptr; }, 10));
    QuestionObjectScript* card = quiz->currentQuestionObject.get();
    EXPECT_TRUE(card->IsImageQuestion);
    EXPECT_TRUE(card->ImageQuestion->activeSelf());
    EXPECT_FALSE(card->TextQuestion->activeSelf());
    if (c.stuck) {
      RunFor(QuestionObjectScript::kSlideSeconds + QuestionController::kPictureDeadlineSeconds -
             0.5);
      EXPECT_FALSE(quiz->mayClick);
      EXPECT_TRUE(card->QuestionImageLoading->activeSelf());
    }
    ASSERT_TRUE(Asks(0, 12));
    // The question's seconds start only now.
    EXPECT_FLOAT_EQ(quiz->currentTime, 20);
    EXPECT_EQ(card->ImageQuestionText->text, "Q1?");
    EXPECT_FALSE(card->QuestionImageLoading->activeSelf());
    if (!c.stuck) {
      ASSERT_TRUE(card->QuestionImage->Image->sprite);
      EXPECT_EQ(card->QuestionImage->Image->sprite->name,
                std::string(c.file) == "red.png" ? ImageUrl(c.file)
                                                 : AsyncImageScript::kBadConnectionSprite);
    }
    Answer(true);
    ASSERT_TRUE(RunUntil(Closed, 15));
    EXPECT_EQ(Result("correct_answers"), "1");
  }
  AsyncImageScript::MAX_ACTIVE_LOADS() = 20;
}

TEST_F(QuestionControllerTest, AFailedOrUnusableReplyClosesTheQuizWithoutAResult) {
  const std::string job =
      R"("job": {"name": "J", "max_salary": 100, "salary_per_item_float": 10,
                 "min_success_salary_float": 50})";
  auto alternatives = [](const std::string& list) {
    return R"("questions": [{"id": 1, "question": "Q", "alternatives": [)" + list + "]}]";
  };
  const std::string four =
      R"({"i": 1, "answer": "a", "correct": 1}, {"i": 2, "answer": "b", "correct": 0},
         {"i": 3, "answer": "c", "correct": 0})";
  struct Case {
    const char* name;
    std::optional<backend::Fault> fault;
    std::string body;
    const char* script;
  } cases[] = {
      {"no reply", backend::Fault::HttpError(), "", QuestionController::kQuestionsScript},
      {"not json", backend::Fault::MalformedBody(), "", QuestionController::kQuestionsScript},
      {"no job block", std::nullopt, "{" + alternatives(four + R"(, {"i": 4, "correct": 0})") + "}",
       QuestionController::kQuestionsScript},
      {"no questions", std::nullopt, "{" + job + "}", QuestionController::kQuestionsScript},
      {"empty questions", std::nullopt, "{" + job + R"(, "questions": []})",
       QuestionController::kQuestionsScript},
      {"questions not a list", std::nullopt, "{" + job + R"(, "questions": 3})",
       QuestionController::kQuestionsScript},
      {"three alternatives", std::nullopt, "{" + job + ", " + alternatives(four) + "}",
       QuestionController::kQuestionsScript},
      {"no right alternative", std::nullopt,
       "{" + job + ", " + alternatives(R"({"i": 1, "correct": 0}, {"i": 2, "correct": "0"},
                           {"i": 3, "correct": false}, {"i": 4, "correct": 0})") +
           "}",
       QuestionController::kQuestionsScript},
      {"unparsable i", std::nullopt,
       "{" + job + ", " + alternatives(four + R"(, {"i": "4b", "correct": 0})") + "}",
       QuestionController::kQuestionsScript},
      {"city diploma without data", std::nullopt, R"({"questions": []})",
       QuestionController::kCityDiplomaScript},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().log().Clear();
    server().ClearFaults();
    if (c.fault)
      server().InjectFault(c.script, *c.fault);
    else
      GameTest::Answer(c.script, c.body);
    ParameterPassing::PutResult("stale", "1");
    if (std::string(c.script) == QuestionController::kCityDiplomaScript) {
      Quiz()->ShowCityDiploma(8, 1);
    } else {
      PutJob();
      Quiz()->Show();
    }
    ASSERT_TRUE(RunUntil(Closed, 10));
    // The client may or may not have read a broken body as no reply.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, QuestionController::kNoQuestionsLog) ||
                Logged(engine::LogLevel::Warning, QuestionController::kFailedReplyLog));
    if (!c.fault) {
      EXPECT_TRUE(Logged(engine::LogLevel::Warning, QuestionController::kFailedReplyLog));
    }
    EXPECT_EQ(Result("stale"), "<none>");
    EXPECT_EQ(Result("post_job"), "<none>");
    EXPECT_EQ(Param("job_id"), "<none>");
    EXPECT_TRUE(menu_->activeSelf());
    RunFor(5);
    EXPECT_FALSE(Quiz()->started);
    EXPECT_EQ(Quiz()->currentQuestionObject.get(), nullptr);
  }
}

TEST_F(QuestionControllerTest, AnEventQuizThatCannotLoadEndsTheEventsPlay) {
  server().InjectFault(QuestionController::kQuestionsScript, backend::Fault::HttpError());
  CityEvent::IsPlayingEvent() = true;
  CityEvent::IsPlayingRewardId() = 4;
  CityEvent::CurrentEventId() = 9;
  PutJob();
  Quiz()->Show();
  ASSERT_TRUE(RunUntil(Closed, 10));
  EXPECT_FALSE(CityEvent::IsPlayingEvent());
  EXPECT_EQ(CityEvent::IsPlayingRewardId(), 0);
  EXPECT_EQ(CityEvent::CurrentEventId(), 0);
}

TEST_F(QuestionControllerTest, MissingJobKeysAreLoggedAndTheQuizPlaysOnWithZeros) {
  GameTest::Answer(
      QuestionController::kQuestionsScript,
      R"({"job": {"name": "J", "max_salary": "lots"}, "questions": )" + Questions(2) + "}");
  PutJob();
  Quiz()->Show();
  ASSERT_TRUE(Asks());
  for (const char* key : {"salary_per_item_float", "min_success_salary_float", "max_salary"})
    EXPECT_TRUE(
        Logged(engine::LogLevel::Warning, std::string(QuestionController::kMissingJobKeyLog) + key))
        << key;
  EXPECT_EQ(Quiz()->maxSalary, 0);
  Play({true, true});
  EXPECT_EQ(Result("earned_cash"), "0");
  EXPECT_EQ(Result("received_diploma"), "1");
  // A fully right quiz on such a reply has nothing to double and keeps
  // the job's one double cash.
  ParameterPassing::ClearResults();
  GameTest::Answer(QuestionController::kQuestionsScript,
                   R"({"job": {"name": "J"}, "questions": )" + Questions(10) + "}");
  PutJob();
  Quiz()->Show();
  Play(std::vector<bool>(10, true));
  EXPECT_EQ(Result("earned_cash"), "0");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("X2_RECEIVED_7"), 0);
}

TEST_F(QuestionControllerTest, TheHelpFingerPointsAtTheRightAnswerOnlyUntilTheDiplomaSalary) {
  // Ten questions at 100: the diploma's 40 is reached by the fourth right
  // answer.
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(10, 100));
  PutJob();
  Quiz()->Show(false, true);
  EXPECT_EQ(Param("help"), "<none>");
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(Asks(i)) << i;
    RunFor(QuestionAnswer::kFingerDelaySeconds + 0.1);
    const int right = RightSlot();
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Button(k)->Finger->activeSelf(), k == right && Quiz()->currentCash < 40)
          << "question " << i << ", button " << k;
    Answer(true);
    EXPECT_FALSE(Button(right)->Finger->activeSelf());
  }
}

TEST_F(QuestionControllerTest, AChestKeyIsEarnedOnceOnTheRightAnswerThatReachesItsCount) {
  ChestsManager::ParseResults(
      true, Json::parse(R"({"current_keys": 0, "keys": 3, "next_start_seconds": 0})"));
  ChestsManager::JobQuestionsMin() = 3;
  ChestsManager::JobQuestionsMax() = 4;
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(6, 100));
  PutJob();
  Quiz()->Show();
  const std::vector<bool> pattern{true, false, true, false, true, true};
  int right = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    ASSERT_TRUE(Asks(static_cast<int>(i))) << i;
    EXPECT_EQ(Result("key_received"), right >= 3 ? "1" : "<none>") << i;
    Answer(pattern[i]);
    right += pattern[i] ? 1 : 0;
    EXPECT_EQ(Result("key_received"), right >= 3 ? "1" : "<none>") << i;
  }
  ASSERT_TRUE(RunUntil(Closed, 15));
  EXPECT_TRUE(Quiz()->keyEarned);
}

TEST_F(QuestionControllerTest, AQuizWithoutAJobIdClosesBeforeAnyRequest) {
  for (const char* jobId : {"0", "abc", ""}) {
    SCOPED_TRACE(jobId);
    PutJob(jobId);
    Quiz()->Show();
    EXPECT_FALSE(QuestionController::IsShown());
    EXPECT_EQ(Param("job_id"), "<none>");
    EXPECT_EQ(Param("user_job_id"), "<none>");
  }
  ParameterPassing::ClearParameter("job_id");
  Quiz()->Show();
  EXPECT_FALSE(QuestionController::IsShown());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, QuestionController::kMissingParametersLog));
  Frames(10);
  EXPECT_FALSE(Posted(QuestionController::kQuestionsScript));
}

// A bundle with the job id but without its salary keys still asks for,
// pays and records that job, never the one played before.
TEST_F(QuestionControllerTest, AJobWithoutSalaryKeysIsRecordedUnderItsOwnId) {
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(10, 100));
  PutJob("7");
  Quiz()->Show();
  Play(std::vector<bool>(10, true));
  ASSERT_EQ(Result("job_id"), "7");
  ParameterPassing::ClearResults();
  for (const char* key : {"salary_per_item", "min_success_salary", "job_level"})
    ParameterPassing::ClearParameter(key);
  ParameterPassing::PutParameter("job_id", "9");
  Quiz()->Show();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, QuestionController::kMissingParametersLog));
  Play(std::vector<bool>(10, true));
  EXPECT_EQ(Calls(QuestionController::kQuestionsScript).back().Field("i"), "9");
  EXPECT_EQ(Result("job_id"), "9");
  EXPECT_EQ(Result("earned_cash"), "200");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("X2_RECEIVED_9"), 1);
}

// The salary per item is the launch keys' until the reply's decimal one,
// read in float and cut to a whole number, replaces it; an event keeps
// the launch keys' one.
TEST_F(QuestionControllerTest, TheSalaryPerItemComesFromTheReplyCutToAWholeNumber) {
  const struct Case {
    const char* name;
    bool event;
    const char* member;  // the job block's salary member, if any
    int32_t perItem;
  } cases[] = {
      {"a decimal", false, R"("salary_per_item_float": 12.9, )", 12},
      {"text", false, R"("salary_per_item_float": "7.5", )", 7},
      // Read in float first, this rounds up to 3 before the cut.
      {"just below a whole", false, R"("salary_per_item_float": 2.9999999999, )", 3},
      {"missing", false, "", 0},
      {"an event", true, R"("salary_per_item_float": 12.9, )", 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CityEvent::IsPlayingEvent() = c.event;
    GameTest::Answer(QuestionController::kQuestionsScript,
                     std::string(R"({"job": {"name": "J", )") + c.member +
                         R"("max_salary": 100, "min_success_salary_float": 40}, "questions": )" +
                         Questions(2) + "}");
    PutJob();
    ParameterPassing::PutParameter("salary_per_item", "15");
    Quiz()->Show();
    EXPECT_EQ(Quiz()->SalaryPerItem, 15);
    ASSERT_TRUE(Asks());
    EXPECT_EQ(Quiz()->SalaryPerItem, c.perItem);
    Quiz()->Hide();
  }
  CityEvent::IsPlayingEvent() = false;
}

// The player's job goes into the result when this quiz's bundle names it,
// also without the salary keys, and never from a quiz played before.
TEST_F(QuestionControllerTest, TheUserJobIdRecordedIsThisQuizsOwn) {
  const struct Case {
    const char* name;
    bool salaryKeys;
    const char* userJobId;  // null leaves the key out
    const char* recorded;
  } cases[] = {
      {"full keys", true, "55", "55"},
      {"no salary keys", false, "56", "56"},
      {"none after one", true, nullptr, "<none>"},
      {"none without salary keys", false, nullptr, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(2, 100));
    PutJob("8");
    ParameterPassing::ClearParameter("user_job_id");
    if (c.userJobId) ParameterPassing::PutParameter("user_job_id", c.userJobId);
    if (!c.salaryKeys)
      for (const char* key : {"salary_per_item", "min_success_salary", "job_level"})
        ParameterPassing::ClearParameter(key);
    Quiz()->Show();
    EXPECT_EQ(Quiz()->UserJobId, c.userJobId ? std::stoll(c.userJobId) : 0);
    Play({true, true});
    EXPECT_EQ(Result("job_id"), "8");
    EXPECT_EQ(Result("user_job_id"), c.recorded);
  }
}

// Opening again while a quiz is up replaces it: the city's menu and board
// come back when it closes, and nothing of the earlier quiz (its
// countdown, its coin count-up) runs on into the new one or the city.
TEST_F(QuestionControllerTest, ASecondOpeningReplacesTheOpenQuizAndLeavesNothingBehind) {
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(10, 100));
  GameObject* board = GameObject::Create(DepartureSystemScript::kObjectName);
  board->AddComponent<DepartureSystemScript>();
  const auto countdowns = [] { return engine::FindObjectsOfType<CountdownScript>(true).size(); };
  const struct {
    const char* name;
    std::function<void()> reopen;
  } cases[] = {{"job",
                [] {
                  PutJob("8");
                  Quiz()->Show();
                }},
               {"city diploma", [] { Quiz()->ShowCityDiploma(8, 1); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutJob();
    Quiz()->Show();
    c.reopen();
    EXPECT_FALSE(menu_->activeSelf());
    EXPECT_FALSE(board->activeSelf());
    Quiz()->Hide();
    EXPECT_TRUE(menu_->activeSelf());
    EXPECT_TRUE(board->activeSelf());
    Frames(2);
  }

  // A close during the countdown takes it away with the popup.
  PutJob();
  Quiz()->Show();
  ASSERT_TRUE(RunUntil([&] { return countdowns() == 1; }, 5));
  Quiz()->Hide();
  Frames(2);
  EXPECT_EQ(countdowns(), 0u);
  RunFor(4);
  EXPECT_FALSE(Quiz()->started);

  // A reopening during the countdown runs one countdown, the new one.
  PutJob();
  Quiz()->Show();
  ASSERT_TRUE(RunUntil([&] { return countdowns() == 1; }, 5));
  PutJob();
  Quiz()->Show();
  size_t most = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        most = std::max(most, countdowns());
        return Quiz()->started && Quiz()->mayClick;
      },
      10));
  EXPECT_EQ(most, 1u);

  // The earlier quiz's coins are not counted up into the new one.
  Answer(true);
  ASSERT_GT(Quiz()->currentCash, 0);
  PutJob();
  Quiz()->Show();
  RunFor(2);
  EXPECT_EQ(Quiz()->CashContainer->text, "0");
}

// Without its countdown the quiz starts at once rather than hang.
TEST_F(QuestionControllerTest, AQuizWhoseCountdownCannotBeMadeStartsAtOnce) {
  engine::Resources::Unregister(CountdownScript::kTemplatePath);
  GameTest::Answer(QuestionController::kQuestionsScript, QuizJson(2, 100));
  PutJob();
  Quiz()->Show();
  ASSERT_TRUE(Asks(0, 5));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, QuestionController::kNoCountdownLog));
  Play({true, true});
  EXPECT_EQ(Result("correct_answers"), "2");
}

TEST(QuestionRecordTest, AnswerFlagsAndPicturesReadInEveryStyleTheBackendSends) {
  const struct {
    const char* correct;
    bool right;
  } flags[] = {{R"("0")", false}, {"0", false}, {"false", false}, {R"("1")", true},
               {"1", true},       {"2", true},  {"true", true}};
  for (const auto& f : flags) {
    const auto q = Question::Read(Json::parse(
        std::string(R"({"id": "9", "alternatives": [{"i": "3", "answer": "x", "correct": )") +
        f.correct + "}]}"));
    ASSERT_TRUE(q.has_value()) << f.correct;
    ASSERT_EQ(q->answers.size(), 1u);
    EXPECT_EQ(q->answers[0].correct, f.right) << f.correct;
    EXPECT_EQ(q->answers[0].index, 3);
    EXPECT_EQ(q->id, 9);
  }
  for (const char* picture : {R"("image_url": "",)", ""}) {
    const auto q =
        Question::Read(Json::parse(std::string("{") + picture + R"("alternatives": []})"));
    ASSERT_TRUE(q.has_value());
    EXPECT_FALSE(q->imageUrl.has_value()) << picture;
  }
  EXPECT_TRUE(Question::Read(Json::parse(R"({"image_url": "p.png", "alternatives": []})"))
                  ->imageUrl.has_value());
  EXPECT_FALSE(Question::Read(Json::parse(R"({"alternatives": 1})")).has_value());
  EXPECT_FALSE(Question::Read(Json::parse("[1]")).has_value());
  for (const char* i : {R"("x")", R"("3.5")", "3.5", "null", R"("")", "4294967296"}) {
    std::string why;
    EXPECT_FALSE(
        Question::Read(Json::parse(std::string(R"({"alternatives": [{"i": )") + i + "}]}"), &why)
            .has_value())
        << i;
    EXPECT_FALSE(why.empty()) << i;
  }
}

}  // namespace

namespace {

using testing_support::kNoon;

// The quizzes the backend seeds for a new player's starter jobs, played
// fully right through the real replies.
class SeededQuizTest : public QuestionControllerTest {
 protected:
  void SetUp() override {
    QuestionControllerTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    ASSERT_FALSE(GiveLoggedInPlayer(kNoon, 50).empty());
    // His first look at his jobs hands him the starter jobs.
    JobsManager::Init(6)->RemoveAndRefresh();
    ASSERT_TRUE(RunUntil([this] { return Posted(JobsManager::kUserJobsScript); }, 10));
    RunFor(1);
  }
};

TEST_F(SeededQuizTest, TheSeededQuizzesPayOnTheirOwnCurveAndOpenTheirPicture) {
  const struct {
    const char* name;
    const char* jobId;
    int questions;
    // The trattoria's table comes out of key order: 0.1, 0.25, 0.4,
    // 0.55, ... of 70, the halves rounded to the even neighbour.
    std::vector<int> cash;
    int pictures;
  } cases[] = {
      {"fountain guide", "15", 10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 1},
      {"trattoria host", "16", 7, {7, 18, 28, 38, 49, 60, 70}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterPassing::ClearResults();
    PutJob(c.jobId);
    Quiz()->Show();
    ASSERT_TRUE(Asks(0, 20));
    ASSERT_EQ(static_cast<int>(Quiz()->questions.size()), c.questions);
    int pictures = 0;
    for (const auto& item : Quiz()->questions) pictures += item.question.imageUrl ? 1 : 0;
    EXPECT_EQ(pictures, c.pictures);
    std::vector<int> cash;
    for (int i = 0; i < c.questions; ++i) {
      ASSERT_TRUE(Asks(i, 20)) << i;
      if (Quiz()->currentQuestionObject->IsImageQuestion) {
        const auto& sprite = Quiz()->currentQuestionObject->QuestionImage->Image->sprite;
        ASSERT_TRUE(sprite);
        EXPECT_NE(sprite->name, AsyncImageScript::kBadConnectionSprite);
      }
      Answer(true);
      cash.push_back(Quiz()->currentCash);
    }
    EXPECT_EQ(cash, c.cash);
    ASSERT_TRUE(RunUntil(Closed, 15));
    EXPECT_EQ(Result("earned_cash"), std::to_string(2 * c.cash.back()));
    EXPECT_EQ(Result("job_id"), c.jobId);
  }
}

}  // namespace
