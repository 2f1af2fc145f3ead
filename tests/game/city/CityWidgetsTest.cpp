// The small city widgets: the popup opener's ways of opening and its
// double-tap guard, the fill bar's animation with its overshoot, stars,
// glow and sounds, and the daily-rewards test button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/city/DailyRewardsPopup.h"
#include "game/city/PopUpScript.h"
#include "game/city/ProgressBar.h"
#include "game/city/SettingsButton.h"
#include "game/common/ParameterPassing.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr double kLimit = 10;
constexpr const char* kTestPopup = "WidgetTestPopup";
constexpr const char* kTestScene = "WidgetTestScene";

// What the test scenes saw when they were built.
struct Built {
  // Names in the order the scenes were built, one entry per build, so a scene opened twice shows
  // up as a duplicate.
  std::vector<std::string> scenes;
  std::vector<std::string> days;
};
// The record belongs to the current engine world, not to the fixture, so the scene builders can
// reach it without capturing the test.
Built& Seen() { return engine::World::Current().State<Built>(); }

class CityWidgetsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The builders run later, when a scene loads, so each keeps its own copy of the name pointer;
    // the names are constants that outlive the loop.
    for (const char* name : {kTestPopup, kTestScene, PopUpScript::kBackpackPopup})
      engine::SceneManager::Register(name, [name](engine::Scene&) {
        Seen().scenes.emplace_back(name);
        GameObject::Create(name)->AddComponent<Popup>();
      });
    engine::SceneManager::Register(DailyRewardsPopup::kPopupName, [](engine::Scene&) {
      // Stays "none" when the popup is built without a parameter bundle or without a day in it,
      // which tells a lost parameter apart from a wrong day.
      std::string days = "none";
      if (const auto bundle = ParameterPassing::GetParameterBundle())
        if (const auto it = bundle->find(DailyRewardsPopup::kDaysParameter); it != bundle->end())
          days = it->second;
      Seen().days.push_back(days);
      GameObject::Create(DailyRewardsPopup::kPopupName)->AddComponent<Popup>();
    });
    PopupsManager::Instance();
    Frames(1);
  }
  void CloseAll() {
    RunFor(0.5);
    PopupsManager::Instance()->CloseAllPopups();
    RunFor(1);
  }
};

TEST_F(CityWidgetsTest, APopUpScriptOpensOnceForADoubleTapInEachOfItsWays) {
  // The first four fields after the name are copied onto the opener; bagSound is the expected
  // result. Only the backpack popup expects the bag sound: the plain fast case uses the same flags
  // with another scene and must stay silent.
  struct Case {
    const char* name;
    bool opensPopup, animatePosition, fastPopup;
    const char* scene;
    bool bagSound;
  } cases[] = {
      {"from its place", true, true, false, kTestPopup, false},
      {"in place", true, false, false, kTestPopup, false},
      {"fast", true, true, true, kTestPopup, false},
      {"the backpack, fast", true, true, true, PopUpScript::kBackpackPopup, true},
      {"a scene of its own", false, true, false, kTestScene, false},  // keep last
  };
  AudioHandler* hub = AudioHandler::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->bagOpen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen().scenes.clear();
    // A bag sound left over from the previous case would otherwise count as this one's.
    hub->bagOpen->Stop();
    // Held through Ref because the last case's scene change destroys the opener under the test;
    // the checks on o and opener further down depend on the reference turning empty.
    engine::Ref<GameObject> o(GameObject::Create("Opener"));
    o->transform()->set_position({1, 2, 0});
    engine::Ref<PopUpScript> opener(o->AddComponent<PopUpScript>());
    opener->opensPopup = c.opensPopup;
    opener->animatePosition = c.animatePosition;
    opener->fastPopup = c.fastPopup;
    opener->sceneToOpen = c.scene;
    Frames(1);
    // Three taps fall inside the half-second guard: this one, a TutorialClicked a frame later and
    // another Clicked 0.3 s after that. Both messages have to share the one guard for the scene to
    // open once.
    o->SendMessage("Clicked");
    Frames(1);
    EXPECT_EQ(hub->bagOpen->isPlaying(), c.bagSound);
    if (o) o->SendMessage("TutorialClicked");
    RunFor(0.3);
    // A scene of its own has replaced the opener by now.
    if (o) o->SendMessage("Clicked");
    ASSERT_TRUE(RunUntil([&] { return !Seen().scenes.empty(); }, kLimit));
    RunFor(1);
    // Comparing with a one-element list checks the name and the count together. The second that
    // has just run gives a late duplicate time to appear.
    EXPECT_EQ(Seen().scenes, std::vector<std::string>{c.scene});
    if (opener) {
      EXPECT_FALSE(opener->clicked) << "free again after half a second";
    }
    // The scene of its own, last, replaces the test's scene and the opener.
    CloseAll();
    if (o) engine::Destroy(o.get());
    Frames(1);
  }
}

class FillBarTest : public testing_support::GameTest {
 protected:
  static constexpr float kFilled = 0.8f;
  static constexpr float kFullWidth = 5;

  // The caller owns the result and destroys its game object before making the next bar.
  ProgressBar* Bar(bool sliced, bool sounds = false) {
    ProgressBar* bar = nullptr;
    {
      // Wired before it wakes, as a scene builds it.
      engine::BuildScope scope;
      bar = Wire(sliced, sounds);
    }
    Frames(1);
    return bar;
  }
  static ProgressBar* Wire(bool sliced, bool sounds) {
    GameObject* o = GameObject::Create("Bar");
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    // A sliced bar shows its fill as the sprite's width, a plain one as the transform's x scale,
    // so the tests read a different value for each kind.
    if (sliced) {
      sprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
      sprite->size = {kFullWidth, 1};
    }
    GameObject* stars = GameObject::Create("Stars", o->transform());
    stars->AddComponent<engine::ParticleSystem>();
    GameObject* glow = GameObject::Create("Glow", o->transform());
    glow->AddComponent<engine::ParticleSystem>();
    auto* bar = o->AddComponent<ProgressBar>();
    bar->filledScale = kFilled;
    bar->ProgressStars = stars;
    bar->ProgressGlow = glow;
    bar->isPostJob = sounds;
    return bar;
  }
  static float Width(ProgressBar* bar) { return bar->progressSprite->size.x; }
};

// A full scale bar overshoots to 109 %; a sliced one never passes its full
// width; shares outside 0..1 are clamped before the full scale applies.
TEST_F(FillBarTest, TheBarEndsAtItsShareOfTheFullScale) {
  // Worked ends: a full bar with the margin gives 0.8 * 1.09 = 0.872, and 1.7 is clamped to 1 and
  // ends there too. Half gives 0.4, with no overshoot although the margin is allowed. A sliced
  // quarter gives 5 * 0.25 * 0.8 = 1.
  struct Case {
    const char* name;
    bool sliced;
    float fill;
    bool animate, margin;
    float end;  // x scale, or width for a sliced bar
  } cases[] = {
      {"full", false, 1, true, true, kFilled * 1.09f},
      {"full without the margin", false, 1, true, false, kFilled},
      {"above full", false, 1.7f, true, true, kFilled * 1.09f},
      {"below empty", false, -0.5f, true, true, 0},
      {"half", false, 0.5f, true, true, kFilled * 0.5f},
      {"full at once", false, 1, false, true, kFilled},
      {"sliced full", true, 1, true, true, kFullWidth * kFilled},
      {"sliced above full", true, 2, true, true, kFullWidth * kFilled},
      {"sliced a quarter at once", true, 0.25f, false, true, kFullWidth * 0.25f * kFilled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressBar* bar = Bar(c.sliced);
    bar->SetCapacity(c.fill, c.animate, c.margin);
    // No frame has run since the call, so an unanimated fill must be in place when SetCapacity
    // returns, without overshoot and with the stars still hidden.
    if (!c.animate) {
      EXPECT_FLOAT_EQ(c.sliced ? Width(bar) : bar->transform()->localScale().x, c.end);
      EXPECT_FALSE(bar->ProgressStars->activeSelf());
    }
    RunFor(ProgressBar::kSlicedSeconds + 0.3);
    EXPECT_FLOAT_EQ(c.sliced ? Width(bar) : bar->transform()->localScale().x, c.end);
    engine::Destroy(bar->gameObject());
    Frames(1);
  }
}

TEST_F(FillBarTest, StarsAndGlowShowWhileItGrowsAndAreReadyForTheNextRun) {
  ProgressBar* bar = Bar(false);
  EXPECT_FALSE(bar->ProgressStars->activeSelf());
  EXPECT_FALSE(bar->ProgressGlow->activeSelf());
  bar->SetCapacity(0.5f);
  Frames(1);
  EXPECT_TRUE(bar->ProgressGlow->activeSelf());
  EXPECT_FALSE(bar->ProgressStars->activeSelf()) << "the glow leads by a tenth of a second";
  // Steps just past the lead; the extra 0.05 s also carries the next wait past the end of the
  // growth.
  RunFor(ProgressBar::kGlowLeadSeconds + 0.05);
  EXPECT_TRUE(bar->ProgressStars->activeSelf());
  EXPECT_TRUE(bar->starsEmitter->emission.enabled);
  // The scale reaches its end with the animation time; the sparkle stays a
  // second, emitting no more.
  RunFor(bar->animationTime);
  EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.5f * kFilled);
  EXPECT_TRUE(bar->ProgressStars->activeSelf());
  EXPECT_FALSE(bar->starsEmitter->emission.enabled);
  EXPECT_FALSE(bar->glowEmitter->emission.enabled);
  RunFor(ProgressBar::kSparkleSeconds + 0.1);
  EXPECT_FALSE(bar->ProgressStars->activeSelf());
  EXPECT_FALSE(bar->ProgressGlow->activeSelf());
  // Emission is switched back on while the objects are hidden; left off, the next run would show
  // them without particles.
  EXPECT_TRUE(bar->starsEmitter->emission.enabled);
  EXPECT_TRUE(bar->glowEmitter->emission.enabled);
}

TEST_F(FillBarTest, APostJobBarPlaysTheSoundOfTheShareReached) {
  AudioHandler* hub = AudioHandler::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_GE(hub->barSound.size(), 4u);
  // The fills are samples from each range and don't pin the exact borders between sounds. The last
  // sound is expected for a completely full bar, while 0.9 still gets the one before.
  struct Case {
    float fill;
    int sound;  // -1: none
  } cases[] = {{0, -1}, {0.3f, 0}, {0.5f, 1}, {0.9f, 2}, {1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    for (auto& sound : hub->barSound) sound->Stop();
    ProgressBar* bar = Bar(false, /*sounds=*/true);
    // With a full scale of 1 the share passed in equals the bar's final scale.
    bar->filledScale = 1;
    bar->SetCapacity(c.fill);
    RunFor(ProgressBar::kGlowLeadSeconds + 0.05);
    // Checks the silent sounds as well as the expected one; -1 matches no index, so an empty bar
    // must leave all four silent.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hub->barSound[i]->isPlaying(), i == c.sound) << i;
    engine::Destroy(bar->gameObject());
    Frames(1);
  }
}

TEST_F(CityWidgetsTest, EachTapOnTheSettingsButtonOpensTheNextDaysRewards) {
  // The day is shared by the class and not kept in a button, so the test sets its own starting
  // point.
  SettingsButton::day() = 1;
  GameObject* o = GameObject::Create("SettingsButton");
  o->AddComponent<SettingsButton>();
  Frames(1);
  for (int tap = 0; tap < 3; ++tap) {
    o->SendMessage("Clicked");
    // Waits for this tap's popup to be built, then closes it before the next tap, so each entry in
    // the list belongs to one tap.
    ASSERT_TRUE(
        RunUntil([&] { return Seen().days.size() == static_cast<size_t>(tap + 1); }, kLimit));
    CloseAll();
  }
  EXPECT_EQ(Seen().days, (std::vector<std::string>{"1", "2", "3"}));
  // The button passes on the current day and then advances it: three taps from 1 open days 1, 2
  // and 3 and leave 4.
  EXPECT_EQ(SettingsButton::day(), 4);
}

}  // namespace
