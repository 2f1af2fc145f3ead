// The lives row (built, emptied, refilled; "PauseGame" whenever no life is
// left) with its icons' effects, and the score with three lives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "MiniGameTestSupport.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/minigames/framework/GameLivesLife.h"
#include "game/minigames/framework/GameLivesScript.h"
#include "game/minigames/framework/LifeScoreScript.h"

using namespace game;
using engine::GameObject;
using minigame_test::MessageLog;

namespace {

// Builds each HUD piece by hand and checks it through its public fields and the messages a
// MessageLog receives. BuildLife serves as the prefab the lives row makes its icons from, so a
// test calls SetLives first and then changes the count. Icons move and fade over game time, so
// their look is read after RunFor, while counts and messages are read straight after the call. The
// score fixture works likewise with plain animators, whose trigger shows which life was lost.
GameObject* BuildLife() {
  GameObject* icon = GameObject::Create("Life");
  auto* life = icon->AddComponent<GameLivesLife>();
  life->activeSprite =
      GameObject::Create("Active", icon->transform())->AddComponent<engine::SpriteRenderer>();
  life->inactiveSprite =
      GameObject::Create("Empty", icon->transform())->AddComponent<engine::SpriteRenderer>();
  return icon;
}

class LivesTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameObject* obj = GameObject::Create(GameLivesScript::kObjectName);
    row = obj->AddComponent<GameLivesScript>();
    row->livesParent = GameObject::Create("Lives", obj->transform());
    row->lifeObject = engine::Prefab("Life", &BuildLife);
    game = GameObject::Create("GameHandler")->AddComponent<MessageLog>();
  }
  // Read from lifeList at each call and in row order, so index i is the icon in slot i even after
  // a clear or a second SetLives.
  std::vector<GameLivesLife*> Icons() const {
    std::vector<GameLivesLife*> out;
    for (const auto& o : row->lifeList) out.push_back(o->GetComponent<GameLivesLife>());
    return out;
  }
  // Counts the icons' own flags, not the row's activeLives. The two can differ: with five icons,
  // SetActiveLives(7) leaves activeLives at 7 and five icons lit.
  int ActiveIcons() const {
    int n = 0;
    for (auto* life : Icons()) n += life->active ? 1 : 0;
    return n;
  }

  GameLivesScript* row = nullptr;
  MessageLog* game = nullptr;
};

TEST_F(LivesTest, ChangesOfTheActiveLives) {
  using Row = GameLivesScript;
  const struct {
    const char* name;
    int lives;
    std::function<void(Row&)> act;
    // A gain stops at five: 5 - 2 + 10 gives 5, and with seven lives 7 - 1 + 1 stays at 6 because
    // six is already past that limit. SetActiveLives has no such limit.
    int activeLives;
    int activeIcons;
    // Messages since the case began. RemoveLife(9) from three pauses once and a further RemoveLife
    // at zero adds nothing, but SetActiveLives pauses on both 0 and -2, which makes two.
    int pauses;
  } cases[] = {
      {"remove two of five", 5, [](Row& r) { r.RemoveLife(2); }, 3, 3, 0},
      {"add beyond the row", 5, [](Row& r) { r.RemoveLife(2), r.AddLife(10); }, 5, 5, 0},
      {"set above the row", 5, [](Row& r) { r.SetActiveLives(7); }, 7, 5, 0},
      {"remove more than left", 3, [](Row& r) { r.RemoveLife(9); }, 0, 0, 1},
      {"remove at zero does nothing", 3, [](Row& r) { r.RemoveLife(3), r.RemoveLife(1); }, 0, 0, 1},
      {"set to zero pauses each time", 3, [](Row& r) { r.SetActiveLives(0), r.SetActiveLives(-2); },
       0, 0, 2},
      {"no gain from five active on", 7, [](Row& r) { r.RemoveLife(1), r.AddLife(1); }, 6, 6, 0},
      {"a gain back from zero", 3, [](Row& r) { r.RemoveLife(3), r.AddLife(1); }, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetLives appends to the list, so without this the second case would hold ten icons instead
    // of five.
    row->lifeList.clear();
    game->received.clear();
    row->SetLives(game->gameObject(), c.lives);
    EXPECT_EQ(row->Lives(), c.lives);
    EXPECT_EQ(ActiveIcons(), c.lives);
    c.act(*row);
    EXPECT_EQ(row->activeLives, c.activeLives);
    EXPECT_EQ(ActiveIcons(), c.activeIcons);
    EXPECT_EQ(game->Count("PauseGame"), c.pauses);
  }
}

TEST_F(LivesTest, IconsSitAlongTheRowAndASecondSetAddsToIt) {
  const struct { bool horizontal; } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.horizontal);
    row->lifeList.clear();
    row->SetLives(game->gameObject(), 3, c.horizontal);
    // Stops the test here on a wrong size, since the loop below indexes slots 0 to 2.
    ASSERT_EQ(row->lifeList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      engine::Transform* t = row->lifeList[i]->transform();
      EXPECT_EQ(t->parent(), row->livesParent->transform());
      // The positions are compared exactly, so the product is taken in float: 0, 0.65 and 1.3.
      const float along = 0.65f * static_cast<float>(i);
      EXPECT_EQ(t->localPosition(),
                c.horizontal ? engine::Vector3(along, 0, 0) : engine::Vector3(0, along, 0));
      EXPECT_EQ(Icons()[i]->horizontal, c.horizontal);
    }
  }
  // The list is not cleared this time: three icons from the last case and two new ones make five.
  row->SetLives(game->gameObject(), 2);
  EXPECT_EQ(row->lifeList.size(), 5u);
}

TEST_F(LivesTest, ALostLifeSlidesOutAndFadesAndComesBackTheSameWay) {
  const struct {
    bool horizontal;
    // Where the active sprite ends, relative to its icon: half a unit across the row, so down from
    // a horizontal row and left from a vertical one.
    engine::Vector3 out;
  } cases[] = {{true, {0, -0.5f, -0.2f}}, {false, {-0.5f, 0, -0.2f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.horizontal);
    row->lifeList.clear();
    row->SetLives(game->gameObject(), 2, c.horizontal);
    // Lives go from the end of the row, so losing one of two changes the icon at index 1.
    engine::SpriteRenderer* sprite = Icons()[1]->activeSprite;
    row->RemoveLife(1);
    RunFor(0.1);
    EXPECT_GT(sprite->alpha(), 0.99f) << "the fade waits 0.15 s";
    RunFor(0.5);
    EXPECT_NEAR(glm::distance(sprite->transform()->localPosition(), c.out), 0, 1e-4);
    EXPECT_NEAR(sprite->alpha(), 0, 1e-4);

    row->AddLife(1);
    Frames(1);
    RunFor(0.4);
    // Only x and y return to 0; the depth stays at the -0.2 of the way out.
    EXPECT_NEAR(glm::distance(sprite->transform()->localPosition(), engine::Vector3(0, 0, -0.2f)),
                0, 1e-4);
    EXPECT_NEAR(sprite->alpha(), 1, 1e-4);
  }
}

TEST_F(LivesTest, AnIconThatKeepsItsStatePlaysNothing) {
  row->SetLives(game->gameObject(), 1);
  GameLivesLife* life = Icons()[0];
  // An odd place that neither slide ends at, so a slide started by the refresh would show as a
  // move.
  life->activeSprite->transform()->set_localPosition({0.3f, 0.3f, 0});
  row->RefreshLives();
  RunFor(0.5);
  EXPECT_EQ(life->activeSprite->transform()->localPosition(), engine::Vector3(0.3f, 0.3f, 0));
}

class LifeScoreTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto controller = std::make_shared<engine::AnimatorController>();
    // One state and no transition, so nothing here uses up the trigger and it stays set until
    // Triggered reads and resets it.
    controller->AddState("Full");
    controller->AddParameter(LifeScoreScript::kLoseLifeTrigger,
                             engine::AnimatorParameterType::Trigger);
    GameObject* obj = GameObject::Create("ScoreAndLives");
    score = obj->AddComponent<LifeScoreScript>();
    score->scoreText =
        GameObject::Create("Score", obj->transform())->AddComponent<engine::TextLabel>();
    score->scoreText->text = "0";
    for (size_t i = 0; i < score->lifeObjects.size(); ++i) {
      GameObject* icon = GameObject::Create("Life" + std::to_string(i), obj->transform());
      icon->AddComponent<engine::Animator>()->set_controller(controller);
      score->lifeObjects[i] = icon;
    }
    game = GameObject::Create("GameHandler")->AddComponent<MessageLog>();
    score->SetCaller(game->gameObject());
    Frames(1);
  }
  // Which icon took the trigger, -1 for none; the trigger is reset.
  int Triggered() {
    int which = -1;
    for (size_t i = 0; i < score->lifeObjects.size(); ++i) {
      auto* animator = score->lifeObjects[i]->GetComponent<engine::Animator>();
      if (animator->GetBool(LifeScoreScript::kLoseLifeTrigger)) which = static_cast<int>(i);
      // Without the reset a later call would still see earlier losses. The fourth loss sets icon 0
      // again, which can be told from the third only because of this.
      animator->ResetTrigger(LifeScoreScript::kLoseLifeTrigger);
    }
    return which;
  }

  LifeScoreScript* score = nullptr;
  MessageLog* game = nullptr;
};

TEST_F(LifeScoreTest, EachLossPlaysItsIconAndTheThirdAndLaterPauseTheGame) {
  // Icons go from last to first. The fourth loss finds no life left: it plays icon 0 again, keeps
  // the count at 0 and pauses once more.
  const struct {
    int icon;
    int livesLeft;
    int pauses;
  } losses[] = {{2, 2, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 2}};
  for (const auto& l : losses) {
    SCOPED_TRACE(l.livesLeft);
    score->LoseLife();
    EXPECT_EQ(Triggered(), l.icon);
    EXPECT_EQ(score->Lives(), l.livesLeft);
    EXPECT_EQ(game->Count("PauseGame"), l.pauses);
  }
}

TEST_F(LifeScoreTest, TheScoreCountsUpAndAGainOfNoughtChangesNothing) {
  score->AddScore(0);
  EXPECT_EQ(score->ScoreAmount(), 0);
  score->AddScore(12);
  score->AddScore(3);
  EXPECT_EQ(score->ScoreAmount(), 15);
  // The amount is right at once, but the label counts up to it and needs this time to reach 15.
  RunFor(1.2);
  EXPECT_EQ(score->scoreText->text, "15");
}

}  // namespace
