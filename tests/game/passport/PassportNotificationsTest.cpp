// The small parts around the passport: the badges that follow waiting
// achievements and social rewards once a second, the hint finger and its
// stored key, the close button and the achievement ribbon with its hint.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/city/GlobeNotifications.h"
#include "game/city/SocialRewardsNotifications.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/AchievementsManager.h"
#include "game/passport/Passport.h"
#include "game/passport/PassportAchievementNotification.h"
#include "game/passport/PassportAchievementRibbon.h"
#include "game/passport/PassportBook.h"
#include "game/passport/PassportCloseButton.h"
#include "game/passport/PassportFinger.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Covers small components that watch shared state instead of being told of changes. The badges
// compare a static count or flag with what they show once every 60 frames and drive an animator;
// the finger and the ribbon read stored keys, so each case sets those keys before its object
// wakes. The close button acts on a tap sent as a message, and the last test taps the ribbon
// inside a real book. Much of the state is static, so the tests set it anew for each case.
constexpr const char* kClose = GlobeNotifications::kCloseParameter;

// Only what the badges touch: one state to rest in and the close parameter they set, which the
// tests read back with GetBool.
std::shared_ptr<const engine::AnimatorController> Controller() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddState("Closed", 1, true);
  c->AddParameter(kClose, engine::AnimatorParameterType::Bool, 1);
  return c;
}

engine::Animator* BadgeAnimator(GameObject* parent) {
  auto* animator =
      GameObject::Create("Badge", parent->transform())->AddComponent<engine::Animator>();
  animator->set_controller(Controller());
  // Starts switched off, so finding it enabled later shows that the badge did it.
  animator->set_enabled(false);
  return animator;
}

class PassportNotificationsTest : public testing_support::GameTest {
 protected:
  // Runs to the next frame that is a multiple of 60, and that frame.
  void ToNextCheck() {
    // The first step leaves a frame that is already a multiple of 60. From frame 120 it goes to
    // 121, runs on to 180, then one more, so the check of frame 180 is over.
    Frames(1);
    while (engine::Time::frameCount() % 60 != 0) Frames(1);
    Frames(1);
  }
};

TEST_F(PassportNotificationsTest, BadgesFollowTheirCountWithinSixtyFramesAndCloseInASecond) {
  // Both badges share one script of steps: make builds the component and hands back its animator,
  // visible reads its state, and set changes the source it watches.
  struct Case {
    const char* name;
    std::function<engine::Animator*(GameObject*)> make;
    std::function<bool()> visible;
    std::function<void(bool)> set;
  };
  // The achievement badge reads the store, the social one the currency record.
  GameObject::Create("Currency")->AddComponent<CurrencyManager>();
  auto* store = GameObject::Create("Store")->AddComponent<AchievementsManager>();
  // Registered by hand, because the badge hides when there is no store, whatever the count says.
  AchievementsManager::instance() = store;
  store->set_enabled(false);  // it would load the real count
  // Filled by make and read by visible through captured references, so make has to run first in
  // each case.
  PassportAchievementNotification* achievements = nullptr;
  SocialRewardsNotifications* social = nullptr;
  const std::vector<Case> cases = {
      {"achievements",
       [&](GameObject* o) {
         achievements = o->AddComponent<PassportAchievementNotification>();
         return (achievements->Animator = BadgeAnimator(o)).get();
       },
       [&] { return achievements->visible; },
       [](bool on) { AchievementsManager::UnclaimedCount() = on ? 2 : 0; }},
      {"social rewards",
       [&](GameObject* o) {
         social = o->AddComponent<SocialRewardsNotifications>();
         return (social->Animator = BadgeAnimator(o)).get();
       },
       [&] { return social->visible; },
       [](bool on) { CurrencyManager::Data().haveUnclaimedSocialRewards = on; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The source is empty before the badge exists, so it starts from hidden.
    c.set(false);
    engine::Animator* animator = c.make(GameObject::Create(c.name));
    // Places the change right after a check, the longest wait there can be; a badge that follows
    // within 60 frames here does so from any other frame too.
    ToNextCheck();
    c.set(true);
    const long from = engine::Time::frameCount();
    ASSERT_TRUE(RunUntil([&] { return c.visible(); }, 2));
    EXPECT_LE(engine::Time::frameCount() - from, 60);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(animator->GetBool(kClose));

    c.set(false);
    ASSERT_TRUE(RunUntil([&] { return !c.visible(); }, 2));
    EXPECT_TRUE(animator->GetBool(kClose)) << "it animates out";
    EXPECT_TRUE(animator->enabled()) << "the closing still plays";
    // The animator is switched off one second after the close; 1.1 s steps just past that.
    // Switching it off together with visible would cut the closing animation short.
    RunFor(1.1);
    EXPECT_FALSE(animator->enabled());
  }
}

TEST_F(PassportNotificationsTest, WithoutAnAchievementsStoreTheBadgeHides) {
  // The count is static and reads 3 without a store, so the missing store alone must hide the
  // badge.
  AchievementsManager::UnclaimedCount() = 3;
  GameObject* o = GameObject::Create("Ribbon");
  auto* badge = o->AddComponent<PassportAchievementNotification>();
  badge->Animator = BadgeAnimator(o);
  // Forced into the shown state, so that the check has something to close.
  badge->visible = true;
  badge->Animator->set_enabled(true);
  ToNextCheck();
  EXPECT_FALSE(badge->visible);
  EXPECT_TRUE(badge->Animator->GetBool(kClose));
}

TEST_F(PassportNotificationsTest, TheFingerIsHiddenByItsKeyFollowedBy1asdf) {
  struct Case {
    const char* stored;
    bool hidden;
  };
  // The finger adds "1asdf" to its key before it looks. A stored "RibbonFinger" therefore leaves
  // it showing, and only "RibbonFinger1asdf" hides it.
  for (const Case& c : {Case{"RibbonFinger", false}, Case{"RibbonFinger1asdf", true}}) {
    SCOPED_TRACE(c.stored);
    // Clears the key of the case before, which would otherwise decide this one too.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(c.stored, 1);
    GameObject* o = GameObject::Create("Finger");
    // The object sleeps while the component is added, so PlayerPrefKey is set before the finger
    // wakes and extends it.
    o->SetActive(false);
    auto* finger = o->AddComponent<PassportFinger>();
    finger->PlayerPrefKey = "RibbonFinger";
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(finger->PlayerPrefKey, "RibbonFinger1asdf");
    EXPECT_EQ(o->activeSelf(), !c.hidden);
    engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(PassportNotificationsTest, TheFingerBreathesUntilItsKeyIsSet) {
  GameObject* o = GameObject::Create("Finger");
  o->SetActive(false);
  // A scale of 2 shows that the pulse is relative to the object's own size: 70 % of 2 is 1.4, not
  // 0.7.
  o->transform()->set_localScale({2, 2, 2});
  auto* finger = o->AddComponent<PassportFinger>();
  finger->PlayerPrefKey = "Breathing";
  o->SetActive(true);
  RunFor(PassportFinger::kPulseSeconds);
  EXPECT_NEAR(o->transform()->localScale().x, 1.4f, 0.05f) << "70 % after half a second";
  RunFor(PassportFinger::kPulseSeconds);
  EXPECT_NEAR(o->transform()->localScale().x, 2.0f, 0.05f) << "and back";
  // The key is read again while the finger shows, so setting it elsewhere hides the finger by the
  // next frame.
  engine::PlayerPrefs::SetInt("Breathing1asdf", 1);
  Frames(1);
  EXPECT_FALSE(o->activeSelf());
}

TEST_F(PassportNotificationsTest, TheCloseButtonClosesItsTargetAloneAfterItsDelay) {
  struct Case {
    const char* name;
    bool popup;
    bool delay;
  };
  for (const Case& c : {Case{"a popup at once", true, false}, Case{"a popup later", true, true},
                        Case{"a plain object", false, false}}) {
    SCOPED_TRACE(c.name);
    RunFor(0.5);
    GameObject* target = GameObject::Create("Target");
    if (c.popup) {
      target->AddComponent<Popup>();
      // A popup also has to be in the manager's list, so it is entered here by hand.
      PopupsManager::Instance()->Popups.emplace_back(target);
    }
    // Turns empty once the object is destroyed, which a raw pointer could not tell.
    engine::Ref<GameObject> alive(target);
    GameObject* button = GameObject::Create("Close", target->transform());
    // The rival component aims at the same target. Had it stayed, it would answer the same tap
    // too, with no regard for the delay, so the close button removes it when it starts.
    auto* other = button->AddComponent<DestroyOnClick>();
    other->objectToDestroy = target;
    auto* close = button->AddComponent<PassportCloseButton>();
    close->objectToDestroy = target;
    close->makeShortDelayBeforeDestroying = c.delay;
    Frames(1);
    EXPECT_EQ(button->GetComponent<DestroyOnClick>(), nullptr) << "it alone takes the tap";
    ReceivedCityStar::Shown() = true;
    button->SendMessage("Clicked");
    // The tap also clears this static flag, at once and even when the closing itself is delayed.
    EXPECT_FALSE(ReceivedCityStar::Shown());
    if (c.delay) {
      Frames(1);
      EXPECT_TRUE(alive) << "closed before its delay";
    }
    EXPECT_TRUE(RunUntil([&] { return !alive; }, 1)) << "not closed";
  }
}

// The hint comes once, to a player who claimed a star and has an
// achievement waiting; a tap turns to the achievements only once the
// book's explanations have been seen.
TEST_F(PassportNotificationsTest, TheRibbonHintsOnceAndTurnsOnlyAfterTheExplanations) {
  struct Case {
    int unclaimed, starClaimed, seen;
    bool hint;
  };
  // The first row meets all three conditions; each of the others breaks exactly one: nothing
  // waiting, no star claimed, hint already seen.
  const std::vector<Case> cases = {
      {1, 1, 0, true}, {0, 1, 0, false}, {1, 0, 0, false}, {1, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unclaimed << c.starClaimed << c.seen);
    AchievementsManager::UnclaimedCount() = c.unclaimed;
    engine::PlayerPrefs::SetInt(PassportAchievementRibbon::kStarClaimPref, c.starClaimed);
    engine::PlayerPrefs::SetInt(PassportAchievementRibbon::kSeenHintPref, c.seen);
    GameObject* o = GameObject::Create("Ribbon");
    o->AddComponent<PassportAchievementRibbon>();
    // The hint comes half a second after the start: 0.3 s falls before it, and the further 0.4 s
    // reaches 0.7 s, past it.
    RunFor(0.3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PassportAchievementRibbon::kSeenHintPref), c.seen)
        << "before half a second";
    RunFor(0.4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PassportAchievementRibbon::kSeenHintPref),
              c.hint ? 1 : c.seen);
    engine::Destroy(o);
    Frames(1);
  }

  ASSERT_FALSE(GiveDevice().empty());
  ASSERT_TRUE(RegisterInStartCity());
  Passport* book = BuildPassportBook();
  RunFor(1);
  auto* ribbon = book->transform()->Find("AchievementRibbon")->gameObject();
  for (const bool seen : {false, true}) {
    // The city explanation counts as seen in both rounds, so the claim explanation alone decides
    // whether the tap turns the page.
    engine::PlayerPrefs::SetInt(Passport::kCityOverlayPref, 1);
    engine::PlayerPrefs::SetInt(Passport::kClaimOverlayPref, seen ? 1 : 0);
    // Reset for each tap, so any other value comes from this one.
    book->FlipToPage = 0;
    ribbon->SendMessage("Clicked");
    EXPECT_EQ(book->FlipToPage != 0, seen) << (seen ? "seen" : "not seen");
  }
}

}  // namespace
