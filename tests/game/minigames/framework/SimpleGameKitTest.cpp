// The simple-game kit: the controller's job life cycle and score, the
// button's open input, and the motion, input and spawner components wired by
// event lists.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "JobLaunch.h"
#include "SimpleGameKitSupport.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/SimpleGameButton.h"
#include "game/minigames/framework/SimpleGameDrag.h"
#include "game/minigames/framework/SimpleGameFader.h"
#include "game/minigames/framework/SimpleGameInfoContainer.h"
#include "game/minigames/framework/SimpleGameMovement.h"
#include "game/minigames/framework/SimpleGameScaler.h"
#include "game/minigames/framework/SimpleGameSpawner.h"
#include "game/minigames/framework/SimpleGameSwipe.h"
#include "game/minigames/framework/SimpleGameWait.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;
using simple_game_test::SimpleGameKitTest;

namespace {

// Drives the simple-game kit in a small scene and reads the results from component state and from
// a CallLog that notes each event by name. A test calls Build, adds and wires its parts under the
// root, and lets a frame pass; tests that need open input then call Begin, which runs through the
// countdown. Looping tests that rebuild destroy the root and run a frame before the next Build.
// The launch values put down here differ from the scene's own, such as 25 per item against 10, so
// the job value test can tell where a value came from.
void PutJobKeys() {
  testing_support::PutJobLaunch({.jobId = "41",
                                 .userJobId = "902",
                                 .salaryPerItem = "25",
                                 .minSuccessSalary = "300",
                                 .name = "Courier",
                                 .description = "Tap the parcels",
                                 .level = "2"});
}

TEST_F(SimpleGameKitTest, ScoreStaysWithinZeroAndTheMostWhateverAnEventListAsks) {
  // nullopt: the form without an argument, by the score per item (10).
  const struct {
    const char* name;
    int32_t maxScore;
    // Each step is a handler name and its amount, run in order by one event list.
    std::vector<std::pair<const char*, std::optional<int32_t>>> steps;
    // Clamped at each step, not just at the end: 30 - 50 gives 0, and 9995 + 10 gives 10000. In
    // the int limit case the second step adds INT32_MAX to 10000, which does not fit in 32 bits,
    // so the sum must not be formed there unguarded.
    int32_t score;
  } cases[] = {
      {"per item up and down",
       10000,
       {{"IncreaseScore", {}}, {"IncreaseScore", {}}, {"DecreaseScore", {}}},
       10},
      {"past the most", 10000, {{"IncreaseScore", 9995}, {"IncreaseScore", {}}}, 10000},
      {"a small most", 50, {{"IncreaseScore", 40}, {"IncreaseScore", 40}}, 50},
      {"below zero", 10000, {{"IncreaseScore", 5}, {"DecreaseScore", 100}}, 0},
      {"a decrease at zero", 10000, {{"DecreaseScore", {}}}, 0},
      {"a negative increase", 10000, {{"IncreaseScore", 30}, {"IncreaseScore", -50}}, 0},
      {"no wrap at the int limit",
       10000,
       {{"IncreaseScore", INT32_MAX}, {"IncreaseScore", INT32_MAX}},
       10000},
      {"no wrap below", 10000, {{"DecreaseScore", INT32_MAX}, {"DecreaseScore", INT32_MAX}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    game_->maxScore = c.maxScore;
    Frames(1);
    engine::EventList list;
    for (const auto& [operation, amount] : c.steps) {
      // The two Add forms reach the same handler name with and without an argument; without one
      // the controller uses scorePerItem.
      if (amount)
        list.Add(game_, operation, *amount);
      else
        list.Add(game_, operation);
    }
    list.Invoke();
    EXPECT_EQ(game_->Score(), c.score);
    // One above the case's own maximum, for example 51 where the most is 50.
    game_->SetScore(c.maxScore + 1);
    EXPECT_EQ(game_->Score(), c.maxScore) << "a written score clamps too";
    engine::Destroy(root_);
    Frames(1);
  }
}

TEST_F(SimpleGameKitTest, TheDisplayCountsToTheScoreAndFillsTheBarToItsShareOfSuccess) {
  Build();
  Frames(2);
  // The bar shows the score as a share of this: 50 / 200 = 0.25.
  game_->successScore = 200;
  game_->IncreaseScore(50);
  RunFor(1.2);
  EXPECT_EQ(game_->counter->scoreText->text, "50");
  // Build never assigns progressBar, so the display has to find the bar under itself. Asserted
  // before it is used.
  ASSERT_TRUE(game_->counter->progressBar);
  EXPECT_FLOAT_EQ(game_->counter->progressBar->FillFactor, 0.25f);
}

TEST_F(SimpleGameKitTest, JobValuesComeFromTheLaunchKeysOrTheSceneKeepsItsOwnWithALogLine) {
  for (const bool withKeys : {true, false}) {
    SCOPED_TRACE(withKeys ? "keys" : "no keys");
    // Makes sure the pass without keys does not read those of the pass before.
    testing_support::ClearJobLaunch();
    if (withKeys) PutJobKeys();
    Build();
    Frames(2);
    EXPECT_EQ(game_->JobId, withKeys ? 41 : 0);
    EXPECT_EQ(game_->UserJobId, withKeys ? 902 : 0);
    EXPECT_EQ(game_->scorePerItem, withKeys ? 25 : 10);
    EXPECT_EQ(game_->successScore, withKeys ? 300 : 200);
    EXPECT_EQ(game_->JobLevel, withKeys ? 2 : 0);
    EXPECT_EQ(game_->JobName, withKeys ? "Courier" : "");
    EXPECT_EQ(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog), !withKeys);
    // Input has not opened yet, so the timer still holds its full 30 s in both passes.
    EXPECT_NEAR(game_->counter->GameTimer->timeLeft, 30, 0.01) << "the timer holds the play time";
    engine::Destroy(root_);
    Frames(1);
  }
}

TEST_F(SimpleGameKitTest, StartEndAndEachContinueCallTheirListsAndTheButtonOnlyWorksInPlay) {
  Build();
  // Set before the first frame so that the timer is given three seconds instead of the usual time.
  game_->gameTime = 3;
  game_->onStart.Add(calls_, "A");
  game_->onEnd.Add(calls_, "B");
  GameObject* buttonObject = Place("Button", {1, -1, 0});
  buttonObject->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  auto* button = buttonObject->AddComponent<SimpleGameButton>();
  button->animate = true;
  button->onClick.Add(game_, SimpleGameController::kIncreaseScore);
  // Press and Release run a frame each, so the button sees them in separate frames.
  const auto tap = [this] {
    Press({1, -1, 0});
    Release({1, -1, 0});
  };

  Frames(1);
  tap();
  RunFor(2);
  // About two seconds in, while the countdown is still running.
  tap();
  EXPECT_EQ(game_->Score(), 0) << "taps before the countdown's end call nothing";
  ASSERT_TRUE(Begin());
  EXPECT_EQ(calls_->seen, (std::vector<std::string>{"A"}));
  tap();
  EXPECT_EQ(game_->Score(), 10);
  RunFor(0.3);
  EXPECT_NEAR(buttonObject->transform()->localScale().x, 1, 1e-4) << "the bounce comes back";

  // Nobody finishes the game here: the three seconds run out and the controller opens the popup
  // itself.
  ASSERT_TRUE(RunUntil([] { return JobEndedPopup::Instance() != nullptr; }, 6));
  EXPECT_EQ(calls_->seen, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(game_->CanClick());
  EXPECT_FALSE(game_->Started());
  EXPECT_EQ(JobEndedPopup::Instance()->Earned, 10);
  // Ten earned is below the success score of 200.
  EXPECT_FALSE(JobEndedPopup::Instance()->Success);
  tap();
  EXPECT_EQ(game_->Score(), 10) << "a tap after the end calls nothing";
  // The game has already ended, so this must neither call onEnd again nor open a second popup.
  game_->FinishGame();
  Frames(2);
  EXPECT_EQ(calls_->seen, (std::vector<std::string>{"A", "B"})) << "a second finish ends nothing";
  EXPECT_EQ(engine::FindObjectsOfType<JobEndedPopup>().size(), 1u);

  // The popup's granted continue.
  game_->gameObject()->SendMessage(MiniGameBehaviour::kContinueGame, int32_t{4});
  // The new time is set at once, though play opens only after another countdown.
  EXPECT_NEAR(game_->counter->GameTimer->timeLeft, 4, 0.01);
  ASSERT_TRUE(RunUntil([this] { return game_->CanClick(); }, 6));
  EXPECT_EQ(calls_->seen, (std::vector<std::string>{"A", "B", "A"}));
  game_->FinishGame();
  // Checked without a frame in between: FinishGame calls onEnd before it returns. The continue has
  // made the game ready to finish once more.
  EXPECT_EQ(calls_->seen, (std::vector<std::string>{"A", "B", "A", "B"}));
}

TEST_F(SimpleGameKitTest, ASwipeRaisesTheEventsOfTheAxesItLiesWithinStrictnessOf) {
  const struct {
    const char* name;
    Vector3 to;
    // A larger value is laxer. At 0.5 a swipe 20 degrees off the x axis is still Right while one
    // at 45 degrees is nothing; at 0.8 the same 45 degrees lies close enough to two axes and
    // raises both.
    float strictness;
    std::vector<std::string> events;
  } cases[] = {
      {"up", {0, 2, 0}, 0.5f, {"Up"}},
      {"down", {0, -2, 0}, 0.5f, {"Down"}},
      {"left", {-2, 0, 0}, 0.5f, {"Left"}},
      {"right 20 degrees up", {1.88f, 0.68f, 0}, 0.5f, {"Right"}},
      {"45 degrees", {2, 2, 0}, 0.5f, {}},
      {"45 degrees, lax", {2, 2, 0}, 0.8f, {"Up", "Right"}},
      {"no distance", {0, 0, 0}, 0.5f, {}},
  };
  Build();
  GameObject* area = Place("SwipeArea", {0, 0, 0});
  auto* swipe = area->AddComponent<SimpleGameSwipe>();
  swipe->onSwipeUp.Add(calls_, "Up");
  swipe->onSwipeDown.Add(calls_, "Down");
  swipe->onSwipeLeft.Add(calls_, "Left");
  swipe->onSwipeRight.Add(calls_, "Right");
  // All cases share this one round of play, so the log is cleared for each.
  ASSERT_TRUE(Begin());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls_->seen.clear();
    swipe->strictness = c.strictness;
    // Without requireColliderHit any press arms the component.
    Swipe({0, 0, 0}, c.to);
    // The order counts as well: the diagonal swipe has to raise Up before Right.
    EXPECT_EQ(calls_->seen, c.events);
    // A swipe that raised nothing disarms too, even the one of no distance, as the distance needed
    // is left at its default here.
    EXPECT_FALSE(swipe->armed());
  }
}

TEST_F(SimpleGameKitTest, ASwipeThatNeedsItsColliderArmsOnItAndAShortOneStaysArmed) {
  Build();
  GameObject* area = Place("SwipeArea", {0, 0, 0});
  area->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  GameObject* other = Place("Other", {3, 0, 0});
  other->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  auto* swipe = area->AddComponent<SimpleGameSwipe>();
  swipe->requireColliderHit = true;
  // Separates the half unit swipe below, which is too short, from those of two units or more.
  swipe->distanceRequirement = 1;
  swipe->onSwipeUp.Add(calls_, "Up");
  swipe->onSwipeRight.Add(calls_, "Right");

  Frames(1);
  Swipe({0, 0, 0}, {0, 2, 0});
  EXPECT_TRUE(calls_->seen.empty()) << "input is closed before play";
  ASSERT_TRUE(Begin());
  // Begins below the box, whose half height is 0.5, and ends on it: only the press arms, not the
  // release.
  Swipe({0, -2.5f, 0}, {0, 0, 0});
  EXPECT_TRUE(calls_->seen.empty()) << "a press on nothing";
  Swipe({0, 0, 0}, {0.5f, 0, 0});
  EXPECT_TRUE(calls_->seen.empty()) << "shorter than the distance";
  // A swipe that is too short does not disarm, which the next one depends on.
  EXPECT_TRUE(swipe->armed());
  // Starts on another object's collider: the component is still armed and
  // measures from that press.
  Swipe({3, 0, 0}, {3, 2, 0});
  EXPECT_EQ(calls_->seen, (std::vector<std::string>{"Up"}));
  EXPECT_FALSE(swipe->armed());
  // Disarmed by the last swipe, so a press on nothing starts none, and Right is not added.
  Swipe({0, -2.5f, 0}, {2, -2.5f, 0});
  EXPECT_EQ(calls_->seen, (std::vector<std::string>{"Up"}));
}

TEST_F(SimpleGameKitTest, ADragClosesStiffnessTimesFrameTimeOfTheGapOnlyOnFramesThePointerMoved) {
  Build();
  // The depth of 0.5 must outlast the drag, which works in x and y only.
  GameObject* box = Place("Box", {0, 0, 0.5f});
  box->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  auto* drag = box->AddComponent<SimpleGameDrag>();
  drag->onDrag.Add(calls_, "Drag");
  drag->onRelease.Add(calls_, "Release");

  Frames(1);
  Press({0, 0, 0});
  MoveTo({2, 0, 0});
  Release({2, 0, 0});
  EXPECT_NEAR(box->transform()->position().x, 0, 1e-5) << "input is closed";
  EXPECT_TRUE(calls_->seen.empty());

  ASSERT_TRUE(Begin());
  // Pressed 0.2 left of centre: the box keeps that offset.
  Press({-0.2f, 0, 0});
  MoveTo({1.8f, 0, 0});
  // The pointer goes from -0.2 to 1.8 and the box keeps its 0.2 offset, so its goal is x = 2.
  const float gap = 2;
  // Stiffness 25 times a frame of 1/60 s is about 0.417, so the first step takes the box to about
  // 0.83.
  const float share = 25.0f / 60.0f;
  EXPECT_NEAR(box->transform()->position().x, gap * share, 1e-3);
  EXPECT_NEAR(box->transform()->position().z, 0.5f, 1e-6);
  const float after = box->transform()->position().x;
  Frames(3);
  EXPECT_NEAR(box->transform()->position().x, after, 1e-5) << "a still pointer moves nothing";
  MoveTo({1.8f, 1, 0});
  // The same share of what is left: 0.83 + 1.17 * 0.417 is about 1.32 in x, and y covers 0.417 of
  // its one unit.
  EXPECT_NEAR(box->transform()->position().x, after + (2 - after) * share, 1e-3);
  EXPECT_NEAR(box->transform()->position().y, share, 1e-3);
  // The press frame is a step too (the pointer is new there), though it
  // moves nothing; the still frames are not.
  EXPECT_EQ(calls_->Count("Drag"), 3);

  // Closing input mid-drag: neither moves nor ends.
  game_->SetCanClick(false);
  const Vector3 held = box->transform()->position();
  MoveTo({-2, -2, 0});
  Release({-2, -2, 0});
  EXPECT_NEAR(glm::length(box->transform()->position() - held), 0, 1e-5);
  // A release while input is closed is not seen, so onRelease waits for the next press and release
  // made with input open.
  EXPECT_EQ(calls_->Count("Release"), 0);
  game_->SetCanClick(true);
  Press({held.x, held.y, 0});
  Release({held.x, held.y, 0});
  EXPECT_EQ(calls_->Count("Release"), 1);
}

engine::Prefab Token() {
  return engine::Prefab("Token", [] { return GameObject::Create("Token"); });
}

// Empty slots are skipped, and an object counts as out while its own active flag is set.
int Active(const SimpleGameSpawner& spawner) {
  int n = 0;
  for (const auto& go : spawner.pool()) n += go && go->activeSelf() ? 1 : 0;
  return n;
}

TEST_F(SimpleGameKitTest, APoolOfTwentyGrowsToTwentyOneWhenTwentyOneAreOutAtOnce) {
  Build();
  GameObject* at = Place("Spawner", {1, 1, 0});
  auto* spawner = at->AddComponent<SimpleGameSpawner>();
  spawner->spawnObjects = {Token()};
  spawner->spawnRate = 0.1f;
  Frames(1);
  // The first frame fills the pool with inactive objects; nothing is out until spawning starts.
  ASSERT_EQ(spawner->pool().size(), 20u);
  EXPECT_EQ(Active(*spawner), 0);
  spawner->StartSpawning();
  // At one every 0.1 s this takes about two seconds. The wait ends on the 21st, which found all
  // twenty in use and made the pool grow.
  ASSERT_TRUE(RunUntil([spawner] { return Active(*spawner) == 21; }, 5));
  spawner->StopSpawning();
  EXPECT_EQ(spawner->pool().size(), 21u);
  for (const auto& go : spawner->pool()) {
    const Vector3 p = go->transform()->localPosition();
    EXPECT_LE(std::abs(p.x), 2);
    EXPECT_LE(std::abs(p.y), 2);
  }
  // Time for about five more spawns, had the spawner not stopped.
  RunFor(0.5);
  EXPECT_EQ(Active(*spawner), 21) << "stopped: nothing more, nothing taken back";
  // One back in the pool is reused before the pool grows.
  spawner->pool()[4]->SetActive(false);
  // The freed slot 4 is the only inactive one, so the search must return it.
  EXPECT_EQ(spawner->GetObjectFromPool(), spawner->pool()[4].get());
}

TEST_F(SimpleGameKitTest, APolygonSpawnerPlacesOneWaveAPolygonOnItsCornersThenStartsOver) {
  Build();
  // Away from the origin on purpose: corners taken relative to the spawner would come out shifted
  // by (5, 5).
  auto* spawner = Place("Spawner", {5, 5, 0})->AddComponent<SimpleGameSpawner>();
  spawner->spawnType = SimpleSpawnType::collider;
  spawner->spawnObjects = {Token()};
  spawner->spawnRate = 0.5f;
  spawner->waveDelay = 1;
  const std::vector<engine::Vector2> triangle{{0, 0}, {1, 0}, {0, 1}};
  const std::vector<engine::Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  spawner->polygonColliders = {triangle, square};
  Frames(1);
  spawner->StartSpawning();
  // Corners at 0, 0.5, 1; the wave's last wait, then the delay; the square
  // at 2.5 to 4; the triangle again at 5.5.
  const struct {
    // Seconds since StartSpawning. Each mark lies 0.25 s from the nearest spawn, so a frame more
    // or less does not change the count.
    double at;
    int active;
    engine::Vector2 newest;
  } marks[] = {{0.25, 1, triangle[0]}, {0.75, 2, triangle[1]}, {1.25, 3, triangle[2]},
               {2.25, 3, triangle[2]}, {2.75, 4, square[0]},   {4.25, 7, square[3]},
               {5.25, 7, square[3]},   {5.75, 8, triangle[0]}};
  double now = 0;
  for (const auto& m : marks) {
    SCOPED_TRACE(m.at);
    // RunFor takes a length, not a point in time, so only the gap since the last mark is run.
    RunFor(m.at - now);
    now = m.at;
    ASSERT_EQ(Active(*spawner), m.active);
    // Nothing goes back to the pool here and eight objects fit in it, so slots fill in order and
    // the newest is at active - 1.
    const GameObject* newest = spawner->pool()[m.active - 1].get();
    EXPECT_NEAR(newest->transform()->position().x, m.newest.x, 1e-5) << "world corners";
    EXPECT_NEAR(newest->transform()->position().y, m.newest.y, 1e-5);
  }
}

TEST_F(SimpleGameKitTest, APolygonSpawnerWithoutPolygonsLogsAndSpawnsNothing) {
  Build();
  auto* spawner = Place("Spawner", {0, 0, 0})->AddComponent<SimpleGameSpawner>();
  spawner->spawnType = SimpleSpawnType::collider;
  spawner->spawnObjects = {Token()};
  Frames(1);
  spawner->StartSpawning();
  // A direct Spawn has to give up in the same way as the timed one.
  spawner->Spawn();
  RunFor(2);
  EXPECT_EQ(Active(*spawner), 0);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, SimpleGameSpawner::kNoPolygonsLog));
}

TEST_F(SimpleGameKitTest, ASpawnedObjectsMovementTakesThePathItWasGivenOnItsFirstFrame) {
  Build();
  GameObject* a = Place("A", {-3, 2, 0});
  GameObject* b = Place("B", {3, 2, 0});
  auto* spawner = Place("Spawner", {0, 0, 0})->AddComponent<SimpleGameSpawner>();
  spawner->spawnObjects = {engine::Prefab("Runner", [] {
    GameObject* go = GameObject::Create("Runner");
    go->transform()->set_localPosition({0, 0, 0.3f});
    auto* move = go->AddComponent<SimpleGameMovement>();
    // The movement starts by itself, so its ends must be in place before its first active frame;
    // Spawn(path) hands them over in time.
    move->onStart = true;
    move->lerpTime = 0.5f;
    return go;
  })};
  spawner->poolAmount = 1;
  // Makes the one pooled runner, which stays inactive and so does not start moving yet.
  Frames(1);
  auto* path = Place("Path", {0, 0, 0})->AddComponent<SimpleGameInfoContainer>();
  path->movementFrom = a->transform();
  path->movementTo = b->transform();
  spawner->Spawn(path);
  RunFor(0.7);
  const Vector3 p = spawner->pool()[0]->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  // Both ends have z = 0, so 0.3 can only be the runner's own.
  EXPECT_NEAR(p.z, 0.3f, 1e-4) << "its own depth";
}

TEST_F(SimpleGameKitTest, APingPongMovementGoesBackAndForthAndAPlainLoopJumpsBackToTheStart) {
  for (const bool pingpong : {true, false}) {
    SCOPED_TRACE(pingpong ? "ping-pong" : "loop");
    Build();
    GameObject* a = Place("A", {0, 0, 0});
    GameObject* b = Place("B", {4, 0, 0});
    // Far from both ends, so the check after Move shows that it is put at the start at once.
    GameObject* mover = Place("Mover", {9, 9, 0});
    auto* move = mover->AddComponent<SimpleGameMovement>();
    move->from = a->transform();
    move->to = b->transform();
    move->loop = true;
    move->pingpong = pingpong;
    move->onReached.Add(calls_, "Reached");
    Frames(1);
    move->Move();
    EXPECT_NEAR(mover->transform()->position().x, 0, 1e-5) << "starts at from";
    RunFor(0.5);
    EXPECT_NEAR(mover->transform()->position().x, 2, 0.1);
    RunFor(0.75);
    EXPECT_EQ(calls_->Count("Reached"), 1);
    // A leg of four units takes one second. At 1.25 s the ping-pong is a quarter of the way back,
    // at 3, and the loop a quarter into a new run, at 1.
    EXPECT_NEAR(mover->transform()->position().x, pingpong ? 3 : 1, 0.15);
    RunFor(1);
    EXPECT_EQ(calls_->Count("Reached"), 2);
    // At 2.25 s both are a quarter into a run from A, so the two modes agree again.
    EXPECT_NEAR(mover->transform()->position().x, 1, 0.15) << "on its way to B again";
    engine::Destroy(root_);
    Frames(1);
  }
}

TEST_F(SimpleGameKitTest, ACurveScalerAndAPartWithoutEndsReportTheirEndAfterTheirTime) {
  Build();
  GameObject* small = Place("Small", {0, 0, 0});
  small->transform()->set_localScale({1, 1, 1});
  GameObject* big = Place("Big", {0, 0, 0});
  // The z of 7 is there to be ignored: a curve scales x and y and leaves z at 1.
  big->transform()->set_localScale({3, 5, 7});
  GameObject* grower = Place("Grower", {0, 0, 0});
  auto* scale = grower->AddComponent<SimpleGameScaler>();
  scale->movementType = MovementType::Curve;
  scale->from = small->transform();
  scale->to = big->transform();
  scale->onReached.Add(calls_, "Reached");
  GameObject* still = Place("Still", {2, 2, 0});
  // It gets neither from nor to, so it stays in place, yet still reports its end after 0.5 s.
  auto* idle = still->AddComponent<SimpleGameMovement>();
  idle->lerpTime = 0.5f;
  idle->onStart = true;
  idle->onReached.Add(calls_, "A");
  Frames(1);
  scale->Scale();
  RunFor(0.5);
  // Flat tangents: the middle of the curve is half-way.
  EXPECT_NEAR(grower->transform()->localScale().x, 2, 0.1);
  EXPECT_NEAR(grower->transform()->localScale().y, 3, 0.2);
  EXPECT_EQ(calls_->Count("A"), 1);
  EXPECT_NEAR(still->transform()->position().x, 2, 1e-5);
  RunFor(0.6);
  EXPECT_EQ(calls_->Count("Reached"), 1);
  EXPECT_EQ(grower->transform()->localScale(), (Vector3{3, 5, 1})) << "a curve keeps z";
}

TEST_F(SimpleGameKitTest, AFaderFadesItsRenderersAndChildLabelsAndAWaitCallsBothLists) {
  Build();
  GameObject* sign = Place("Sign", {0, 0, 0});
  auto* sprite = sign->AddComponent<engine::SpriteRenderer>();
  auto* label = GameObject::Create("Text", sign->transform())->AddComponent<engine::TextLabel>();
  // A colour other than white shows whether the fader changes alpha alone.
  label->set_color({1, 0, 0, 1});
  auto* fader = sign->AddComponent<SimpleGameFader>();
  fader->from = 1;
  fader->to = 0;
  fader->loop = true;
  fader->pingpong = true;
  fader->onFadeComplete.Add(calls_, "Faded");
  auto* wait = sign->AddComponent<SimpleGameWait>();
  wait->onWait.Add(calls_, "A");
  wait->onWaited.Add(calls_, "B");
  Frames(1);
  fader->Fade();
  RunFor(1.05);
  EXPECT_EQ(calls_->Count("Faded"), 1);
  // One second down and 0.05 s up again gives about 0.05.
  EXPECT_NEAR(sprite->alpha(), 0.05f, 0.06f);
  EXPECT_NEAR(label->color().r, 1, 1e-6) << "the label keeps its colour";
  RunFor(0.95);
  EXPECT_NEAR(sprite->alpha(), 1, 0.06f) << "ping-pong: back up";
  EXPECT_NEAR(label->alpha(), 1, 0.06f);

  engine::EventList start;
  // The wait's length travels as the event's float argument.
  start.Add(wait, "Wait", 0.5f);
  start.Invoke();
  EXPECT_EQ(calls_->seen.back(), "A");
  RunFor(0.6);
  // The fade turns at every full second, so the next Faded is due at about 3 s. This is read at
  // about 2.6 s, which leaves B the last entry.
  EXPECT_EQ(calls_->seen.back(), "B");
}

}  // namespace
