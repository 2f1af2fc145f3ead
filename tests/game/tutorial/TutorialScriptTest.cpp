// The tutorial chain runner: each step's progress lives in the preferences
// under its key + "_PART" and a restarted app goes on where it stopped; a
// step gated by a flag holds the chain until the flag is set and a refresh
// walks it again; the one-off talks of other features speak once per key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class TutorialScriptTest : public testing_support::GameTest {
 protected:
  // The walk's outside facts as a city that is up gives them.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    TutorialScript::hooks().ready = [] { return true; };
    TutorialScript::hooks().gameDay = [] { return int64_t{1}; };
    TutorialScript::hooks().quizShown = [] { return false; };
  }

  static TutorialChainItemPart Text(const std::string& text) {
    TutorialChainItemPart part;
    part.SpeechBubbleTextIsTerm = false;
    part.SpeechBubbleText = text;
    return part;
  }
  static TutorialChainItem Item(const std::string& key, std::vector<std::string> texts,
                                const std::string& gate = "") {
    TutorialChainItem item;
    item.TutorialChainItemKey = key;
    item.RequiresPlayerPref = gate;
    for (const auto& t : texts) item.Parts.push_back(Text(t));
    return item;
  }
  static TutorialScript* Runner(std::vector<TutorialChainItem> chain) {
    engine::BuildScope scope;
    auto* runner = GameObject::Create("Tutorial")->AddComponent<TutorialScript>();
    runner->TutorialChain = std::move(chain);
    return runner;
  }
  // The text of the guide's bubble on screen; empty when none is.
  static std::string Bubble() {
    GameObject* o = GameObject::Find(SpeechBubble::kObjectName);
    auto* bubble = o ? o->GetComponent<SpeechBubble>() : nullptr;
    if (!bubble || !bubble->Container) return "";
    return bubble->Container->GetComponent<engine::TextLabel>()->text;
  }
  // Taps the bubble away, as the player does once he has read it.
  void Read() {
    GameObject* o = GameObject::Find(SpeechBubble::kObjectName);
    ASSERT_NE(o, nullptr);
    o->GetComponent<SpeechBubble>()->Clicked();
    Frames(2);
  }
  bool Says(const std::string& text) {
    return RunUntil([&] { return Bubble() == text; }, 3);
  }
};

// Each part counts as seen once it starts; an app closed in the middle of a
// step starts again at the part after the one it showed, and keys written
// as a part shows and as it is read stay written.
TEST_F(TutorialScriptTest, ProgressIsStoredPerPartAndResumedAfterARestart) {
  TutorialChainItem first = Item("FIRST", {"one", "two", "three"});
  first.Parts[0].PlayerPrefPreKey = "SHOWN_ONE;SHOWN_TOO";
  first.Parts[1].PlayerPrefKey = "READ_TWO";
  auto chain = [&] { return std::vector<TutorialChainItem>{first, Item("SECOND", {"four"})}; };

  Runner(chain());
  ASSERT_TRUE(Says("one"));
  EXPECT_EQ(PlayerPrefs::GetInt("FIRST_PART"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SHOWN_ONE"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SHOWN_TOO"), 1);
  Read();
  ASSERT_TRUE(Says("two"));
  EXPECT_EQ(PlayerPrefs::GetInt("FIRST_PART"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("READ_TWO", 0), 0);

  // Closed while "two" is up: it counts as seen, but was never read.
  RestartWorld();
  Runner(chain());
  ASSERT_TRUE(Says("three"));
  EXPECT_EQ(PlayerPrefs::GetInt("FIRST_PART"), 3);
  Read();
  ASSERT_TRUE(Says("four"));
  EXPECT_EQ(PlayerPrefs::GetInt("SECOND_PART"), 1);
  Read();
  RunFor(1);
  EXPECT_EQ(Bubble(), "");

  // Every step seen: a new run says nothing.
  RestartWorld();
  Runner(chain());
  RunFor(1.5);
  EXPECT_EQ(Bubble(), "");
}

// A step whose flag is not set holds back itself and every step after it;
// a refresh after the flag is set walks the chain again and shows it, and a
// runner whose object is inactive ignores refreshes.
TEST_F(TutorialScriptTest, AGatedStepWaitsForItsFlagUntilARefreshFindsItSet) {
  TutorialScript* runner = Runner(
      {Item("OPEN", {"open"}), Item("GATED", {"gated"}, "GATE_FLAG"), Item("LAST", {"last"})});
  ASSERT_TRUE(Says("open"));
  Read();
  RunFor(1);
  EXPECT_EQ(Bubble(), "");
  EXPECT_TRUE(
      Logged(engine::LogLevel::Info, std::string(TutorialScript::kNotAllowedLog) + "GATED"));
  EXPECT_FALSE(runner->loading);

  // The flag alone changes nothing until something refreshes the runner.
  PlayerPrefs::SetInt("GATE_FLAG", 1);
  RunFor(1);
  EXPECT_EQ(Bubble(), "");

  runner->gameObject()->SetActive(false);
  runner->Refresh();
  RunFor(1);
  EXPECT_EQ(Bubble(), "");

  runner->gameObject()->SetActive(true);
  runner->Refresh();
  ASSERT_TRUE(Says("gated"));
  EXPECT_EQ(TutorialScript::Instance(), runner);
  Read();
  ASSERT_TRUE(Says("last"));
}

// A bubble closed without a tap (the back key closes the guide's bubble
// before anything else) still ends its part: the chain goes on instead of
// waiting for good, and the part's keys are written.
TEST_F(TutorialScriptTest, ABubbleClosedWithoutATapEndsItsPart) {
  TutorialChainItem item = Item("ONE", {"one", "two"});
  item.Parts[0].PlayerPrefKey = "READ_ONE";
  TutorialScript* runner = Runner({item});
  ASSERT_TRUE(Says("one"));
  GameObject::Find(SpeechBubble::kObjectName)->GetComponent<SpeechBubble>()->ForceClosed();
  ASSERT_TRUE(Says("two"));
  EXPECT_EQ(PlayerPrefs::GetInt("READ_ONE"), 1);
  Read();
  RunFor(1);
  EXPECT_EQ(Bubble(), "");
  EXPECT_FALSE(runner->loading);
}

// A refresh while a step is on screen does not start a second one.
TEST_F(TutorialScriptTest, ARefreshWhileAStepIsUpLeavesItAlone) {
  TutorialScript* runner = Runner({Item("ONE", {"one", "two"})});
  ASSERT_TRUE(Says("one"));
  runner->Refresh();
  RunFor(1);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, TutorialScript::kBreakingLoadingLog));
  EXPECT_EQ(PlayerPrefs::GetInt("ONE_PART"), 1);
  EXPECT_EQ(Bubble(), "one");
}

struct TalkCase {
  const char* name;
  int storedProgress;  // -1: none stored
  std::vector<std::string> texts;
  // Bubbles read before the callback runs.
  std::vector<std::string> said;
};

const TalkCase kTalkCases[] = {
    {"FirstTime", -1, {"hello", "again"}, {"hello", "again"}},
    {"ProgressCoversTheTexts", 2, {"hello", "again"}, {}},
    {"SkippedBefore", TutorialChainItem::kSkipped, {"hello"}, {}},
    {"InterruptedAfterTheFirst", 1, {"hello", "again"}, {"again"}},
    {"NothingToSay", -1, {}, {}},
};

class TalkTest : public TutorialScriptTest, public testing::WithParamInterface<TalkCase> {};

TEST_P(TalkTest, TheCallbackRunsOnceTheTextsNotYetShownAreRead) {
  const TalkCase& c = GetParam();
  if (c.storedProgress >= 0) PlayerPrefs::SetInt("TALK_PART", c.storedProgress);
  TutorialScript* runner = Runner({});
  Frames(1);
  int called = 0;
  runner->ShowTexts("TALK", c.texts, [&] { ++called; });
  for (const std::string& text : c.said) {
    EXPECT_EQ(called, 0) << text;
    ASSERT_EQ(Bubble(), text);
    Read();
  }
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Bubble(), "");

  // Said once per key.
  runner->ShowTexts("TALK", c.texts, [&] { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_EQ(Bubble(), "");
}

INSTANTIATE_TEST_SUITE_P(Talks, TalkTest, testing::ValuesIn(kTalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
