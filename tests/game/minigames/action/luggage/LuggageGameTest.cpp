// The luggage job's rules on the virtual clock: a bag paid in the box of
// its destination and lost in the other, the bags standing still under the
// end popup and moving on after a continue, the spawn intervals that
// shorten with the app's time, the lever that turns its belt about and
// back, the lever's place on the screen, and a scene without job keys or
// destinations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LuggageGameSupport.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/luggage/LuggageSortingAudioController.h"
#include "game/minigames/action/luggage/LuggageSortingLeverPlacement.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::Vector3;

namespace {

class LuggageRulesTest : public luggage_test::LuggageGameTest {
 protected:
  LuggageSortingBox* BoxOf(const std::string& dest) const {
    for (LuggageSortingBox* box : engine::FindObjectsOfType<LuggageSortingBox>())
      if (box->dest == dest) return box;
    return nullptr;
  }
  // The clip the effects source played last.
  std::string LastEffect() const {
    auto* audio = LuggageSortingAudioController::instance();
    return audio && audio->source && audio->source->clip ? audio->source->clip->name : "";
  }
  void EndPlay() {
    game_->CashCounter->GameTimer->timeLeft = 0.05f;
    ASSERT_TRUE(RunUntil([] { return JobEndedPopup::Instance() != nullptr; }, 5));
  }
};

TEST_F(LuggageRulesTest, ABagPaysInTheBoxOfItsDestinationAndIsLostInTheOther) {
  const struct {
    const char* dest;
    const char* routedTo;
    int pay;
    const char* sound;
    const char* effect;
  } cases[] = {
      {LuggageScene::kLondon, LuggageScene::kLondon, 20, "LuggageRightBox", "LuggageScoreEffect"},
      {LuggageScene::kRome, LuggageScene::kRome, 20, "LuggageRightBox", "LuggageScoreEffect"},
      {LuggageScene::kLondon, LuggageScene::kRome, 0, "LuggageWrongBox", "LuggageWrongEffect"},
      {LuggageScene::kRome, LuggageScene::kLondon, 0, "LuggageWrongBox", "LuggageWrongEffect"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dest) + " routed to " + c.routedTo);
    RestartWorld();
    ASSERT_NE(Load("20", "100"), nullptr);
    ASSERT_TRUE(Begin());
    HoldSpawns();
    // The first bag came with the countdown's end; this one is the test's.
    for (engine::GameObject* go : spawner_->Bags()) engine::Destroy(go);
    Frames(1);
    RouteTo(c.routedTo);
    engine::Ref<LuggageSortingLuggage> bag = Drop(c.dest);
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->transform()
                  ->Find(LuggageSortingBagSpawner::kFlagName)
                  ->gameObject()
                  ->GetComponent<engine::SpriteRenderer>()
                  ->sprite->name,
              std::string("Flag") + c.dest);
    LuggageSortingBox* into = BoxOf(c.routedTo);
    ASSERT_TRUE(RunUntil([&] { return !bag; }, 10)) << "the bag never reached a box";
    EXPECT_EQ(Cash(), c.pay);
    EXPECT_EQ(LastEffect(), c.sound);
    engine::Transform* effect = into->transform()->Find(std::string(c.effect) + "(Clone)");
    ASSERT_NE(effect, nullptr);
    const Vector3 at = effect->position() - into->transform()->position();
    EXPECT_NEAR(at.x, 0.1f, 1e-4);
    EXPECT_NEAR(at.y, 0.8f, 1e-4);
    EXPECT_NEAR(effect->localEulerAngles().x, 270, 0.01);
    EXPECT_TRUE(spawner_->Bags().empty());
  }
  // Only bags are sorted: the lever's own collider in a box pays nothing.
  LuggageSortingBox* box = BoxOf(LuggageScene::kRome);
  EXPECT_EQ(box->Sort(lever_->GetComponent<engine::Collider2D>()), nullptr);
  EXPECT_EQ(Cash(), 0);
  EXPECT_TRUE(lever_->gameObject()->activeSelf());
}

TEST_F(LuggageRulesTest, BagsStandStillUnderTheEndPopupAndMoveOnAfterAContinue) {
  ASSERT_NE(Load("20", "100"), nullptr);
  ASSERT_TRUE(Begin());
  HoldSpawns();
  for (engine::GameObject* go : spawner_->Bags()) engine::Destroy(go);
  Frames(1);
  RouteTo(LuggageScene::kRome);
  // One bag on the switchable belt, one falling toward the fixed belt.
  engine::Ref<LuggageSortingLuggage> riding = Drop(LuggageScene::kRome);
  ASSERT_TRUE(RunUntil([&] { return riding->transform()->position().y < 0; }, 5));
  engine::Ref<LuggageSortingLuggage> falling = Drop(LuggageScene::kRome);
  RunFor(0.2);
  EndPlay();
  EXPECT_TRUE(game_->isPaused);
  const Vector3 ridingAt = riding->transform()->position();
  const Vector3 fallingAt = falling->transform()->position();
  auto* fallingBody = falling->GetComponent<engine::Rigidbody2D>();
  const engine::Vector2 fallingSpeed = fallingBody->velocity();
  ASSERT_LT(fallingSpeed.y, -1);
  ASSERT_EQ(spawner_->luggagePos.size(), 2u);

  // A long look at the popup: nothing moves, nothing comes, nothing pays;
  // the spawner still tries on its own schedule.
  spawner_->Invoke(LuggageSortingBagSpawner::kSpawnBag, 1);
  RunFor(20);
  EXPECT_EQ(riding->transform()->position(), ridingAt);
  EXPECT_EQ(falling->transform()->position(), fallingAt);
  EXPECT_EQ(spawner_->Bags().size(), 2u);
  EXPECT_EQ(Cash(), 0);
  EXPECT_TRUE(spawner_->IsInvoking(LuggageSortingBagSpawner::kSpawnBag));
  HoldSpawns();
  // A second end asked for under the popup opens no second popup.
  game_->gameObject()->SendMessage("PauseGame");
  RunFor(1);
  EXPECT_EQ(engine::FindObjectsOfType<JobEndedPopup>().size(), 1u);

  // A continue bought in the popup: still held through the countdown.
  ParameterPassing::PutResult(JobEndedPopup::kPurchasedContinue, "1");
  JobEndedPopup::Instance()->RefreshPopup();
  ASSERT_TRUE(RunUntil([] { return JobEndedPopup::Instance() == nullptr; }, 2));
  RunFor(2.5);
  EXPECT_EQ(riding->transform()->position(), ridingAt);
  EXPECT_EQ(falling->transform()->position(), fallingAt);
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 1));
  EXPECT_TRUE(spawner_->luggagePos.empty());
  // On from where they stood, at no more speed than they had.
  RunFor(0.05);
  const Vector3 moved = riding->transform()->position() - ridingAt;
  EXPECT_GT(moved.x, 0);
  EXPECT_LT(glm::length(moved), 0.1f);
  // The falling bag did not gather speed while it hung there.
  EXPECT_NEAR(fallingBody->velocity().y, fallingSpeed.y, 1);
  ASSERT_TRUE(RunUntil([&] { return !riding && !falling; }, 10));
  EXPECT_EQ(Cash(), 40);
}

TEST_F(LuggageRulesTest, BagsComeAtIntervalsThatShortenWithTheAppsTimeToThreeToFiveSeconds) {
  const struct {
    const char* when;
    double appSecondsBefore;
  } cases[] = {{"a fresh app", 0}, {"an app that has run 130 s", 130}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    RestartWorld();
    RunFor(c.appSecondsBefore, 0.1);
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(spawner_->Bags().empty()) << "no bag before the countdown is over";
    game_->gameObject()->SendMessage("StartGame");
    ASSERT_TRUE(RunUntil([this] { return !spawner_->Bags().empty(); }, 5));
    const double first = engine::Time::time();
    EXPECT_NEAR(first - (c.appSecondsBefore + 3), 0, 0.3) << "the first bag with the countdown";
    // Each gap is drawn from [rate - 2, rate] at the spawn before it.
    std::vector<double> spawns{first};
    std::vector<engine::Ref<engine::GameObject>> seen;
    for (engine::GameObject* go : spawner_->Bags()) seen.emplace_back(go);
    while (engine::Time::time() < first + 55) {
      Frames(1);
      for (engine::GameObject* go : spawner_->Bags())
        if (std::none_of(seen.begin(), seen.end(), [go](const auto& s) { return s.get() == go; })) {
          seen.emplace_back(go);
          spawns.push_back(engine::Time::time());
        }
    }
    ASSERT_GE(spawns.size(), 4u);
    for (size_t i = 1; i < spawns.size(); ++i) {
      const double rate = 15 - 10 * std::clamp(spawns[i - 1] / 125, 0.0, 1.0);
      const double gap = spawns[i] - spawns[i - 1];
      EXPECT_GE(gap, rate - 2 - 0.05) << i;
      EXPECT_LE(gap, rate + 0.05) << i;
      if (c.appSecondsBefore >= 125) {
        EXPECT_GE(gap, 2.95) << i;
        EXPECT_LE(gap, 5.05) << i;
      }
    }
  }
}

TEST_F(LuggageRulesTest, TwoTapsOnTheLeverBringItAndItsBeltBackToTheirFirstState) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  HoldSpawns();
  auto* effector = lever_->effector.get();
  auto* arrow = effector->transform()
                    ->parent()
                    ->Find(LuggageSortingGameLever::kArrowName)
                    ->gameObject()
                    ->GetComponent<engine::SpriteRenderer>();
  auto* scroller = effector->GetComponent<LuggageSortingSpriteScroller>();
  auto* material = effector->GetComponent<engine::MeshRenderer>()->material.get();
  const struct {
    float speed;
    bool flipped;
    float scroll;
    float tilt;
  } states[] = {{1, false, -0.25f, 0}, {-1, true, 0.25f, -75}, {1, false, -0.25f, 0}};
  for (size_t tap = 0; tap < std::size(states); ++tap) {
    SCOPED_TRACE(tap);
    if (tap > 0) TapLever();
    const auto& s = states[tap];
    EXPECT_EQ(effector->speed, s.speed);
    EXPECT_EQ(lever_->speed, static_cast<int>(s.speed));
    EXPECT_EQ(arrow->flipX, s.flipped);
    EXPECT_EQ(scroller->Scroll, engine::Vector2(s.scroll, 0));
    float z = lever_->transform()->localEulerAngles().z;
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, s.tilt, 0.01);
    EXPECT_EQ(LastEffect(), tap > 0 ? "LuggageLever" : "");
    // The texture scrolls the belt's way.
    const float before = material->mainTextureOffset.x;
    RunFor(1);
    EXPECT_NEAR(material->mainTextureOffset.x - before, s.scroll, 0.02);
  }
  // A bag on the belt goes the belt's way each time.
  for (engine::GameObject* go : spawner_->Bags()) engine::Destroy(go);
  engine::Ref<LuggageSortingLuggage> bag = Drop(LuggageScene::kLondon);
  ASSERT_TRUE(RunUntil([&] { return bag->transform()->position().y < 0; }, 5));
  RunFor(0.3);
  auto* body = bag->GetComponent<engine::Rigidbody2D>();
  EXPECT_NEAR(body->velocity().x, 1, 0.05);
  TapLever();
  RunFor(0.5);
  EXPECT_NEAR(body->velocity().x, -1, 0.05);
}

TEST_F(LuggageRulesTest, ThePlacementPutsTheObjectsEdgeOrMiddleAtItsPointOfTheView) {
  ASSERT_NE(Load(), nullptr);
  // The scene's lever: its top middle at 0.5, 0.3 of the view.
  engine::Camera* cam = engine::Camera::main();
  const Vector3 leverTop = cam->ViewportToWorldPoint({0.5f, 0.3f, 10});
  EXPECT_NEAR(lever_->transform()->position().x, leverTop.x, 1e-4);
  EXPECT_NEAR(lever_->transform()->position().y, leverTop.y - 0.5f, 1e-4);

  const struct {
    const char* name;
    bool setX, setY, alignRight, alignCenterX, alignBottom;
    float dx, dy;  // from the view's point; the sprite is 2 by 1
    bool keepX, keepY;
  } cases[] = {
      {"left and top", true, true, false, false, false, 1, -0.5f, false, false},
      {"right", true, true, true, false, false, -1, -0.5f, false, false},
      {"centre and bottom", true, true, false, true, true, 0, 0.5f, false, false},
      {"y alone", false, true, false, false, false, 0, -0.5f, true, false},
      {"x alone", true, false, false, false, false, 1, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = engine::GameObject::Create("Placed");
    go->transform()->set_position({0.7f, -0.3f, 2});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::make_shared<engine::Sprite>();
    go->transform()->set_localScale({2, 1, 1});
    engine::GameObject* told = engine::GameObject::Create("Told");
    int positioned = 0;
    told->AddComponent<engine::Behaviour>()->AddHandler(
        LuggageSortingLeverPlacement::kPositioned,
        [&positioned](const std::any&) { ++positioned; });
    auto* place = go->AddComponent<LuggageSortingLeverPlacement>();
    place->leftPos = 0.25f;
    place->topPos = 0.75f;
    place->setX = c.setX;
    place->setY = c.setY;
    place->alignRight = c.alignRight;
    place->alignCenterX = c.alignCenterX;
    place->alignBottom = c.alignBottom;
    place->PositionedCallback = told;
    Frames(1);
    const Vector3 v = cam->ViewportToWorldPoint({0.25f, 0.75f, 12});
    EXPECT_EQ(place->lastPosition, v);
    const Vector3 at = go->transform()->position();
    EXPECT_NEAR(at.x, c.keepX ? 0.7f : v.x + c.dx, 1e-4);
    EXPECT_NEAR(at.y, c.keepY ? -0.3f : v.y + c.dy, 1e-4);
    EXPECT_NEAR(at.z, 2, 1e-4);
    EXPECT_EQ(positioned, 1);
    engine::Destroy(go);
    engine::Destroy(told);
    Frames(1);
  }
}

TEST_F(LuggageRulesTest, WithoutJobKeysOrDestinationsTheGameLogsAndEndsCleanly) {
  ASSERT_NE(Load("20", "100", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  EXPECT_EQ(game_->SalaryPerItem, 0);
  // The perspective camera is put away while the game is on.
  CameraHandler* rig = CameraHandler::Instance(game_->gameObject());
  ASSERT_NE(rig, nullptr);
  EXPECT_FALSE(rig->PerspectiveCamera->activeSelf());
  spawner_->destinations.clear();
  ASSERT_TRUE(Begin());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, LuggageSortingBagSpawner::kNoDestinationsLog));
  EXPECT_TRUE(spawner_->Bags().empty());
  EndPlay();
  EXPECT_EQ(JobEndedPopup::Instance()->Earned, 0);
  EXPECT_TRUE(JobEndedPopup::Instance()->Success) << "0 of a minimum of 0";
  game_->gameObject()->SetActive(false);
  EXPECT_TRUE(rig->PerspectiveCamera->activeSelf());
}

}  // namespace
