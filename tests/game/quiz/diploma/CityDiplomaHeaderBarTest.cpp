// The streak bar of a city diploma run: the streak against the requirement
// with the run's best behind it, the crosses of wrong answers, the small
// diploma that colours once, and the bar as the quiz drives it in a run.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/quiz/QuestionAnswer.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/diploma/CityDiplomaHeaderBar.h"
#include "game/ui/TextInfoScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

// An empty slot adds 0, because && stops at the null pointer before activeSelf is called, so a bar
// with missing crosses can still be counted.
int ActiveCrosses(const CityDiplomaHeaderBar& bar) {
  int n = 0;
  for (const auto& cross : bar.FailCrosses) n += cross && cross->activeSelf();
  return n;
}

// The expected label is built from the same term the bar uses, so "1/5" can be compared whichever
// translation is loaded.
std::string StreakTerm() {
  return TrekvaleManager::GetTranslatedTerm(CityDiplomaHeaderBar::kStreakTerm) + " ";
}

// Builds a bar on a bare object and drives it by hand through Setup, Correct and Wrong, with no
// quiz around it.
class CityDiplomaHeaderBarTest : public testing_support::GameTest {
 protected:
  CityDiplomaHeaderBar* NewBar() {
    CityDiplomaHeaderBar* bar = CityDiplomaHeaderBar::Build(GameObject::Create("Header"));
    // Fixes the full width of the bars, so a share of 0.2 becomes a width of 0.8. The width checks
    // below repeat this 4 and must change along with it.
    bar->GreenSpriteMax = 4;
    return bar;
  }
  // Lets the bars' fills run out.
  void Settle() { RunFor(0.7); }
};

// Follows a whole run per case. For "rrwr" against 5 the streak goes 1, 2, 0, 1 while the best
// stays at 2, so the green bar ends at 1/5 and the record bar at 2/5, with one cross and two tries
// left.
TEST_F(CityDiplomaHeaderBarTest, TheBarsFollowTheStreakAndTheRunsBest) {
  const struct {
    const char* name;
    int requirement;
    std::string answers;  // r right, w wrong
    const char* text;
    int best;
    int crosses;
    // Starts from 3 and is not clamped: four wrong answers give -1, although the crosses stop at
    // 3.
    int triesLeft;
    bool completed;
    float green;   // share of the full width
    float record;  // share of the full width
  } cases[] = {
      {"a broken streak", 5, "rrwr", "1/5", 2, 1, 2, false, 0.2f, 0.4f},
      {"a streak past the requirement", 2, "rrr", "3/2", 3, 0, 3, true, 1, 1},
      {"three wrong", 4, "wrwrw", "0/4", 1, 3, 0, false, 0, 0.25f},
      // More wrong answers than crosses: the extra ones show none.
      {"four wrong", 4, "wwww", "0/4", 0, 3, -1, false, 0, 0},
      // No requirement to share: both bars stay empty.
      {"a requirement of 0", 0, "rr", "2/0", 2, 0, 3, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CityDiplomaHeaderBar* bar = NewBar();
    bar->Setup(c.requirement, 2);
    for (char a : c.answers) {
      if (a == 'r')
        bar->Correct();
      else
        bar->Wrong();
      // Each fill finishes before the next answer, so the widths read at the end belong to the
      // last answer and not to a fill still under way.
      Settle();
    }
    EXPECT_EQ(bar->StreakText->text, StreakTerm() + c.text);
    EXPECT_EQ(bar->CurrentMaxValue, c.best);
    EXPECT_EQ(ActiveCrosses(*bar), c.crosses);
    EXPECT_EQ(bar->TriesLeft(), c.triesLeft);
    EXPECT_EQ(bar->Completed(), c.completed);
    const float empty = CityDiplomaHeaderBar::kEmptyWidth;
    // The tolerance is a little more than kEmptyWidth, so a bar expected at 0 may measure 0 or
    // kEmptyWidth.
    EXPECT_NEAR(bar->GreenSprite->size.x, c.green > 0 ? 4 * c.green : 0, empty + 1e-4f);
    EXPECT_NEAR(bar->RecordGreenSprite->size.x, c.record > 0 ? 4 * c.record : empty, empty + 1e-4f);
    // The requirement of 0 is the case to watch here, since a share computed by dividing by it
    // would not be a number.
    EXPECT_FALSE(std::isnan(bar->GreenSprite->size.x));
    // The record bar keeps its pale tint and the green bar's height.
    EXPECT_FLOAT_EQ(bar->RecordGreenSprite->color().a, CityDiplomaHeaderBar::kRecordAlpha);
    EXPECT_FLOAT_EQ(bar->RecordGreenSprite->size.y, bar->GreenSprite->size.y);
    engine::Destroy(bar->gameObject());
  }
}

// Plays a run to its requirement first, leaving a best of 3, one cross and a coloured diploma, so
// that the first Setup in the loop has something to clear.
TEST_F(CityDiplomaHeaderBarTest, SetupShowsTheLevelsDiplomaAndClearsTheLastRun) {
  CityDiplomaHeaderBar* bar = NewBar();
  bar->Setup(3, 1);
  for (int i = 0; i < 3; ++i) bar->Correct();
  bar->Wrong();
  Settle();
  // Confirms that the coloured diploma was really on; otherwise finding it off after Setup would
  // prove nothing.
  ASSERT_TRUE(bar->SmallDiploma->gameObject()->activeSelf());

  const struct {
    int number;
    const char* sprite;
  } cases[] = {{1, "DiplomaBronze"},
               {2, "DiplomaSilver"},
               {3, "DiplomaGold"},
               // A level outside the three shows the nearest one.
               {0, "DiplomaBronze"},
               {7, "DiplomaGold"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    bar->Setup(6, c.number);
    for (auto* r : {bar->LargeDiploma.get(), bar->SmallDiploma.get(), bar->SmallDiplomaGrey.get()})
      EXPECT_EQ(r->sprite->name, c.sprite);
    EXPECT_FALSE(bar->SmallDiploma->gameObject()->activeSelf());
    EXPECT_EQ(bar->SmallDiploma->sortingOrder, bar->SmallDiplomaGrey->sortingOrder);
    EXPECT_EQ(ActiveCrosses(*bar), 0);
    // One sum stands for three counters, so a failure here does not tell which of them kept its
    // value.
    EXPECT_EQ(bar->CurrentValue + bar->CurrentMaxValue + bar->WrongCount, 0);
    EXPECT_EQ(bar->StreakText->text, StreakTerm() + "0/6");
    // No frame runs between Setup and this check, so Setup has to set the empty width at once
    // rather than let the bar shrink to it.
    EXPECT_FLOAT_EQ(bar->GreenSprite->size.x, CityDiplomaHeaderBar::kEmptyWidth);
    EXPECT_FLOAT_EQ(bar->RecordGreenSprite->size.x, CityDiplomaHeaderBar::kEmptyWidth);
  }
}

// With a requirement of 2 the first right answer leaves the diploma grey and the second one
// colours it. The pulse belongs to that one moment, so later answers must leave the scale at 1.
TEST_F(CityDiplomaHeaderBarTest, TheSmallDiplomaColoursOnceAndStaysColoured) {
  CityDiplomaHeaderBar* bar = NewBar();
  bar->Setup(2, 1);
  engine::Transform* small = bar->SmallDiploma->transform();
  bar->Correct();
  Settle();
  EXPECT_FALSE(bar->SmallDiploma->gameObject()->activeSelf());
  bar->Correct();
  // Checked before a frame has passed: Correct itself turns the coloured diploma on, and just the
  // pulse takes time.
  EXPECT_TRUE(bar->SmallDiploma->gameObject()->activeSelf());
  Frames(6);
  EXPECT_GT(small->localScale().x, 1.0f);  // the pulse
  RunFor(1.5);
  EXPECT_NEAR(small->localScale().x, 1.0f, 1e-4f);

  // Past the requirement, and after a wrong answer, no second pulse.
  bar->Correct();
  // Six frames after the first colouring the scale was above 1, so a second pulse would be visible
  // at this same point.
  Frames(6);
  EXPECT_NEAR(small->localScale().x, 1.0f, 1e-4f);
  bar->Wrong();
  Frames(6);
  EXPECT_TRUE(bar->SmallDiploma->gameObject()->activeSelf());
  EXPECT_NEAR(small->localScale().x, 1.0f, 1e-4f);
}

// The quiz in its diploma mode drives the bar answer by answer.
class DiplomaRunHeaderTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
  }
  static QuestionController* Quiz() { return QuestionController::Instance(); }
  static CityDiplomaHeaderBar* Bar() {
    return Quiz()->CityDiplomaHeader->GetComponent<CityDiplomaHeaderBar>();
  }
  // Builds a JSON list with ids counting from 100, so Questions(2) holds 100 and 101. Alternative
  // A0 is the right one, marked with the text "1", while the other three carry the number 0.
  static std::string Questions(int n) {
    std::ostringstream list;
    list << "[";
    for (int i = 0; i < n; ++i) {
      list << (i ? "," : "") << R"({"id":")" << 100 + i << R"(","question":"Q?","alternatives":[)";
      for (int k = 0; k < 4; ++k)
        list << (k ? "," : "") << R"({"i":")" << k + 1 << R"(","answer":"A)" << k
             << R"(","correct":)" << (k == 0 ? R"("1")" : "0") << "}";
      list << "]}";
    }
    return list.str() + "]";
  }
  // The quiz's logged question events serve as the count of answers given, which tells the test
  // how far the run has come.
  static size_t Answers() {
    size_t n = 0;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      n += e.name == QuestionController::kQuestionEvent;
    return n;
  }
  // Looks the alternative up by its correct flag, so the order on screen does not matter. It
  // returns after the first match, since a question has three wrong alternatives and one tap is
  // wanted.
  static void Tap(bool right) {
    for (auto& o : Quiz()->answerObjects)
      if (o->GetComponent<QuestionAnswer>()->answer.correct == right) {
        o->SendMessage("Clicked");
        return;
      }
  }
};

TEST_F(DiplomaRunHeaderTest, TheRunSetsUpTheBarCountsEachAnswerAndShrinksTheBestAtTheEnd) {
  // Eight questions outnumber the six answers, so the run ends through its wrong answers and not
  // because the list runs out.
  Answer(QuestionController::kCityDiplomaScript, R"({"data":)" + Questions(8) + "}");
  Quiz()->ShowCityDiploma(5, 3);
  ASSERT_TRUE(Quiz()->CityDiplomaHeader->activeSelf());
  EXPECT_EQ(Bar()->MaxValue, 5);
  EXPECT_EQ(Bar()->LargeDiploma->sprite->name, "DiplomaGold");

  // The streak goes 1, 2, 0, 1, 0, 0: the best is 2, and the third wrong answer uses up the last
  // try.
  const std::string answers = "rrwrww";
  for (size_t i = 0; i < answers.size(); ++i) {
    // The event count ties each tap to its own question; mayClick alone does not say which
    // question is ready.
    ASSERT_TRUE(RunUntil([&] { return Quiz()->mayClick && Answers() == i; }, 15)) << i;
    // Cleared before the tap, so a text found afterwards must come from this answer.
    TextInfoScript::Current() = nullptr;
    Tap(answers[i] == 'r');
    if (i == 2) {
      // The first wrong answer speaks at the second cross.
      ASSERT_TRUE(TextInfoScript::Current());
      EXPECT_EQ(TextInfoScript::Current()->transform()->position().x,
                Bar()->FailCrosses[1]->transform()->position().x);
    }
  }
  EXPECT_EQ(Bar()->CurrentMaxValue, 2);
  EXPECT_EQ(Bar()->WrongCount, 3);
  EXPECT_EQ(Bar()->TriesLeft(), 0);
  ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 15));
  // The result carries the best streak of 2 as text, not the streak of 0 the run ended on.
  EXPECT_EQ(ParameterPassing::GetResultBundle()->at("answer_streak"), "2");
  // The best had filled 2/5 of the record bar, so the empty width shows that it has shrunk by the
  // time the quiz is hidden.
  EXPECT_FLOAT_EQ(Bar()->RecordGreenSprite->size.x, CityDiplomaHeaderBar::kEmptyWidth);
}

}  // namespace
