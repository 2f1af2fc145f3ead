// Tweens: eases, timing, loops, sequences, targets that go away, the time
// scale and the capacity.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// The first two tests call EvaluateEase directly, and the others play tweens in a stepped world. A
// starter on Tweens returns a handle, which is set up by chained calls before the frames that play
// it. The tests then read the target, the counters raised by callbacks and the handle's state.
// Most of them step by a quarter second, a binary fraction, so times add up without rounding.
// Tweens appended to a sequence run on its timeline instead of their own.
TEST(EaseTest, KnownValuesOfTheStandardCurves) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The In and Out curves mirror each other: OutBounce gives 0.765625 at 0.5, so InBounce gives 1
  // - 0.765625 = 0.234375 there.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.25f, 0.0625f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.25f, 0.0761205f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutElastic, 0.25f, 0.9116117f},
      // Back overshoots past the end and dips below the start.
      {Ease::OutBack, 0.25f, 0.8174097f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.25f, -0.0641366f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.25f, 0.02734375f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // Walks the curves by number from 0 up to InOutBounce, so a curve numbered after that one would
  // not be tested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(EvaluateEase(e, 0), 0.0f) << i;
    EXPECT_EQ(EvaluateEase(e, 1), 1.0f) << i;
    // Times outside 0 to 1 are held to the nearer end, so -0.5 counts as the start and 7 as the
    // end.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f) << i;
    EXPECT_EQ(EvaluateEase(e, 7), 1.0f) << i;
    float mid = EvaluateEase(e, 0.5f);
    // The bounds are wider than 0 to 1 because some curves overshoot, as OutBack does with about
    // 1.088 at the half.
    EXPECT_TRUE(mid > -0.5f && mid < 1.5f) << i << " gives " << mid;
  }
}

class TweenTest : public testing_support::WorldTest {
 protected:
  // Frames of a quarter second keep the times exact.
  static constexpr double kQuarter = 0.25;

  // The position is local, so under a parent it differs from the world position.
  Transform* Make(const std::string& name, Vector3 at = Vector3(0), Transform* parent = nullptr) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->set_localPosition(at);
    return t;
  }
  void Quarters(int n) { Frames(n, kQuarter); }
};

TEST_F(TweenTest, MoveArrivesExactlyOnItsLastFrame) {
  // None of these decimals is exact in binary. Adding up sixty steps would drift off the target,
  // so an exact arrival means the end value itself is written.
  const Vector3 from(0.1f, 0.2f, 0.3f), to(0.7f, -0.9f, 1.3f);
  Transform* box = Make("Box", from);
  int completed = 0;
  Tweener move = Tweens::Move(box, to, 1).OnComplete([&] { ++completed; });

  Frames(1);
  // One frame is a sixtieth of the one second move, and x has 0.6 to travel.
  EXPECT_NEAR(box->position().x, 0.1f + 0.6f / 60, 1e-6);
  // This makes 59 frames, one short of the end.
  Frames(58);
  EXPECT_NE(box->position(), to);
  EXPECT_TRUE(move.IsActive());
  EXPECT_EQ(completed, 0);

  Frames(1);
  EXPECT_EQ(box->position(), to);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(move.IsActive());
  // The handle still answers after its tween has ended.
  EXPECT_FLOAT_EQ(move.Elapsed(), 1);

  Frames(3);
  EXPECT_EQ(box->position(), to);
  EXPECT_EQ(completed, 1);
}

// Reads a tweened value in its Update.
class ValueReader : public Behaviour {
 public:
  // Must be set before the first frame, as Update reads through it without a check.
  const float* value = nullptr;
  std::vector<float> seen;
  void Update() override { seen.push_back(*value); }
};

TEST_F(TweenTest, EveryReaderSeesTheSameValueInAFrameWhicheverWasMadeFirst) {
  float value = 0;
  auto* before = GameObject::Create("Before")->AddComponent<ValueReader>();
  before->value = &value;
  Tweens::Value(0, 4, 1, [&value](float v) { value = v; });
  auto* after = GameObject::Create("After")->AddComponent<ValueReader>();
  after->value = &value;
  Quarters(4);
  // Seeing 1 in the very first frame means the tween had moved before either Update ran, although
  // one reader was created before it and one after.
  EXPECT_THAT(before->seen, ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(after->seen, before->seen);
  // The world runs the tweens; no scene object of its own shows up.
  EXPECT_EQ(world().objects().size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Behaviour>(true).size(), 2u);
}

TEST_F(TweenTest, StartersPassHalfWayAndReachTheirEnd) {
  auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  Transform* parent = Make("Parent", {10, 0, 0});
  parent->set_localEulerAngles({0, 0, 90});
  float value = 0;
  // Pads to four components, so that vectors, colours and plain numbers share one comparison loop.
  auto v3 = [](Vector3 v) { return glm::vec4(v, 0); };
  auto col = [](Color c) { return glm::vec4(c.r, c.g, c.b, c.a); };
  struct Case {
    const char* name;
    // Held back as a function so that each tween is created only when its turn comes. Several
    // cases go on from where an earlier one left the same object.
    std::function<Tweener()> start;
    std::function<glm::vec4()> read;
    glm::vec4 half, end;
  };
  Transform* a = Make("A");
  // The three axis cases share this object and run in order: x goes 1 to 3, then y 5 to 9, then z
  // 7 to -1. Their expected values depend on that order.
  Transform* b = Make("B", {1, 5, 7});
  Transform* c = Make("C", {0, 0, 0}, parent);
  Transform* d = Make("D");
  Transform* e = Make("E");
  Transform* f = Make("F", {0, 0, 0}, parent);
  const Case cases[] = {
      {"move",
       [&] {
         return Tweens::Move(a, {2, 4, 6}, 1);
       },
       [&] { return v3(a->position()); },
       {1, 2, 3, 0},
       {2, 4, 6, 0}},
      // Each axis tween leaves the other axes alone.
      {"move x",
       [&] { return Tweens::MoveX(b, 3, 1); },
       [&] { return v3(b->position()); },
       {2, 5, 7, 0},
       {3, 5, 7, 0}},
      {"move y",
       [&] { return Tweens::MoveY(b, 9, 1); },
       [&] { return v3(b->position()); },
       {3, 7, 7, 0},
       {3, 9, 7, 0}},
      {"move z",
       [&] { return Tweens::MoveZ(b, -1, 1); },
       [&] { return v3(b->position()); },
       {3, 9, 3, 0},
       {3, 9, -1, 0}},
      // Local (2, 0, 0) under a parent at x 10 turned a quarter: world (10, 2).
      {"move local",
       [&] {
         return Tweens::MoveLocal(c, {2, 0, 0}, 1);
       },
       [&] { return v3(c->position()); },
       {10, 1, 0, 0},
       {10, 2, 0, 0}},
      {"scale",
       [&] {
         return Tweens::Scale(d, {3, 3, 1}, 1);
       },
       [&] { return v3(d->localScale()); },
       {2, 2, 1, 0},
       {3, 3, 1, 0}},
      {"rotate",
       [&] {
         return Tweens::Rotate(e, {0, 0, 90}, 1);
       },
       [&] { return v3(e->right()); },
       {0.7071068f, 0.7071068f, 0, 0},
       {0, 1, 0, 0}},
      // A quarter turn locally under a parent turned a quarter: world half turn.
      {"rotate local",
       [&] {
         return Tweens::RotateLocal(f, {0, 0, 90}, 1);
       },
       [&] { return v3(f->right()); },
       {-0.7071068f, 0.7071068f, 0, 0},
       {-1, 0, 0, 0}},
      // A full turn is a full turn, not the short way to where it started.
      {"rotate around",
       [&] {
         return Tweens::RotateAround(a, {0, 0, 1}, 360, 1);
       },
       [&] { return v3(a->right()); },
       {-1, 0, 0, 0},
       {1, 0, 0, 0}},
      {"colour",
       [&] { return Tweens::Color(sprite, Color(0, 0, 1, 0.5f), 1); },
       [&] { return col(sprite->color()); },
       {0, 0, 1, 0.5f},
       {0, 0, 1, 0.5f}},
      {"alpha keeps the tint",
       [&] { return Tweens::Alpha(sprite, 0, 1); },
       [&] { return col(sprite->color()); },
       {0, 0, 1, 0.25f},
       {0, 0, 1, 0}},
      {"value", [&] { return Tweens::Value(10, 20, 1, [&](float x) { value = x; }); },
       [&] { return glm::vec4(value); }, glm::vec4(15), glm::vec4(20)},
  };
  sprite->set_color(Color(0, 0, 1, 0.5f));  // the colour case then stays put
  for (const Case& k : cases) {
    Tweener t = k.start();
    // Two quarter frames are half of each one second tween, and two more finish it.
    Quarters(2);
    glm::vec4 half = k.read();
    Quarters(2);
    glm::vec4 end = k.read();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(half[i], k.half[i], 1e-5) << k.name << " half, component " << i;
      EXPECT_NEAR(end[i], k.end[i], 1e-5) << k.name << " end, component " << i;
    }
    EXPECT_FALSE(t.IsActive()) << k.name;
  }
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenTheTweenBegins) {
  Transform* box = Make("Box");
  Tweener move = Tweens::MoveX(box, 10, 1).SetDelay(0.5f);
  Quarters(1);
  EXPECT_EQ(box->position().x, 0);
  box->set_position({5, 0, 0});  // moved by someone else during the delay
  Quarters(2);                   // 0.25 s into the tween
  // The start is 5, read when the delay ended, so a quarter of the way to 10 is 5 + 5 * 0.25 =
  // 6.25. A start read at creation would give 2.5. Elapsed leaves the delay out.
  EXPECT_FLOAT_EQ(box->position().x, 6.25f);
  EXPECT_FLOAT_EQ(move.Elapsed(), 0.25f);
  Quarters(3);
  EXPECT_EQ(box->position().x, 10);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    Ease ease;
    // The frame counts are measured from the start of the tween and must rise within a row, since
    // the loop below runs only the difference.
    std::vector<std::pair<int, float>> quartersToX;  // after n quarter-second frames
    bool endsActive;
  };
  // Five quarters are 0.25 s into the second pass: Restart gives 0.25 and Yoyo 0.75. With OutQuad
  // the way back reads the curve at 0.75, so 1 - 0.25 * 0.25 = 0.9375. Incremental starts its
  // second pass at 1, which makes 1.5 after six quarters.
  const Case cases[] = {
      {LoopType::Restart, 2, Ease::Linear, {{2, 0.5f}, {5, 0.25f}, {8, 1}}, false},
      {LoopType::Yoyo, 2, Ease::Linear, {{2, 0.5f}, {5, 0.75f}, {8, 0}}, false},
      {LoopType::Yoyo, 3, Ease::Linear, {{9, 0.25f}, {12, 1}}, false},
      // The way back mirrors the curve.
      {LoopType::Yoyo, 2, Ease::OutQuad, {{5, 0.9375f}, {8, 0}}, false},
      {LoopType::Incremental, 2, Ease::Linear, {{2, 0.5f}, {6, 1.5f}, {8, 2}}, false},
      {LoopType::Restart, -1, Ease::Linear, {{41, 0.25f}}, true},
  };
  for (const Case& c : cases) {
    RestartWorld();
    Transform* box = Make("Box");
    int completed = 0;
    Tweener t = Tweens::MoveX(box, 1, 1).SetLoops(c.loops, c.type).SetEase(c.ease).OnComplete([&] {
      ++completed;
    });
    int done = 0;
    for (auto [quarters, x] : c.quartersToX) {
      Quarters(quarters - done);
      done = quarters;
      EXPECT_NEAR(box->position().x, x, 1e-5)
          << static_cast<int>(c.type) << " x" << c.loops << " after " << quarters;
    }
    EXPECT_EQ(t.IsActive(), c.endsActive);
    // OnComplete runs once after the last loop, not once per loop, and an endless tween never
    // reaches it.
    EXPECT_EQ(completed, c.endsActive ? 0 : 1);
  }
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrderWithCallbacks) {
  Transform* box = Make("Box");
  std::vector<std::string> log;
  // Each callback keeps its own copy of the label, because the string passed in is gone by the
  // time it runs. The log is shared by reference and must outlive the sequence.
  auto mark = [&log](const std::string& what) {
    return [&log, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
  };
  Sequence s = Tweens::NewSequence();
  s.AppendCallback(mark("begin"));
  s.Append(Tweens::MoveX(box, 1, 0.5f).OnComplete(mark("x")));
  s.AppendInterval(0.25f);
  s.AppendCallback(mark("gap"));
  s.Append(Tweens::MoveX(box, 3, 0.5f).OnComplete(mark("x2")));
  // Join starts together with the part appended last, at 0.75 s, so the scale ends at 1 s while
  // the move runs on to 1.25 s.
  s.Join(Tweens::Scale(box, {2, 2, 2}, 0.25f).OnComplete(mark("scale")));
  // Placed at an absolute time, this move spans the whole timeline. It also ends at 1.25 s, so the
  // callback appended next still falls there.
  s.Insert(0, Tweens::MoveY(box, 5, 1.25f));
  s.AppendCallback(mark("end"));
  s.OnComplete(mark("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

  // One second in, the second move is half way from 1 to 3 and the y move has done 1 / 1.25 of its
  // 5 units, which is 4.
  Quarters(4);
  // The second move went on from where the first ended.
  EXPECT_FLOAT_EQ(box->position().x, 2);
  EXPECT_FLOAT_EQ(box->position().y, 4);
  Quarters(1);
  // Three entries share frame 5, and their order counts: the part completes first, then the
  // callback at the end of the timeline runs, then the sequence completes.
  EXPECT_THAT(log, ElementsAre("begin@1", "x@2", "gap@3", "scale@4", "x2@5", "end@5", "done@5"));
  EXPECT_EQ(box->position(), Vector3(3, 5, 0));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayTheTimeline) {
  struct Case {
    LoopType type;
    // Five quarters are 0.25 s into the second pass. Restart is then half way through the first
    // move, at 0.5, while Yoyo has come back to 0.75 s on the timeline, half way through the
    // second move, at 1.5.
    float xAfterFiveQuarters, xAtEnd;
    int callbacks;
  };
  // Two moves of half a second, 0 -> 1 -> 2, looped twice.
  const Case cases[] = {
      {LoopType::Restart, 0.5f, 2, 2},
      // Back through the second move; callbacks run on the way forward only.
      {LoopType::Yoyo, 1.5f, 0, 1},
  };
  for (const Case& c : cases) {
    RestartWorld();
    Transform* box = Make("Box");
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(box, 1, 0.5f));
    s.Append(Tweens::MoveX(box, 2, 0.5f));
    s.AppendCallback([&] { ++calls; });
    s.SetLoops(2, c.type);
    Quarters(5);
    EXPECT_FLOAT_EQ(box->position().x, c.xAfterFiveQuarters) << static_cast<int>(c.type);
    Quarters(3);
    EXPECT_FLOAT_EQ(box->position().x, c.xAtEnd) << static_cast<int>(c.type);
    EXPECT_EQ(calls, c.callbacks) << static_cast<int>(c.type);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(TweenTest, SequenceJumpingBackPutsEachTargetAtItsEarliestStart) {
  Transform* box = Make("Box");
  Sequence s = Tweens::NewSequence();
  // On the timeline the moves fill 0 to 0.5 s, 1 to 1.5 s and 1.5 to 2 s, with the pause between
  // the first two.
  s.Append(Tweens::MoveX(box, 1, 0.5f));
  s.AppendInterval(0.5f);
  s.Append(Tweens::MoveX(box, 2, 0.5f));
  s.Append(Tweens::MoveX(box, 3, 0.5f));
  s.SetLoops(2, LoopType::Yoyo).SetUpdate(true);  // unscaled: long frames stay long
  Frames(1, 1.75);
  EXPECT_FLOAT_EQ(box->position().x, 2.5f);
  // One long frame back into the pause: both later moves are undone.
  Frames(1, 1.5);
  // 3.25 s in all is 1.25 s into the way back, or 0.75 s on the timeline. The last move started at
  // 2 and the one before it at 1, so the earlier start has to be the value that stays.
  EXPECT_FLOAT_EQ(box->position().x, 1);
}

TEST_F(TweenTest, TweenStartedDuringAFrameFirstMovesOnTheNext) {
  struct Starter : Behaviour {
    Transform* target = nullptr;
    bool go = false;
    void Update() override {
      if (go) Tweens::MoveX(target, 1, 1);
      // Cleared after one use, otherwise every later frame would start another tween on the
      // target.
      go = false;
    }
  };
  Transform* box = Make("Box");
  auto* starter = box->gameObject()->AddComponent<Starter>();
  starter->target = box;
  Quarters(1);
  Tweens::Value(0, 1, 1, [](float) {});  // the tween runner now updates after the starter
  Quarters(1);
  starter->go = true;
  Quarters(1);
  // Had the new tween moved in the frame that started it, x would already be 0.25.
  EXPECT_EQ(box->position().x, 0);
  Quarters(1);
  EXPECT_FLOAT_EQ(box->position().x, 0.25f);
}

TEST_F(TweenTest, KillByTargetEndsEveryTweenOnIt) {
  Transform* a = Make("A");
  auto* sprite = a->gameObject()->AddComponent<SpriteRenderer>();
  Transform* b = Make("B");
  int killed = 0, completed = 0;
  // Adds both counters to a tween and hands the handle back. The tweens inside the sequence below
  // do not go through it, so ending them leaves the counts alone.
  auto count = [&](Tweener t) {
    return t.OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
  };
  count(Tweens::MoveX(a, 1, 1));
  count(Tweens::Color(sprite, Color::black(), 1));
  Tweener bMove = count(Tweens::MoveX(b, 1, 1));
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Value(0, 1, 1, [](float) {}));
  s.Join(Tweens::MoveY(a, 1, 1));
  Quarters(1);

  // Naming a component ends only the tweens on that component, so the moves on the same object
  // play on.
  EXPECT_EQ(Tweens::Kill(sprite), 1);
  EXPECT_EQ(Tweens::Kill(a->gameObject()), 2);  // the move and the one in the sequence
  // The colour tween and the x move are counted. The y move was ended too, but it carries no
  // counter.
  EXPECT_EQ(killed, 2);
  Quarters(1);
  EXPECT_FLOAT_EQ(a->position().x, 0.25f);
  EXPECT_FLOAT_EQ(a->position().y, 0.25f);
  // After a quarter of the way from white to black the tint is left where it was, not restored.
  EXPECT_EQ(sprite->color(), Color(0.75f, 0.75f, 0.75f, 1));
  EXPECT_FLOAT_EQ(b->position().x, 0.5f);
  EXPECT_TRUE(s.IsActive());

  // Completing jumps to the end first.
  EXPECT_EQ(Tweens::Kill(b, true), 1);
  EXPECT_EQ(b->position().x, 1);
  EXPECT_EQ(completed, 1);
  // Ending by completion also runs OnKill, so the third kill is counted along with the one
  // completion.
  EXPECT_EQ(killed, 3);
  EXPECT_FALSE(bMove.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 2);  // the sequence and its value tween
}

TEST_F(TweenTest, KillByTargetEndsTheTweensInTheOrderTheyStarted) {
  Transform* a = Make("A");
  std::vector<std::string> killed;
  auto note = [&](Tweener t, const char* name) {
    return t.OnKill([&killed, name] { killed.push_back(name); });
  };
  // Made before the tweens around it, it plays inside the later sequence.
  Tweener inner = note(Tweens::MoveY(a, 1, 1), "in the sequence");
  note(Tweens::MoveX(a, 1, 1), "first");
  Sequence s = Tweens::NewSequence();
  s.Append(inner);
  // Killed by its handle before the kill by target, this one leaves a gap among the tweens on the
  // object that must be neither counted nor reported again.
  Tweener gone = note(Tweens::MoveZ(a, 1, 1), "by its handle");
  note(Tweens::Scale(a, {2, 2, 2}, 1), "last");
  Quarters(1);
  gone.Kill();
  killed.clear();

  EXPECT_EQ(Tweens::Kill(a->gameObject()), 3);
  // The tween in the sequence was created before "first" yet comes after it, so its place is that
  // of the sequence now playing it.
  EXPECT_EQ(killed, (std::vector<std::string>{"first", "in the sequence", "last"}));
  EXPECT_EQ(Tweens::Kill(a->gameObject()), 0);
  Quarters(1);
  // A tween started on the target afterwards is the next kill's.
  note(Tweens::MoveX(a, 2, 1), "again");
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_EQ(killed.back(), "again");
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensAlone) {
  Transform* box = Make("Box");
  // Turns false once the transform is gone, which lets OnUpdate check that it never runs for a
  // destroyed target.
  Ref<Transform> watch(box);
  int killed = 0, completed = 0;
  Tweener move = Tweens::MoveX(box, 1, 1)
                     .OnKill([&] { ++killed; })
                     .OnComplete([&] { ++completed; })
                     .OnUpdate([&] { EXPECT_TRUE(watch); });
  float value = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Scale(box, {2, 2, 2}, 1));
  s.Join(Tweens::Value(0, 1, 1, [&](float v) { value = v; }));
  Quarters(1);
  Destroy(box->gameObject());
  Quarters(4);
  EXPECT_FALSE(move.IsActive());
  // Losing the target ends the tween as a kill: OnKill runs once and OnComplete does not.
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(value, 1);  // the rest of the sequence played on
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  Transform* scaled = Make("Scaled");
  Transform* unscaled = Make("Unscaled");
  Tweens::MoveX(scaled, 1, 1);
  Tweens::MoveX(unscaled, 1, 1).SetUpdate(true);
  Time::set_timeScale(0);
  RunFor(1);
  EXPECT_EQ(scaled->position().x, 0);
  EXPECT_EQ(unscaled->position().x, 1);
  Time::set_timeScale(1);
  Quarters(2);
  // Half a second after the scale returns x is 0.5, so the frozen second is not caught up.
  EXPECT_FLOAT_EQ(scaled->position().x, 0.5f);
}

TEST_F(TweenTest, PauseCompleteAndKillByHandle) {
  Transform* box = Make("Box");
  int completed = 0, killed = 0;
  Tweener t = Tweens::MoveX(box, 1, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Quarters(1);
  t.Pause();
  // These four frames would have finished the tween. After Play a single frame brings it to 0.5,
  // so paused time does not count.
  Quarters(4);
  EXPECT_FLOAT_EQ(box->position().x, 0.25f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Quarters(1);
  EXPECT_FLOAT_EQ(box->position().x, 0.5f);
  t.Complete();
  // The second call finds the tween already ended and must not raise either counter again.
  t.Complete();
  EXPECT_EQ(box->position().x, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);

  Tweener endless = Tweens::MoveY(box, 1, 1).SetLoops(-1);
  // Duration covers all loops, so endless looping makes it infinite.
  EXPECT_EQ(endless.Duration(), std::numeric_limits<float>::infinity());
  Quarters(1);
  endless.Complete();  // an endless tween has no end to jump to
  EXPECT_TRUE(endless.IsActive());
  endless.Kill();
  Quarters(1);
  EXPECT_FLOAT_EQ(box->position().y, 0.25f);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, PathsRunAtEvenSpeedAndFaceTheirWay) {
  struct Case {
    const char* name;
    bool bezier;
    std::vector<Vector3> positions;
    // For the single cubic the middle is (p0 + 3 * p1 + 3 * p2 + p3) / 8, which gives (4 / 8, 6 /
    // 8).
    Vector3 half;
  };
  const Case cases[] = {
      {"spline", false, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {1, 1, 0}},
      // One cubic: an anchor, two control points and an anchor.
      {"bezier", true, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0.5f, 0.75f, 0}},
  };
  for (const Case& c : cases) {
    // Starts well away from both paths, so the checks fail if the path were taken relative to the
    // object or begun from its place.
    Transform* box = Make(c.name, {5, 5, 5});
    Tweener t = c.bezier ? Tweens::BezierPath(box, c.positions, 1, true)
                         : Tweens::Spline(box, c.positions, 1, true);
    Quarters(2);
    EXPECT_NEAR(glm::distance(box->position(), c.half), 0, 2e-3) << c.name;
    // At the top of both symmetric paths the way ahead is +x.
    EXPECT_NEAR(glm::distance(box->forward(), Vector3(1, 0, 0)), 0, 1e-2) << c.name;
    EXPECT_NEAR(glm::length(box->up() - Vector3(0, 1, 0)), 0, 1e-2) << c.name;
    Quarters(2);
    EXPECT_EQ(box->position(), c.positions.back()) << c.name;
  }
  // One position makes no path, so the starter warns and returns a handle that is not active.
  Tweener tooShort = Tweens::Spline(Make("Lone"), {{1, 1, 1}}, 1);
  EXPECT_FALSE(tooShort.IsActive());
  EXPECT_TRUE(Logged(LogLevel::Warning, "at least two positions"));
}

TEST_F(TweenTest, CapacityRefusesNewTweensWithAWarning) {
  EXPECT_EQ(Tweens::Capacity(), Tweens::kDefaultCapacity);
  Tweens::SetCapacity(3);
  Transform* box = Make("Box");
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveX(box, 1, 0.25f));
  Tweener second = Tweens::MoveY(box, 1, 1);
  // A sequence takes a place of its own: it, the move inside it and the second move fill the
  // three.
  EXPECT_EQ(Tweens::ActiveCount(), 3);

  Tweener refused = Tweens::MoveZ(box, 1, 1);
  EXPECT_FALSE(refused.IsActive());
  EXPECT_TRUE(Logged(LogLevel::Warning, "Tween capacity of 3 reached"));
  // A refused handle takes every call and does nothing.
  bool called = false;
  refused.SetEase(Ease::OutBack).SetLoops(3).SetDelay(1).OnComplete([&] { called = true; });
  refused.Pause();
  refused.Complete();
  refused.Kill(true);
  EXPECT_EQ(refused.Duration(), 0);
  Sequence refusedSequence = Tweens::NewSequence();
  refusedSequence.Append(refused).AppendInterval(1).AppendCallback([&] { called = true; });
  EXPECT_FALSE(refusedSequence.IsActive());
  // One second ends the sequence and the second move, which frees all three places, and gives a
  // refused callback time to run if it were still held somewhere.
  Quarters(4);
  EXPECT_FALSE(called);
  EXPECT_EQ(box->position().z, 0);

  // Once the sequence has ended there is room again.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_TRUE(Tweens::MoveZ(box, 1, 1).IsActive());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweensGoOn) {
  Transform* box = Make("Box");
  Tweener bad = Tweens::MoveX(box, 1, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
  float value = 0;
  Tweens::Value(0, 1, 0.5f, [&](float v) {
    value = v;
    // Throws at the first of the two frames only, where the value is 0.5. The final 1 below shows
    // that the tween kept running after the exception.
    if (v > 0.4f && v < 0.6f) throw std::runtime_error("half way");
  });
  Quarters(2);
  EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
  EXPECT_TRUE(Logged(LogLevel::Error, "half way"));
  EXPECT_EQ(box->position().x, 1);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(bad.IsActive());
}

TEST_F(TweenTest, TweensGoOnAcrossSceneChanges) {
  SceneManager::Register("Next", [](Scene&) { GameObject::Create("Floor"); });
  float value = 0;
  Tweens::Value(0, 1, 1, [&](float v) { value = v; });
  Quarters(1);
  SceneManager::LoadScene("Next");
  // Together with the frame before the scene change this makes the full second, so the tween
  // neither restarted nor lost time.
  Quarters(3);
  EXPECT_EQ(value, 1);
  EXPECT_NE(GameObject::Find("Floor"), nullptr);
}

TEST_F(TweenTest, JoiningIsRefusedOnceThingsHaveStarted) {
  Transform* box = Make("Box");
  Tweener running = Tweens::MoveX(box, 1, 1);
  Quarters(1);
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(5);
  // Refused because the move has already begun. It keeps playing on its own and the sequence stays
  // 5 s long.
  s.Append(running);
  Quarters(1);
  s.Append(Tweens::MoveY(box, 1, 1));  // the sequence has started meanwhile
  EXPECT_EQ(world().log().Count(LogLevel::Warning), 2u);
  EXPECT_FLOAT_EQ(s.Duration(), 5);
  // Both play on their own instead.
  Quarters(4);
  // The x move has long ended, and the four frames since the y move was started are exactly its
  // second.
  EXPECT_EQ(box->position(), Vector3(1, 1, 0));
  EXPECT_TRUE(s.IsActive());
}

}  // namespace
