// The job quiz's boosters and its report flag in the text view, in a real
// city against the loopback backend: each is numbered for the whole
// question, so a tap late in a question still reaches it. A booster spent
// then takes effect (the 50/50 takes two wrong answers away, the freeze
// holds the seconds) and the owned count falls; a flagged question comes
// back in the reports popup once the quiz is over.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "RemoteValues.h"
#include "TextView.h"
#include "backend/Server.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/PreJobController.h"
#include "game/quiz/QuestionAnswer.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/ReportQuestionsPopup.h"
#include "game/services/FirebaseManager.h"
#include "platform/CloudServicesStandIn.h"

using testing_support::CityArrival;
using trekvale::Commands;
using trekvale::TextView;

namespace {

using testing_support::kNoon;
constexpr int64_t kOwned = 3;

class QuizBoostersTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    const std::string uid = GiveLoggedInPlayer(kNoon, 40);
    for (const char* type : {"5050", "freeze", "bullseye"})
      server().Db().Execute(
          "INSERT OR REPLACE INTO boosters (account_id, booster_type, amount) "
          "SELECT account_id, ?, ? FROM devices WHERE uid = ?",
          {std::string(type), kOwned, std::stoll(uid)});
    trekvale::AddGameDescribers(view);
    // The boosters open on the first day.
    trekvale::SetRemoteValues({{game::FirebaseManager::kBoosterUnlocks,
                                R"({"5050_day": 0, "freeze_day": 0, "bullseye_day": 0})"}});
    game::FirebaseManager::Init(false);
    ASSERT_TRUE(RunUntil(
        [] { return platform::CloudServicesStandIn::Current().calls().Count("Activate") > 0; }, 5));
    Frames(2);
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The number the screen gives the first object whose line holds that.
  std::string NumberOf(const std::string& start) {
    const std::string screen = Screen();
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const auto& t : list[i].texts) line += " \"" + t + "\"";
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(start) != std::string::npos) return std::to_string(i + 1);
    }
    ADD_FAILURE() << start << " is not listed\n" << screen;
    return "0";
  }
  static game::QuestionController* Quiz() {
    return engine::FindObjectOfType<game::QuestionController>();
  }
  static bool QuizAsks() {
    auto* quiz = Quiz();
    return game::QuestionController::IsShown() && quiz && quiz->mayClick;
  }
  // Into the first question of a quiz job, through its pre-job screen.
  void StartQuiz() {
    EnterCity(CityArrival::FromStartScreen);
    commands.Run(NumberOf("JOB_QUIZ "));
    ASSERT_TRUE(RunUntil(
        [] {
          auto* pre = engine::FindObjectOfType<game::PreJobController>();
          return pre && pre->Job_;
        },
        10));
    RunFor(0.5);
    commands.Run(NumberOf("PreJobStartButton"));
    ASSERT_TRUE(RunUntil(QuizAsks, 15));
  }
  // The seconds the quiz shows.
  std::string Seconds() {
    std::smatch m;
    const std::string screen = Screen();
    return std::regex_search(screen, m, std::regex("\nQuiz: [^\n]*; ([0-9]+) s;")) ? m[1].str()
                                                                                   : "none";
  }
  int ListedAnswers() {
    Screen();
    int n = 0;
    for (const auto& t : view.tappables())
      for (const auto& s : t.states) n += s.rfind("answer ", 0) == 0 ? 1 : 0;
    return n;
  }

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

// Late in a question each booster is still numbered, and its tap spends
// one and does what it is for.
TEST_F(QuizBoostersTextViewTest, ABoosterTappedLateInAQuestionTakesEffectAndIsSpent) {
  ASSERT_NO_FATAL_FAILURE(StartQuiz());
  game::QuestionController* quiz = Quiz();
  commands.Run("wait 8");
  ASSERT_TRUE(QuizAsks()) << out.str();
  ASSERT_EQ(quiz->currentQuestionNumber, 0);
  EXPECT_EQ(ListedAnswers(), 4) << out.str();

  // The 50/50 leaves the right answer and one wrong one to number.
  commands.Run(NumberOf("(5050, 3 owned)"));
  RunFor(1);
  EXPECT_EQ(game::CurrencyManager::GetBoosters("5050"), kOwned - 1);
  EXPECT_EQ(ListedAnswers(), 2) << out.str();
  int removed = 0;
  for (int k = 0; k < 4; ++k) {
    const auto& answer = quiz->questions[0].question.answers[static_cast<size_t>(k)];
    auto* button =
        quiz->answerObjects[static_cast<size_t>(k)]->GetComponent<game::QuestionAnswer>();
    const bool gone = button->hasBeenRemoved;
    removed += gone ? 1 : 0;
    EXPECT_FALSE(gone && answer.correct) << k;
  }
  EXPECT_EQ(removed, 2);
  // Once a question: the spent button takes no second tap.
  EXPECT_EQ(Screen().find("(5050, "), std::string::npos) << out.str();

  // The freeze holds the seconds while time passes.
  commands.Run(NumberOf("(freeze, 3 owned)"));
  RunFor(0.5);
  EXPECT_EQ(game::CurrencyManager::GetBoosters("freeze"), kOwned - 1);
  const std::string held = Seconds();
  commands.Run("wait 6");
  EXPECT_EQ(Seconds(), held) << out.str();
  EXPECT_TRUE(QuizAsks());
  EXPECT_EQ(quiz->currentQuestionNumber, 0);
}

// The flag is numbered for the whole question; a late tap puts the
// question on the list that the reports popup shows after the quiz.
TEST_F(QuizBoostersTextViewTest, AFlagTappedLateInAQuestionComesBackInTheReportsPopup) {
  ASSERT_NO_FATAL_FAILURE(StartQuiz());
  game::QuestionController* quiz = Quiz();
  const std::string flagged = quiz->questions[0].question.question;
  commands.Run("wait 10");
  ASSERT_TRUE(QuizAsks()) << out.str();
  commands.Run(NumberOf("(flag this question)"));
  RunFor(0.5);
  EXPECT_EQ(Screen().find("(flag this question)"), std::string::npos) << out.str();

  // The rest answered by number, each as it opens.
  const size_t count = quiz->questions.size();
  for (size_t n = 0; n < count; ++n) {
    ASSERT_TRUE(RunUntil(
        [&] { return QuizAsks() && quiz->currentQuestionNumber == static_cast<int>(n); }, 15))
        << n << "\n"
        << out.str();
    RunFor(0.5);
    Screen();
    commands.Run("1");
  }
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<game::ReportQuestionsPopup>(); }, 20))
      << out.str();
  RunFor(1.5);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("\nReports: 1 to send\nReport 1: " + flagged + ";"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("(send: badly written)"), std::string::npos) << screen;
}

}  // namespace
