// Counting numbers, the typewriter, the floating info line, countdown texts
// and the small text fix-ups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/DateTime.h"
#include "game/startup/GameContent.h"
#include "game/ui/AboveInterfaceText.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ShortAdTextScript.h"
#include "game/ui/TextCut.h"
#include "game/ui/TextInfoScript.h"
#include "game/ui/TextMeshProAnimator.h"
#include "game/ui/TextMeshProCountdown.h"
#include "game/ui/TextMeshProWriter.h"
#include "game/ui/TextSizer.h"

using namespace game;
using engine::GameObject;
using engine::TextLabel;
using engine::Vector3;

namespace {

// Steps frames by hand and compares what text components leave in a label, such as its text,
// alpha, order or size, with fixed values. Label makes the object under test, and Alive counts
// objects by name, which shows that helper objects remove themselves when their work is done. Many
// timed tests use steps of an eighth of a second, which binary numbers hold exactly, so a tween
// lands on predictable values; the typewriter uses finer steps to measure its delays. The last
// part builds a small box with a text child and checks how the box is fitted to the text.
class TextEffectsTest : public testing_support::WorldTest {
 protected:
  // Frames of an eighth of a second keep tween times exact.
  static constexpr double kEighth = 0.125;

  // Registers the game content as part of setting up the world, ahead of the tests that load a
  // template from Resources or show an info line.
  void SetUpWorld() override { RegisterGameContent(); }

  static TextLabel* Label(const std::string& name, const std::string& text) {
    auto* label = GameObject::Create(name)->AddComponent<TextLabel>();
    label->text = text;
    return label;
  }
  static int Alive(const std::string& name) {
    int n = 0;
    // Entries of the object list can be empty, so each is tested before its name is read. The
    // comparison adds 1 for a match.
    for (auto& obj : engine::World::Current().objects()) n += obj && obj->name() == name;
    return n;
  }
};

// ---- Counting number ----

TEST_F(TextEffectsTest, CurrentValueReadsOnlyPlainIntegers) {
  // One sign and digits are accepted, with white space around them; other input reads as 0, and so
  // does a number too large for 64 bits. A result of 0 therefore does not tell a shown zero from
  // unreadable text.
  const struct {
    const char* shown;
    int64_t value;
  } cases[] = {{"1200", 1200},
               {" 42 ", 42},
               {"-7", -7},
               {"+9", 9},
               {"1,200", 0},
               {"1 200", 0},
               {"12x", 0},
               {"", 0},
               {"x", 0},
               {"9999999999", 9999999999},
               {"99999999999999999999", 0},
               {"+-5", 0},
               {"+", 0},
               {"\v7\f", 7}};
  for (const auto& c : cases)
    EXPECT_EQ(TextMeshProAnimator::ReadValue(c.shown), c.value) << c.shown;
}

TEST_F(TextEffectsTest, CountFromTextWithSeparatorStartsAtZeroAndEndsOnTheValue) {
  // The comma makes the shown text unreadable as a number, so the count starts at 0 and not at
  // 1200.
  TextLabel* coins = Label("Coins", "1,200");
  auto* animator = TextMeshProAnimator::Init(coins->gameObject(), 1500, 1, " c");
  EXPECT_EQ(animator->gameObject()->name(), "TextMeshProAnimator (Coins)");
  EXPECT_EQ(animator->currentValue, 0);

  std::vector<std::string> shown;
  // The loop ends when the animator has removed itself; 12 is an upper bound in case it does not.
  // Each step adds 187.5, so the first shows 187 and the third, at 562.5, shows 562.
  for (int i = 0; i < 12 && Alive("TextMeshProAnimator (Coins)"); ++i) {
    Frames(1, kEighth);
    shown.push_back(coins->text);
  }
  // Start frame, then eight linear steps of 1500 / 8 with the number truncated.
  EXPECT_THAT(shown, ::testing::ElementsAre("1,200", "187 c", "375 c", "562 c", "750 c", "937 c",
                                            "1125 c", "1312 c", "1500 c"));
  EXPECT_EQ(Alive("TextMeshProAnimator (Coins)"), 0);
}

TEST_F(TextEffectsTest, CountingToTheShownValueSetsItAtOnceWithoutSound) {
  AudioHandler* hub = AudioHandler::Instance();
  Frames(1);
  // 16777217 is past what a float holds exactly: it is still the shown value.
  const struct {
    const char* shown;
    int64_t target;
    bool plays;
  } cases[] = {{"1500", 1500, false}, {"100", 1500, true}, {"16777217", 16777217, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Silences what the previous row may have started, so isPlaying below speaks for this row
    // alone.
    hub->jobSalary->Stop();
    TextLabel* wallet = Label("Wallet", c.shown);
    TextMeshProAnimator::Init(wallet->gameObject(), c.target, 0.5f, "$", true);
    const std::string end = std::to_string(c.target) + "$";
    Frames(1);
    // When the shown number equals the target, one frame is enough to write the final text, and no
    // tween is left running.
    if (!c.plays) {
      EXPECT_EQ(wallet->text, end);
      EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    }
    Frames(2);
    EXPECT_EQ(hub->jobSalary->isPlaying(), c.plays);
    RunFor(0.6);
    EXPECT_EQ(wallet->text, end);
    EXPECT_EQ(Alive("TextMeshProAnimator (Wallet)"), 0);
    // The label goes before the next row makes another one with the same name.
    engine::Destroy(wallet->gameObject());
    Frames(1);
  }
}

TEST_F(TextEffectsTest, LaterAnimatorStartsFromTheNumberShownWhenItWasMade) {
  TextLabel* score = Label("Score", "0");
  TextMeshProAnimator::Init(score->gameObject(), 800, 1);
  // The first frame starts the count and the other four take 0.5 s of its 1 s, so 800 * 0.5 = 400
  // is shown.
  Frames(5, kEighth);  // the first count is at 400
  ASSERT_EQ(score->text, "400");
  // The first count is still running at this point. The second takes 400 as its start, and after
  // both have ended the later target of 1000 has to stand.
  auto* second = TextMeshProAnimator::Init(score->gameObject(), 1000, 1);
  EXPECT_EQ(second->currentValue, 400);
  RunFor(1.5, kEighth);
  EXPECT_EQ(Alive("TextMeshProAnimator (Score)"), 0);
  EXPECT_EQ(score->text, "1000");
}

TEST_F(TextEffectsTest, CountOnATargetThatGoesIsHarmless) {
  TextLabel* label = Label("Gone", "5");
  TextMeshProAnimator::Init(label->gameObject(), 50, 0.5f);
  Frames(2);
  // The label goes while the count is under way; the animator must cope with the missing target
  // and still remove itself.
  engine::Destroy(label->gameObject());
  RunFor(1);
  EXPECT_EQ(Alive("TextMeshProAnimator (Gone)"), 0);
}

// ---- Typewriter ----

int HiddenCount(const std::string& text, const std::string& tag) {
  int n = 0;
  for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) ++n;
  return n;
}

TEST_F(TextEffectsTest, TypewriterHidesEveryCharacterThenShowsOneThenFourPerStep) {
  // Working by bytes would split the ú and produce ten tags, so the count of nine below also
  // checks that whole characters are wrapped.
  TextLabel* label = Label("Speech", "Ciao, tú!");  // nine characters, one of two bytes
  label->set_color({1, 0.5f, 0, 1});
  auto* writer = label->gameObject()->AddComponent<TextMeshProWriter>();
  // Adding the writer makes the label transparent at once, so the full text does not flash up
  // before its characters are hidden one by one.
  EXPECT_FLOAT_EQ(label->alpha(), 0);
  double calledAt = -1;
  writer->SetCallback([&] { calledAt = engine::Time::time(); });

  // A small step that binary numbers hold exactly: the clock adds up without rounding, and a
  // moment is caught to within a few thousandths of a second.
  constexpr double dt = 1.0 / 1024;
  Frames(1, dt);
  const double t0 = engine::Time::time();
  // The label's own colour with the alpha set to 00; the green of 0.5 is 127.5 of 255 and is cut
  // to 7F.
  const std::string tag = "<color=#FF7F0000>";
  // The 9 covers the letter C and the eight characters of the closing tag.
  EXPECT_EQ(label->text.substr(0, tag.size() + 9), tag + "C</color>");
  EXPECT_EQ(HiddenCount(label->text, tag), 9);
  EXPECT_FLOAT_EQ(label->alpha(), 1);

  // When each count of shown characters first appeared, after the start.
  std::vector<std::pair<int, double>> steps;
  int last = 0;
  while (engine::Time::time() < t0 + 2.2) {
    Frames(1, dt);
    const int visible = 9 - HiddenCount(label->text, tag);
    // Only changes are recorded, with the time since the start, so steps ends up with one entry
    // per batch of characters.
    if (visible != last) steps.emplace_back(visible, engine::Time::time() - t0);
    last = visible;
  }
  ASSERT_EQ(steps.size(), 3u);
  // The default delay is 2 s, then a batch follows every 0.02 s: one character, then four more,
  // then the last four, which makes 1, 5 and 9.
  const double expected[] = {2.0, 2.02, 2.04};
  const int counts[] = {1, 5, 9};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].first, counts[i]);
    // The small allowance below covers rounding; the three frames above cover steps noticed a
    // little late.
    EXPECT_GE(steps[i].second, expected[i] - 1e-9);
    EXPECT_LE(steps[i].second, expected[i] + 3 * dt);
  }
  EXPECT_EQ(label->text, "Ciao, tú!");
  // The callback comes one interval after the last batch, at 2.04 + 0.02, and not together with
  // it.
  EXPECT_GE(calledAt - t0, 2.06 - 1e-9);
  EXPECT_LE(calledAt - t0, 2.06 + 4 * dt);
}

TEST_F(TextEffectsTest, TypewriterTypesEachTextOnceUntilReset) {
  TextLabel* label = Label("Speech", "");
  auto* writer = label->gameObject()->AddComponent<TextMeshProWriter>();
  writer->Delay = 0;
  int done = 0;
  writer->SetCallback([&] { ++done; });
  // An empty label counts as nothing to do: the writer waits and does not report an empty text as
  // finished.
  Frames(3);
  EXPECT_EQ(done, 0);  // nothing to type yet

  label->text = "Hi";
  RunFor(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(label->text, "Hi");

  label->text = "Bye";
  RunFor(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(label->text, "Bye");  // shown as set, not typed

  // Reset makes the writer take the label's present text and type it from the start, which calls
  // the callback a second time.
  writer->Reset();
  Frames(1);
  EXPECT_NE(label->text.find("</color>"), std::string::npos);
  RunFor(0.2);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(label->text, "Bye");
}

TEST_F(TextEffectsTest, TypewriterResetMidwayTypesTheWholeTextAgain) {
  TextLabel* label = Label("Speech", "abcdefghij");
  auto* writer = label->gameObject()->AddComponent<TextMeshProWriter>();
  writer->Delay = 0;
  Frames(2);
  ASSERT_NE(label->text.find("</color>"), std::string::npos);
  // At this moment the label holds colour tags. The writer has to go back to the text it was
  // given; typing what the label shows would leave the tags in the result.
  writer->Reset();
  RunFor(0.3);
  EXPECT_EQ(label->text, "abcdefghij");
}

TEST_F(TextEffectsTest, TypewriterWhoseLabelGoesMidwayNeverReportsItShown) {
  TextLabel* label = Label("Speech", "");
  // The writer lives on an object of its own, so it carries on after the label is destroyed and
  // has to notice that its target is gone.
  auto* writer = GameObject::Create("Writer")->AddComponent<TextMeshProWriter>();
  writer->Text = label;
  writer->Delay = 0;
  bool called = false;
  writer->SetCallback([&] { called = true; });
  writer->StartWriting("abcdefghijklmnop");
  Frames(2);
  engine::Destroy(label->gameObject());
  RunFor(0.5);
  EXPECT_FALSE(called);
}

TEST_F(TextEffectsTest, StartWritingTreatsMarkupAsPlainCharacters) {
  TextLabel* label = Label("Speech", "");
  auto* writer = label->gameObject()->AddComponent<TextMeshProWriter>();
  writer->Delay = 0;
  writer->StartWriting("<b>");
  // The tags are in place before a frame has run. Matching just their end leaves the label's
  // colour out of the test, and a count of 3 shows that the brackets are typed as characters and
  // not read as markup.
  EXPECT_EQ(HiddenCount(label->text, "00>"), 3);
  RunFor(0.1);
  EXPECT_EQ(label->text, "<b>");
}

// ---- Floating info line ----

TEST_F(TextEffectsTest, InfoLineRisesFadesAndGoes) {
  TextInfoScript::Show("+5 XP", {1, 2, 0});
  // A plain pointer, valid while the line exists. Once its time is up the test asks Current()
  // again, which is empty when the line has gone.
  TextInfoScript* info = TextInfoScript::Current().get();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Text->text, "+5 XP");
  // The x and y are kept, but the line is placed at z = -9 whatever depth was passed in.
  EXPECT_EQ(info->transform()->position(), Vector3(1, 2, -9));

  Frames(1, kEighth);  // starts
  RunFor(1, kEighth);
  EXPECT_FLOAT_EQ(info->Alpha->alpha, 1);
  // The line rises 0.25 in 2 s along an S curve; after 1 s it has covered half, so y is 2 + 0.125.
  EXPECT_FLOAT_EQ(info->transform()->position().y, 2.125f);  // half way, 3t² − 2t³ = 0.5
  // This makes 2.25 s since the start: the rise is complete and the fade has not begun.
  RunFor(1.25, kEighth);
  EXPECT_FLOAT_EQ(info->transform()->position().y, 2.25f);
  EXPECT_FLOAT_EQ(info->Alpha->alpha, 1);
  RunFor(0.75, kEighth);  // 3 s after the start: faded out, not yet gone
  EXPECT_LT(info->Alpha->alpha, 0.01f);
  ASSERT_TRUE(TextInfoScript::Current());
  RunFor(0.25, kEighth);
  EXPECT_FALSE(TextInfoScript::Current());
  EXPECT_EQ(Alive("TextInfo(Clone)"), 0);
}

TEST_F(TextEffectsTest, OnlyOneInfoLineAtATime) {
  TextInfoScript::Show("first", {0, 0, 0});
  Frames(30);
  // A new line takes the place of the one still showing; one frame later a single clone is left.
  TextInfoScript::Show("second", {0, 1, 0});
  Frames(1);
  EXPECT_EQ(Alive("TextInfo(Clone)"), 1);
  ASSERT_TRUE(TextInfoScript::Current());
  EXPECT_EQ(TextInfoScript::Current()->Text->text, "second");
  // The first line's timer does not cut the second short.
  RunFor(2.8);
  EXPECT_TRUE(TextInfoScript::Current());
}

// ---- Countdown ----

TEST_F(TextEffectsTest, CountdownFormats) {
  // Four TimeSpan arguments start with days, three with hours. Days stop at 31, and zero or
  // negative time shows as 0 seconds. Below a minute the seconds appear even when not asked for.
  // Minutes after hours are padded to two digits, as in 05, unless seconds follow.
  const struct {
    TimeSpan left;
    bool withSeconds;
    const char* text;
  } cases[] = {
      {TimeSpan(2, 3, 4, 5), false, "2<size=60%>D</size> 3<size=60%>H</size>"},
      {TimeSpan(2, 3, 4, 5), true, "2<size=60%>D</size> 3<size=60%>H</size> 5<size=60%>S</size>"},
      {TimeSpan(45, 0, 0, 0), false, "31<size=60%>D</size> 0<size=60%>H</size>"},
      {TimeSpan(1, 5, 0), false, "1<size=60%>H</size> 05<size=60%>M</size>"},
      {TimeSpan(1, 5, 7), true, "1<size=60%>H</size> 5<size=60%>M</size> 7s"},
      {TimeSpan(23, 59, 59), false, "23<size=60%>H</size> 59<size=60%>M</size>"},
      {TimeSpan(0, 4, 5), false, "4<size=60%>M</size>"},
      {TimeSpan(0, 4, 5), true, "4<size=60%>M</size> 5<size=60%>S</size>"},
      {TimeSpan(0, 0, 59), false, "59<size=60%>S</size>"},
      {TimeSpan(0, 0, 5), true, "5<size=60%>S</size>"},
      {TimeSpan::FromSeconds(0.4), false, "0<size=60%>S</size>"},
      {TimeSpan(), false, "0<size=60%>S</size>"},
      {TimeSpan(), true, "0<size=60%>S</size>"},
      {TimeSpan(-3, 0, 0), true, "0<size=60%>S</size>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextMeshProCountdown::Format(c.left, c.withSeconds), c.text)
        << c.left.TotalSeconds() << " s, seconds " << c.withSeconds;
}

TEST_F(TextEffectsTest, CountdownReadsTheWallClockWhenEnabledAndEveryThirtiethFrame) {
  world().clock().Set(1'800'000'000, 3600);
  while (engine::Time::frameCount() % 30 != 0) Frames(1, 0.25);
  TextLabel* label = Label("Timer", "");
  auto* countdown = label->gameObject()->AddComponent<TextMeshProCountdown>();
  countdown->CountdownTo = DateTime::Now().AddSeconds(125);
  countdown->CountdownText = label;
  // Switching the object off and on makes the countdown read its new target at once; no frame runs
  // before the text is checked.
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  EXPECT_EQ(label->text, "2<size=60%>M</size>");

  // A quarter second a frame: 29 frames take the remaining time below 2 min
  // but the text only changes on the frame whose number is a multiple of 30.
  Frames(29, 0.25);
  // After 29 frames 125 - 7.25 = 117.75 s are left, which would read as 1 minute, yet the label
  // still shows 2. The next frame is a multiple of 30 and brings the text up to date.
  const std::string stale = label->text;
  Frames(1, 0.25);
  EXPECT_EQ(stale, "2<size=60%>M</size>");
  EXPECT_EQ(label->text, "1<size=60%>M</size>");
}

// ---- Fix-ups ----

TEST_F(TextEffectsTest, TextCutTurnsEachMarkIntoALineBreak) {
  TextLabel* label = Label("Sign", "Rome¤Paris¤London");
  // Adding the component already cuts the text, so the checks below need no frame.
  label->gameObject()->AddComponent<TextCut>();
  EXPECT_EQ(label->text, "Rome\nParis\nLondon");
  EXPECT_EQ(label->LineCount(), 3);

  label->text = "a¤b";  // a text set later is cut within the frame
  Frames(1);
  EXPECT_EQ(label->text, "a\nb");
}

TEST_F(TextEffectsTest, AboveInterfaceTextKeepsItsSortingOrder) {
  TextLabel* label = Label("Floating", "x");
  label->sortingOrder = 2;
  label->gameObject()->AddComponent<AboveInterfaceText>();
  Frames(1);
  EXPECT_EQ(label->sortingOrder, 10);
  // Lowering the order again shows that it is put back while the object lives and not just set
  // once at the start.
  label->sortingOrder = 0;
  Frames(1);
  EXPECT_EQ(label->sortingOrder, 10);
}

TEST_F(TextEffectsTest, ShortAdNoticeGrowsFadesAndGoes) {
  GameObject* notice =
      engine::Instantiate(engine::Resources::Load(ShortAdTextScript::kTemplatePath));
  ASSERT_NE(notice, nullptr);
  auto* alpha = notice->GetComponent<AlphaScript>();
  // Turns empty when the notice is destroyed. After that notice and alpha point to nothing usable,
  // so the last check reads ref instead.
  engine::Ref<GameObject> ref(notice);
  Frames(1, kEighth);
  EXPECT_FLOAT_EQ(alpha->alpha, 1);
  RunFor(0.75, kEighth);
  EXPECT_FLOAT_EQ(notice->transform()->localScale().x, 2);  // linear curve, half way
  EXPECT_FLOAT_EQ(alpha->alpha, 1);
  // Now 1.25 s after the start: the fade is under way, and half a second later the notice has
  // removed itself.
  RunFor(0.5, kEighth);
  EXPECT_GT(alpha->alpha, 0);
  EXPECT_LT(alpha->alpha, 1);
  RunFor(0.5, kEighth);
  EXPECT_FALSE(ref);
}

// ---- Fitting rectangle ----

struct SizerRig {
  GameObject* box;
  TextSizer* sizer;
  TextLabel* label;
  engine::RectTransform* rect;
  engine::RectTransform* textRect;
};

// Builds a 50 by 50 box with the sizer on it and the label on a child. A side that still measures
// 50 was therefore not fitted. No frame runs here, so the caller can still set modes and limits.
SizerRig MakeSizer(const std::string& text) {
  SizerRig rig;
  rig.box = GameObject::Create("Box");
  rig.rect = rig.box->AddComponent<engine::RectTransform>();
  rig.rect->set_sizeDelta({50, 50});
  GameObject* textObj = GameObject::Create("Text", rig.box->transform());
  rig.textRect = textObj->AddComponent<engine::RectTransform>();
  rig.label = textObj->AddComponent<TextLabel>();
  rig.label->fontSize = 20;  // 10 wide, 24 high per character
  rig.label->text = text;
  rig.sizer = rig.box->AddComponent<TextSizer>();
  rig.sizer->Text = rig.label;
  // Added once to each measure, 4 to the width and 6 to the height, and not once per side.
  rig.sizer->Padding = {4, 6};
  return rig;
}

TEST_F(TextEffectsTest, TextSizerFitsOnlyAfterRefresh) {
  SizerRig rig = MakeSizer("hello");
  Frames(3);
  EXPECT_EQ(rig.rect->rect().width, 50);  // the running game never fits

  int refreshed = 0;
  rig.sizer->Refresh([&] { ++refreshed; });
  Frames(1);
  // Five characters of 10 plus 4 give 54, and one line of 24 plus 6 gives 30. The text's own
  // rectangle gets the size without padding.
  EXPECT_FLOAT_EQ(rig.rect->rect().width, 54);
  EXPECT_FLOAT_EQ(rig.rect->rect().height, 30);
  EXPECT_FLOAT_EQ(rig.textRect->rect().width, 50);
  EXPECT_FLOAT_EQ(rig.textRect->rect().height, 24);
  // After one Refresh the box keeps following the text: 11 * 10 + 4 = 114. The callback belongs to
  // the first fit and does not run again.
  rig.label->text = "hello world";
  Frames(2);
  EXPECT_FLOAT_EQ(rig.rect->rect().width, 114);
  EXPECT_EQ(refreshed, 1);
}

TEST_F(TextEffectsTest, TextSizerAxesAndLimits) {
  // The limits apply to the text size before the padding is added: a minimum of 60 by 40 gives 64
  // by 46, and two lines of 24 cut to 30 give a height of 36. An axis that the mode leaves out
  // keeps its 50.
  const struct {
    TextSizer::Mode mode;
    const char* text;
    engine::Vector2 maxSize;
    engine::Vector2 minSize;
    float width, height;
  } cases[] = {
      {TextSizer::Mode::Both, "hi", {1000, 1e9f}, {0, 0}, 24, 30},
      {TextSizer::Mode::Horizontal, "hi", {1000, 1e9f}, {0, 0}, 24, 50},
      {TextSizer::Mode::Vertical, "hi", {1000, 1e9f}, {0, 0}, 50, 30},
      {TextSizer::Mode::None, "hi", {1000, 1e9f}, {0, 0}, 50, 50},
      {TextSizer::Mode::Both, "hi", {1000, 1e9f}, {60, 40}, 64, 46},
      // Wrapped at the widest allowed: "aaa bbb" becomes two lines of 30.
      {TextSizer::Mode::Both, "aaa bbb", {40, 1e9f}, {0, 0}, 34, 54},
      {TextSizer::Mode::Both, "aaa bbb", {40, 30}, {0, 0}, 34, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SizerRig rig = MakeSizer(c.text);
    rig.sizer->ControlAxes = c.mode;
    rig.sizer->MaxSize = c.maxSize;
    rig.sizer->MinSize = c.minSize;
    rig.sizer->Refresh();
    Frames(1);
    // Several rows share the same text, so the mode is added to the message to tell them apart.
    EXPECT_FLOAT_EQ(rig.rect->rect().width, c.width) << static_cast<int>(c.mode);
    EXPECT_FLOAT_EQ(rig.rect->rect().height, c.height) << static_cast<int>(c.mode);
    engine::Destroy(rig.box);
    Frames(1);
  }
}

TEST_F(TextEffectsTest, TextSizerWithoutTextDoesNothing) {
  SizerRig rig = MakeSizer("hello");
  rig.sizer->Text = nullptr;
  bool ran = false;
  // Without a label there is nothing to measure: the request passes quietly, the callback is not
  // run and the box keeps its size.
  rig.sizer->Refresh([&] { ran = true; });
  Frames(2);
  EXPECT_FALSE(ran);
  EXPECT_EQ(rig.rect->rect().width, 50);
}

}  // namespace
