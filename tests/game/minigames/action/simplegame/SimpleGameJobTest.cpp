// The kit's job game played whole: from the launch keys through the
// countdown, coins and stones tapped as the spawner puts them out, the time
// running out into the time-only end popup, to the finish and the city's
// post-job popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "JobTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/simplegame/SimpleGameContent.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/SimpleGameController.h"
#include "game/minigames/framework/SimpleGameSpawner.h"

using namespace game;
using engine::GameObject;

namespace {

// Plays one job through the real scene by pointer input, checking the score, the tokens and the
// end popup. Load puts the launch keys, loads the scene and stores the controller and spawner that
// the other helpers dereference, so it has to run first. TapNext then drives play: Out finds a
// token that can be hit, TapAt turns its position into a press and release, and frames run so the
// game can react.
class SimpleGameJobTest : public job_test::JobTest<testing_support::GameTest> {
 protected:
  SimpleGameController* Load() {
    testing_support::PutJobLaunch({.jobId = "78",
                                   .userJobId = "502",
                                   .salaryPerItem = "10",
                                   .minSuccessSalary = "150",
                                   .name = "Coin catcher",
                                   .description = "Tap the coins, not the stones"});
    engine::SceneManager::LoadScene(SimpleGameScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<SimpleGameController>();
    spawner_ = engine::FindObjectOfType<SimpleGameSpawner>();
    return game_;
  }
  // The tokens out now of one kind that no other token covers.
  std::vector<GameObject*> Out(const std::string& kind) const {
    // A token counts only if the physics hit at its own centre is itself, so a tap there can't
    // land on one lying over it. The name has to begin with the kind.
    std::vector<GameObject*> out;
    for (const auto& go : spawner_->pool()) {
      if (!go || !go->activeSelf() || go->name().rfind(kind, 0) != 0) continue;
      const engine::Vector3 p = go->transform()->position();
      auto* hit = engine::Physics2D::OverlapPoint({p.x, p.y});
      if (hit && hit->gameObject() == go.get()) out.push_back(go.get());
    }
    return out;
  }
  int OutCount() const {
    int n = 0;
    for (const auto& go : spawner_->pool()) n += go && go->activeSelf() ? 1 : 0;
    return n;
  }
  void TapAt(GameObject* go) {
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint(go->transform()->position());
    world().input().PointerDown({s.x, s.y});
    world().input().PointerUp({s.x, s.y});
    Frames(2);
  }
  // Waits for a token of that kind and taps it.
  bool TapNext(const std::string& kind) {
    // The wait also ends when play closes, so the next check tells a token from a finished game,
    // and front() is never called on an empty list.
    if (!RunUntil([&] { return !Out(kind).empty() || !game_->CanClick(); }, 10)) return false;
    if (!game_->CanClick()) return false;
    GameObject* token = Out(kind).front();
    TapAt(token);
    Frames(2);
    return !token->activeSelf();
  }

  SimpleGameController* game_ = nullptr;
  SimpleGameSpawner* spawner_ = nullptr;
};

TEST_F(SimpleGameJobTest, AKitJobFromItsLaunchKeysThroughCoinsAndStonesToThePostJobPopup) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_NE(spawner_, nullptr);
  EXPECT_EQ(game_->JobId, 78);
  EXPECT_EQ(game_->successScore, 150);
  // Two seconds fall inside the 4 s before play; the wait of up to 4 s below covers the rest.
  RunFor(2);
  EXPECT_FALSE(game_->CanClick()) << "1 s, then the 3 s countdown";
  EXPECT_EQ(OutCount(), 0) << "the spawner waits for the start";
  ASSERT_TRUE(RunUntil([this] { return game_->CanClick(); }, 4));

  ASSERT_TRUE(TapNext(SimpleGameScene::kCoinName));
  EXPECT_EQ(game_->Score(), 10);
  ASSERT_TRUE(TapNext(SimpleGameScene::kCoinName));
  ASSERT_TRUE(TapNext(SimpleGameScene::kStoneName));
  // 10 + 10 - 10 leaves 10, so 14 more coins make 150. The loop also stops if play closes early,
  // which the check after it catches.
  EXPECT_EQ(game_->Score(), 10) << "a stone costs a coin's worth";
  // Coins until the diploma's 150.
  while (game_->CanClick() && game_->Score() < 150)
    ASSERT_TRUE(TapNext(SimpleGameScene::kCoinName)) << "at " << game_->Score();
  ASSERT_EQ(game_->Score(), 150);

  // An untapped token goes back by itself.
  ASSERT_TRUE(RunUntil([this] { return !Out(SimpleGameScene::kCoinName).empty(); }, 5));
  GameObject* left = Out(SimpleGameScene::kCoinName).front();
  // The token may have been out for a while already, so a full lifetime plus 0.1 s is enough
  // whatever its age.
  RunFor(SimpleGameScene::kTokenSeconds + 0.1);
  EXPECT_FALSE(left->activeSelf());

  ASSERT_TRUE(RunUntil([] { return JobEndedPopup::Instance() != nullptr; }, 30));
  EXPECT_FALSE(game_->CanClick());
  // Nothing was tapped after 150, so the popup reports exactly the success score, which already
  // counts as a success.
  EXPECT_EQ(JobEndedPopup::Instance()->Earned, 150);
  EXPECT_TRUE(JobEndedPopup::Instance()->Success);
  const int out = OutCount();
  RunFor(2);
  EXPECT_LE(OutCount(), out) << "the end stopped the spawner";
  EXPECT_EQ(OutCount(), 0);

  // A fatal failure inside the helper only returns from the helper; the wrapper makes it end this
  // test too.
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob(
      {{"post_job", "1"}, {"earned_cash", "150"}, {"received_diploma", "1"}, {"job_id", "78"}},
      {}));
}

}  // namespace
