// The city HUD and its sliding elements: the whole HUD shown and hidden
// with the elements features asked for, the storage-flag gate and its
// 30-frame retry, the day/night and energy rule, the eased slide, and taps
// held back by the tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/startup/GameContent.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr engine::Vector3 kShownAt{-4, 2, 0};
constexpr engine::Vector3 kOffset{-2, 0, 0};
constexpr const char* kTarget = "HudTargetPopup";

class CityHUDTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterGameContent();
    Player::Data().timeStatus = DayTime::Day;
    Energy(10);
    hud_ = GameObject::Create("HUD")->AddComponent<CityHUD>();
    engine::SceneManager::Register(
        kTarget, [](engine::Scene&) { GameObject::Create(kTarget)->AddComponent<Popup>(); });
  }
  static void Energy(int64_t energy) { CurrencyManager::RenderCurrency(Json{{"energy", energy}}); }

  CityHUDElement* Element(const std::string& name, bool autoShow = true,
                          const std::string& pref = "") {
    GameObject* o = GameObject::Create(name, hud_->transform());
    auto* e = o->AddComponent<CityHUDElement>();
    e->AutoShow = autoShow;
    e->RequiresPlayerPref = pref;
    e->VisiblePosition = kShownAt;
    e->HiddenPositionOffset = kOffset;
    e->SceneToOpen = kTarget;
    e->FastPopup = true;
    o->transform()->set_localPosition(kShownAt + kOffset);
    return e;
  }
  static bool AtShown(CityHUDElement* e) { return e->transform()->localPosition() == kShownAt; }
  static bool AtHidden(CityHUDElement* e) {
    return e->transform()->localPosition() == kShownAt + kOffset;
  }
  void Settle() { RunFor(CityHUDElement::kDefaultAnimationTime + 0.2); }
  bool Opened() {
    PopupsManager* stack = PopupsManager::Existing();
    if (!stack) return false;
    for (const auto& p : stack->Popups)
      if (p && p->name() == kTarget && p->activeInHierarchy()) return true;
    return false;
  }

  CityHUD* hud_ = nullptr;
};

TEST_F(CityHUDTest, TheHudBringsBackExactlyTheAutoShownAndTheAskedForElements) {
  CityHUDElement* pad = Element("Pad");
  CityHUDElement* event = Element("Event", /*autoShow=*/false);
  CityHUDElement* other = Element("Other", /*autoShow=*/false);
  Frames(1);
  EXPECT_EQ(hud_->Elements.size(), 3u);
  ASSERT_TRUE(hud_->Hidden());

  // Asked for while the HUD is hidden: only marked.
  event->Show();
  Settle();
  EXPECT_TRUE(event->SelfShow);
  EXPECT_TRUE(AtHidden(event));
  EXPECT_FALSE(event->IsVisible);

  hud_->Show();
  Settle();
  EXPECT_TRUE(AtShown(pad) && pad->IsVisible);
  EXPECT_TRUE(AtShown(event) && event->IsVisible);
  EXPECT_TRUE(AtHidden(other) && !other->IsVisible);

  hud_->Hide();
  Settle();
  for (CityHUDElement* e : {pad, event, other}) EXPECT_TRUE(AtHidden(e) && !e->IsVisible);
  EXPECT_TRUE(event->SelfShow) << "a hidden HUD forgot what was asked for";
  hud_->Show();
  Settle();
  EXPECT_TRUE(AtShown(pad) && AtShown(event));
  EXPECT_TRUE(AtHidden(other));

  // A destroyed element leaves the registry; a second add is ignored.
  hud_->AddHudElement(pad);
  EXPECT_EQ(hud_->Elements.size(), 3u);
  engine::Destroy(other->gameObject());
  Frames(1);
  EXPECT_EQ(hud_->Elements.size(), 2u);
}

// The slide takes its time on an ease-in-out sine; a second HUD show runs
// the elements' show only once, so it does not snap them in.
TEST_F(CityHUDTest, ElementsSlideInOnAnEasedCurveAndASecondShowChangesNothing) {
  CityHUDElement* pad = Element("Pad");
  Frames(1);
  hud_->Show();
  const float t = CityHUDElement::kDefaultAnimationTime;
  RunFor(t / 4);
  hud_->Show();
  const float x = pad->transform()->localPosition().x;
  const float startX = kShownAt.x + kOffset.x;
  // A quarter of the way in time is less than a quarter of the way.
  EXPECT_GT(x, startX);
  EXPECT_LT(x - startX, (kShownAt.x - startX) * 0.25f);
  EXPECT_TRUE(pad->IsVisible);
  RunFor(t);
  EXPECT_TRUE(AtShown(pad));
}

// A gated element logs its refusal, stays out, and comes in by itself on
// the next 30th frame after its flag turns 1; a blocked one never does.
TEST_F(CityHUDTest, AGatedElementComesInOnceItsFlagIsSet) {
  CityHUDElement* news = Element("News", true, "NEWSPAPER_UNLOCKED");
  CityHUDElement* monthly = Element("Monthly", true);
  Frames(1);
  monthly->Blocked = true;
  hud_->Show();
  Settle();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, std::string(CityHUDElement::kNotAllowedLog) + "News"));
  EXPECT_TRUE(news->wasBlocked);
  EXPECT_TRUE(AtHidden(news));
  EXPECT_TRUE(AtHidden(monthly));

  PlayerPrefs::SetInt("NEWSPAPER_UNLOCKED", 1);
  while ((engine::Time::frameCount() + 1) % CityHUDElement::kGateFrames != 0) Frames(1);
  EXPECT_TRUE(news->wasBlocked);
  Frames(1);
  EXPECT_FALSE(news->wasBlocked);
  Settle();
  EXPECT_TRUE(AtShown(news));
  RunFor(2);
  EXPECT_TRUE(AtHidden(monthly));
}

// Day-only elements at night or without energy: one that was on screen
// stays, greyed, unless it hides at night; one that was not stays away;
// by day with energy they come in active.
TEST_F(CityHUDTest, DayOnlyElementsGreyOrHideAtNightAndReturnByDay) {
  struct Case {
    const char* name;
    bool hideOnNight;
    bool visibleBefore;
    DayTime night;
    int64_t energy;
    bool visibleAtNight;
  } cases[] = {
      {"shown, greys at night", false, true, DayTime::Night, 10, true},
      {"shown, hides at night", true, true, DayTime::Night, 10, false},
      {"hidden, stays hidden", false, false, DayTime::Night, 10, false},
      {"shown, no energy by day", false, true, DayTime::Day, 0, true},
      {"shown, hides without energy", true, true, DayTime::Day, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    SetUp();
    CityHUDElement* jobs = Element("Jobs", c.visibleBefore);
    jobs->OnlyDay = true;
    jobs->HideOnNight = c.hideOnNight;
    Frames(1);
    hud_->Show();
    Settle();
    ASSERT_EQ(jobs->IsVisible, c.visibleBefore);

    Energy(c.energy);
    Player::Data().timeStatus = c.night;
    // The energy alone changes nothing until something refreshes the rule.
    if (c.night == DayTime::Day) jobs->RefreshDayState(false);
    Settle();
    EXPECT_EQ(jobs->IsVisible, c.visibleAtNight);
    EXPECT_EQ(AtShown(jobs), c.visibleAtNight);
    // An element nobody shows is left alone by the rule.
    if (c.visibleBefore) {
      EXPECT_FALSE(jobs->ButtonActive());
      EXPECT_EQ(jobs->lastSeenTimeState, DayTime::Night);
    }
    // A tap re-applies the rule and opens nothing.
    jobs->OpenPopup();
    Frames(3);
    EXPECT_FALSE(Opened());

    Energy(10);
    Player::Data().timeStatus = DayTime::Day;
    jobs->RefreshDayState(false);
    Settle();
    EXPECT_TRUE(jobs->ButtonActive());
    EXPECT_EQ(jobs->IsVisible, c.visibleBefore) << "back by day";
  }
}

TEST_F(CityHUDTest, ATapWaitsForTheTutorialButItsOwnTapOpens) {
  CityHUDElement* pad = Element("Pad");
  Frames(1);
  hud_->Show();
  Settle();
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialScript>();
  auto* highlight = GameObject::Create("Highlight")->AddComponent<TutorialHighlight>();
  highlight->BlockEverything = true;
  tutorial->TutorialHighlights.emplace_back(highlight);
  Frames(1);
  pad->gameObject()->SendMessage("Clicked");
  Frames(3);
  EXPECT_FALSE(Opened()) << "opened past a blocking highlight";
  pad->gameObject()->SendMessage("TutorialClicked");
  ASSERT_TRUE(RunUntil([&] { return Opened(); }, 5));

  PopupsManager::Existing()->CloseAllPopups();
  ASSERT_TRUE(RunUntil([&] { return !Opened(); }, 5));
  RunFor(1);
  highlight->BlockEverything = false;
  GameObject* speech = GameObject::Create("Speech");
  speech->AddComponent<CharacterSpeech>();
  Frames(2);
  pad->OpenPopup();
  Frames(3);
  EXPECT_FALSE(Opened()) << "opened under the guide's speech";
  engine::Destroy(speech);
  Frames(2);
  pad->OpenPopup();
  EXPECT_TRUE(RunUntil([&] { return Opened(); }, 5));
}

}  // namespace
