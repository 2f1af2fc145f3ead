// The road of a job as the text view shows it, played by typed numbers
// against the loopback backend: a held job from its place through the
// pre-job screen into the quiz; the newspaper's slots, the card and its
// start; the job wheel when the remote settings ask for it, and its spin
// landing on the card; a job game
// quit through the exit question, whose back key answers No; the post-job
// results and the coins they fly.
#include <gtest/gtest.h>

#include <cmath>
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
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityMenuItem.h"
#include "game/city/CityMenuJobsButton.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/BoosterTypes.h"
#include "game/common/Player.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobSpinnerController.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobSpinnerWheelArea.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/NewspaperJob.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/minigames/action/dart/DartController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobGameController.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/quiz/QuestionController.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/services/Trekvale.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/GameTimerScript.h"
#include "platform/AdMediationStandIn.h"
#include "platform/Answer.h"
#include "platform/CloudServicesStandIn.h"

using testing_support::CityArrival;
using trekvale::Commands;
using trekvale::TextView;

namespace {

// Noon UTC of an ordinary day: the city's day places and its jobs button.
using testing_support::kNoon;

class JobTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
    trekvale::AddGameDescribers(view);
  }

  // The screen as it is now.
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // Taps the first numbered object whose line holds that, then lets the
  // screen settle until `until` holds; the screen then.
  std::string TapThen(const std::string& line, const std::function<bool()>& until,
                      double seconds = 10) {
    const std::string before = Screen();
    const std::string number = NumberOf(line);
    commands.Run(number);
    EXPECT_TRUE(RunUntil(until, seconds)) << "after tapping " << line << " on\n"
                                          << before << "\n"
                                          << out.str();
    RunFor(0.5);
    return Screen();
  }
  // The number the screen gives the first object whose line holds that.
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

  static game::NewspaperJob* Slot(bool quiz) {
    game::NewspaperPopup* paper = game::NewspaperPopup::Instance();
    if (!paper) return nullptr;
    for (auto& slot : paper->Jobs)
      if (slot && slot->job && slot->IsSlotUnlocked() &&
          (slot->job->SceneName == "Question") == quiz)
        return slot.get();
    return nullptr;
  }
  static bool NewspaperShown() {
    game::NewspaperPopup* paper = game::NewspaperPopup::Instance();
    return paper && !paper->Jobs.empty() && paper->Jobs[0] && paper->Jobs[0]->job;
  }
  static bool CardShown() {
    auto* card = game::JobSpinnerSelectedJobOverlay::Instance();
    return card && card->Job && card->PlayButton && card->PlayButton->activeInHierarchy();
  }
  static bool QuizAsks() {
    auto* quiz = engine::FindObjectOfType<game::QuestionController>();
    return game::QuestionController::IsShown() && quiz && quiz->mayClick;
  }

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

// The quiz job as the text view shows it: title, "n/N", seconds, coins,
// the question and its four answers numbered 1 to 4; a number answers,
// `wait 20` lets the time run out, and after the last question the
// post-job results follow.
TEST_F(JobTextViewTest, AHeldJobsPlaceOpensThePreJobScreenAndItsStartTheQuiz) {
  EnterCity(CityArrival::FromStartScreen);
  std::string screen = TapThen("JOB_QUIZ ", [] {
    auto* pre = engine::FindObjectOfType<game::PreJobController>();
    return pre && pre->Job_;
  });
  auto* pre = engine::FindObjectOfType<game::PreJobController>();
  ASSERT_TRUE(pre && pre->Job_) << screen;
  const std::string name = pre->JobName->text;
  EXPECT_NE(screen.find("\nPre-job: " + name + "\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("] PreJobStartButton \"Start\""), std::string::npos) << screen;

  screen = TapThen("PreJobStartButton", QuizAsks, 15);
  auto* quiz = engine::FindObjectOfType<game::QuestionController>();
  ASSERT_TRUE(quiz);
  const size_t count = quiz->questions.size();
  ASSERT_GE(count, 3u);
  const std::string of = "/" + std::to_string(count) + "; ";
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nQuiz: " + name + "; 1" + of +
                                                   "(20|19) s; coins 0; answer by number\n")))
      << screen;
  const auto question = [quiz](size_t n) -> const game::Question& {
    return quiz->questions[n].question;
  };
  EXPECT_NE(screen.find("\nQuestion: " + question(0).question), std::string::npos) << screen;
  // The four answers come first, numbered as a player types them.
  std::string answers;
  for (int k = 0; k < 4; ++k)
    answers += "[" + std::to_string(k + 1) + "] Answer" + std::to_string(k + 1) + " \"" +
               question(0).answers[static_cast<size_t>(k)].answer + "\" (answer " +
               std::to_string(k + 1) + ")\n";
  EXPECT_NE(screen.find(answers), std::string::npos) << answers << "\n" << screen;

  const auto right = [&question](size_t n) {
    size_t k = 0;
    while (!question(n).answers[k].correct) ++k;
    return std::to_string(k + 1);
  };
  const auto asks = [quiz](int n) {
    return [quiz, n] { return quiz->currentQuestionNumber == n && QuizAsks(); };
  };
  // The number of the right answer pays, and the next question comes.
  commands.Run(right(0));
  ASSERT_TRUE(RunUntil(asks(1), 10)) << out.str();
  RunFor(2);
  screen = Screen();
  EXPECT_NE(screen.find("; 2" + of), std::string::npos) << screen;
  EXPECT_NE(screen.find("; coins " + std::to_string(quiz->CashAfter(1)) + ";"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nQuestion: " + question(1).question), std::string::npos) << screen;

  // Twenty seconds without an answer: the time is up, wrong, and on.
  commands.Run("wait 20");
  ASSERT_TRUE(RunUntil(asks(2), 10)) << out.str();
  EXPECT_EQ(quiz->correctAnswers, 1);
  RunFor(1);
  screen = Screen();
  EXPECT_NE(screen.find("; 3" + of), std::string::npos) << screen;
  EXPECT_NE(screen.find("; coins " + std::to_string(quiz->CashAfter(1)) + ";"), std::string::npos)
      << screen;

  // The rest answered right; the quiz closes on the results.
  for (size_t n = 2; n < count; ++n) {
    // The answers slide in; the screen as the program keeps it, refreshed,
    // before a key is typed.
    RunFor(0.5);
    Screen();
    commands.Run(right(n));
    ASSERT_TRUE(RunUntil(
        [&] { return n + 1 == count ? !game::QuestionController::IsShown() : asks(n + 1)(); }, 15))
        << n << "\n"
        << out.str();
  }
  ASSERT_TRUE(RunUntil(
      [] {
        auto* post = game::PostJobController::Instance();
        return post && post->TapToContinue && post->TapToContinue->activeInHierarchy();
      },
      40));
  screen = Screen();
  EXPECT_TRUE(
      std::regex_search(screen, std::regex("\nPost-job: " + name + "; salary [1-9][0-9]*; ")))
      << screen;
  EXPECT_EQ(TimesPosted("save_job_results.php"), 1);
}

// A greyed jobs button takes no tap, so it has no number: the screen says
// why, by night and with no energy left, and nothing while it is open.
TEST_F(JobTextViewTest, AGreyedJobsButtonSaysWhy) {
  struct Case {
    bool night;
    bool noEnergy;
    const char* line;  // empty: the button is listed instead
  };
  const Case cases[] = {
      {false, false, ""},
      {true, false, "\nJobs button: greyed, no jobs at night; it opens again by day\n"},
      {false, true, "\nJobs button: greyed, no energy left for a job\n"},
  };
  EnterCity(CityArrival::FromStartScreen);
  RunFor(1);
  auto* item = engine::GameObject::Find(game::CityMenuJobsButton::kObjectName)
                   ->GetComponent<game::CityMenuItem>();
  ASSERT_TRUE(item);
  const int64_t energy = game::CurrencyManager::Energy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    game::Player::Data().timeStatus = c.night ? game::DayTime::Night : game::DayTime::Day;
    if (c.noEnergy) game::CurrencyWallet::ShowEnergySpent(energy);
    item->RefreshDayState();
    Frames(2);
    const std::string screen = Screen();
    EXPECT_EQ(screen.find("\nJobs button: "), *c.line ? screen.find(c.line) : std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("] JobsButton") == std::string::npos, *c.line != '\0') << screen;
  }
}

TEST_F(JobTextViewTest, TheNewspaperListsItsSlotsAndItsPlayOpensTheCardThatStartsTheJob) {
  EnterCity(CityArrival::FromStartScreen);
  std::string screen = TapThen("JobsButton", NewspaperShown);
  EXPECT_NE(screen.find("\nNewspaper: "), std::string::npos) << screen;
  // The start city's first three slots are open to a new player, later
  // ones too; each tells its job.
  game::NewspaperJob* slot = Slot(true);
  ASSERT_TRUE(slot) << screen;
  const std::string line = "Slot " + std::to_string(slot->SlotIndex + 1) + ": " + slot->job->Name +
                           "; quiz; level " + std::to_string(slot->job->JobLevel) + "; ";
  EXPECT_NE(screen.find("\n" + line), std::string::npos) << screen;
  const std::string plays = "(plays slot " + std::to_string(slot->SlotIndex + 1) + ")";
  EXPECT_NE(screen.find(plays + "\n"), std::string::npos) << screen;

  const int64_t energy = game::CurrencyManager::Energy();
  screen = TapThen(plays, CardShown);
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nCard: " + slot->job->Name +
                         "; quiz; difficulty (easy|medium|hard); level [0-3]; [a-z, ]+; costs "
                         "[0-9]+ energy, you have " +
                         std::to_string(energy) + "\n")))
      << screen;
  const std::string play = "(starts " + slot->job->Name + ")";
  EXPECT_NE(screen.find(play + "\n"), std::string::npos) << screen;
  screen = TapThen(play, QuizAsks, 20);
  EXPECT_EQ(TimesPosted("apply_and_start_job.php"), 1);
  EXPECT_NE(screen.find("\nQuiz: "), std::string::npos) << screen;
  // The server took the job's energy; the reload shows it.
  EXPECT_TRUE(RunUntil([&] { return game::CurrencyManager::Energy() < energy; }, 10));
}

class WheelTextViewTest : public JobTextViewTest {
 protected:
  void SetUp() override {
    JobTextViewTest::SetUp();
    std::vector<trekvale::RemoteValue> values{{"job_search_type", "wheel"}};
    values.insert(values.end(), extraRemoteValues.begin(), extraRemoteValues.end());
    trekvale::SetRemoteValues(values);
    // As at start-up, the settings are fetched before the city starts.
    game::FirebaseManager::Init(false);
    ASSERT_TRUE(RunUntil(
        [] { return platform::CloudServicesStandIn::Current().calls().Count("Activate") > 0; }, 5));
    Frames(2);
  }

  std::vector<trekvale::RemoteValue> extraRemoteValues;
};

// The magnet and the swap open from the first day.
class WheelBoostersTextViewTest : public WheelTextViewTest {
 protected:
  void SetUp() override {
    extraRemoteValues = {
        {game::FirebaseManager::kBoosterUnlocks, R"({"magnet_day": 0, "swap_jobs_day": 0})"}};
    WheelTextViewTest::SetUp();
  }
};

TEST_F(WheelTextViewTest, TheRemoteSettingOpensTheWheelWithItsBands) {
  EnterCity(CityArrival::FromStartScreen);
  // The wheel comes up a moment after the popup.
  const std::string screen = TapThen("JobsButton", [] {
    auto* wheel = engine::FindObjectOfType<game::JobSpinnerController>();
    return wheel && wheel->gameObject()->activeInHierarchy() && wheel->SpinEnabled;
  });
  EXPECT_EQ(game::NewspaperPopup::Instance(), nullptr);
  EXPECT_NE(screen.find("\nWheel: "), std::string::npos) << screen;
  // Eight bands, each bound to a category and open on a first visit.
  for (int band = 1; band <= 8; ++band)
    EXPECT_TRUE(std::regex_search(screen, std::regex("\nBand " + std::to_string(band) +
                                                     ": [^\n]+ \\(category [1-8]\\); open")))
        << band << "\n"
        << screen;
  // A spin lands on a band, whose job of the day the card shows.
  const std::string card = TapThen("SpinButton", CardShown, 20);
  EXPECT_TRUE(std::regex_search(card, std::regex("\nBand [1-8]: [^\n]+; landed\n"))) << card;
  EXPECT_TRUE(std::regex_search(
      card, std::regex("\nCard: [^;]+; (quiz|game [A-Za-z]+); difficulty (easy|medium|hard); ")))
      << card;
}

// The popup fits the portrait screen: the booster bar, the rows a magnet
// goes on, the card and the close button are all in reach of a typed
// number, and the wheel of a drag.
TEST_F(WheelBoostersTextViewTest, EveryControlOfTheWheelIsInReach) {
  // Past the first visit's intro, which holds the bar and the rows back.
  engine::PlayerPrefs::SetInt(game::JobsController::kOnboardingPref, 1);
  EnterCity(CityArrival::FromStartScreen);
  const auto open = [this] {
    TapThen("JobsButton", [] {
      auto* bar = engine::GameObject::Find("BoosterContainer");
      auto* wheel = engine::FindObjectOfType<game::JobSpinnerController>();
      return bar && bar->activeInHierarchy() && wheel && wheel->SpinEnabled;
    });
    // The bar slides up and the tab aside.
    RunFor(3);
    return Screen();
  };
  std::string screen = open();
  for (const char* control :
       {"] JobsCloseButton\n", "] TodaysJobsTab", "] SpinButton\n", "] Wheel (drag to spin)\n",
        "] SpinAgainButton\n", "] JobsBooster5050Button\n", "] MagnetButton\n", "] SwapButton\n"})
    EXPECT_NE(screen.find(control), std::string::npos) << control << "\n" << screen;
  // A short drag reaches the wheel and turns it, too little to spin it.
  auto* spinner = engine::FindObjectOfType<game::JobSpinnerController>();
  const float before = spinner->Wheel->transform()->localEulerAngles().z;
  // Across the grip's radius, whatever angle the wheel was set up at.
  auto* grip = spinner->Wheel->GetComponent<engine::BoxCollider2D>();
  const engine::Vector3 radius =
      grip->transform()->TransformPoint({grip->offset.x, grip->offset.y, 0}) -
      spinner->Wheel->transform()->position();
  const engine::Vector2 across = glm::normalize(engine::Vector2(-radius.y, radius.x)) * 0.3f;
  commands.Run("drag " + NumberOf("Wheel (drag to spin)") + " " + std::to_string(across.x) + " " +
               std::to_string(across.y));
  EXPECT_GT(std::abs(spinner->Wheel->transform()->localEulerAngles().z - before), 5) << out.str();
  EXPECT_FALSE(spinner->spinning);
  // A spin hides the way out, so it is taken first.
  TapThen("JobsCloseButton", [] { return !engine::FindObjectOfType<game::JobsController>(); });

  open();
  // Without a 50/50 booster its button offers the shop.
  TapThen("JobsBooster5050Button", [this] {
    auto* shop = engine::FindObjectOfType<game::BuyBoostersPopup>();
    return Logged(engine::LogLevel::Info, std::string(game::BuyBoostersPopup::kOpenLog) +
                                              game::BoosterTypes::Booster5050) &&
           shop && shop->Content->activeSelf();
  });
  // The shop shows its offers and closes again, back to the wheel.
  TapThen("CloseButton",
          [] { return !engine::GameObject::Find(game::BuyBoostersPopup::kTemplateName); });
  auto* controller = engine::FindObjectOfType<game::JobsController>();
  ASSERT_TRUE(controller);
  controller->MagnetFree = true;
  TapThen("MagnetButton", [] {
    auto* row = engine::GameObject::Find("MagnetClickArea3");
    return row && row->activeInHierarchy();
  });
  // The magnet on category 3's row pulls the spin onto its band, and the
  // card's buttons come within reach.
  screen = TapThen("MagnetClickArea3", CardShown, 20);
  EXPECT_EQ(controller->Spinner->SelectedWheelArea->CategoryId, 3);
  EXPECT_NE(screen.find("] PlayButton (starts "), std::string::npos) << screen;
  EXPECT_NE(screen.find("] CloseButton\n"), std::string::npos) << screen;
}

// The card's 50/50 booster, open from the first day, tells how many he has
// and opens the booster popup over the card to buy more.
class CardBoostersTextViewTest : public JobTextViewTest {
 protected:
  void SetUp() override {
    JobTextViewTest::SetUp();
    trekvale::SetRemoteValues({{game::FirebaseManager::kBoosterUnlocks, R"({"5050_day": 0})"}});
    game::FirebaseManager::Init(false);
    ASSERT_TRUE(RunUntil(
        [] { return platform::CloudServicesStandIn::Current().calls().Count("Activate") > 0; }, 5));
    Frames(2);
  }
};

TEST_F(CardBoostersTextViewTest, TheCardsBoosterTellsHowManyAndOpensTheBoosterPopup) {
  EnterCity(CityArrival::FromStartScreen);
  TapThen("JobsButton", NewspaperShown);
  game::NewspaperJob* slot = Slot(true);
  ASSERT_TRUE(slot);
  std::string screen =
      TapThen("(plays slot " + std::to_string(slot->SlotIndex + 1) + ")", CardShown);
  const std::string count =
      "(5050 boosters: " + std::to_string(game::CurrencyManager::GetBoosters("5050")) +
      ", buys more)";
  EXPECT_NE(screen.find("] Booster5050Button "), std::string::npos) << screen;
  EXPECT_NE(screen.find(count + "\n"), std::string::npos) << screen;
  // Past the card's own opening, which holds popups off for a moment.
  RunFor(2);
  screen = TapThen(count, [] {
    auto* shop = engine::FindObjectOfType<game::BuyBoostersPopup>();
    return shop && shop->Content && shop->Content->activeInHierarchy();
  });
  EXPECT_NE(screen.find("(five for 40 coins)\n"), std::string::npos) << screen;
}

TEST_F(JobTextViewTest, AJobGameIsQuitThroughTheExitQuestionWhoseBackKeyAnswersNo) {
  EnterCity(CityArrival::FromStartScreen);
  std::string screen = TapThen("JobsButton", NewspaperShown);
  game::NewspaperJob* slot = Slot(false);
  ASSERT_TRUE(slot) << screen;
  const std::string name = slot->job->Name;
  screen = TapThen("(plays slot " + std::to_string(slot->SlotIndex + 1) + ")", CardShown);
  screen = TapThen(
      game::JobSpinnerSelectedJobOverlay::Instance()->PlayButton->name(),
      [] {
        return game::JobGameController::Instance() &&
               game::JobGameController::Instance()->timerRunning;
      },
      20);
  auto* game = game::JobGameController::Instance();
  ASSERT_TRUE(game) << screen;
  EXPECT_NE(screen.find("\nJob game: " + name + "; earned 0 ("), std::string::npos) << screen;
  const std::string pays = "(pays " + std::to_string(game->SalaryPerItem) + ")";
  ASSERT_NE(screen.find(pays), std::string::npos) << screen;
  screen = TapThen(pays, [game] { return game->earnings > 0; });
  EXPECT_NE(screen.find("; earned " + std::to_string(game->SalaryPerItem) + " ("),
            std::string::npos)
      << screen;

  screen = TapThen("JobExitButton", [] { return game::ExitGamePopupScript::Showing(); });
  EXPECT_NE(screen.find("\nExit question: quit the job?\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find(", paused\n"), std::string::npos) << screen;
  // Back answers No: the game goes on.
  commands.Run("back");
  ASSERT_TRUE(RunUntil(
      [game] {
        return !game::ExitGamePopupScript::Showing() && game->timerRunning &&
               !engine::FindObjectOfType<game::ExitGamePopupScript>();
      },
      5));
  EXPECT_FALSE(game->ended);

  // Yes ends it with the earnings so far, and the city reveals them.
  TapThen("JobExitButton", [] { return game::ExitGamePopupScript::Showing(); });
  screen = TapThen(
      "Yes",
      [] {
        auto* post = game::PostJobController::Instance();
        return post && post->TapToContinue && post->TapToContinue->activeInHierarchy();
      },
      40);
  EXPECT_EQ(TimesPosted("save_job_results.php"), 1);
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nPost-job: " + name +
                                                   "; salary [0-9]+; diploma (not earned|not "
                                                   "shown)[^\n]*; tap to continue\n")))
      << screen;
}

// The held dart job played by typed commands: its place and pre-job
// screen, the intro and its start, the countdown, play with the dart in hand
// dragged to world points, the quit question whose back key answers No, the
// end popup with its finish and its continue, whose offer sells the
// seconds for tickets or a video; the video resumes play, and the finish
// goes back to the city's results.
TEST_F(JobTextViewTest, TheDartJobShowsItsIntroCountdownPlayEndAndContinues) {
  platform::AdMediationStandIn::Current().watch = platform::AfterSeconds(1);
  game::QzSupersonicManager::Init();
  EnterCity(CityArrival::FromStartScreen);
  std::string place;
  for (game::PinPointScript* pin : engine::FindObjectsOfType<game::PinPointScript>()) {
    if (!pin->IsShown()) continue;
    const game::Job* job = game::JobsManager::GetJob(pin->ObjectId);
    if (pin->PinpointType == game::PinPointTypes::JOB_GAME && job && job->SceneName == "DartGame")
      place = "JOB_GAME " + std::to_string(pin->ObjectId);
  }
  ASSERT_FALSE(place.empty()) << Screen();
  std::string screen = TapThen(place, [] {
    auto* pre = engine::FindObjectOfType<game::PreJobController>();
    return pre && pre->Job_;
  });
  EXPECT_NE(screen.find("\nPre-job: Dart thrower\n"), std::string::npos) << screen;

  const auto intro = [] {
    auto* panel = engine::FindObjectOfType<game::MiniGameIntroduction>();
    return panel && panel->gameObject()->activeInHierarchy();
  };
  screen = TapThen("PreJobStartButton", intro, 20);
  EXPECT_NE(screen.find("\nIntro: Dart thrower; Throw your darts at the board before the time runs "
                        "out; the centre pays the most.; its start button begins\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nJob game: Dart thrower; earned 0 (15 an item, diploma at 150); 80 s "
                        "left, paused\n"),
            std::string::npos)
      << screen;

  screen = TapThen("(starts the game)",
                   [] { return engine::FindObjectOfType<game::CountdownScript>() != nullptr; });
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nCountdown: [123]\n"))) << screen;
  auto* darts = engine::FindObjectOfType<game::DartController>();
  ASSERT_TRUE(darts);
  ASSERT_TRUE(RunUntil([darts] { return darts->canClick; }, 5));
  RunFor(0.5);
  screen = Screen();
  EXPECT_NE(screen.find("\nDarts: the dart in hand at (0.0, -3.6); drag it and let go: it flies "
                        "to 3 above the finger; the board's centre at (0, -0.45); 0 on the "
                        "board\n"),
            std::string::npos)
      << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("; 80 s left\n"))) << screen;
  commands.Run("look");
  EXPECT_NE(out.str().find("  DartAmmo (0.0, -3.6) #FFFFFF\n"), std::string::npos) << out.str();

  // A drag from the dart in hand to three below the centre throws it there,
  // give or take the shake of the hand.
  commands.Run("drag 0 -3.6 0 -3.45 1");
  RunFor(1);
  const int32_t earned = darts->CashCounter->CashAmount;
  EXPECT_GE(earned, 3);
  screen = Screen();
  EXPECT_NE(screen.find("; earned " + std::to_string(earned) + " (15 an item"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("; 1 on the board"), std::string::npos) << screen;

  // The quit button asks; back answers No and play goes on.
  screen = TapThen("JobExitButton", [] { return game::ExitGamePopupScript::Showing(); });
  EXPECT_NE(screen.find("\nExit question: quit the job?\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" s left, paused\n"), std::string::npos) << screen;
  commands.Run("back");
  ASSERT_TRUE(RunUntil(
      [] {
        return !game::ExitGamePopupScript::Showing() &&
               !game::GameTimerScript::Instance()->isPaused;
      },
      5));

  // Time up: the end popup, with the finish and the continue.
  commands.Run("wait 80");
  ASSERT_TRUE(RunUntil([] { return game::MiniGameEndedPopup::Instance() != nullptr; }, 10));
  RunFor(1);
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned " + std::to_string(earned) +
                        "; diploma not earned; a continue gives 10 s\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("] ContinueButton \"+10 seconds\""), std::string::npos) << screen;
  EXPECT_NE(screen.find("] FinishButton "), std::string::npos) << screen;

  // The offer: seconds for tickets he lacks, refused, or a video.
  screen = TapThen("ContinueButton", [] {
    return game::TryAgainScript::instance() && game::TryAgainScript::instance()->Ready();
  });
  EXPECT_NE(screen.find("\nContinue offer: Continue with 10 more seconds; 3 tickets (you have 0); "
                        "or a video\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("] TicketsButton "), std::string::npos) << screen;
  EXPECT_NE(screen.find("] AdButton "), std::string::npos) << screen;
  commands.Run(NumberOf("TicketsButton"));
  ASSERT_TRUE(RunUntil([this] { return TimesPosted("add_tickets.php") == 1; }, 5));
  // Refused: the tickets popup tells the shortfall over the offer, and its
  // close button brings the offer back, with both its buttons.
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NotEnoughTicketsPopup"); }, 5));
  RunFor(1);
  screen = Screen();
  EXPECT_NE(screen.find("  You need 3 more tickets.\n"), std::string::npos) << screen;
  commands.Run(NumberOf("CloseButton"));
  ASSERT_TRUE(RunUntil([] { return !engine::GameObject::Find("NotEnoughTicketsPopup"); }, 5));
  ASSERT_TRUE(RunUntil(
      [] { return game::TryAgainScript::instance() && game::TryAgainScript::instance()->Ready(); },
      5));
  RunFor(1);
  screen = Screen();
  EXPECT_NE(screen.find("\nContinue offer: "), std::string::npos) << screen;
  EXPECT_NE(screen.find("] TicketsButton "), std::string::npos) << screen;
  screen = TapThen(
      "AdButton", [darts] { return darts->canClick; }, 20);
  EXPECT_FALSE(game::MiniGameEndedPopup::Instance());
  EXPECT_TRUE(std::regex_search(screen, std::regex("; (10|9) s left\n"))) << screen;
  EXPECT_NE(screen.find("; earned " + std::to_string(earned) + " ("), std::string::npos) << screen;

  // Time up again; the finish takes the salary to the city's results.
  commands.Run("wait 11");
  ASSERT_TRUE(RunUntil([] { return game::MiniGameEndedPopup::Instance() != nullptr; }, 10));
  RunFor(1);
  screen = Screen();
  screen = TapThen(
      "FinishButton",
      [] {
        auto* post = game::PostJobController::Instance();
        return post && post->TapToContinue && post->TapToContinue->activeInHierarchy();
      },
      40);
  EXPECT_EQ(TimesPosted("save_job_results.php"), 1);
  EXPECT_NE(screen.find("\nPost-job: Dart thrower; salary " + std::to_string(earned) + "; "),
            std::string::npos)
      << screen;
}

}  // namespace
