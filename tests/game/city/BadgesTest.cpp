// The HUD badges: each polls the shared state every 60 frames and changes
// only on a change; the passport announces a new star only when nothing is
// on screen; the settings menu stays shut before the first street question;
// the new-city star flies to its place.
#include <gtest/gtest.h>

#include <memory>

#include "WorldTest.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/city/BackpackNotifications.h"
#include "game/city/GlobeNotifications.h"
#include "game/city/PassportNewCityStar.h"
#include "game/city/PassportNotifications.h"
#include "game/city/SettingsAchievementNotifications.h"
#include "game/city/SettingsExpandButton.h"
#include "game/city/SettingsFacebookNotifications.h"
#include "game/city/SightPinPointScript.h"
#include "game/common/DateTime.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/AchievementsManager.h"
#include "game/startup/GameContent.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The same parameter name is read on the globe, achievements and friends badges alike, so one
// animator builder can serve all three.
constexpr const char* kClose = GlobeNotifications::kCloseParameter;

// The notification badges are not told of a change: a test writes the shared state (currency data,
// preferences, the achievements count), then runs Poll, and the badge has to find the change
// itself. State written after Poll is therefore not seen until another round. Badges are wired by
// hand, since no HUD scene is loaded here.
class BadgesTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterGameContent();
  }
  // One polling round of the badges.
  void Poll() { Frames(61); }
  // Close is added with 1 and the animator is handed over switched off. A Close of false or an
  // enabled animator seen later is therefore the badge's own doing, not a starting value.
  static engine::Animator* BadgeAnimator(const char* name) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Closed", 1, true);
    c->AddParameter(kClose, engine::AnimatorParameterType::Bool, 1);
    c->AddParameter(SettingsExpandButton::kExpandedParameter, engine::AnimatorParameterType::Bool);
    auto* a = GameObject::Create(name)->AddComponent<engine::Animator>();
    a->set_controller(c);
    a->set_enabled(false);
    return a;
  }
  // The announcement is recognised by its log line, so the tests need not look for a star on
  // screen.
  bool Announced() const { return Logged(engine::LogLevel::Info, ReceivedCityStar::kShowLog); }
};

TEST_F(BadgesTest, TheBackpackMarkShowsFromAFullBackpackAndHidesWhenItEmpties) {
  GameObject* mark = GameObject::Create("Mark");
  auto* badge = GameObject::Create("Backpack")->AddComponent<BackpackNotifications>();
  badge->ExclamationMark = mark;
  // A single frame, far short of a polling round, must already leave the mark hidden.
  Frames(1);
  EXPECT_FALSE(mark->activeSelf());
  const struct {
    float rate;
    bool shown;
  } steps[] = {{0.5f, false}, {1.0f, true}, {1.2f, true}, {0.99f, false}};
  // The steps share one badge, so their order matters: 1.2 checks that a shown mark stays, and
  // 0.99 that it goes again just below the limit of 1.
  for (const auto& s : steps) {
    CurrencyManager::Data().backpackFillRate = s.rate;
    Poll();
    EXPECT_EQ(mark->activeSelf(), s.shown) << s.rate;
  }
}

TEST_F(BadgesTest, TheGlobeBadgeChangesOnlyWhenTheEarlyAccessFlagChanges) {
  auto* badge = GameObject::Create("Globe")->AddComponent<GlobeNotifications>();
  badge->Animator = BadgeAnimator("GlobeBadge");
  // The id 12 returns as the ending of the preference key below. The end lies a day ahead, so the
  // offer is still running during the test.
  CurrencyManager::Data().pendingEarlyAccessId = 12;
  CurrencyManager::Data().pendingEarlyAccessEnds = DateTime::Now().AddDays(1);
  Poll();
  EXPECT_TRUE(badge->visible);
  EXPECT_TRUE(badge->Animator->enabled());
  EXPECT_FALSE(badge->Animator->GetBool(kClose));
  // The same state seen again does not open it once more.
  badge->Animator->set_enabled(false);
  Poll();
  EXPECT_FALSE(badge->Animator->enabled());
  // Switched back on by hand, because the check above had turned it off; the closing below must
  // start from a badge that is open and running.
  badge->Animator->set_enabled(true);

  // Only the preference changes here. The offer is still pending and has not ended, so having been
  // seen is enough to close the badge.
  PlayerPrefs::SetInt("SEEN_NEW_EARLY_ACCESS_LOCATION_12", 1);
  Poll();
  EXPECT_FALSE(badge->visible);
  EXPECT_TRUE(badge->Animator->GetBool(kClose));
  EXPECT_TRUE(badge->Animator->enabled());
  // Closing has two stages: the flag is set while the animator still runs, and the animator is
  // switched off once the closing time has passed.
  RunFor(GlobeNotifications::kCloseSeconds + 0.1);
  EXPECT_FALSE(badge->Animator->enabled());
}

TEST_F(BadgesTest, ThePassportLightsForUnclaimedThingsOnceTheBackpackWasOpened) {
  // The badge reaches the mark through HUDElement, so the element and the ButtonTemplate holding
  // the mark sit on one object.
  auto* element = GameObject::Create("Pad")->AddComponent<CityHUDElement>();
  auto* face = element->gameObject()->AddComponent<ButtonTemplate>();
  face->Exclamation = GameObject::Create("PadMark");
  face->Exclamation->SetActive(false);
  auto* badge = element->gameObject()->AddComponent<PassportNotifications>();
  badge->HUDElement = element;
  PopupsManager::Instance();
  // Two souvenirs wait, yet the mark stays dark until the backpack preference is set; the count
  // alone is not enough.
  CurrencyManager::Data().unclaimedSouvenirs = 2;
  Poll();
  EXPECT_FALSE(face->Exclamation->activeSelf());

  PlayerPrefs::SetInt(PassportNotifications::kBackpackOpenedPref, 1);
  Poll();
  EXPECT_TRUE(face->Exclamation->activeSelf());
  // Souvenirs light the mark but queue no star animation; that is kept for new stars.
  EXPECT_FALSE(PassportNotifications::pendingStarAnim());
  // One reason is swapped for the other within a single round: 2 souvenirs become 0 as 1
  // achievement appears. The mark must stay lit, as either count is enough.
  CurrencyManager::Data().unclaimedSouvenirs = 0;
  AchievementsManager::UnclaimedCount() = 1;
  Poll();
  EXPECT_TRUE(face->Exclamation->activeSelf());
  AchievementsManager::UnclaimedCount() = 0;
  Poll();
  EXPECT_FALSE(face->Exclamation->activeSelf());
  EXPECT_FALSE(badge->visible);
}

TEST_F(BadgesTest, ANewStarIsAnnouncedOnlyWhenNoPopupOrSightCinematicWaits) {
  auto* badge = GameObject::Create("Passport")->AddComponent<PassportNotifications>();
  PlayerPrefs::SetInt(PassportNotifications::kBackpackOpenedPref, 1);
  PopupsManager* stack = PopupsManager::Instance();
  // ShowPopup takes a scene name, so a scene holding nothing but a plain Popup is registered under
  // it.
  engine::SceneManager::Register("BlockingPopup", [](engine::Scene&) {
    GameObject::Create("BlockingPopup")->AddComponent<Popup>();
  });
  stack->ShowPopup("BlockingPopup", false);
  // The popup arrives some frames after the request. It must be on the stack before the star is
  // counted, or the star would meet no popup.
  ASSERT_TRUE(RunUntil([&] { return !stack->Popups.empty(); }, 5));
  SightPinPointScript::PendingCinematic() = true;
  CurrencyManager::Data().unclaimedStars = 1;
  Poll();
  // The star is noted as pending at once, though it cannot be announced yet, so it is not lost
  // while something else is on screen.
  EXPECT_TRUE(PassportNotifications::pendingStarAnim());
  EXPECT_TRUE(badge->visible);
  RunFor(1);
  stack->ClosePopup();
  // By now the popup has had time to go, and the cinematic alone holds the star back.
  RunFor(2);
  EXPECT_FALSE(Announced());
  SightPinPointScript::PendingCinematic() = false;
  // With both obstacles gone, the next round announces the star and clears the pending flag,
  // without a new change in the count.
  Poll();
  EXPECT_TRUE(Announced());
  EXPECT_FALSE(PassportNotifications::pendingStarAnim());
}

TEST_F(BadgesTest, TheSettingsBadgesShowTheirCountsAndClose) {
  // Both settings badges live on one object, each with its own animator and label, so a mix-up
  // between them would show in the texts 3 and 2.
  auto* achievements = GameObject::Create("Gear")->AddComponent<SettingsAchievementNotifications>();
  achievements->Animator = BadgeAnimator("AchievementsBadge");
  achievements->Text = GameObject::Create("AchievementsCount")->AddComponent<engine::TextLabel>();
  achievements->GlowObject = GameObject::Create("Glow");
  achievements->GlowObject->SetActive(false);
  auto* friends = achievements->gameObject()->AddComponent<SettingsFacebookNotifications>();
  friends->Animator = BadgeAnimator("FriendsBadge");
  friends->Text = GameObject::Create("FriendsCount")->AddComponent<engine::TextLabel>();

  // Counted achievements show only once the manager is there.
  AchievementsManager::UnclaimedCount() = 3;
  Poll();
  EXPECT_FALSE(achievements->visible);
  EXPECT_FALSE(achievements->GlowObject->activeSelf());
  // The count of 3 was set before Init and must survive it, since the label is expected to read 3.
  AchievementsManager::Init();
  CurrencyManager::Data().facebookRequests = 2;
  Poll();
  EXPECT_TRUE(achievements->visible);
  EXPECT_EQ(achievements->Text->text, "3");
  EXPECT_TRUE(achievements->Animator->enabled());
  EXPECT_TRUE(achievements->GlowObject->activeSelf());
  EXPECT_TRUE(friends->visible);
  EXPECT_EQ(friends->Text->text, "2");
  EXPECT_FALSE(friends->Animator->GetBool(kClose));

  AchievementsManager::UnclaimedCount() = 0;
  CurrencyManager::Data().facebookRequests = 0;
  Poll();
  EXPECT_FALSE(achievements->visible);
  EXPECT_TRUE(achievements->Animator->GetBool(kClose));
  EXPECT_FALSE(achievements->GlowObject->activeSelf());
  EXPECT_FALSE(friends->visible);
  EXPECT_TRUE(friends->Animator->GetBool(kClose));
  // The friends badge gets the same wait, so the difference checked below is not a matter of time.
  RunFor(GlobeNotifications::kCloseSeconds + 0.1);
  EXPECT_FALSE(achievements->Animator->enabled());
  // The friend badge's animator stays on.
  EXPECT_TRUE(friends->Animator->enabled());
}

TEST_F(BadgesTest, TheSettingsMenuOpensOnlyAfterTheFirstStreetQuestion) {
  auto* button = GameObject::Create("Expand")->AddComponent<SettingsExpandButton>();
  button->SettingsAnimator = BadgeAnimator("SettingsMenu");
  const char* kExpanded = SettingsExpandButton::kExpandedParameter;
  // The tap is sent by method name, as a button would send it. Without the answered preference it
  // must leave the menu's flag alone.
  button->gameObject()->SendMessage("Clicked");
  EXPECT_FALSE(button->SettingsAnimator->GetBool(kExpanded));
  PlayerPrefs::SetInt(SettingsExpandButton::kAnsweredPref, 1);
  button->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(button->SettingsAnimator->GetBool(kExpanded));
  // The tutorial's tap acts on the same flag, and here it closes the menu that the plain tap
  // opened.
  button->gameObject()->SendMessage("TutorialClicked");
  EXPECT_FALSE(button->SettingsAnimator->GetBool(kExpanded));
}

TEST_F(BadgesTest, TheNewCityStarFliesToItsPlaceAndItsSparklesStop) {
  GameObject* o = GameObject::Create("NewCityStar");
  auto* sparkles =
      GameObject::Create("Sparkles", o->transform())->AddComponent<engine::ParticleSystem>();
  auto* star = o->AddComponent<PassportNewCityStar>();
  star->StarsParticle = sparkles;
  // The first frame hides the star and stops its sparkles. It has to pass before AnimateStar, so
  // that this start-up cannot undo the flight.
  Frames(1);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(sparkles->emission.enabled);
  star->AnimateStar();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_TRUE(sparkles->emission.enabled);
  RunFor(PassportNewCityStar::kFlySeconds / 2);
  const engine::Vector3 mid = o->transform()->localPosition();
  // y eases out: past the middle of its way while x is near half of its.
  EXPECT_LT(mid.y, (star->DefaultPosition.y + star->ToPosition.y) / 2);
  // The second half of the flight plus a small margin, so the end is checked after the last step
  // of the movement.
  RunFor(PassportNewCityStar::kFlySeconds / 2 + 0.1);
  const engine::Vector3 end = o->transform()->localPosition();
  EXPECT_NEAR(end.x, star->ToPosition.x, 1e-3);
  EXPECT_NEAR(end.y, star->ToPosition.y, 1e-3);
  EXPECT_FALSE(sparkles->emission.enabled);
  star->HideStar();
  EXPECT_FALSE(o->activeSelf());
  star->ShowStillStar();
  EXPECT_TRUE(o->activeSelf());
  // No frame has run since the call, so the star is put in its place directly and the position can
  // be compared exactly, not within a tolerance as after the flight.
  EXPECT_EQ(o->transform()->localPosition(), star->ToPosition);
}

}  // namespace
