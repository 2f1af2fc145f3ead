// What the text view lists while the screen moves and while a quiz covers
// the city.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "game/city/PinPointScript.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/PreJobController.h"
#include "game/quiz/QuestionController.h"

using testing_support::CityArrival;
using trekvale::Commands;
using trekvale::TextView;

namespace {

using testing_support::kNoon;

// One view lives through the whole test, so its numbering carries over from screen to screen,
// which is what the first test checks.
class ScreenTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
    trekvale::AddGameDescribers(view);
  }
  // The stream is emptied first, so the result holds the latest screen only. Whatever a command
  // wrote before is gone, so a test must read that output before calling this.
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // Each entry is put together as its name, its quoted texts and its states in parentheses, and
  // the first one containing the wanted text wins. Index 3 gives "4", since numbers start at 1;
  // the "0" returned on a miss is therefore no listed number. The list is the one from the last
  // screen, so call Screen() after a change. The space ending "JOB_QUIZ " keeps a longer name such
  // as JOB_QUIZ_2 from matching.
  std::string NumberOf(const std::string& start) {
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
  // Being shown is not enough: the quiz must also exist and accept clicks, or an answer could be
  // looked for too early.
  static bool QuizAsks() {
    auto* quiz = engine::FindObjectOfType<game::QuestionController>();
    return game::QuestionController::IsShown() && quiz && quiz->mayClick;
  }

  // Members are built in the order they are declared: the view writes to out and the commands work
  // on the view, so this order must stay. The two callbacks let a command advance the test's own
  // frames and seconds.
  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

// Number and object of every listed line.
std::map<std::string, const engine::GameObject*> Numbers(const TextView& view) {
  // Entries without an object are skipped, so a number may be absent from the map. The pointers
  // serve as identities only, so two maps are equal when the same numbers belong to the same
  // objects.
  std::map<std::string, const engine::GameObject*> out;
  const auto& list = view.tappables();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].object) out[std::to_string(i + 1)] = list[i].object.get();
  return out;
}

TEST_F(ScreenTextViewTest, NumbersStayWithTheirObjectsWhileTheyMoveAndAFreedOneWaitsAScreen) {
  EnterCity(CityArrival::FromStartScreen);
  Screen();
  engine::GameObject* a = view.tappables()[std::stoul(NumberOf("JOB_QUIZ ")) - 1].object.get();
  engine::GameObject* b = view.tappables()[std::stoul(NumberOf("SIGHT ")) - 1].object.get();
  // b starts hidden; a and b swap places, so their reading order turns.
  b->SetActive(false);
  Screen();
  const auto before = Numbers(view);
  b->SetActive(true);
  Screen();
  const auto withB = Numbers(view);
  // Both positions are read before either is written; otherwise the second move would use the
  // already changed place.
  const engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
  a->transform()->set_position(pb);
  b->transform()->set_position(pa);
  RunFor(2);
  const std::string moved = Screen();
  EXPECT_EQ(Numbers(view), withB) << moved;
  // Listed in number order: moving changes no line of the screen.
  out.str("");
  EXPECT_FALSE(view.Refresh()) << out.str();
  // Everything listed while b was hidden must have kept its number when b came back. A number that
  // vanished makes at() throw, which also fails the test.
  for (const auto& [number, object] : before) EXPECT_EQ(withB.at(number), object) << number;

  // a goes as b comes back: b may not take a's number on the first screen
  // without a, as the player may still type it from the screen before.
  a->SetActive(false);
  b->SetActive(false);
  Screen();
  a->SetActive(true);
  Screen();
  const std::string aAgain = NumberOf("JOB_QUIZ ");
  // No screen is written between these two changes, so the next one is both the first without a
  // and the first with b again.
  a->SetActive(false);
  b->SetActive(true);
  const std::string screen = Screen();
  EXPECT_NE(NumberOf("SIGHT "), aAgain) << screen;
  out.str("");
  // The old number must be refused, not passed on to another object.
  commands.Run(aAgain);
  EXPECT_NE(out.str().find("No [" + aAgain + "] on this screen."), std::string::npos) << out.str();
}

TEST_F(ScreenTextViewTest, UnderTheQuizTheCityIsNeitherListedNorTapped) {
  EnterCity(CityArrival::FromStartScreen);
  Screen();
  // The collider and its tap point are taken while the place is still listed; under the quiz it
  // can no longer be found by number.
  auto* place = view.tappables()[std::stoul(NumberOf("JOB_QUIZ ")) - 1].collider.get();
  ASSERT_TRUE(place);
  const engine::Vector3 at = TextView::TapPoint(*place);
  commands.Run(NumberOf("JOB_QUIZ "));
  ASSERT_TRUE(RunUntil(
      [] {
        auto* pre = engine::FindObjectOfType<game::PreJobController>();
        return pre && pre->Job_;
      },
      10));
  RunFor(0.5);
  Screen();
  commands.Run(NumberOf("PreJobStartButton"));
  ASSERT_TRUE(RunUntil(QuizAsks, 15));
  RunFor(0.5);
  std::string screen = Screen();
  for (const char* city : {"(place)", "SunSymbol", "LevelButton", "WeatherDisplay"})
    EXPECT_EQ(screen.find(city), std::string::npos) << city << "\n" << screen;
  // The answers start again at 1, so the city's entries hold back no numbers once the quiz covers
  // them.
  for (int k = 1; k <= 4; ++k)
    EXPECT_NE(screen.find("[" + std::to_string(k) + "] Answer" + std::to_string(k)),
              std::string::npos)
        << screen;

  // A tap on the place's spot under the quiz opens no second job.
  auto* quiz = engine::FindObjectOfType<game::QuestionController>();
  const int question = quiz->currentQuestionNumber;
  const int energy = game::CurrencyManager::Energy();
  // The key is cleared so that finding it after the tap could only mean the tap had selected a
  // job. No bundle at all counts as not selected too.
  game::ParameterPassing::ClearParameter(game::PinPointScript::kSelectUserJobIdKey);
  commands.Run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
  RunFor(2);
  const auto bundle = game::ParameterPassing::GetParameterBundle();
  EXPECT_TRUE(!bundle || !bundle->count(game::PinPointScript::kSelectUserJobIdKey));
  EXPECT_EQ(game::CurrencyManager::Energy(), energy);
  EXPECT_TRUE(game::QuestionController::IsShown());
  EXPECT_EQ(quiz->currentQuestionNumber, question);
}

}  // namespace
