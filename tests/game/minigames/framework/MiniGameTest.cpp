// The mini-game base and its scene kit: the job values (all or nothing),
// the intro panel that starts the game when its hide animation ends, the
// life cycle of a timed game through countdown, play, end and continue, the
// help hand's hints and the restart button.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameTest.h"
#include "MiniGameTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Yielders.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/minigames/framework/MiniGameIntroScript.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameIntroductionAnimationListener.h"
#include "game/minigames/framework/MiniGameRestart.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"
#include "game/ui/TutorialScript.h"
#include "platform/CloudServices.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;
using minigame_test::MessageLog;

namespace {

// Runs a small timed game, TapGame, in a scene built by the kit and follows the messages that
// drive it. Job keys are put down before the scene loads, because the controller reads them as it
// wakes. The start button plays the intro's hide animation, whose end sends StartGame; a countdown
// then opens input and starts the timer, and the end of the time leads to PauseGame, which records
// the salary once the bar is still. ContinueGame enters the same path at the countdown. The help
// tests load the kit without a controller, so only their own calls move the hand.
constexpr const char* kScene = "TapGame";
constexpr int kPlaySeconds = 20;
// Differs from kPlaySeconds so that the timer's label shows which of the two was set.
constexpr int kExtraSeconds = 10;

// A timed game that follows the life cycle: what a controller does with
// the kit's parts.
class TapGame : public MiniGameBehaviour {
 public:
  std::vector<int> endings;  // the salary at each opening of the end
  // True from the end of a countdown until PauseGame; the tests wait on it to know that play has
  // begun.
  bool inputOpen = false;
  // Counts StartGame only. A continued game goes straight to the countdown and leaves it alone.
  int starts = 0;

  // Works without the scene's parts too: the job value test adds this class to a bare object and
  // reads the fields straight after.
  void Awake() override {
    Handle(kStartGame, &TapGame::StartGame);
    Handle(kPauseGame, &TapGame::PauseGame);
    Handle(kContinueGame, &TapGame::ContinueGame);
    PrepareJobGame(*this, kScene);
  }
  // Needs the job name and description that Awake has read. The timer is given its time and its
  // receiver but not started, so its label shows 20 while it is paused.
  void Start() override {
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
    CashCounter->GameTimer->SetTimer(gameObject(), kPlaySeconds);
  }
  void StartGame() {
    ++starts;
    MiniGameIntroContainer->gameObject()->SetActive(false);
    Countdown();
  }
  // Input closes and the timer stops at once, but the ending is recorded only by the coroutine,
  // which may take longer if a payment is still filling the bar.
  void PauseGame() {
    inputOpen = false;
    CashCounter->GameTimer->StopTimer();
    StartCoroutine(EndWhenTheBarIsStill());
  }
  // Leaves the cash as it is, so pay from before and after the continue adds up in the next
  // ending.
  void ContinueGame(int seconds) {
    CashCounter->GameTimer->SetTimer(gameObject(), seconds);
    Countdown();
  }

 private:
  // Shared by the first start and each continue. The exit button and the help are checked for null
  // and may be left unwired; the timer is used unchecked and must be there.
  void Countdown() {
    CountdownScript::Start(3, transform(), [this] {
      CashCounter->GameTimer->StartTimer();
      inputOpen = true;
      if (JobExitButton) JobExitButton->gameObject()->SetActive(true);
      if (MiniGameHelp) MiniGameHelp->ShowClick({0, 0, 0});
    });
  }
  // Looks at the bar every 0.3 s, so an ending can come up to about that much after the bar stops.
  // With a still bar the loop is skipped. The cash is read after the wait.
  engine::Routine EndWhenTheBarIsStill() {
    while (CashCounter->ProgressBar->isAnimating) co_await Yielders::Get(0.3f);
    endings.push_back(CashCounter->GetCash());
  }
};

// The kit's parts must exist first, since Wire fills the controller's fields from them.
void BuildTapGame() {
  engine::BuildScope scope;
  MiniGameSceneParts parts = MiniGameSceneKit::Build(kScene);
  parts.Wire(parts.gameHandler->AddComponent<TapGame>());
}

using Keys = std::map<std::string, std::string>;

// The numbers all differ, so a value read into the wrong field would show.
const Keys kJob = {{"job_id", "9"},
                   {"user_job_id", "60"},
                   {"salary_per_item", "15"},
                   {"min_success_salary", "150"},
                   {"job_level", "2"},
                   {"job_name", "Dart thrower"},
                   {"description", "Hit the board"}};

class MiniGameTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::SceneManager::Register(kScene, [](engine::Scene&) { BuildTapGame(); });
  }
  // The keys go in before the load because TapGame reads them in Awake. Returns null when the
  // scene has no handler object, so callers assert on the result first.
  TapGame* Play(const Keys& keys = kJob) {
    for (const auto& [key, value] : keys) ParameterPassing::PutParameter(key, value);
    engine::SceneManager::LoadScene(kScene);
    Frames(2);
    GameObject* handler = GameObject::Find(MiniGameBehaviour::kObjectName);
    return handler ? handler->GetComponent<TapGame>() : nullptr;
  }
  // Presses and releases at a world point through the main camera.
  void PressAt(const Vector3& world, bool release = true) {
    engine::Camera* cam = engine::Camera::main();
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_NE(cam, nullptr);
    const Vector3 s = cam->WorldToScreenPoint(world);
    world_->input().PointerDown({s.x, s.y});
    // Down and up reach the input before the same frame runs, so a tap is a press and release
    // within one frame.
    if (release) world_->input().PointerUp({s.x, s.y});
    Frames(1);
  }
  // Taps start and runs through the hide animation and the countdown.
  void StartPlay(TapGame* game) {
    ASSERT_TRUE(Tap("MiniGameStartButton"));
    // The six seconds are only a limit covering the hide animation and the three second countdown;
    // the wait ends as soon as input opens.
    ASSERT_TRUE(RunUntil([game] { return game->inputOpen; }, 6));
  }
};

TEST_F(MiniGameTest, JobValuesAreReadAllOrNothing) {
  const struct {
    const char* name;
    Keys keys;
    // Whether the bundle counts as read. A missing user_job_id loses everything, even the job_id
    // of 9 that is there. A value that does not parse is no such failure: "nine" and "15.5" become
    // 0 while job_level is still 2. A missing job_name does not stop the reading either.
    bool read;
    int64_t jobId;
    int32_t salaryPerItem;
    int32_t level;
    std::string jobName;
  } cases[] = {
      {"every key", kJob, true, 9, 15, 2, "Dart thrower"},
      {"no user job id: not even the job id",
       {{"job_id", "9"},
        {"salary_per_item", "15"},
        {"min_success_salary", "150"},
        {"job_level", "2"},
        {"job_name", "Dart thrower"}},
       false,
       0,
       0,
       0,
       ""},
      {"a value that is not a number",
       {{"job_id", "nine"},
        {"user_job_id", "60"},
        {"salary_per_item", "15.5"},
        {"min_success_salary", "150"},
        {"job_level", "2"}},
       true,
       0,
       0,
       2,
       ""},
      {"no bundle at all", {}, false, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the keys of the case before; otherwise the last case would find a bundle.
    RestartWorld();
    for (const auto& [key, value] : c.keys) ParameterPassing::PutParameter(key, value);
    // Awake has read the values by the time this returns. No frame runs before the Destroy below,
    // as Start would need the scene's parts.
    TapGame* game = GameObject::Create("Probe")->AddComponent<TapGame>();
    EXPECT_EQ(game->JobId, c.jobId);
    EXPECT_EQ(game->SalaryPerItem, c.salaryPerItem);
    EXPECT_EQ(game->JobLevel, c.level);
    EXPECT_EQ(game->JobName, c.jobName);
    EXPECT_EQ(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog), !c.read);
    // Reading leaves the keys where they were.
    EXPECT_EQ(ParameterPassing::GetParameterBundle().value_or(Bundle{}),
              Bundle(c.keys.begin(), c.keys.end()));
    engine::Destroy(game->gameObject());
  }
}

TEST_F(MiniGameTest, TheSceneOpensOnTheIntroWithTheCounterSetForTheJob) {
  TapGame* game = Play();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->MinSuccessSalary, 150);
  EXPECT_EQ(game->UserJobId, 60);
  EXPECT_EQ(game->CashCounter->SuccessSalary, 150);
  EXPECT_EQ(game->CashCounter->JobLevel, 2);
  EXPECT_EQ(game->CashCounter->MaximumSalary, -1);
  // The 2 in the sprite's name is the job level.
  EXPECT_EQ(game->CashCounter->Diploma->sprite->name, "Diploma2Inactive");
  const auto& events = platform::CloudServices::Current().Events();
  // Asserted because back() on an empty list is undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "screen_view");

  MiniGameIntroduction* intro = game->MiniGameIntroContainer;
  EXPECT_TRUE(intro->gameObject()->activeSelf());
  EXPECT_EQ(intro->IntroTitle->text, "Dart thrower");
  EXPECT_EQ(intro->IntroText->text, "Hit the board");
  EXPECT_EQ(game->CashCounter->GameTimer->timerText->text, std::to_string(kPlaySeconds));
  EXPECT_TRUE(game->CashCounter->GameTimer->isPaused);
  EXPECT_FALSE(game->JobExitButton->gameObject()->activeSelf()) << "hidden until play";
  EXPECT_FALSE(game->MiniGameHelp->handObject->activeSelf());
}

TEST_F(MiniGameTest, StartComesWhenTheHideAnimationEndsAndPlayAfterTheCountdown) {
  TapGame* game = Play();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Tap("MiniGameStartButton"));
  EXPECT_EQ(game->starts, 0) << "not at the tap";
  // Ends about 0.1 s into the countdown. The 2.8 s that follow reach about 2.9 s, just short of
  // its three seconds, and the last 0.3 s pass its end.
  RunFor(MiniGameSceneKit::kIntroHideSeconds + 0.1);
  EXPECT_EQ(game->starts, 1);
  EXPECT_FALSE(game->MiniGameIntroContainer->gameObject()->activeSelf());
  RunFor(2.8);
  EXPECT_FALSE(game->inputOpen);
  EXPECT_TRUE(game->CashCounter->GameTimer->isPaused);
  RunFor(0.3);
  EXPECT_TRUE(game->inputOpen);
  EXPECT_FALSE(game->CashCounter->GameTimer->isPaused);
  EXPECT_TRUE(game->JobExitButton->gameObject()->activeSelf());
  EXPECT_TRUE(game->MiniGameHelp->active);
}

TEST_F(MiniGameTest, AContinuedGameEndsAgainWithTheWholeSalary) {
  TapGame* game = Play();
  ASSERT_NE(game, nullptr);
  StartPlay(game);
  game->CashCounter->AddCash(30);
  ASSERT_TRUE(RunUntil([game] { return !game->endings.empty(); }, kPlaySeconds + 2));
  EXPECT_EQ(game->endings, (std::vector<int>{30}));
  EXPECT_FALSE(game->inputOpen);

  // Sent by name with an int, which is the argument type ContinueGame takes.
  GameObject::Find(MiniGameBehaviour::kObjectName)
      ->SendMessage(MiniGameBehaviour::kContinueGame, kExtraSeconds);
  // The label changes with the message itself, before the countdown has run.
  EXPECT_EQ(game->CashCounter->GameTimer->timerText->text, std::to_string(kExtraSeconds));
  ASSERT_TRUE(RunUntil([game] { return game->inputOpen; }, 4));
  // The last pay's bar is still filling when the time runs out: the end
  // waits for it.
  RunFor(kExtraSeconds - 0.3);
  // Paid with about 0.3 s left, so the bar is still moving when the timer stops.
  game->CashCounter->AddCash(45);
  ASSERT_TRUE(RunUntil([game] { return game->CashCounter->GameTimer->isPaused; }, 2));
  // Still only the first ending: PauseGame has run, but its coroutine is waiting for the bar.
  EXPECT_EQ(game->endings.size(), 1u);
  EXPECT_TRUE(game->CashCounter->ProgressBar->isAnimating);
  ASSERT_TRUE(RunUntil([game] { return game->endings.size() == 2; }, 3));
  EXPECT_FALSE(game->CashCounter->ProgressBar->isAnimating);
  // 30 from the first round and 45 from the second.
  EXPECT_EQ(game->endings.back(), 75);
}

TEST_F(MiniGameTest, AnEmptyTitleOrDescriptionKeepsTheSceneText) {
  Keys keys = kJob;
  // Two ways to have no text: an empty value here and a missing key for the description. Both must
  // leave the label alone.
  keys["job_name"] = "";
  keys.erase("description");
  RestartWorld();
  // Takes the place of the builder the fixture registered under this name, so Play loads a scene
  // whose labels already hold text.
  engine::SceneManager::Register(kScene, [](engine::Scene&) {
    engine::BuildScope scope;
    MiniGameSceneParts parts = MiniGameSceneKit::Build(kScene);
    parts.intro->IntroTitle->text = "Scene title";
    parts.intro->IntroText->text = "Scene text";
    parts.Wire(parts.gameHandler->AddComponent<TapGame>());
  });
  TapGame* game = Play(keys);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->MiniGameIntroContainer->IntroTitle->text, "Scene title");
  EXPECT_EQ(game->MiniGameIntroContainer->IntroText->text, "Scene text");
}

TEST_F(MiniGameTest, TheListenerRoutesTheHideEventToThePanelsController) {
  auto* log = GameObject::Create("Receiver")->AddComponent<MessageLog>();
  GameObject* panel = GameObject::Create("Panel");
  auto* intro = panel->AddComponent<MiniGameIntroduction>();
  // A different object from the panel, so the count below shows that the message goes to
  // Controller and not to the listener's own object.
  intro->Controller = log->gameObject();
  auto* listener = panel->AddComponent<MiniGameIntroductionAnimationListener>();
  listener->Hidden();
  EXPECT_EQ(log->Count(MiniGameBehaviour::kStartGame), 1);
}

TEST_F(MiniGameTest, TheStartButtonsWaitForTheIntroAnimation) {
  GameObject* buttons = GameObject::Create("StartButtons");
  GameObject* animation = GameObject::Create("IntroAnimation");
  // Switched off until StartButtons is set, because the script hides the buttons when it first
  // runs and needs the reference by then.
  animation->SetActive(false);
  auto* script = animation->AddComponent<MiniGameIntroScript>();
  script->StartButtons = buttons;
  animation->SetActive(true);
  Frames(1);
  EXPECT_FALSE(buttons->activeSelf());
  animation->SendMessage(MiniGameIntroScript::kIntroFinishedEvent);
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_FALSE(animation->activeSelf());
}

TEST_F(MiniGameTest, RestartStartsTheSceneGameAndHidesItsPanel) {
  // The restart button is not given a controller; it finds this object by its name when clicked.
  auto* log = GameObject::Create(MiniGameBehaviour::kObjectName)->AddComponent<MessageLog>();
  GameObject* panel = GameObject::Create("RestartPanel");
  GameObject* button = GameObject::Create("Restart", panel->transform());
  auto* restart = button->AddComponent<MiniGameRestart>();
  button->SendMessage("Clicked");
  EXPECT_EQ(log->Count(MiniGameBehaviour::kStartGame), 1);
  EXPECT_EQ(restart->controller.get(), log->gameObject());
  EXPECT_FALSE(panel->activeSelf());
}

class MiniGameHelpTest : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    // With no controller in the scene no countdown shows a hint of its own.
    engine::SceneManager::Register("HelpOnly", [](engine::Scene&) {
      engine::BuildScope scope;
      MiniGameSceneKit::Build("HelpOnly");
    });
    engine::SceneManager::LoadScene("HelpOnly");
    Frames(2);
    help = GameObject::Find("MiniGameHelp")->GetComponent<MiniGameHelp>();
    hand = help->handObject->GetComponent<engine::SpriteRenderer>();
  }
  float Scale() const { return hand->transform()->localScale().x; }

  MiniGameHelp* help = nullptr;
  engine::SpriteRenderer* hand = nullptr;
};

TEST_F(MiniGameHelpTest, APressNearTheHintsStartCancelsItMeasuredInXAndYOnly) {
  // The hint starts at (1, 1) and the limit lies between 2.9 and 3.05 units. "Beyond" is 4 and 3
  // units off, so 5 away. The last case is half a unit off in x, and its depth of -40 must not
  // count.
  const struct {
    const char* name;
    Vector3 press;
    bool cancels;
  } cases[] = {
      {"just inside", {1 + 2.9f, 1, 0}, true},
      {"just outside", {1, 1 + 3.05f, 0}, false},
      {"beyond", {-3, -2, 0}, false},
      {"far in z only", {1.5f, 1, -40}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    help->ShowDrag({1, 1, 0}, {1, -3, 0});
    RunFor(0.2);
    PressAt(c.press);
    // The hint turns inactive in the frame of the press, while the hand object stays on until its
    // fade has ended, hence the second wait.
    EXPECT_EQ(help->active, !c.cancels);
    RunFor(0.2);
    EXPECT_EQ(help->handObject->activeSelf(), !c.cancels);
    if (c.cancels) {
      EXPECT_NEAR(hand->alpha(), 0, 1e-4);
    }
  }
}

TEST_F(MiniGameHelpTest, ADragHintMovesHalfASecondPerUnitAndLoops) {
  help->ShowDrag({0, 2, 5}, {0, -2, 5});
  const float z = help->handObject->transform()->position().z;
  EXPECT_EQ(help->checkPos, Vector3(0, 2, z)) << "the hand keeps its own depth";
  EXPECT_TRUE(help->handObject->activeSelf());
  // Four units at half a second each take 2 s, so the hand is under way at 1 s and at the end by
  // 2.05 s.
  RunFor(1.0);
  const float y = help->handObject->transform()->position().y;
  EXPECT_GT(y, -2);
  EXPECT_LT(y, 2);
  RunFor(1.05);
  EXPECT_NEAR(help->handObject->transform()->position().y, -2, 1e-4);
  EXPECT_NEAR(Scale(), 0.8f, 1e-4);
  // Out, a pause, back at the start for the next pass.
  RunFor(0.5);
  EXPECT_NEAR(hand->alpha(), 0, 1e-4);
  RunFor(0.5);
  EXPECT_NEAR(help->handObject->transform()->position().y, 2, 1e-4);
  RunFor(0.1);
  EXPECT_NEAR(hand->alpha(), 1, 1e-4);
  EXPECT_TRUE(help->active);
}

TEST_F(MiniGameHelpTest, ATapHintPulsesWithoutPauseAndAHoldHintHolds) {
  help->ShowClick({1, 0, 0});
  std::vector<float> scales;
  // Sample i is taken at 0.25 * (i + 1) seconds, so indexes 1, 3, 5 and 7 fall on the turns at
  // 0.5, 1, 1.5 and 2 s.
  for (int i = 0; i < 8; ++i) {
    RunFor(0.25);
    scales.push_back(Scale());
  }
  // Down at 0.5 s, up at 1 s, down at 1.5 s, up at 2 s.
  EXPECT_NEAR(scales[1], 0.7f, 1e-3);
  EXPECT_NEAR(scales[3], 1.0f, 1e-3);
  EXPECT_NEAR(scales[5], 0.7f, 1e-3);
  EXPECT_NEAR(scales[7], 1.0f, 1e-3);

  help->ShowClick({1, 0, 0}, true);
  RunFor(0.6);
  EXPECT_NEAR(Scale(), 0.7f, 1e-3);
  // At 1.9 s a plain tap hint would have grown back once already; the hold hint is still down and
  // is up again only by about 2.55 s.
  RunFor(1.3);
  EXPECT_NEAR(Scale(), 0.7f, 1e-3) << "held";
  RunFor(0.65);
  EXPECT_NEAR(Scale(), 1.0f, 2e-2) << "grown back";
  RunFor(0.5);
  EXPECT_LT(Scale(), 0.95f) << "and down again";
}

TEST_F(MiniGameHelpTest, ANewHintReplacesTheRunningOneWithoutBlinkingOff) {
  help->ShowClick({1, 0, 0});
  RunFor(0.3);
  help->ShowDrag({-1, 0, 0}, {-1, -2, 0});
  RunFor(0.3);
  // The replaced hint must not switch the hand off or fade it while the new one plays.
  EXPECT_TRUE(help->handObject->activeSelf());
  EXPECT_NEAR(hand->alpha(), 1, 1e-4);
  EXPECT_EQ(help->checkPos.x, -1);
  help->CancelAll();
  RunFor(0.2);
  EXPECT_FALSE(help->handObject->activeSelf());
  EXPECT_FALSE(help->active);
}

TEST_F(MiniGameHelpTest, TheSpeechBubbleSitsOnTheHelpObjectAndAnswersATap) {
  int taps = 0;
  help->ShowSpeechBubble("Drag the dart", [&] { ++taps; });
  GameObject* bubble = GameObject::Find(SpeechBubble::kObjectName);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->transform()->parent(), help->transform());
  EXPECT_EQ(bubble->transform()->localPosition(), Vector3(0, 0, -0.1f));
  auto* speech = bubble->GetComponent<SpeechBubble>();
  EXPECT_EQ(speech->Container->transform()->localPosition(), Vector3(0, 0, 0));
  bubble->SendMessage("Clicked");
  EXPECT_EQ(taps, 1);
  // The callback ran within the click itself; the bubble takes a moment longer to go.
  RunFor(0.5);
  EXPECT_EQ(GameObject::Find(SpeechBubble::kObjectName), nullptr);
}

}  // namespace
