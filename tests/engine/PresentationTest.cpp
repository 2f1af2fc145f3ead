// Presentation data: rich-text markup and measurement, UI rectangles and
// groups, buttons, the animator's state machine, particle emitters and
// texture pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/UIButton.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// ---- rich text ---------------------------------------------------------

struct TextCase {
  // Becomes part of the test's name once the name generator below has cleaned it, so two labels
  // must still differ after their punctuation turns into underscores.
  const char* label;
  const char* text;
  float fontSize;
  bool richText;
  const char* parsed;
  // The widest line without wrapping, so wrapWidth has no effect on it. For "percent size tags" at
  // size 40: "12" gives 40, D at 24 gives 12, " 5" gives 40 and H gives 12, which makes 104.
  float preferredWidth;
  float wrapWidth;  // 0: no wrapping
  int lines;
  // The sum of the line heights, each set by the largest size on that line: "A" at 20 and "b" at
  // 10 make 24 + 12 = 36.
  float height;
};

// Advance 0.5 x size per code point, lines 1.2 x the largest size on them.
const TextCase kTextCases[] = {
    {"plain", "Hello", 20, true, "Hello", 50, 0, 1, 24},
    {"percent size tags", "12<size=60%>D</size> 5<size=60%>H</size>", 40, true, "12D 5H", 104, 0, 1,
     48},
    {"absolute size makes the line taller", "<size=40>Big</size> small", 20, true, "Big small", 120,
     0, 1, 48},
    {"relative size adds to the base", "<size=+10>a</size>b", 20, true, "ab", 25, 0, 1, 36},
    {"em size", "<size=2em>a</size>", 10, true, "a", 10, 0, 1, 24},
    {"nested sizes return in order", "<size=20><size=40>a</size>b</size>c", 10, true, "abc", 35, 0,
     1, 48},
    {"style and colour tags", "<b>bold</b> <color=#ff0000>red</color> <#0f0>x</color>", 10, true,
     "bold red x", 50, 0, 1, 12},
    {"a lone angle bracket stays", "a < b", 10, true, "a < b", 25, 0, 1, 12},
    {"an unknown tag stays", "<wave>x", 10, true, "<wave>x", 35, 0, 1, 12},
    {"a size that does not parse stays", "<size=big>x", 10, true, "<size=big>x", 55, 0, 1, 12},
    {"line break tag", "line1<br>line2", 10, true, "line1\nline2", 25, 0, 2, 24},
    {"noparse shows markup", "<noparse><b></noparse>!", 10, true, "<b>!", 20, 0, 1, 12},
    {"markup off", "<b>x</b>", 10, false, "<b>x</b>", 40, 0, 1, 12},
    {"code points, not bytes", "\xC3\x84rger", 10, true, "\xC3\x84rger", 25, 0, 1, 12},
    {"a broken byte reads as one character", "a\xFF", 10, true, "a\xEF\xBF\xBD", 10, 0, 1, 12},
    {"empty text has no lines", "", 10, true, "", 0, 0, 0, 0},
    {"trailing break adds an empty line", "a\n", 10, true, "a\n", 5, 0, 2, 24},
    {"wrap after the last space that fits", "aaaa bbbb", 10, true, "aaaa bbbb", 45, 25, 2, 24},
    {"a wide enough box does not wrap", "aaaa bbbb", 10, true, "aaaa bbbb", 45, 45, 1, 12},
    {"a long word breaks between characters", "abcdefghij", 10, true, "abcdefghij", 50, 20, 3, 36},
    {"each line takes its own tallest size", "<size=20>A</size>\nb", 10, true, "A\nb", 10, 0, 2,
     36},
    {"trailing spaces do not widen a line", "ab   ", 10, true, "ab   ", 10, 0, 1, 12},
};

// Runs the one test body below once per row of kTextCases, each time on a fresh label, so a tag
// left open in one row cannot affect the next.
class RichTextTable : public testing_support::WorldTest,
                      public ::testing::WithParamInterface<TextCase> {};

TEST_P(RichTextTable, ParsesAndMeasures) {
  const TextCase& c = GetParam();
  auto* label = GameObject::Create("Label")->AddComponent<TextLabel>();
  label->text = c.text;
  label->fontSize = c.fontSize;
  label->richText = c.richText;
  EXPECT_EQ(label->ParsedText(), c.parsed);
  // Widths and heights are compared with a small tolerance because sizes such as 60% of 40 need
  // not be exact in floating point. Line counts are compared exactly.
  EXPECT_FLOAT_EQ(label->PreferredWidth(), c.preferredWidth);
  EXPECT_EQ(label->LineCount(c.wrapWidth), c.lines);
  EXPECT_FLOAT_EQ(label->PreferredHeight(c.wrapWidth), c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextTable, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) {
                           // Test name suffixes may hold only letters, digits and underscores, so
                           // each other byte becomes an underscore: "code points, not bytes" turns
                           // into "code_points__not_bytes". The cast is needed because isalnum is
                           // undefined for a negative char.
                           std::string n;
                           for (const char* p = info.param.label; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

// ---- rectangles, groups and buttons ------------------------------------

class RectTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    parent = GameObject::Create("Panel")->AddComponent<RectTransform>();
    // With its centre at the origin, this size puts the panel's corners at (-100, -50) and (100,
    // 50). The expected values in the tests below are worked out from those corners.
    parent->set_sizeDelta({200, 100});
    child = GameObject::Create("Item", parent->transform())->AddComponent<RectTransform>();
  }
  RectTransform* parent;
  RectTransform* child;
};

// The size is the parent's size times the anchor span, plus sizeDelta: 200 - 20 = 180 and 100 - 10
// = 90. The rectangle is relative to its own pivot, here the centre, so x and y are minus half the
// size.
TEST_F(RectTest, StretchedAnchorsFollowTheParentSize) {
  child->set_anchorMin({0, 0});
  child->set_anchorMax({1, 1});
  child->set_sizeDelta({-20, -10});
  Rect r = child->rect();
  EXPECT_FLOAT_EQ(r.width, 180);
  EXPECT_FLOAT_EQ(r.height, 90);
  EXPECT_FLOAT_EQ(r.x, -90);
  EXPECT_FLOAT_EQ(r.y, -45);
}

TEST_F(RectTest, AnchoredPositionIsMeasuredFromTheAnchorsAndMovesTheTransform) {
  child->set_anchorMin({1, 1});
  child->set_anchorMax({1, 1});
  child->set_pivot({1, 1});
  child->set_anchoredPosition({-10, -10});
  // The parent's top-right corner is (100, 50) from its centre.
  EXPECT_EQ(child->transform()->localPosition(), Vector3(90, 40, 0));

  // Moving the transform directly must update the anchored position too: (0, 0) minus the anchor
  // at (100, 50) gives (-100, -50). Depth has no anchor, so z passes through unchanged.
  child->transform()->set_localPosition({0, 0, 5});
  EXPECT_EQ(child->anchoredPosition(), Vector2(-100, -50));
  EXPECT_EQ(child->anchoredPosition3D(), Vector3(-100, -50, 5));

  // Changing the anchors keeps the anchored position.
  child->set_anchorMin({0, 0});
  // Both anchors now sit at the parent's bottom-left corner, (-100, -50). Since the anchored
  // position is the value that is kept, the transform moves to (-100, -50) + (-100, -50) = (-200,
  // -100).
  child->set_anchorMax({0, 0});
  EXPECT_EQ(child->anchoredPosition(), Vector2(-100, -50));
  EXPECT_EQ(child->transform()->localPosition(), Vector3(-200, -100, 5));
}

// The offsets are the rectangle's corners measured from the anchors. With a centred pivot,
// position (10, 0) and size (40, 20) give 10 - 20 = -10 and 10 + 20 = 30 across, and -10 and 10
// up.
TEST_F(RectTest, OffsetsMoveOneCornerAndKeepTheOther) {
  child->set_sizeDelta({40, 20});
  child->set_anchoredPosition({10, 0});
  EXPECT_EQ(child->offsetMin(), Vector2(-10, -10));
  EXPECT_EQ(child->offsetMax(), Vector2(30, 10));

  // Only the left edge moves, from -10 to -30, so the width grows from 40 to 60. To hold the right
  // edge at 30, the setter has to change position and size together.
  child->set_offsetMin({-30, -10});
  EXPECT_EQ(child->offsetMin(), Vector2(-30, -10));
  EXPECT_EQ(child->offsetMax(), Vector2(30, 10));
  EXPECT_EQ(child->sizeDelta(), Vector2(60, 20));

  // The top edge goes from 10 to 40, which adds 30 to the height and leaves the lower corner where
  // it was.
  child->set_offsetMax({30, 40});
  EXPECT_EQ(child->offsetMin(), Vector2(-30, -10));
  EXPECT_EQ(child->sizeDelta(), Vector2(60, 50));
}

TEST_F(RectTest, SizeWithCurrentAnchorsAndWorldCorners) {
  child->set_anchorMin({0, 0.5f});
  child->set_anchorMax({1, 0.5f});
  // The anchors already span the parent's full width of 200, so a width of 150 has to be stored as
  // a sizeDelta of 150 - 200 = -50.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  EXPECT_FLOAT_EQ(child->sizeDelta().x, -50);
  EXPECT_FLOAT_EQ(child->rect().width, 150);

  child->set_sizeDelta({-100, 20});  // 100 x 20
  parent->transform()->set_position({1000, 0, 0});
  parent->transform()->set_localScale({2, 2, 1});
  // Corners run bottom-left, top-left, top-right, bottom-right. The half size of 50 x 10 doubles
  // to 100 x 20 under the parent's scale, and the parent's position moves the centre to x = 1000.
  auto corners = child->GetWorldCorners();
  EXPECT_EQ(corners[0], Vector3(900, -20, 0));
  EXPECT_EQ(corners[1], Vector3(900, 20, 0));
  EXPECT_EQ(corners[2], Vector3(1100, 20, 0));
  EXPECT_EQ(corners[3], Vector3(1100, -20, 0));
}

// Alpha and interactable are looked up through every enabled group above the leaf, so a change on
// the outer group reaches the button at once, without touching the button itself.
TEST_F(RectTest, CanvasGroupsMultiplyAndLockButtonsBelowThem) {
  auto* outer = parent->gameObject()->AddComponent<CanvasGroup>();
  auto* inner = child->gameObject()->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  GameObject* leaf = GameObject::Create("Button", child->transform());
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);

  auto* button = leaf->AddComponent<UIButton>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(button->Click());

  outer->interactable = false;
  EXPECT_FALSE(button->Click());
  outer->set_enabled(false);  // a disabled group has no say
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
  EXPECT_TRUE(button->Click());

  button->interactable = false;
  EXPECT_FALSE(button->Click());
  button->interactable = true;
  leaf->SetActive(false);
  EXPECT_FALSE(button->Click());
  // Only the first click and the one after the outer group was disabled count. The three refused
  // clicks must not have reached the listener, whatever Click returned.
  EXPECT_EQ(clicks, 2);
}

// A click runs the listeners that were registered when it began, so a removal made by one of them
// takes effect from the next click. The second click asks to remove an id that is already gone,
// which must do no harm.
TEST_F(RectTest, ListenersRemovedWhileClickingRunThisTimeAndNotAfter) {
  auto* button = GameObject::Create("Button")->AddComponent<UIButton>();
  std::vector<std::string> calls;
  // Declared ahead of the listeners and captured by reference, because the first listener needs an
  // id that exists only once the second one has been added.
  int second = 0;
  button->onClick.AddListener([&] {
    calls.push_back("first");
    button->onClick.RemoveListener(second);
  });
  second = button->onClick.AddListener([&] { calls.push_back("second"); });
  // The exception is logged and does not leave Click. Otherwise the test would end before the
  // second click.
  button->onClick.AddListener([&] { throw std::runtime_error("listener failed"); });
  button->Click();
  button->Click();
  EXPECT_THAT(calls, ElementsAre("first", "second", "first"));
  EXPECT_TRUE(Logged(LogLevel::Error, "listener failed"));
}

// ---- animator ----------------------------------------------------------

// Counts the animation events its object receives, with their frame.
class EventLog : public Behaviour {
 public:
  std::vector<std::string> seen;
  // The names must match those given to AddEvent in the controllers, since events are delivered by
  // name.
  void Awake() override {
    Handle("Shown", &EventLog::Shown);
    Handle("Tick", &EventLog::Tick);
  }
  void Shown() { seen.push_back("Shown@" + std::to_string(Time::frameCount())); }
  void Tick() { seen.push_back("Tick@" + std::to_string(Time::frameCount())); }
};

// Builds the controller shared by most animator tests. Idle is added first and is where the
// animator starts. State lengths and event times are in seconds, while ExitTime is a fraction of
// the state: Shown fires 0.5 s into Show, which is also its end, so the event and the exit fall in
// the same frame.
std::shared_ptr<AnimatorController> CoverController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle", 1, true);
  c->AddState("Show", 0.5).AddEvent(0.5, "Shown");
  c->AddState("Hidden", 1);
  c->AddState("Spin", 0.25, true).AddEvent(0.1, "Tick");
  c->AddParameter("show", AnimatorParameterType::Trigger);
  c->AddParameter("hide", AnimatorParameterType::Bool);
  c->AddParameter("level", AnimatorParameterType::Int);
  c->AddTransition("Idle", "Show").When(AnimatorCondition::Mode::If, "show");
  c->AddTransition("Show", "Idle").ExitTime(1);
  c->AddAnyStateTransition("Hidden").When(AnimatorCondition::Mode::If, "hide");
  // Both conditions must hold, and Greater is strict: a level of 2 stays in Hidden and 3 leaves
  // it.
  c->AddTransition("Hidden", "Idle")
      .When(AnimatorCondition::Mode::IfNot, "hide")
      .When(AnimatorCondition::Mode::Greater, "level", 2);
  return c;
}

class AnimatorTest : public testing_support::WorldTest {
 protected:
  // Seconds per frame. Show lasts 0.5 s, so it takes five frames at normal speed.
  static constexpr double kStep = 0.1;
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* o = GameObject::Create("Cover");
    events = o->AddComponent<EventLog>();
    animator = o->AddComponent<Animator>();
    animator->set_controller(CoverController());
  }
  EventLog* events;
  Animator* animator;
};

TEST_F(AnimatorTest, TriggerMovesTheStateAndIsConsumed) {
  Frames(3, kStep);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("show");
  // GetBool also reads a trigger, which stays set until a transition uses it.
  EXPECT_TRUE(animator->GetBool("show"));
  Frames(1, kStep);
  EXPECT_EQ(animator->currentStateName(), "Show");
  EXPECT_FALSE(animator->GetBool("show"));
}

TEST_F(AnimatorTest, EventFiresOnceAtItsTimeAndExitTimeLeavesTheState) {
  Frames(1, kStep);
  animator->SetTrigger("show");
  // The frame that enters a state leaves its time at zero. Frames 3 to 6 then reach 0.4 s, or 0.4
  // / 0.5 = 0.8 of the state, and frame 7 reaches the event.
  Frames(1, kStep);  // frame 2 enters Show
  ASSERT_TRUE(animator->IsInState("Show"));
  Frames(4, kStep);  // 0.4 s into Show
  EXPECT_TRUE(events->seen.empty());
  EXPECT_NEAR(animator->normalizedTime(), 0.8, 1e-6);
  Frames(1, kStep);  // 0.5 s: the end of the state
  EXPECT_THAT(events->seen, ElementsAre("Shown@7"));
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // Long enough for another full pass through Show, so a second event would appear here if the
  // trigger had not been consumed.
  Frames(5, kStep);
  EXPECT_EQ(events->seen.size(), 1u);
}

TEST_F(AnimatorTest, AnyStateAndConditionsOnSeveralParameters) {
  animator->SetBool("hide", true);
  Frames(1, kStep);
  EXPECT_EQ(animator->currentStateName(), "Hidden");
  // "hide" is still true, so re-entering would reset the time in each frame. Reaching 0.3 s shows
  // that it does not.
  Frames(3, kStep);  // an any-state transition does not re-enter its own state
  EXPECT_NEAR(animator->stateTime(), 0.3, 1e-6);

  animator->SetBool("hide", false);
  animator->SetInteger("level", 2);
  Frames(1, kStep);
  EXPECT_EQ(animator->currentStateName(), "Hidden");
  animator->SetInteger("level", 3);
  Frames(1, kStep);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Five frames of 0.1 s at speed 2 cover 1 s, and Tick falls at 0.1, 0.35, 0.6 and 0.85 s. For a
// looping state normalizedTime keeps counting completed loops, so it reads 4 rather than wrapping
// to 0.
TEST_F(AnimatorTest, LoopingStateRepeatsItsEventsAndSpeedScalesTime) {
  animator->Play("Spin");
  animator->speed = 2;
  Frames(5, kStep);  // 1 s of animation: four loops of 0.25 s
  EXPECT_EQ(events->seen.size(), 4u);
  EXPECT_NEAR(animator->normalizedTime(), 4.0, 1e-6);
  animator->set_enabled(false);
  Frames(5, kStep);
  EXPECT_EQ(events->seen.size(), 4u);
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTheGameIsPaused) {
  Time::set_timeScale(0);
  animator->Play("Spin");
  Frames(2, kStep);
  EXPECT_EQ(animator->stateTime(), 0);
  // From here the animator uses the frame's real step, so two frames add 0.2 s although the time
  // scale is still 0.
  animator->updateMode = Animator::UpdateMode::UnscaledTime;
  Frames(2, kStep);
  EXPECT_NEAR(animator->stateTime(), 0.2, 1e-6);
}

TEST_F(AnimatorTest, PlayPosesAStateAtANormalizedTimeThatHoldsAtSpeedZero) {
  // The second argument is a fraction of the state's length: 0.6 x 0.5 s = 0.3 s, short of the
  // event at 0.5 s.
  animator->Play("Show", 0.6);
  EXPECT_TRUE(animator->IsInState("Show"));
  EXPECT_NEAR(animator->stateTime(), 0.3, 1e-6);
  animator->speed = 0;
  Frames(5, kStep);
  EXPECT_NEAR(animator->normalizedTime(), 0.6, 1e-6);
  EXPECT_TRUE(events->seen.empty()) << "the event lies ahead";

  // Posed on the event itself: it fires once, though nothing moves.
  animator->Play("Show", 1);
  // Speed is still 0. Several frames are run to show that the event is not sent again in each of
  // them.
  Frames(4, kStep);
  EXPECT_EQ(events->seen.size(), 1u);

  // Below zero or not a number poses at the start.
  animator->Play("Show", -2);
  EXPECT_EQ(animator->stateTime(), 0);
  animator->Play("Show", std::nan(""));
  EXPECT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorTest, ReEnablingStartsOverAndUnknownNamesOnlyWarn) {
  animator->SetBool("hide", true);
  Frames(1, kStep);
  // Switching the object off and on resets the parameters as well as the state. If "hide" had
  // stayed true, the next frame would go straight back to Hidden.
  animator->gameObject()->SetActive(false);
  animator->gameObject()->SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("hide"));

  animator->SetTrigger("missing");
  animator->SetFloat("hide", 1);  // wrong type
  animator->Play("Nowhere");
  // No frame has run since the calls above, so this shows that Play with an unknown name leaves
  // the current state alone.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_TRUE(Logged(LogLevel::Warning, "Parameter 'missing' does not exist"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "state 'Nowhere' could not be found"));
}

TEST_F(AnimatorTest, EventHandlerThatJumpsStopsTheRestOfTheFrame) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("A", 1).AddEvent(0.1, "Shown").AddEvent(0.15, "Tick");
  c->AddState("B", 1);
  animator->set_controller(c);
  // Takes the place of the "Shown" handler registered in Awake, otherwise the log would hold a
  // "Shown" entry. Jumping to B must drop the events of A that are still to come.
  events->AddHandler("Shown", [this](const std::any&) { animator->Play("B"); });
  Frames(2, kStep);
  EXPECT_EQ(animator->currentStateName(), "B");
  EXPECT_TRUE(events->seen.empty());  // "Tick" was never reached
}

// ---- particles ---------------------------------------------------------

class ParticleTest : public testing_support::WorldTest {
 protected:
  static constexpr double kStep = 0.1;
  // One particle is born per 0.1 s frame and lives for 1 s, so an undisturbed system levels off at
  // 10. The inner block closes the build scope before returning, so a system with playOnAwake is
  // already playing when the caller gets it.
  ParticleSystem* Make(bool loop, bool playOnAwake = true) {
    auto* obj = GameObject::Create("Sparks");
    ParticleSystem* ps;
    {
      BuildScope scope;  // settings before OnEnable, as a template sets them
      ps = obj->AddComponent<ParticleSystem>();
      ps->main.loop = loop;
      ps->main.duration = 2;
      ps->main.startLifetime = 1;
      ps->main.playOnAwake = playOnAwake;
      ps->emission.rateOverTime = 10;
    }
    return ps;
  }
};

TEST_F(ParticleTest, OneShotEmitsForItsDurationThenDiesOut) {
  ParticleSystem* ps = Make(false);
  EXPECT_TRUE(ps->isPlaying());
  Frames(5, kStep);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(10, kStep);  // 1.5 s: births and deaths balance at rate x lifetime
  EXPECT_EQ(ps->particleCount(), 10);
  Frames(5, kStep);  // 2 s: the duration is over
  EXPECT_FALSE(ps->isEmitting());
  // A system that runs out by itself still counts as playing until its last particle has died,
  // here one lifetime after the emission ended.
  EXPECT_TRUE(ps->isPlaying());
  Frames(10, kStep);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, LoopingKeepsEmittingUntilStopped) {
  ParticleSystem* ps = Make(true);
  Frames(50, kStep);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 10);
  // Unlike running out, an explicit Stop ends playing at once, while the living particles age out.
  // Half a lifetime later 5 of the 10 remain, so a caller waiting for an empty screen needs
  // IsAlive.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Frames(5, kStep);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(5, kStep);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, PauseFreezesClearEmptiesAndEmitWorksWhenStopped) {
  ParticleSystem* ps = Make(true);
  Frames(5, kStep);
  ps->Pause();
  // Two seconds is twice the lifetime, so an unchanged count shows that ageing is frozen too, not
  // just emission.
  Frames(20, kStep);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Play();  // resumes
  Frames(1, kStep);
  EXPECT_EQ(ps->particleCount(), 6);
  // With true the living particles are removed as well, instead of being left to die out.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);

  // Emit adds particles without starting the system. They still age while it is stopped and are
  // gone after one lifetime.
  ps->Emit(7);
  EXPECT_EQ(ps->particleCount(), 7);
  EXPECT_FALSE(ps->isPlaying());
  Frames(10, kStep);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, SwitchedOffEmissionAndPlayOnAwakeAndSpeed) {
  ParticleSystem* idle = Make(true, false);
  Frames(5, kStep);
  EXPECT_FALSE(idle->isPlaying());
  EXPECT_EQ(idle->particleCount(), 0);

  idle->Play();
  idle->emission.enabled = false;
  Frames(5, kStep);
  // isEmitting follows the play state, not the emission switch, so it stays true while nothing is
  // born.
  EXPECT_TRUE(idle->isEmitting());
  EXPECT_EQ(idle->particleCount(), 0);

  idle->emission.enabled = true;
  idle->main.simulationSpeed = 2;
  // 0.2 s at double speed and rate 10 gives 4 particles. The half second with emission off leaves
  // no backlog, which would have made it 9.
  Frames(2, kStep);
  EXPECT_EQ(idle->particleCount(), 4);

  // Without the cap these ten frames would level off at 10, so 5 shows that births are skipped
  // while the system is full.
  idle->main.maxParticles = 5;
  Frames(10, kStep);
  EXPECT_EQ(idle->particleCount(), 5);
}

TEST_F(ParticleTest, ParticlesKeepTheStartColourTheyWereBornWith) {
  ParticleSystem* ps = Make(true);
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
  ps->main.startColor = red;
  Frames(3, kStep);
  ps->main.startColor = blue;
  Frames(2, kStep);
  ASSERT_EQ(ps->particleCount(), 5);
  // Indices follow the order of birth, and nothing has died after 0.5 s: 0 to 2 come from the
  // three red frames, 3 and 4 from the two blue ones.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ps->particleColor(i), i < 3 ? red : blue) << i;
  ps->Emit(1);
  EXPECT_EQ(ps->particleColor(5), blue);
  // Index 6 is one past the last particle. Reading outside the range gives a clear colour rather
  // than failing.
  EXPECT_EQ(ps->particleColor(6), Color::clear());
  EXPECT_EQ(ps->particleColor(-1), Color::clear());
}

// ---- texture pixels -----------------------------------------------------

// Two columns, three rows, stored top row first: each pixel's red is its
// column, green its row from the bottom.
Texture2D SmallTexture() {
  Texture2D t;
  t.width = 2;
  t.height = 3;
  // The first stored row is the top one, so stored row 0 gets green 2 x 85 = 170 and the bottom
  // row gets 0. The buffer ends up with 2 x 3 x 4 = 24 bytes.
  for (int stored = 0; stored < 3; ++stored)
    for (int x = 0; x < 2; ++x) {
      const int fromBottom = 2 - stored;
      t.pixels.insert(t.pixels.end(), {static_cast<unsigned char>(x * 255),
                                       static_cast<unsigned char>(fromBottom * 85), 0, 255});
    }
  return t;
}

// One lookup: the point asked for, which may lie outside the texture, and the pixel that must
// answer. For example (7, 9) is clamped to column 1, row 2, the top-right pixel.
struct PixelCase {
  int x, y;
  int column, row;  // of the pixel expected
};

TEST(TexturePixelTest, RowsCountFromTheBottomAndOutsidePointsTakeTheNearestEdge) {
  const Texture2D t = SmallTexture();
  const PixelCase cases[] = {
      {0, 0, 0, 0},  {1, 0, 1, 0}, {0, 2, 0, 2},  {1, 1, 1, 1},
      {-4, 1, 0, 1}, {7, 9, 1, 2}, {1, -3, 1, 0},
  };
  for (const PixelCase& c : cases) {
    const Color got = t.GetPixel(c.x, c.y);
    EXPECT_FLOAT_EQ(got.r, static_cast<float>(c.column)) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(got.g, static_cast<float>(c.row) * 85 / 255) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(got.a, 1) << c.x << "," << c.y;
  }
  Texture2D empty;
  EXPECT_EQ(empty.GetPixel(0, 0), Color::clear());
  Texture2D shortOfPixels = t;
  // Cuts off the last 4 bytes, the bottom-right pixel. The point read next is the top-right one,
  // whose bytes are still there, so a buffer too short for its width and height gives clear for
  // that pixel too.
  shortOfPixels.pixels.resize(20);
  EXPECT_EQ(shortOfPixels.GetPixel(1, 2), Color::clear());
}

}  // namespace
