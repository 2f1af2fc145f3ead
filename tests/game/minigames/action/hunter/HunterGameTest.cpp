// The field warden's job in its scene: the pay of each kind and of two
// animals under one shot, the two shells and the reload, the beats that
// release a fox, the waves that stay until their fallen are caught, the
// field's edges, and aiming with the pad by pointer and by two fingers.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "HunterGameSupport.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/ui/GameTimerScript.h"
#include "game/ui/Popup.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using HunterGameTest = hunter_test::HunterGameTest;

// The wave's birds stand still in a corner, out of the way of the shots.
void ParkTheWave(HunterGameController* game) {
  for (const auto& bird : game->animals) {
    bird->IsMoving = false;
    bird->transform()->set_position({2.3f, 4.3f, -0.2f});
  }
}

// A still animal of that kind at the point.
HunterAnimal* StandingAnimal(HunterGameController* game, BirdMoveType type, Vector3 at) {
  HunterAnimal* animal =
      type == BirdMoveType::FOX ? game->ReleaseAFox(true) : game->CreateABird(type, true);
  animal->IsMoving = false;
  animal->transform()->set_position(at);
  return animal;
}

TEST_F(HunterGameTest, EachKindPaysItsShareAndOneShotPaysForEveryAnimalUnderTheCrosshair) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  ParkTheWave(game_);
  const struct {
    BirdMoveType type;
    int pay;
  } kinds[] = {{BirdMoveType::DIAGONAL, 10},
               {BirdMoveType::WILD, 20},
               {BirdMoveType::EASY, 10},
               {BirdMoveType::FOX, 30}};
  float x = -2;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind.type));
    HunterAnimal* animal = StandingAnimal(game_, kind.type, {x += 0.9f, 1, -0.2f});
    Frames(2);
    ASSERT_TRUE(Loaded());
    const int before = Cash();
    ShootAt(animal);
    EXPECT_EQ(Cash() - before, kind.pay);
    EXPECT_TRUE(animal->IsDead);
    EXPECT_EQ(animal->rb2d->bodyType, engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(animal->Particles->activeSelf());
    EXPECT_TRUE(animal->GetComponent<engine::Animator>()->GetBool("die"));
    // Dead, it pays no more.
    ASSERT_TRUE(Loaded());
    ShootAt(animal);
    EXPECT_EQ(Cash() - before, kind.pay);
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "In List 4"));

  // A wild bird and a diagonal one on the same spot: one shot, both.
  HunterAnimal* wild = StandingAnimal(game_, BirdMoveType::WILD, {0, 2.5f, -0.2f});
  HunterAnimal* diagonal = StandingAnimal(game_, BirdMoveType::DIAGONAL, {0.1f, 2.5f, -0.2f});
  Frames(2);
  ASSERT_TRUE(Loaded());
  const int before = Cash();
  Crosshair()->set_position({0.05f, 2.5f, -0.5f});
  Fire();
  EXPECT_EQ(Cash() - before, 30);
  EXPECT_TRUE(wild->IsDead && diagonal->IsDead);
  EXPECT_EQ(Gun()->Rounds(), 1) << "one shot";
}

TEST_F(HunterGameTest, TwoShotsEmptyTheGunAndItFiresNothingUntilTheReloadHasRun) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  ParkTheWave(game_);
  HunterGameShotGunScript* gun = Gun();
  const struct {
    int rounds;
    bool shell1, shell2;
  } views[] = {{2, true, true}, {1, false, true}, {0, false, false}};
  EXPECT_EQ(gun->Rounds(), 2);
  EXPECT_TRUE(gun->Shell1->enabled() && gun->Shell2->enabled());
  for (int shot = 1; shot <= 2; ++shot) {
    Fire();
    const auto& view = views[shot];
    EXPECT_EQ(gun->Rounds(), view.rounds);
    EXPECT_EQ(gun->Shell1->enabled(), view.shell1);
    EXPECT_EQ(gun->Shell2->enabled(), view.shell2);
  }
  const double emptied = engine::Time::time();
  // A third press while the gun reloads: the button animates and sounds,
  // but nothing is shot.
  HunterAnimal* bird = StandingAnimal(game_, BirdMoveType::DIAGONAL, {0, 0, -0.2f});
  RunFor(0.4);
  auto* button = GameObject::Find("FireButton");
  ShootAt(bird);
  EXPECT_TRUE(button->GetComponent<engine::Animator>()->IsInState("Click"));
  EXPECT_TRUE(button->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_FALSE(bird->IsDead);
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(gun->Rounds(), 0);
  // The shot's animation, then the reload: both shells back.
  ASSERT_TRUE(Loaded());
  EXPECT_GT(engine::Time::time() - emptied, 1.0);
  EXPECT_TRUE(gun->Shell1->enabled() && gun->Shell2->enabled());
  ShootAt(bird);
  EXPECT_TRUE(bird->IsDead);
  EXPECT_EQ(Cash(), 10);

  // A count out of bounds only says so.
  gun->set_Rounds(3);
  gun->SetCatridgeView();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Illegal State: Shot gun rounds not in limits"));
  EXPECT_TRUE(!gun->Shell1->enabled() && gun->Shell2->enabled());
}

TEST_F(HunterGameTest, TheFirstFoxComesAtBeatFiftyAndOneEveryTenSecondsEvenAcrossAContinue) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  const double started = engine::Time::time();
  EXPECT_EQ(game_->ChangeDirectionCounter, 1) << "a beat at once";
  ASSERT_TRUE(RunUntil([] { return !Foxes().empty(); }, 12));
  EXPECT_NEAR(engine::Time::time() - started, 9.8, 0.05);
  EXPECT_EQ(game_->ChangeDirectionCounter, 50);
  HunterAnimal* first = Foxes()[0];
  EXPECT_TRUE(first->IsMoving);
  // It runs across and out through the far side.
  const engine::Ref<HunterAnimal> gone(first);
  ASSERT_TRUE(RunUntil([&gone] { return !gone; }, 5));
  ASSERT_TRUE(RunUntil([] { return !Foxes().empty(); }, 10));
  EXPECT_NEAR(engine::Time::time() - started, 19.8, 0.05);

  // Time up at beat 110; a continue counts on from there.
  ASSERT_TRUE(RunUntil([this] { return game_->ChangeDirectionCounter == 110; }, 15));
  game_->CashCounter->GameTimer->timeLeft = 0.01f;
  ASSERT_TRUE(RunUntil([this] { return game_->isPaused; }, 1));
  const long paused = game_->ChangeDirectionCounter;
  RunFor(1);
  EXPECT_EQ(game_->ChangeDirectionCounter, paused) << "the beats stop";
  ASSERT_TRUE(RunUntil([] { return JobEndedPopup::Instance() != nullptr; }, 5));
  RunFor(0.5);
  JobEndedPopup::Instance()->GetComponent<Popup>()->Close(false);
  ASSERT_TRUE(RunUntil([] { return JobEndedPopup::Instance() == nullptr; }, 5));
  for (HunterAnimal* fox : Foxes()) engine::Destroy(fox->gameObject());
  game_->gameObject()->SendMessage("ContinueGame", 10);
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 5));
  const double resumed = engine::Time::time();
  EXPECT_EQ(game_->ChangeDirectionCounter, paused + 1);
  ASSERT_TRUE(RunUntil([] { return !Foxes().empty(); }, 10));
  EXPECT_NEAR(engine::Time::time() - resumed, static_cast<double>(149 - paused) * 0.2, 0.05);
  EXPECT_EQ(game_->ChangeDirectionCounter, 150);
}

TEST_F(HunterGameTest, AShotBirdStaysInTheWaveUntilCaughtAndTheNextWaveComesWhenAllAreGone) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  ASSERT_EQ(game_->animals.size(), 4u);
  std::vector<engine::Ref<HunterAnimal>> wave = game_->animals;
  for (size_t i = 0; i < wave.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(wave[i]);
    ASSERT_TRUE(Loaded());
    ShootAt(wave[i].get());
    ASSERT_TRUE(wave[i]->IsDead);
    // Falling, it is still one of the wave.
    Frames(5);
    ASSERT_TRUE(wave[i]);
    EXPECT_EQ(game_->animals.size(), 4 - i);
    // Caught below the field, it goes.
    float lowest = 10;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (wave[i]) lowest = wave[i]->transform()->position().y;
          return !wave[i];
        },
        5));
    EXPECT_LT(lowest, -2.5f);
  }
  // The last one gone, a new wave of four at once.
  ASSERT_EQ(game_->animals.size(), 4u);
  for (const auto& bird : game_->animals)
    for (const auto& old : wave) EXPECT_NE(bird.get(), old.get());
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "IS LEAVING!"));
}

TEST_F(HunterGameTest, TheFieldsEdgesTurnBirdsBackAndLetFoxesRunOut) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  ParkTheWave(game_);
  const struct {
    const char* what;
    BirdMoveType type;
    bool dead;
    Vector2 direction;
    Vector3 into;
    bool gone;
    Vector2 after;
  } cases[] = {
      {"up into the top", BirdMoveType::DIAGONAL, false, {1, 1}, {0, 5, -0.2f}, false, {1, -1}},
      {"down into the bottom",
       BirdMoveType::EASY,
       false,
       {1, -1},
       {0, -1.9f, -0.2f},
       false,
       {1, 1}},
      {"dead into the bottom",
       BirdMoveType::EASY,
       true,
       {1, -1},
       {0, -1.9f, -0.2f},
       false,
       {1, -1}},
      {"left into the left", BirdMoveType::WILD, false, {-1, 1}, {-3, 1, -0.2f}, false, {1, 1}},
      {"right into the right", BirdMoveType::WILD, false, {1, 1}, {3, 1, -0.2f}, false, {-1, 1}},
      {"fox out to the left", BirdMoveType::FOX, false, {-1, 0}, {-3.2f, -2.6f, -0.2f}, true, {}},
      {"fox in from the left",
       BirdMoveType::FOX,
       false,
       {1, 0},
       {-3.2f, -2.6f, -0.2f},
       false,
       {1, 0}},
      {"fox out to the right", BirdMoveType::FOX, false, {1, 0}, {3.2f, -2.6f, -0.2f}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HunterAnimal* animal = StandingAnimal(game_, c.type, {0, 1, -0.2f});
    Frames(3);
    animal->Direction = c.direction;
    animal->IsDead = c.dead;
    const engine::Ref<HunterAnimal> ref(animal);
    animal->transform()->set_position(c.into);
    Frames(4);
    ASSERT_EQ(!ref, c.gone);
    if (c.gone) continue;
    EXPECT_EQ(animal->Direction, c.after);
    if (c.type != BirdMoveType::FOX) {
      auto* sprite = animal->GetComponent<engine::SpriteRenderer>();
      EXPECT_EQ(sprite->flipX, c.after.x < 0);
    }
    engine::Destroy(animal->gameObject());
  }

  // A bird taken out of the field leaves the wave.
  const engine::Ref<HunterAnimal> stray = game_->animals[0];
  stray->transform()->set_position({0, 20, -0.2f});
  Frames(4);
  EXPECT_FALSE(stray);
  EXPECT_EQ(game_->animals.size(), 3u);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "IS LEAVING!"));
}

class HunterAimTest : public HunterGameTest {
 protected:
  void SetUp() override {
    HunterGameTest::SetUp();
    ASSERT_NE(Load("10"), nullptr);
    ASSERT_TRUE(Begin());
    ParkTheWave(game_);
  }
  static Vector3 Pad(Vector2 offset) { return HunterScene::kPadAt + Vector3{offset, 0}; }
  // Where the crosshair goes from (0, 1) while the pointer is pressed at
  // `press` and held at `hold` for the seconds; it stands once let go.
  Vector3 Steer(Vector3 press, Vector3 hold, double seconds) {
    Crosshair()->set_position({0, 1, -0.5f});
    Frames(2);
    world().input().PointerDown(OnScreen(press));
    Frames(1);
    world().input().PointerMove(OnScreen(hold));
    RunFor(seconds);
    world().input().PointerUp(OnScreen(hold));
    Frames(1);
    const Vector3 moved = Crosshair()->position() - Vector3{0, 1, -0.5f};
    RunFor(0.2);
    EXPECT_NEAR(glm::distance(Crosshair()->position() - Vector3{0, 1, -0.5f}, moved), 0, 1e-3)
        << "it stands once let go";
    return moved;
  }
};

TEST_F(HunterAimTest, ThePadStandsMovesWithTheOffsetOrRunsAtTheAimingSpeed) {
  const struct {
    Vector2 offset;
    Vector2 moved;  // in 0.5 s
  } cases[] = {
      {{0.2f, 0.1f}, {0, 0}},        // within 0.3: it stands
      {{1, 0}, {1, 0}},              // twice the offset a second
      {{0.6f, 0.8f}, {0.6f, 0.8f}},  //
      {{1.5f, 0}, {1.5f, 0}},        // at the rim still by the offset
      {{2.5f, 0}, {2, 0}},           // beyond: twice the aiming speed
      {{1.2f, 1.6f}, {1.2f, 1.6f}},  // 2 long, beyond the rim
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    const Vector3 moved = Steer(Pad({0, 0}), Pad(c.offset), 0.5);
    EXPECT_NEAR(moved.x, c.moved.x, 0.08f);
    EXPECT_NEAR(moved.y, c.moved.y, 0.08f);
  }
  // The knob follows the finger within the rim and sits on it beyond.
  world().input().PointerDown(OnScreen(Pad({0, 0})));
  Frames(1);
  world().input().PointerMove(OnScreen(Pad({0.5f, 0})));
  Frames(2);
  engine::Transform* knob = game_->Crosshair->mousePositionAimObject->transform();
  EXPECT_NEAR(knob->position().x, Pad({0.5f, 0}).x, 1e-3);
  world().input().PointerMove(OnScreen(Pad({0, -1.0f})));
  Frames(1);
  world().input().PointerMove(OnScreen(Pad({3, 0})));
  Frames(2);
  EXPECT_NEAR(knob->localPosition().x, 0.9f, 1e-3);
  world().input().PointerUp(OnScreen(Pad({3, 0})));
  Frames(1);
  EXPECT_NEAR(knob->localPosition().x, 0, 1e-3);
}

TEST_F(HunterAimTest, APressOffThePadNeverSteersAndTheViewsEdgeHoldsTheCrosshair) {
  // Pressed beside the pad and dragged far: nothing.
  Vector3 moved = Steer(Pad({1.5f, 1.5f}), Pad({4, 1.5f}), 0.5);
  EXPECT_NEAR(glm::length(moved), 0, 1e-3);
  // Steered left for long: it stops at the view's left edge.
  moved = Steer(Pad({0, 0}), Pad({-1.7f, 0}), 3);
  const float left = game_->Crosshair->screenTopLeft.x;
  EXPECT_NEAR(Crosshair()->position().x, left, 1e-3);
  EXPECT_NEAR(left, -5.0f * 1080 / 1920, 1e-3);
}

TEST_F(HunterAimTest, AtTimeUpAnAimUnderWayStopsTheCrosshair) {
  Crosshair()->set_position({0, 1, -0.5f});
  world().input().PointerDown(OnScreen(Pad({0, 0})));
  Frames(1);
  world().input().PointerMove(OnScreen(Pad({2.5f, 0})));
  RunFor(0.2);
  game_->CashCounter->GameTimer->timeLeft = 0.01f;
  ASSERT_TRUE(RunUntil([this] { return game_->isPaused; }, 1));
  Frames(2);
  const Vector3 at = Crosshair()->position();
  RunFor(1);
  EXPECT_NEAR(glm::distance(Crosshair()->position(), at), 0, 1e-3);
}

TEST_F(HunterAimTest, OneFingerAimsWhileASecondFiresAndAFingerOffThePadStopsTheAim) {
  HunterAnimal* bird = StandingAnimal(game_, BirdMoveType::WILD, {2, 1, -0.2f});
  Crosshair()->set_position({0, 1, -0.5f});
  Frames(2);
  // The first finger steers right at 4 a second.
  world().input().TouchBegin(0, OnScreen(Pad({0, 0})));
  Frames(1);
  world().input().TouchMove(0, OnScreen(Pad({2.5f, 0})));
  ASSERT_TRUE(RunUntil([this] { return Crosshair()->position().x >= 2; }, 2));
  // The second comes down on the fire button: a shot, the aim going on.
  world().input().TouchBegin(1, OnScreen(HunterScene::kFireButtonAt));
  Frames(1);
  EXPECT_TRUE(bird->IsDead);
  EXPECT_EQ(Cash(), 20);
  EXPECT_EQ(Gun()->Rounds(), 1);
  const float x = Crosshair()->position().x;
  RunFor(0.1);
  EXPECT_GT(Crosshair()->position().x, x);
  world().input().TouchEnd(1, OnScreen(HunterScene::kFireButtonAt));
  world().input().TouchEnd(0, OnScreen(Pad({2.5f, 0})));
  Frames(2);
  // A finger that comes down off the pad steers nothing and ends an aim.
  world().input().TouchBegin(0, OnScreen(Pad({0, 0})));
  Frames(1);
  world().input().TouchMove(0, OnScreen(Pad({-2.5f, 0})));
  Frames(10);
  world().input().TouchEnd(0, OnScreen(Pad({-2.5f, 0})));
  Frames(1);
  world().input().TouchBegin(0, OnScreen({0, 0, 0}));
  Frames(1);
  const Vector3 at = Crosshair()->position();
  world().input().TouchMove(0, OnScreen({-2, 0, 0}));
  RunFor(0.5);
  EXPECT_NEAR(glm::distance(Crosshair()->position(), at), 0, 1e-3);
}

TEST_F(HunterGameTest, WithoutTheJobKeysItLogsThemAndHitsPayNothing) {
  ASSERT_NE(Load("10", "200", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Parameters does not contain job_id or user_job_id"));
  ASSERT_TRUE(Begin());
  ParkTheWave(game_);
  HunterAnimal* fox = StandingAnimal(game_, BirdMoveType::FOX, {0, 0, -0.2f});
  Frames(2);
  ShootAt(fox);
  EXPECT_TRUE(fox->IsDead);
  EXPECT_EQ(Cash(), 0);
}

}  // namespace
