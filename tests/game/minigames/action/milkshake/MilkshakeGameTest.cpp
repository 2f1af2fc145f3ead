// The milkshake pouring game's rules, in its own scene and in small scenes
// of a few pieces: streams running piece by piece with the tail behind,
// catching within 0.4 of the glass and spilling beyond, puddles growing
// within 1, a full glass paid once and nothing while it travels, the glass
// on the finger, the end of play clearing the pipes, the start pieces'
// flavours by third of the screen, the tubes bridging their gaps, the pool,
// and the layouts and keys that are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MilkshakeGameSupport.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "game/minigames/action/milkshake/MilkshakeContainer.h"
#include "game/minigames/action/milkshake/MilkshakePool.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"

using namespace game;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using milkshake_test::MilkshakeGameTest;

namespace {

using Type = MilkshakePiece::Type;

// World height of the glass; a stream that misses the glass is handed to AddPile at this height,
// and the puddle it makes lies kDrop lower, at kPuddleY.
constexpr float kGlassY = MilkshakeScene::kGlassY;
constexpr float kPuddleY = kGlassY - MilkshakePile::kDrop;
// Indices that serve both Outlets() and MilkshakeScene::kOutletX, so the two must stay in the same
// left-to-right order.
constexpr size_t kVanilla = 0, kStrawberry = 1;

// A piece with no liquid in it, compared with exact zeros because a reset sets the values and does
// not approach them. The emptied flag is left out, so tests that need a full reset check it
// separately.
bool Idle(const MilkshakePiece* p) {
  return !p->poured && !p->pourToGlass && p->distance == 0 &&
         p->liquidObject->transform()->localScale().y == 0;
}

// Compares component by component without stopping the test. A failure is reported at the lines in
// here, so loops around it need a SCOPED_TRACE to tell which case failed.
void ExpectNear(Vector3 got, Vector3 want, float within = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, within);
  EXPECT_NEAR(got.y, want.y, within);
  EXPECT_NEAR(got.z, want.z, within);
}

void ExpectNear(Color got, Color want, float within = 1e-3f) {
  EXPECT_NEAR(got.r, want.r, within);
  EXPECT_NEAR(got.g, want.g, within);
  EXPECT_NEAR(got.b, want.b, within);
  EXPECT_NEAR(got.a, want.a, within);
}

TEST_F(MilkshakeGameTest,
       TwoStreamsRunPieceByPieceAndTheTailFollowsOnceTheStreamIsLongerThanThree) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  Frames(2);
  const std::vector<MilkshakePiece*> pieces = Pieces();
  const std::vector<MilkshakePiece*> outlets = Outlets();
  // The start pieces sit at 0, 3 and 7 of these eleven, so the chains are 3, 4 and 4 pieces long.
  // The fixed indices below rest on that layout.
  ASSERT_EQ(pieces.size(), 11u);
  ASSERT_EQ(outlets.size(), 3u);
  // The first and second start pieces, in turn; the third waits.
  MilkshakePiece* vanillaStart = pieces[0];
  MilkshakePiece* vanillaCorner = pieces[1];
  MilkshakePiece* strawberryStart = pieces[3];
  MilkshakePiece* blueberryStart = pieces[7];
  // The index counts start pieces from zero: after two frames the first two have been set going,
  // which leaves 1 here.
  EXPECT_EQ(game_->generator->lastPieceIndex, 1);
  EXPECT_GT(vanillaStart->liquidObject->transform()->localScale().y, 0);
  EXPECT_GT(strawberryStart->liquidObject->transform()->localScale().y, 0);
  EXPECT_TRUE(Idle(blueberryStart));
  EXPECT_TRUE(Idle(vanillaCorner));

  // The head: the start piece full length, then the next one grows.
  ASSERT_TRUE(RunUntil([&] { return vanillaStart->poured; }, 2));
  EXPECT_NEAR(vanillaStart->liquidObject->transform()->localScale().y, 1.6f, 1e-3f);
  EXPECT_FALSE(vanillaStart->emptied) << "a stream of 1.6 has no tail yet";
  Frames(2);
  EXPECT_GT(vanillaCorner->liquidObject->transform()->localScale().y, 0);
  // A piece's distance is the stream length up to its own far end, 1.6 + 0.9 = 2.5 for the corner,
  // and it is already set while the liquid is still growing.
  EXPECT_NEAR(vanillaCorner->distance, 2.5f, 1e-3f);
  // Each liquid points at the next piece; the outlet's down to the floor.
  ExpectNear(vanillaStart->liquidObject->transform()->up(), {0, -1, 0});
  ExpectNear(vanillaCorner->liquidObject->transform()->up(), {1, 0, 0});
  ExpectNear(outlets[kVanilla]->liquidObject->transform()->up(), {0, -1, 0});

  // At the floor the stream is 1.6 + 0.9 + 4.65 long and the tail sets off.
  ASSERT_TRUE(RunUntil([&] { return outlets[kVanilla]->pourToGlass; }, 5));
  EXPECT_NEAR(outlets[kVanilla]->distance, 7.15f, 1e-3f);
  EXPECT_NEAR(outlets[kVanilla]->liquidObject->transform()->localScale().y, 4.65f, 1e-3f);
  // The tail moves in the frame after the head reaches the floor, so the state below is not there
  // yet when pourToGlass turns true.
  Frames(1);
  EXPECT_TRUE(vanillaStart->emptied);
  EXPECT_LT(vanillaStart->liquidObject->transform()->localScale().y, 0)
      << "shrinking from the far end";
  // To drain, the liquid is moved onto the next piece and its y scale turned negative, so it
  // reaches back up the pipe and shrinks toward that next piece.
  ExpectNear(vanillaStart->liquidObject->transform()->position(),
             vanillaCorner->transform()->position());
  EXPECT_TRUE(vanillaCorner->poured) << "the tail never passes the head";

  // The first stream over, its chain is reset and the third start piece
  // pours.
  ASSERT_TRUE(RunUntil([&] { return game_->generator->lastPieceIndex == 2; }, 10));
  Frames(2);
  EXPECT_GT(blueberryStart->liquidObject->transform()->localScale().y, 0);
  int idleChains = 0;
  // Looks at the first two chains by their start pieces. Exactly one may be back to idle, as the
  // other stream is still running when the third begins.
  for (size_t start : {0u, 3u})
    if (Idle(pieces[start]) && !pieces[start]->emptied) ++idleChains;
  EXPECT_EQ(idleChains, 1);
  // Draining had moved this liquid onto the corner piece, so a local position of zero shows that
  // the reset also brought it back.
  ExpectNear(vanillaStart->liquidObject->transform()->localPosition(), {0, 0, 0});
}

// One position of the glass beside a pouring outlet. The offsets straddle 0.4 on both sides, and
// one case has a shorter stream to show that length sets the rate and not the reach.
struct CatchCase {
  float offset;  // of the glass from the outlet
  float streamLength;
  bool fills;
};

TEST_F(MilkshakeGameTest, AStreamNearerThanPointFourToTheGlassFillsItAndFartherSpills) {
  const CatchCase cases[] = {
      {0, 7.5f, true},      {0.39f, 7.5f, true},   {-0.39f, 3, true},
      {0.41f, 7.5f, false}, {-0.41f, 7.5f, false}, {1, 7.5f, false},
  };
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", stream " << c.streamLength);
    // The scene is loaded again for each case, which gives an empty glass and no puddles. Load
    // also renews game_ and glass_, so no pointer from the case before may be kept.
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(BeginStill());
    const float outletX = MilkshakeScene::kOutletX[kStrawberry];
    PutGlassAt(outletX + c.offset);
    // Must be read before the outlet pours, because the expected blend below starts from this
    // colour.
    const Color start = glass_->liquidSprite->color();
    MilkshakePiece* outlet = PourAt(kStrawberry, c.streamLength);
    // Half a second at 60 frames a second, the 0.5 in the expected amount: a 7.5 stream gives 7.5
    // / 15 * 0.5 = 0.25 of a glass, a stream of 3 gives 0.1.
    Frames(30);
    if (c.fills) {
      // A longer stream fills faster: its length / 15 of a glass a second.
      EXPECT_NEAR(glass_->amount, c.streamLength / 15 * 0.5f, 1e-3f);
      EXPECT_EQ(Puddles(), 0u);
      // Each frame the liquid moves three times the frame's fill of the way
      // to the stream's colour.
      const float share = 3 * c.streamLength / 15 / 60;
      // Repeated steps toward the target leave (1 - share)^30 of the way to go. For a 7.5 stream
      // the share is 0.025, so about 0.47 is left and the liquid has gone 0.53 of the way.
      ExpectNear(glass_->liquidSprite->color(),
                 Color::Lerp(start, outlet->color, 1 - std::pow(1 - share, 30.0f)), 1e-3f);
      EXPECT_EQ(glass_->foamSprite->color(), glass_->liquidSprite->color());
      EXPECT_TRUE(glass_->animator->IsInState(MilkshakeGlass::kFillState));
      EXPECT_NEAR(glass_->animator->normalizedTime(), glass_->amount, 1e-4);
      // With speed 0 the animation does not run by itself; its time is set from the amount, so the
      // picture shows exactly how full the glass is.
      EXPECT_EQ(glass_->animator->speed, 0);
    } else {
      EXPECT_EQ(glass_->amount, 0);
      // Thirty frames of spilling on one spot make a single puddle, since the later spills land
      // near enough to grow the first. It lies under the outlet, not under the glass.
      ASSERT_EQ(Puddles(), 1u);
      ExpectNear(game_->piles[0]->transform()->position(), {outletX, kPuddleY, 0});
    }
  }
}

// A second spill at secondX after a first one at 0, and whether the first puddle takes it.
struct SpillCase {
  float secondX;
  bool growsTheFirst;
};

TEST_F(MilkshakeGameTest, ASpillGrowsAPuddleNearerThanOneElseMakesANewOneOfSizeZero) {
  // The puddle lies 0.77 below the landing point, so across the floor a
  // spill reaches about 0.64 to either side.
  const SpillCase cases[] = {{0, true}, {0.6f, true}, {-0.6f, true}, {0.65f, false}, {2, false}};
  const Color red{1, 0, 0, 1};
  for (const SpillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "second spill at " << c.secondX);
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(BeginStill());
    game_->AddPile({0, kGlassY, 0}, red);
    ASSERT_EQ(Puddles(), 1u);
    MilkshakePile* first = game_->piles[0].get();
    EXPECT_EQ(first->transform()->parent(), game_->transform());
    ExpectNear(first->transform()->position(), {0, kPuddleY, 0});
    EXPECT_EQ(first->transform()->localScale().x, 0);
    EXPECT_EQ(first->sr->color(), red);
    EXPECT_EQ(first->ps->main.startColor, red);
    Frames(1);
    // Blue on a red puddle, so the spill is chosen by distance alone: a near one grows the puddle
    // whatever its colour.
    game_->AddPile({c.secondX, kGlassY, 0}, Color{0, 0, 1, 1});
    if (c.growsTheFirst) {
      EXPECT_EQ(Puddles(), 1u);
      EXPECT_GT(first->transform()->localScale().x, 0);
      EXPECT_EQ(first->transform()->localScale().x, first->transform()->localScale().y);
      EXPECT_TRUE(first->ps->isPlaying());
      EXPECT_TRUE(first->splatSource->isPlaying());
    } else {
      ASSERT_EQ(Puddles(), 2u);
      EXPECT_EQ(first->transform()->localScale().x, 0) << "no spill reached it";
      EXPECT_EQ(game_->piles[1]->transform()->localScale().x, 0);
    }
  }
}

TEST_F(MilkshakeGameTest, APuddleLeavesASplashAndOnATieTheFirstPuddleGrows) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(BeginStill());
  const Color blue{0, 0, 1, 1};
  game_->AddPile({-0.5f, kGlassY, 0}, blue);
  // From this landing point the first puddle is sqrt(1 + 0.59) = 1.26 away, beyond 1, so a second
  // puddle is made and the tie below has two candidates.
  game_->AddPile({0.5f, kGlassY, 0}, blue);
  Frames(1);
  std::vector<GameObject*> splashes;
  // Splashes hang under the controller beside the puddles, so they are told apart by the start of
  // their name.
  for (engine::Transform* t : game_->transform()->children())
    if (t->gameObject()->name().starts_with("Splash")) splashes.push_back(t->gameObject());
  ASSERT_EQ(splashes.size(), 2u);
  ExpectNear(splashes[0]->transform()->position(), {-0.5f, kPuddleY, -0.3f});
  EXPECT_EQ(splashes[0]->GetComponent<engine::SpriteRenderer>()->color(), blue);

  // The landing point is sqrt(0.25 + 0.59) = 0.92 from both puddles. Both are within reach, and
  // the one made first wins.
  game_->AddPile({0, kGlassY, 0}, blue);
  EXPECT_EQ(Puddles(), 2u);
  EXPECT_GT(game_->piles[0]->transform()->localScale().x, 0);
  EXPECT_EQ(game_->piles[1]->transform()->localScale().x, 0);
  // A steady spill grows its puddle along the curve, a tenth of the curve's
  // time a second.
  for (int i = 0; i < 600; ++i) {
    game_->AddPile({-0.5f, kGlassY, 0}, blue);
    Frames(1);
  }
  EXPECT_NEAR(game_->piles[0]->time, 1.0f, 0.01f);
  EXPECT_NEAR(game_->piles[0]->transform()->localScale().x, game_->piles[0]->curve.Evaluate(1),
              0.01f);
}

TEST_F(MilkshakeGameTest, AFullGlassIsPaidOnceAndWhileItTravelsNothingFillsOrSpillsOverIt) {
  ASSERT_NE(Load("15"), nullptr);
  ASSERT_TRUE(BeginStill());
  const float outletX = MilkshakeScene::kOutletX[kStrawberry];
  PutGlassAt(outletX);
  PourAt(kStrawberry, 15);  // a glass a second
  ASSERT_TRUE(RunUntil([this] { return Cash() == 15; }, 2));
  EXPECT_FALSE(game_->canClick);
  EXPECT_EQ(glass_->amount, 1);
  // Being full is announced once more by a direct call and once more by message. Both must be
  // ignored, or the same glass would be paid again.
  glass_->Full();
  glass_->gameObject()->SendMessage(MilkshakeGlass::kFull);
  Frames(1);
  EXPECT_EQ(Cash(), 15) << "no pay while the glass travels";

  // Out to the right: over its old place nothing fills or spills; a stream
  // elsewhere spills.
  PourAt(kVanilla, 7.5f);
  bool overTheOutlet = false;
  // Follows the glass frame by frame while it is still in catching range of the strawberry outlet.
  // In that stretch the stream may neither raise the amount nor leave a puddle there.
  while (std::abs(GlassX() - outletX) < MilkshakePiece::kCatchRadius) {
    overTheOutlet = true;
    EXPECT_EQ(glass_->amount, 1);
    for (const auto& p : game_->piles)
      EXPECT_NE(p->transform()->position().x, outletX) << "a spill under the glass";
    Frames(1);
  }
  // Without this the loop could be skipped entirely and its checks would pass without having
  // looked at anything.
  EXPECT_TRUE(overTheOutlet);
  EXPECT_EQ(Puddles(), 2u) << "one at the vanilla outlet, then one at the strawberry";
  // The glass leaves to the right and comes in again from the left, so an x below -5 can be
  // reached only after that jump. By then it is already empty and input is on again, before it has
  // got home.
  ASSERT_TRUE(RunUntil([this] { return GlassX() < -5; }, 2)) << "back from the left";
  EXPECT_TRUE(game_->canClick);
  EXPECT_EQ(glass_->amount, 0);
  EXPECT_EQ(glass_->animator->speed, MilkshakeGlass::kEmptyAnimatorSpeed);
  EXPECT_TRUE(glass_->animator->IsInState("GlassEmptyAnimation"));
  // Home again, and the next glass.
  ASSERT_TRUE(RunUntil([this] { return Cash() == 30; }, 4));
}

TEST_F(MilkshakeGameTest, TheGlassFollowsAHeldFingerAndStaysWhereItIsLeft) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(BeginStill());
  // The press is held until Release, so the frames in between go on pulling the glass toward the
  // finger.
  Press(1.5f);
  // The first frame of the press moves it 17.5 / 60 of the way.
  EXPECT_NEAR(GlassX(), 1.5f * 17.5f / 60, 1e-3f);
  Frames(60);
  EXPECT_NEAR(GlassX(), 1.5f, 1e-3f);
  // The finger is pressed at world y 0, yet the glass keeps its own height: only x follows the
  // finger.
  EXPECT_NEAR(glass_->transform()->position().y, kGlassY, 1e-5f);
  Release(1.5f);
  Frames(30);
  EXPECT_NEAR(GlassX(), 1.5f, 1e-3f);

  // Let go far out of the way, it drifts back toward 5.5 until it is
  // within 6.75.
  PutGlassAt(-9);
  Frames(60);
  // The two bounds together show that the drift brought the glass inside 6.75 and then stopped,
  // without carrying it on into the playing area.
  EXPECT_GT(GlassX(), -6.75f);
  EXPECT_LT(GlassX(), -6);

  // A held finger takes the glass off its way home after a full glass.
  PutGlassAt(MilkshakeScene::kOutletX[kStrawberry]);
  PourAt(kStrawberry, 15);
  ASSERT_TRUE(RunUntil([this] { return !game_->canClick; }, 2));
  // The finger goes down while input is off. Once canClick comes back, holding it is enough to
  // steer the glass, and no new press is needed.
  Press(-2);
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 2));
  Frames(90);
  EXPECT_NEAR(GlassX(), -2, 1e-3f);
  Release(-2);

  // Out of play the finger moves nothing.
  game_->EndGame();
  Press(2);
  Frames(30);
  EXPECT_NEAR(GlassX(), -2, 1e-3f);
}

TEST_F(MilkshakeGameTest, AtTheEndAllLiquidVanishesAtOnceAndNoMorePuddlesForm) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  PutGlassAt(-0.6f);  // under no outlet
  // With the glass out of reach of the outlets, each of the first two streams spills and makes its
  // own puddle.
  ASSERT_TRUE(RunUntil([this] { return Puddles() == 2; }, 10));
  // The message that stops play. The pieces are checked straight after it with no frame run,
  // because the pipes must be cleared within the call itself.
  game_->gameObject()->SendMessage(MiniGameBehaviour::kPauseGame);
  EXPECT_FALSE(game_->canClick);
  for (MilkshakePiece* p : Pieces()) {
    EXPECT_TRUE(Idle(p)) << p->gameObject()->name();
    EXPECT_FALSE(p->emptied) << p->gameObject()->name();
    ExpectNear(p->liquidObject->transform()->localPosition(), {0, 0, 0});
  }
  // Copied before time goes on, so that the puddles can be compared with their sizes at the moment
  // play stopped.
  const std::vector<float> sizes = [this] {
    std::vector<float> out;
    for (const auto& p : game_->piles) out.push_back(p->transform()->localScale().x);
    return out;
  }();
  // Five seconds are enough for a stream to run from its start piece to the floor, so a generator
  // still at work would show up as new liquid or a larger puddle.
  RunFor(5);
  EXPECT_EQ(Puddles(), 2u);
  for (size_t i = 0; i < sizes.size(); ++i)
    EXPECT_EQ(game_->piles[i]->transform()->localScale().x, sizes[i]);
  for (MilkshakePiece* p : Pieces()) EXPECT_TRUE(Idle(p)) << p->gameObject()->name();
  ASSERT_NE(MiniGameEndedPopup::Instance(), nullptr);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, Cash());
}

TEST_F(MilkshakeGameTest, AGlassStillTravellingWhenTimeRunsOutLeavesInputOff) {
  ASSERT_NE(Load("15"), nullptr);
  ASSERT_TRUE(BeginStill());
  PutGlassAt(MilkshakeScene::kOutletX[kStrawberry]);
  PourAt(kStrawberry, 15);
  // The pay arrives as the glass sets off, so play is stopped here with the glass still on its
  // way.
  ASSERT_TRUE(RunUntil([this] { return Cash() == 15; }, 2));
  game_->gameObject()->SendMessage(MiniGameBehaviour::kPauseGame);
  // In a running game input is on again by the time the glass is back on the left, so this is
  // where a late return could wrongly switch it on after the end.
  ASSERT_TRUE(RunUntil([this] { return GlassX() < -5; }, 2)) << "back from the left";
  RunFor(1);
  EXPECT_FALSE(game_->canClick);
}

// ---- small scenes ----------------------------------------------------------

class MilkshakePartsTest : public testing_support::GameTest {
 protected:
  // A liquid texture of `colour`, with `marker` at the pixel the colour is
  // read from: 30 in from the left, halfway up.
  static std::shared_ptr<engine::Sprite> Liquid(Color colour, Color marker) {
    auto texture = std::make_shared<engine::Texture2D>();
    texture->width = 40;
    texture->height = 100;
    // Cuts off the fraction, so 0.5 becomes 127. The markers use nothing but 0 and 1, which
    // survive the trip through bytes exactly and allow the very small tolerance on the colour read
    // back.
    const auto byte = [](float v) { return static_cast<unsigned char>(v * 255); };
    for (int row = 0; row < 100; ++row)
      for (int x = 0; x < 40; ++x) {
        // Rows are counted here from the end opposite to the pixel height: height 50 is row 49.
        // Reading one pixel off gives the plain colour, and the test sees it.
        const Color c = (x == 30 && 99 - row == 50) ? marker : colour;
        texture->pixels.insert(texture->pixels.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
      }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    return sprite;
  }
  // Makes a piece under the chain, whose order of children is the order of flow. Positions are in
  // world units, for the tubes too, although they are children of the piece.
  static MilkshakePiece* AddPiece(engine::Transform* chain, Type type, Vector3 at,
                                  const std::vector<Vector3>& tubes = {}) {
    GameObject* go = GameObject::Create("Piece", chain);
    go->transform()->set_position(at);
    // The liquid child is in place before the piece component is added. Nothing here sets
    // liquidObject, so the piece has to find the child by this name.
    GameObject* liquid = GameObject::Create(MilkshakePiece::kLiquidName, go->transform());
    GameObject::Create("Sprite", liquid->transform())->AddComponent<engine::SpriteRenderer>();
    auto* piece = go->AddComponent<MilkshakePiece>();
    piece->type = type;
    for (Vector3 t : tubes) {
      GameObject* tube = GameObject::Create("Tube", go->transform());
      tube->transform()->set_position(t);
      piece->glassObjects.emplace_back(tube);
    }
    return piece;
  }
};

// A start piece's x and the speed it should end up with. Each container has a speed of its own, so
// the speed also tells which container was used.
struct ThirdCase {
  float x;
  float speed;  // 2: the piece keeps its own
};

TEST_F(MilkshakePartsTest, AStartPieceTakesTheLiquidOfTheLastContainerInItsThirdOfTheScreen) {
  // The borders at -2 and 2 belong to no third, so a piece exactly on one keeps its own speed of
  // 2. The outer thirds have no far limit, as x = 9 shows.
  const ThirdCase cases[] = {{-2.5f, 6}, {-2, 2}, {-1.9f, 4}, {0, 4},
                             {1.99f, 4}, {2, 2},  {2.5f, 5},  {9, 5}};
  const Color plain[] = {{1, 1, 1, 1}, {0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}};
  const Color marker[] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
  std::vector<MilkshakePiece*> pieces;
  std::vector<MilkshakeContainer*> containers;
  {
    engine::BuildScope scope;
    auto* game = GameObject::Create("GameHandler")->AddComponent<MilkshakeController>();
    // The sprites are added in the order vanilla, strawberry, blueberry, and a container picks its
    // own by flavour: vanilla gets sprites[0] and blueberry sprites[2].
    for (int i = 0; i < 3; ++i) game->sprites.push_back(Liquid(plain[i], marker[i]));
    struct At {
      float x;
      Flavour flavour;
      float speed;
    };
    // Two left of 0: the later one wins.
    for (At at : {At{-1, Flavour::Vanilla, 3}, At{0, Flavour::Strawberry, 4},
                  At{1, Flavour::Blueberry, 5}, At{-0.5f, Flavour::Blueberry, 6}}) {
      GameObject* go = GameObject::Create("Container");
      go->transform()->set_position({at.x, 3, 0});
      auto* c = go->AddComponent<MilkshakeContainer>();
      c->flavour = at.flavour;
      c->controller = game;
      c->speed = at.speed;
      c->liquidSR =
          GameObject::Create("Liquid", go->transform())->AddComponent<engine::SpriteRenderer>();
      containers.push_back(c);
    }
    for (const ThirdCase& c : cases) {
      engine::Transform* chain = GameObject::Create("Chain")->transform();
      pieces.push_back(AddPiece(chain, Type::Start, {c.x, 2, 0}));
    }
  }
  EXPECT_EQ(containers[0]->chosenSprite, containers[0]->controller->sprites[0]);
  EXPECT_EQ(containers[3]->liquidSR->sprite, containers[0]->controller->sprites[2]);
  const auto& sprites = containers[0]->controller->sprites;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << "start piece at x " << cases[i].x);
    EXPECT_EQ(pieces[i]->speed, cases[i].speed);
    if (cases[i].speed == 2) {
      // A piece that matched no container is left untouched, with no liquid sprite and the white
      // it began with.
      EXPECT_EQ(pieces[i]->liquidObject->sprite, nullptr);
      EXPECT_EQ(pieces[i]->color, Color::white());
      continue;
    }
    // Speeds 4, 5 and 6 are the strawberry, blueberry and second
    // blueberry containers.
    const size_t flavour = cases[i].speed == 4 ? 1 : 2;
    EXPECT_EQ(pieces[i]->liquidObject->sprite, sprites[flavour]);
    ExpectNear(pieces[i]->color, marker[flavour], 1e-6f);
  }
}

struct TubeCase {
  const char* label;
  std::vector<Vector3> mine;
  std::vector<Vector3> next;
  size_t bridged;  // of mine
  float scale;
};

TEST_F(MilkshakePartsTest, ThePieceTubeNearestTheNextPieceBridgesTheGapToItsNearestTube) {
  // In the first case the tube at 1 is nearer to the next piece at x = 3 than the tube at 0. The
  // nearest tube across from it is at 2, so the gap is 1 and the scale 1 / 2.1 = 0.48. In the tie
  // both tubes are sqrt(5) from (3, 0, 0).
  const TubeCase cases[] = {
      {"the nearer of two", {{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {4, 0, 0}}, 1, 1 / 2.1f},
      {"a tie goes to the earlier",
       {{1, 1, 0}, {1, -1, 0}},
       {{3, 0, 0}},
       0,
       std::sqrt(5.0f) / 2.1f},
  };
  for (const TubeCase& c : cases) {
    SCOPED_TRACE(c.label);
    MilkshakePiece* first = nullptr;
    MilkshakePiece* end = nullptr;
    {
      engine::BuildScope scope;
      engine::Transform* chain = GameObject::Create("Chain")->transform();
      first = AddPiece(chain, Type::Straight, {0, 0, 0}, c.mine);
      AddPiece(chain, Type::Corner, {3, 0, 0}, c.next);
      end = AddPiece(chain, Type::End, {3, -1, 0}, {{3, -1, 0}});
      // Stands after the End piece so that End is not the last child; its missing nextPiece then
      // comes from its type and not from the chain running out.
      AddPiece(chain, Type::Straight, {5, -1, 0});
    }
    EXPECT_EQ(first->startPiece.get(), first);
    // The first piece of the chain counts as the start for all that follow, here even though its
    // type is Straight.
    EXPECT_EQ(end->startPiece.get(), first);
    EXPECT_EQ(first->nextPiece->transform()->position().x, 3);
    EXPECT_EQ(end->nextPiece.get(), nullptr) << "an End piece flows into nothing";
    for (size_t i = 0; i < c.mine.size(); ++i)
      EXPECT_FLOAT_EQ(first->glassObjects[i]->transform()->localScale().x,
                      i == c.bridged ? c.scale : 1)
          << i;
    // With no next piece there is no gap to bridge, so the outlet's tube keeps its scale.
    EXPECT_FLOAT_EQ(end->glassObjects[0]->transform()->localScale().x, 1);
  }
}

TEST_F(MilkshakePartsTest, ThePoolMakesTwentyAndGrowsByOneWhenAllAreOut) {
  auto* pool = GameObject::Create("Pool")->AddComponent<MilkshakePool>();
  // The prefab is set before the first frame runs, because that is when the pool fills itself from
  // it.
  pool->poolObject = engine::Prefab("Drop", [] { return GameObject::Create("Drop"); });
  Frames(1);
  ASSERT_EQ(pool->objects.size(), 20u);
  for (const auto& o : pool->objects) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform()->parent(), pool->transform());
  }
  // Asking for an object does not switch it on. The same one is returned until somebody activates
  // it, so two calls in a row do not give two objects.
  EXPECT_EQ(pool->GetInactiveObject(), pool->objects[0].get());
  // In the pool the T key takes the first inactive object and activates it, which moves the next
  // answer on to objects[1].
  world().input().PressKey(engine::KeyCode::T);
  Frames(1);
  EXPECT_TRUE(pool->objects[0]->activeSelf());
  EXPECT_EQ(pool->GetInactiveObject(), pool->objects[1].get());
  for (const auto& o : pool->objects) o->SetActive(true);
  GameObject* extra = pool->GetInactiveObject();
  ASSERT_EQ(pool->objects.size(), 21u);
  EXPECT_EQ(extra, pool->objects[20].get());
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_EQ(pool->GetInactiveObject(), extra) << "the new one is handed out until used";
}

// ---- bad input ----------------------------------------------------------------

TEST_F(MilkshakeGameTest, WithoutJobKeysTheGameLogsAndStillPours) {
  // The last argument leaves the launch keys out, so the two amounts before it are not used.
  ASSERT_NE(Load("15", "120", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  ASSERT_TRUE(Begin());
  RunFor(1);
  // Any distance above zero means the first start piece has been set going.
  EXPECT_GT(Pieces()[0]->distance, 0);
}

TEST_F(MilkshakeGameTest, ALayoutWithoutStartPiecesNeverStartsAStream) {
  ASSERT_NE(Load(), nullptr);
  // The types are changed after loading and before play starts, so the generator finds no piece to
  // begin with when it looks for one.
  for (MilkshakePiece* p : Pieces())
    if (p->type == Type::Start) p->type = Type::Straight;
  ASSERT_TRUE(Begin());
  RunFor(5);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, MilkshakeGenerator::kNoStartPieceLog));
  for (MilkshakePiece* p : Pieces()) EXPECT_TRUE(Idle(p)) << p->gameObject()->name();
  // The index keeps its starting value of -1, meaning that no start piece was ever chosen.
  EXPECT_EQ(game_->generator->lastPieceIndex, -1);
}

}  // namespace
