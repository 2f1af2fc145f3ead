// The question games in the text view, in a real city against the loopback
// backend: the street question from its place, the city diploma's levels
// as the backend records them, the reports popup typed into and sent, and
// the community's job naming with a player's text shown as typed.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionItem.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportQuestionsPopup.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/ui/PopupsManager.h"

using testing_support::CityArrival;
using trekvale::Commands;
using trekvale::TextView;

namespace {

using testing_support::kNoon;

class QuizTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid = GiveLoggedInPlayer(kNoon, 40);
    trekvale::AddGameDescribers(view);
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The number the screen gives the first object whose line holds that.
  std::string NumberOf(const std::string& start) {
    Screen();
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const auto& t : list[i].texts) line += " \"" + t + "\"";
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(start) != std::string::npos) return std::to_string(i + 1);
    }
    ADD_FAILURE() << start << " is not listed\n" << out.str();
    return "0";
  }
  // Taps the first numbered object whose line holds that and waits for
  // `until`; the screen then.
  std::string TapThen(const std::string& line, const std::function<bool()>& until,
                      double seconds = 10) {
    commands.Run(NumberOf(line));
    EXPECT_TRUE(RunUntil(until, seconds)) << "after tapping " << line << "\n" << out.str();
    RunFor(0.5);
    return Screen();
  }
  int64_t Account() {
    auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    return rows.empty() ? 0 : rows[0]["account_id"].get<int64_t>();
  }
  int64_t City() {
    auto rows =
        server().Db().Query("SELECT current_city_id FROM accounts WHERE id = ?", {Account()});
    return rows.empty() ? 0 : rows[0]["current_city_id"].get<int64_t>();
  }

  std::string uid;
  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

game::SingleQuestion2Controller* StreetPopup() {
  return engine::FindObjectOfType<game::SingleQuestion2Controller>();
}

// The street question from its place: the header, energy, pay and seconds,
// the question, its answers numbered; a tap on the right one marks it and,
// once the popup has closed, the city pays its coins.
TEST_F(QuizTextViewTest, AStreetQuestionIsAnsweredFromItsPlace) {
  EnterCity(CityArrival::FromStartScreen);
  std::string screen = TapThen("SINGLEQUESTION", [] {
    auto* popup = StreetPopup();
    return popup && popup->QuestionStarted;
  });
  game::SingleQuestion2Controller* popup = StreetPopup();
  ASSERT_TRUE(popup && popup->Question) << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nStreet question: [^;\n]+; energy 30; pays " +
                                                   std::to_string(popup->Question->Salary) +
                                                   "; 1[45] s; answer by number\nQuestion: ")))
      << screen;
  EXPECT_NE(screen.find("\nQuestion: " + popup->Question->Question), std::string::npos) << screen;
  EXPECT_NE(screen.find("\"" + popup->Question->CorrectAlternative + "\" (answer)"),
            std::string::npos)
      << screen;

  const int64_t coins = game::CurrencyManager::Coins();
  const int64_t salary = popup->Question->Salary;
  screen = TapThen("\"" + popup->Question->CorrectAlternative + "\"",
                   [] { return StreetPopup() && StreetPopup()->Answered; });
  EXPECT_NE(screen.find("; answered\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\"" + popup->Question->CorrectAlternative + "\" (right)"),
            std::string::npos)
      << screen;
  ASSERT_TRUE(RunUntil([&] { return game::CurrencyManager::Coins() == coins + salary; }, 15))
      << Screen();
  EXPECT_EQ(Screen().find("Street question:"), std::string::npos) << out.str();
}

// The diploma's three levels as the backend records them: the price while
// playable, locked until the level before is completed, and a completed
// level's chest to claim or claimed.
TEST_F(QuizTextViewTest, TheDiplomaTellsEachLevelsStateFromTheBackend) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 4>> rows;  // level, best streak, completed, claimed
    const char* level1;
    const char* level2;
    const char* level3;
  } cases[] = {
      {"new",
       {},
       "best streak 0 of [0-9]+; play for [0-9]+ tickets and 10 energy",
       "best streak 0 of [0-9]+; locked",
       "best streak 0 of [0-9]+; locked"},
      {"tried", {{1, 3, 0, 0}}, "best streak 3 of [0-9]+; play for", "locked", "locked"},
      {"level 1 done",
       {{1, 8, 1, 0}},
       "; completed, chest to claim",
       "best streak 0 of [0-9]+; play for [0-9]+ tickets",
       "locked"},
      {"level 1 claimed, 2 done",
       {{1, 8, 1, 1}, {2, 12, 1, 0}},
       "; completed, chest claimed",
       "; completed, chest to claim",
       "; play for"},
  };
  EnterCity(CityArrival::FromStartScreen);
  const int64_t account = Account();
  const int64_t city = City();
  ASSERT_GT(city, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().Db().Execute("DELETE FROM city_diplomas WHERE account_id = ?", {account});
    for (const auto& r : c.rows)
      server().Db().Execute(
          "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, completed, "
          "claimed, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {account, city, int64_t{r[0]}, int64_t{r[1]}, int64_t{r[2]}, int64_t{r[3]}, kNoon});
    // As the city's place opens it: a template of the stack.
    game::PopupsManager::Instance()->ShowPopup(game::CityDiplomaPopup::kTemplateName, true, false,
                                               false, false, true);
    ASSERT_TRUE(RunUntil(
        [] {
          auto* popup = engine::FindObjectOfType<game::CityDiplomaPopup>();
          return popup && !popup->ButtonContainers.empty() &&
                 popup->ButtonContainers.back()->activeInHierarchy();
        },
        10));
    RunFor(0.5);
    const std::string screen = Screen();
    EXPECT_NE(screen.find("\nCity diploma: Rome; tickets "), std::string::npos) << screen;
    EXPECT_TRUE(std::regex_search(screen, std::regex(std::string("\nLevel 1: [^\n]*") + c.level1)))
        << screen;
    EXPECT_TRUE(std::regex_search(screen, std::regex(std::string("\nLevel 2: [^\n]*") + c.level2)))
        << screen;
    EXPECT_TRUE(std::regex_search(screen, std::regex(std::string("\nLevel 3: [^\n]*") + c.level3)))
        << screen;
    game::PopupsManager::Instance()->ClosePopup();
    ASSERT_TRUE(RunUntil([] { return !engine::FindObjectOfType<game::CityDiplomaPopup>(); }, 5));
    RunFor(1);
  }
}

// The reports popup: a row per flagged question, its description typed
// into the selected field, and the row sent with its kind.
TEST_F(QuizTextViewTest, AReportIsDescribedAndSentFromItsRow) {
  EnterCity(CityArrival::FromStartScreen);
  game::Question first;
  first.id = 1;
  first.question = "Which river runs through Rome?";
  game::Question second;
  second.id = 2;
  second.question = "How old is the Colosseum?";
  game::ReportQuestion::QuestionsToReport() = {first, second};
  game::ReportQuestionsPopup::ShowPopup();
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<game::ReportQuestionsPopup>(); }, 5));
  RunFor(1.5);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nReports: 2 to send\nReport 1: Which river runs through Rome?; "
                        "description \"\"; to send\nReport 2: How old is the Colosseum?; "),
            std::string::npos)
      << screen;
  commands.Run(NumberOf("(field)"));
  RunFor(0.2);
  EXPECT_NE(Screen().find("(field, selected)"), std::string::npos) << out.str();
  commands.Run("type It is the Tiber, not the Po");
  screen = Screen();
  EXPECT_NE(screen.find("Report 1: Which river runs through Rome?; description \"It is the "
                        "Tiber, not the Po\"; to send"),
            std::string::npos)
      << screen;
  commands.Run(NumberOf("(send: badly written)"));
  ASSERT_TRUE(RunUntil([this] { return TimesPosted("report_question.php") == 1; }, 5));
  RunFor(0.5);
  EXPECT_NE(Screen().find("\nReports: 1 to send\nReport 1: Which river runs through Rome?; "
                          "description \"It is the Tiber, not the Po\"; sent"),
            std::string::npos)
      << out.str();
}

// The community's job naming: a short name is refused with its message, and
// a name with markup in it is shown in the writer as it was typed.
TEST_F(QuizTextViewTest, AJobIsNamedInTheCommunityAndShownAsTyped) {
  EnterCity(CityArrival::FromStartScreen);
  engine::SceneManager::LoadScene(game::CommunityController::kSceneName);
  ASSERT_TRUE(
      RunUntil([this] { return TimesPosted("get_content_community_startview.php") >= 1; }, 10));
  RunFor(1);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nCommunity: start; unfinished and declined jobs 0, minimum questions "),
            std::string::npos)
      << screen;
  commands.Run(NumberOf("CreateButton"));
  RunFor(0.5);
  commands.Run(NumberOf("CreateJobButton"));
  RunFor(0.5);
  screen = Screen();
  EXPECT_NE(screen.find("\nCommunity: name the job\n"), std::string::npos) << screen;

  commands.Run(NumberOf("JobNameField"));
  RunFor(0.2);
  commands.Run("type ab");
  commands.Run(NumberOf("(create the job)"));
  RunFor(1);
  screen = Screen();
  EXPECT_NE(screen.find("\nCommunity: name the job; The name needs at least 3 characters.\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(TimesPosted("post_new_job.php"), 0);

  // The refused name stays in the field; the rest is typed after it.
  commands.Run(NumberOf("JobNameField"));
  RunFor(0.2);
  commands.Run("type c <b>Roman</b> roads");
  commands.Run(NumberOf("(create the job)"));
  ASSERT_TRUE(RunUntil(
      [] {
        auto* writer = engine::FindObjectOfType<game::CommunityCreatingController>();
        return writer && writer->CurrentJob.JobId > 0;
      },
      10))
      << Screen();
  RunFor(1);
  screen = Screen();
  EXPECT_NE(screen.find("\nCommunity writing: abc <b>Roman</b> roads; question 1/"),
            std::string::npos)
      << screen;
  // The writer's title shows it as typed too.
  const size_t line = screen.find("\nCommunity writing:");
  EXPECT_NE(screen.find("abc <b>Roman</b> roads", line + 30), std::string::npos) << screen;
}

// The community's City button is on the screen, so a player gets back.
TEST_F(QuizTextViewTest, ThePlayerLeavesTheCommunityForHisCity) {
  EnterCity(CityArrival::FromStartScreen);
  engine::SceneManager::LoadScene(game::CommunityController::kSceneName);
  ASSERT_TRUE(
      RunUntil([this] { return TimesPosted("get_content_community_startview.php") >= 1; }, 10));
  RunFor(1);
  ASSERT_EQ(game::CityController::Instance(), nullptr) << Screen();
  commands.Run(NumberOf("CityButton"));
  EXPECT_TRUE(RunUntil(
      [] {
        return game::CityController::Instance() && game::CityController::Instance()->initiated;
      },
      30))
      << Screen();
}

}  // namespace
