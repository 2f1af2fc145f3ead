// The recycling job in its scene: what a piece dropped on each bin pays or
// costs, pieces let go outside the bins and pieces held past their
// lifetime, the spawn rate as the clock runs down, the templates drawn
// (with one template or none), the intro's rows and the end of play with a
// piece in hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RecycleGameSupport.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/recycle/RecycleIntroContainer.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

using RecycleGameTest = recycle_test::RecycleGameTest;

// A Ref reads false once its object is destroyed, so a test can hold a piece across frames and ask
// whether it has gone.
bool Alive(const engine::Ref<RecycleTrash>& piece) { return static_cast<bool>(piece); }

// Takes any component, so bins and pieces are read alike; its object must carry a SpriteRenderer.
engine::Color Tint(const engine::Component* c) {
  return c->GetComponent<engine::SpriteRenderer>()->color();
}

TEST_F(RecycleGameTest, APieceDroppedOnABinPaysByKindAndMultiplierOrCostsHalfASalary) {
  // With a salary of 15, paper pays 15 and glass one and a half times that, 22.5 cut to 22. A
  // wrong bin or a bomb costs half, 7.5 cut to 7, so 30 becomes 23. Cash stops at zero, which is
  // why 5 becomes 0. The general bin neither pays nor costs.
  const struct {
    const char* piece;
    const char* bin;
    int before;
    int after;
    engine::Color binTint;
    // Its life after the drop: the fade, and the extra of a piece made a
    // trigger by the touch.
    double goneWithin;
  } cases[] = {
      {"Newspaper", "PaperBin", 0, 15, RecycleCollector::kRight, 0.75},
      {"Jar", "GlassBin", 0, 22, RecycleCollector::kRight, 3.75},
      {"Newspaper", "PlasticBin", 30, 23, RecycleCollector::kWrong, 0.75},
      {"Bomb", "PaperBin", 30, 23, RecycleCollector::kWrong, 0.75},
      {"Bottle", "GlassBin", 5, 0, RecycleCollector::kWrong, 0.75},
      {"Bottle", "TrashBin", 30, 30, engine::Color::white(), 0.75},
      {"Bomb", "TrashBin", 30, 30, engine::Color::white(), 0.75},
  };
  ASSERT_NE(Load("15"), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " on " + c.bin);
    // Cash is set afresh for each row because the scene is loaded once for all of them; without
    // this a row would start from the last one's total.
    game_->CashCounter->SetCash(c.before);
    engine::Ref<RecycleTrash> piece = Piece(c.piece);
    ASSERT_TRUE(piece);
    Drop(piece, c.bin);
    EXPECT_EQ(Cash(), c.after);
    // A dropped piece is only marked collected, made almost clear and cut off from touch at first;
    // the object itself lives on until its fade is over.
    ASSERT_TRUE(Alive(piece));
    EXPECT_TRUE(piece->collected);
    EXPECT_EQ(Tint(Bin(c.bin)), c.binTint);
    EXPECT_FLOAT_EQ(Tint(piece).a, 0.01f);
    EXPECT_FALSE(piece->collider2d->enabled());
    RunFor(0.7);
    EXPECT_EQ(Tint(Bin(c.bin)), engine::Color::white()) << "the bin's flash lasts 0.65 s";
    // Together with the 0.7 s above, this stops 0.05 s short of the piece's end, and the next 0.1
    // s passes it. For the jar that is 3 s more, so it is looked at after 3.7 s and again after
    // 3.8 s.
    RunFor(c.goneWithin - 0.7 - 0.05);
    EXPECT_TRUE(Alive(piece));
    RunFor(0.1);
    EXPECT_FALSE(Alive(piece));
  }
}

TEST_F(RecycleGameTest, APieceLetGoOutsideTheBinsStaysItsLifetimeAndOneHeldThenStaysUntilSorted) {
  ASSERT_NE(Load("15"), nullptr);
  const struct {
    const char* piece;
    double lifetime;
  } cases[] = {{"Newspaper", 5}, {"Jar", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    // Taken before the piece is made, because making, grabbing and letting go all use up frames of
    // its lifetime. The wait below takes that time off, so a newspaper is checked at about 4.9 s
    // and 5.1 s of age.
    const double made = engine::Time::time();
    engine::Ref<RecycleTrash> piece = Piece(c.piece, {0, -2, -1});
    const Vector3 middle{0, 0, -1};
    Grab(piece, middle);
    LetGo(middle);
    EXPECT_FALSE(piece->collected);
    RunFor(c.lifetime - (engine::Time::time() - made) - 0.1);
    EXPECT_TRUE(Alive(piece));
    RunFor(0.2);
    EXPECT_FALSE(Alive(piece));
  }

  // Held through its lifetime, it stays, and is sorted when let go.
  engine::Ref<RecycleTrash> held = Piece("Newspaper", {0, -2, -1});
  Grab(held, {0, 0, -1});
  // Longer than the newspaper's 5 s, so only the finger holding it can account for its still being
  // there.
  RunFor(6);
  ASSERT_TRUE(Alive(held));
  EXPECT_NEAR(held->transform()->position().y, 0, 0.05) << "it stays under the finger";
  const Vector3 bin = Bin("PaperBin")->transform()->position();
  // The finger is still down from the grab, so it is moved and not pressed again. The frames that
  // follow let the bin notice the piece before the release.
  world().input().PointerMove(OnScreen(bin));
  Frames(kHoldFrames);
  LetGo(bin);
  EXPECT_EQ(Cash(), 15);
}

TEST_F(RecycleGameTest, PiecesComeFasterAsTimeRunsDownAndNeverFromTheSameTemplateTwiceInARow) {
  ASSERT_NE(Load("15"), nullptr);
  ASSERT_TRUE(Begin());
  struct Spawn {
    double at;
    float timeLeft;
    std::string name;
  };
  std::vector<Spawn> spawns;
  GameTimerScript* timer = game_->CashCounter->GameTimer;
  // A throw is noticed by positionNumber changing, looked at after every frame, so a recorded time
  // is at most one frame late.
  int seen = 0;
  // The end popup is the normal way out; the limit of 80 on the engine clock ends the loop if the
  // popup does not come.
  while (MiniGameEndedPopup::Instance() == nullptr && engine::Time::time() < 80) {
    Frames(1);
    if (game_->positionNumber == seen) continue;
    seen = game_->positionNumber;
    ASSERT_TRUE(game_->activeTrash);
    spawns.push_back(
        {engine::Time::time(), timer->timeLeft, game_->activeTrash->gameObject()->name()});
    // Thrown in toward the middle.
    const Vector3 at = game_->activeTrash->transform()->position();
    const engine::Vector2 v = game_->activeTrash->GetComponent<engine::Rigidbody2D>()->velocity();
    // Speed and place must have opposite signs, whichever side the piece comes from: at x = -3 a
    // speed of 2 gives 2 * 3 = 6, which passes.
    EXPECT_GT(v.x * -at.x, 0);
  }
  // An assertion and not an expectation, since the lines below read the first two entries.
  ASSERT_GT(spawns.size(), 40u);
  EXPECT_NEAR(spawns[0].timeLeft, 59, 0.05) << "the first piece comes 1 s into play";
  EXPECT_NEAR(spawns[1].at - spawns[0].at, 2, 0.05);
  double atThirty = 0;
  // Starts further from 30 than any reading of a 60 s clock, so the first throw compared replaces
  // it.
  float nearestThirty = 100;
  for (size_t i = 1; i < spawns.size(); ++i) {
    const double gap = spawns[i].at - spawns[i - 1].at;
    EXPECT_NE(spawns[i].name, spawns[i - 1].name) << "spawn " << i;
    // The gap after a throw goes by the time left at that throw, hence the index i - 1. The checks
    // fit timeLeft / 30 with a floor of 0.6 s: about 2 s at 59, 1 s at 30 and 0.6 s from 18 down.
    if (spawns[i - 1].timeLeft <= 18) {
      EXPECT_NEAR(gap, 0.6, 0.02) << "spawn " << i;
    }
    if (std::abs(spawns[i - 1].timeLeft - 30) < std::abs(nearestThirty - 30)) {
      nearestThirty = spawns[i - 1].timeLeft;
      atThirty = gap;
    }
  }
  // Throws are about 1 s apart here, so one of them must fall within roughly half a second of the
  // 30 mark.
  EXPECT_NEAR(nearestThirty, 30, 0.6);
  EXPECT_NEAR(atThirty, 1, 0.05);

  // Time up: what is left can no longer be picked up.
  EXPECT_TRUE(game_->isPaused);
  for (RecycleTrash* piece : engine::FindObjectsOfType<RecycleTrash>())
    if (piece->gameObject()->activeInHierarchy()) {
      EXPECT_FALSE(piece->canBePickedUp);
    }
}

TEST_F(RecycleGameTest, OneTemplateComesAgainAndAGameWithoutTemplatesThrowsNothing) {
  // With one template the throws come at about 1, 3 and 4.9 s, and the next only after 6 s, which
  // gives the 3. The ban on repeats has to give way here, as there is nothing else to draw.
  const struct {
    int templates;
    int pieces;  // in the first 6 s of play
  } cases[] = {{1, 3}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templates);
    ASSERT_NE(Load("15"), nullptr);
    // Cut down before play begins, so no throw can draw on the full list; the template that stays
    // is the first, the newspaper.
    game_->RecycleItems.resize(static_cast<size_t>(c.templates));
    ASSERT_TRUE(Begin());
    RunFor(6);
    EXPECT_GE(game_->positionNumber, c.pieces);
    if (c.pieces == 0) {
      // At least zero would hold for any count, so the empty list needs this exact check.
      EXPECT_EQ(game_->positionNumber, 0);
      EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no waste is thrown"));
    }
    for (RecycleTrash* piece : engine::FindObjectsOfType<RecycleTrash>())
      if (piece->gameObject()->activeInHierarchy()) {
        EXPECT_EQ(piece->gameObject()->name(), "Newspaper(Clone)");
      }
  }
}

TEST_F(RecycleGameTest, APieceInHandWhenTimeRunsOutIsDroppedAndPaidAndTheEndPopupWaitsTwoSeconds) {
  ASSERT_NE(Load("15", "200"), nullptr);
  ASSERT_TRUE(Begin());
  GameTimerScript* timer = game_->CashCounter->GameTimer;
  // One second is enough for the eight frames that making and grabbing the piece take, so the
  // clock runs out with the finger still down over the bin.
  timer->timeLeft = 1;
  engine::Ref<RecycleTrash> piece = Piece("Bottle", {0, -2, -1});
  Grab(piece, Bin("PlasticBin")->transform()->position());
  ASSERT_TRUE(RunUntil([this] { return game_->isPaused; }, 2));
  const double over = engine::Time::time();
  Frames(2);
  // No release has been sent: the end of play itself makes the hand let go, and the piece is then
  // sorted by the bin beneath it.
  EXPECT_FALSE(piece->isMouseDown);
  EXPECT_EQ(Cash(), 15);
  EXPECT_TRUE(game_->shouldWait);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  EXPECT_GE(engine::Time::time() - over, 2);
  EXPECT_LT(engine::Time::time() - over, 3);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 15);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 0);
  // The finger comes up later; it lets go of nothing.
  LetGo({0, 0, 0});
  // Still 15, so the late release does not pay the bottle a second time.
  EXPECT_EQ(Cash(), 15);
}

TEST_F(RecycleGameTest, TheIntroShowsTheJobAnExampleAndTheRowsAndItsStartButtonBeginsPlay) {
  ASSERT_NE(Load("15"), nullptr);
  RecycleIntroContainer* intro = game_->IntroContainerRecycle;
  ASSERT_TRUE(intro && intro->gameObject()->activeInHierarchy());
  EXPECT_EQ(intro->IntroTitle->text, "Recycler");
  EXPECT_EQ(intro->IntroText->text, "Sort the waste into its bins");
  // The first bin that is not the general one, and a piece of its kind.
  EXPECT_EQ(intro->AnimationCollectContainer->GetComponent<engine::SpriteRenderer>()->sprite,
            Bin("PaperBin")->GetComponent<engine::SpriteRenderer>()->sprite);
  EXPECT_EQ(intro->AnimationCollectItem->GetComponent<engine::SpriteRenderer>()->sprite,
            Template("Newspaper")->GetComponent<engine::SpriteRenderer>()->sprite);
  // The job keys are gone from the bundle once read.
  EXPECT_FALSE(ParameterPassing::GetParameterBundle().value_or(Bundle{}).contains("job_id"));

  // A row's icons, after its measure.
  const auto icons = [](const engine::Ref<GameObject>& row) {
    std::vector<std::string> names;
    engine::Transform* t = row->transform();
    // Starts at 1 because child 0 is the row's measure and not an icon.
    for (int i = 1; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
    return names;
  };
  EXPECT_EQ(icons(intro->CollectObjectsContainer),
            (std::vector<std::string>{"Newspaper", "Bottle", "Jar"}));
  EXPECT_EQ(icons(intro->AvoidObjectsContainer), std::vector<std::string>{"Bomb"});
  // Slot k sits k measure widths along, each a little nearer the camera.
  engine::Transform* third = intro->CollectObjectsContainer->transform()->GetChild(3);
  // Child 3 is the third icon and so slot 2: two widths of 0.6 make 1.2.
  EXPECT_NEAR(third->localPosition().x, 1.2f, 1e-5);
  EXPECT_NEAR(third->localPosition().z, -0.21f, 1e-5);
  EXPECT_NEAR(third->gameObject()->GetComponent<engine::SpriteRenderer>()->boundsSize().x, 0.6f,
              1e-5);
  EXPECT_EQ(third->gameObject()->layer(), 8);

  // A longer list: five pieces to collect at most, every one to avoid.
  std::vector<engine::Ref<RecycleTrash>> many;
  many.reserve(10);
  for (int i = 0; i < 7; ++i) many.emplace_back(Template("Bottle"));
  for (int i = 0; i < 3; ++i) many.emplace_back(Template("Bomb"));
  // The call adds to the rows and does not clear them, so the counts below are the icons already
  // there plus the new ones: 5 of the 7 bottles, and all 3 bombs. The same template given twice
  // gets an icon each time.
  intro->setCollectItems(many);
  EXPECT_EQ(icons(intro->CollectObjectsContainer).size(), 3u + 5u);
  EXPECT_EQ(icons(intro->AvoidObjectsContainer).size(), 1u + 3u);

  ASSERT_TRUE(Tap("RecycleStartButton"));
  ASSERT_TRUE(RunUntil([this] { return GameTimerRunning(); }, 5));
  EXPECT_FALSE(game_->IntroContainerRecycle) << "the panel goes once hidden";
  EXPECT_TRUE(game_->JobExitButton->gameObject()->activeSelf());
}

TEST_F(RecycleGameTest, WithoutTheJobKeysTheGameLogsAndPaysTenAnItemTowardTwoHundred) {
  // With the last argument false the two amounts are not used and the launch keys are cleared, so
  // the values checked below are the game's own defaults.
  ASSERT_NE(Load("15", "200", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  EXPECT_EQ(game_->SalaryPerItem, 10);
  EXPECT_EQ(game_->MinSuccessSalary, 200);
  EXPECT_EQ(game_->CashCounter->SuccessSalary, 200);
  ASSERT_TRUE(Begin());
  engine::Ref<RecycleTrash> piece = Piece("Jar");
  Drop(piece, "GlassBin");
  // Glass at the default salary: 10 * 1.5 = 15. The bomb then costs half of 10, which leaves 10.
  EXPECT_EQ(Cash(), 15);
  Drop(Piece("Bomb"), "GlassBin");
  EXPECT_EQ(Cash(), 10);
}

}  // namespace
