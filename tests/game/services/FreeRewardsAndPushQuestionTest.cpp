// The free-rewards button and its "!" badge, which follow whether a free
// video can play; and the notifications question with the city's step that
// asks it or registers for push messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/common/TrekvaleManager.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/services/ShopItemFreeButton.h"
#include "game/services/ShopPopupFreeNotifications.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/TextPopupScript.h"
#include "platform/AdMediationStandIn.h"
#include "platform/CloudServicesStandIn.h"

using engine::GameObject;
using engine::PlayerPrefs;
using game::AcceptPushScript;
using game::FreeButtonType;
using game::QzSupersonicManager;
using game::ShopItemFreeButton;
using game::ShopPopupFreeNotifications;
using platform::AdMediationStandIn;

namespace {

class FreeRewardsTest : public testing_support::GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    game::FirebaseManager::EnsureCreated();
    QzSupersonicManager::Init();
    Frames(3);
  }
  AdMediationStandIn& Sdk() { return AdMediationStandIn::Current(); }
  // Leaves the video loaded, unloaded, or loaded with the free placement used up.
  void SetVideo(int state) {
    Sdk().SetRewardedVideoLoaded(state != 0);
    // Written on each call, so a later SetVideo(1) lifts the cap of an earlier SetVideo(2): the
    // last argument goes from 0 back to -1.
    Sdk().ConfigurePlacement(QzSupersonicManager::kDefaultRewardedVideo, "coins", 1,
                             state == 2 ? 0 : -1);
  }
};

TEST_F(FreeRewardsTest, VideoButtonPlaysTheFreeVideoOrExplainsThereIsNone) {
  struct Case {
    const char* name;
    int video;  // 0 none loaded, 1 loaded, 2 loaded but capped
    bool plays;
  } cases[] = {{"loaded", 1, true}, {"not loaded", 0, false}, {"capped", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The restart replaces the world that SetUp prepared, so the same set-up is repeated before
    // the video state is chosen.
    RestartWorld();
    game::FirebaseManager::EnsureCreated();
    QzSupersonicManager::Init();
    Frames(3);
    SetVideo(c.video);
    GameObject* obj = GameObject::Create("FreeVideo");
    // ButtonType is left at its default, which must therefore be the video kind; the offerwall
    // test sets the field itself.
    obj->AddComponent<ShopItemFreeButton>();
    obj->SendMessage("Clicked");
    Frames(3);
    // The second case expects 0 right after a case that played one video, so the call record must
    // start empty in each new world.
    EXPECT_EQ(Sdk().calls().Count("ShowRewardedVideo"), c.plays ? 1u : 0u);
    EXPECT_EQ(GameObject::Find(game::TextPopupScript::kSceneName) != nullptr, !c.plays);
    if (!c.plays) {
      EXPECT_EQ(game::TextPopupScript::Title(), ShopItemFreeButton::kNoVideoTitleTerm);
      EXPECT_EQ(game::TextPopupScript::Text(), ShopItemFreeButton::kNoVideoTextTerm);
      EXPECT_EQ(game::TextPopupScript::YesText(), ShopItemFreeButton::kOkTerm);
      EXPECT_FALSE(game::TextPopupScript::NoText());
    }
  }
}

// The button type alone decides the path: no video state is set here, and the click must neither
// ask for a video nor need one.
TEST_F(FreeRewardsTest, OfferwallButtonOpensTheDefaultWallAndNoVideo) {
  GameObject* obj = GameObject::Create("FreeWall");
  obj->AddComponent<ShopItemFreeButton>()->ButtonType = FreeButtonType::Offerwall;
  obj->SendMessage("Clicked");
  Frames(2);
  auto walls = Sdk().calls().Named("ShowOfferwall");
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0].Arg("placement"), "DefaultOfferWall");
  EXPECT_EQ(Sdk().calls().Count("ShowRewardedVideo"), 0u);
}

// Adds a badge wired by hand to a label and an animator, and a way to stop just before a check
// frame so that a test can change the video state on either side of it.
class FreeBadgeTest : public FreeRewardsTest {
 public:
  void SetUp() override {
    FreeRewardsTest::SetUp();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Shown");
    controller->AddParameter(ShopPopupFreeNotifications::kCloseParameter,
                             engine::AnimatorParameterType::Bool);
    GameObject* obj = GameObject::Create("FreeBadge");
    animator = obj->AddComponent<engine::Animator>();
    animator->set_controller(controller);
    // Starts switched off, so that finding it enabled after the first showing proves that the
    // badge turned it on.
    animator->set_enabled(false);
    label = obj->AddComponent<engine::TextLabel>();
    badge = obj->AddComponent<ShopPopupFreeNotifications>();
    badge->Text = label;
    badge->Animator = animator;
  }
  // Runs to just before the next frame whose number is a multiple of 60.
  void ToBeforeCheck() {
    // With 60 as the interval, a start at frame 130 stops at 179, because 180 is the next
    // multiple. At 179 already, no frame runs; at 180 the loop goes on to 239.
    while ((engine::Time::frameCount() + 1) % ShopPopupFreeNotifications::kCheckFrames != 0)
      Frames(1);
  }
  engine::Animator* animator = nullptr;
  engine::TextLabel* label = nullptr;
  ShopPopupFreeNotifications* badge = nullptr;
};

TEST_F(FreeBadgeTest, ShowsAndHidesOnlyOnTheCheckFrames) {
  SetVideo(1);
  Frames(1);
  EXPECT_EQ(label->text, "!");
  ToBeforeCheck();
  EXPECT_FALSE(badge->visible);
  // The first of these two frames is the check frame itself.
  Frames(2);
  EXPECT_TRUE(badge->visible);
  EXPECT_TRUE(animator->enabled());
  EXPECT_FALSE(animator->GetBool("close"));
  EXPECT_EQ(badge->lastCount, 1);

  // Covers both ways of losing the video, capped and then unloaded. Each round ends with the badge
  // shown again, so the next one starts from the same state.
  for (int gone : {2, 0}) {
    SCOPED_TRACE(gone);
    ToBeforeCheck();
    SetVideo(gone);
    EXPECT_TRUE(badge->visible);  // not looked at yet
    Frames(2);
    EXPECT_FALSE(badge->visible);
    EXPECT_TRUE(animator->GetBool("close"));
    EXPECT_EQ(badge->lastCount, 0);
    // Two frames after the last stop the count is one past a multiple of 60, so this runs 58 more,
    // for example from 121 to 179.
    ToBeforeCheck();
    SetVideo(1);
    Frames(2);
    EXPECT_TRUE(badge->visible);
    EXPECT_FALSE(animator->GetBool("close"));
  }
}

TEST_F(FreeBadgeTest, StaysHiddenWithoutTheWrapper) {
  RestartWorld();
  GameObject* obj = GameObject::Create("FreeBadge");
  auto* lone = obj->AddComponent<ShopPopupFreeNotifications>();
  // Any 130 frames in a row hold at least two multiples of 60, so the check comes round with
  // neither manager created in this world.
  Frames(130);
  EXPECT_FALSE(lone->visible);
  EXPECT_EQ(lone->lastCount, 0);
}

class PushQuestionTest : public testing_support::GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    GameObject* rig = game::CameraHandler::BuildRig();
    rig->AddComponent<game::RaycastHandler>();
    game::FirebaseManager::EnsureCreated();
    Frames(1);
  }
  // Registration is read from its effect: at least one message handler is attached to the cloud
  // service.
  bool Registered() { return platform::CloudServicesStandIn::Current().MessageHandlerCount() > 0; }
  bool PopupOpen() { return GameObject::Find(AcceptPushScript::kSceneName) != nullptr; }
};

TEST_F(PushQuestionTest, AnswerStoresTheSettingAndOnlyYesRegisters) {
  struct Case {
    const char* button;
    int setting;
  } cases[] = {{"AcceptPushYesButton", 1}, {"AcceptPushNoButton", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    RestartWorld();
    GameObject* rig = game::CameraHandler::BuildRig();
    rig->AddComponent<game::RaycastHandler>();
    game::FirebaseManager::EnsureCreated();
    // This pair is what makes the question appear. The next test shows that try 0 or seen 1 keeps
    // it away.
    PlayerPrefs::SetInt(AcceptPushScript::kTryAcceptPushPref, 1);
    PlayerPrefs::SetInt(AcceptPushScript::kSeenPushQuestionPref, 0);
    // Begins at the opposite of the expected setting, 0 for the yes button and 1 for the no
    // button, so the check after the tap passes only if the answer was written.
    game::TrekvaleManager::SetNotificationSetting(1 - c.setting);
    AcceptPushScript::AskOrRegister();
    ASSERT_TRUE(RunUntil([this] { return PopupOpen(); }, 5));
    RunFor(0.6);
    // Showing the question must not register by itself; that waits for the answer.
    EXPECT_FALSE(Registered());
    GameObject* content =
        GameObject::Find(AcceptPushScript::kSceneName)->transform()->Find("Content")->gameObject();
    EXPECT_TRUE(content->activeSelf());
    ASSERT_TRUE(Tap(c.button));
    EXPECT_EQ(PlayerPrefs::GetInt(AcceptPushScript::kSeenPushQuestionPref), 1);
    EXPECT_EQ(game::TrekvaleManager::GetNotificationSetting(), c.setting);
    EXPECT_EQ(Registered(), c.setting == 1);
    EXPECT_TRUE(RunUntil([this] { return !PopupOpen(); }, 5));
  }
}

// With the question already seen, the stored setting alone decides about registering, provided
// that the try preference is 1. At 0 that preference blocks both the question and the
// registration. No rig is needed because nothing is tapped.
TEST_F(PushQuestionTest, AnsweredQuestionRegistersOnlyWhileNotificationsAreOn) {
  struct Case {
    int tryAccept, seen, setting;
    bool asks, registers;
  } cases[] = {
      {1, 1, 1, false, true},
      {1, 1, 0, false, false},
      {0, 0, 1, false, false},
      {0, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tryAccept << c.seen << c.setting);
    RestartWorld();
    game::FirebaseManager::EnsureCreated();
    PlayerPrefs::SetInt(AcceptPushScript::kTryAcceptPushPref, c.tryAccept);
    PlayerPrefs::SetInt(AcceptPushScript::kSeenPushQuestionPref, c.seen);
    game::TrekvaleManager::SetNotificationSetting(c.setting);
    AcceptPushScript::AskOrRegister();
    // Runs for a fixed time, since these cases check that something does not happen and there is
    // no event to wait for.
    RunFor(1);
    EXPECT_EQ(PopupOpen(), c.asks);
    EXPECT_EQ(Registered(), c.registers);
    // In the third case this must stay 0: a question that was never shown may not be marked as
    // seen.
    EXPECT_EQ(PlayerPrefs::GetInt(AcceptPushScript::kSeenPushQuestionPref), c.seen);
  }
}

TEST_F(PushQuestionTest, ButtonsCallTheLatestCallbacksAndCloseThePopup) {
  int first = 0, yes = 0, no = 0;
  AcceptPushScript::Show([&] { ++first; }, {});
  // Called before the first request has been answered, so its callbacks must replace the earlier
  // ones and not join them.
  AcceptPushScript::Show([&] { ++yes; }, [&] { ++no; });
  ASSERT_TRUE(RunUntil([this] { return PopupOpen(); }, 5));
  RunFor(0.6);
  ASSERT_TRUE(Tap("AcceptPushNoButton"));
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes + first, 0);
  EXPECT_TRUE(RunUntil([this] { return !PopupOpen(); }, 5));

  // No callbacks at all: the popup still closes.
  AcceptPushScript::Show({}, {});
  ASSERT_TRUE(RunUntil([this] { return PopupOpen(); }, 5));
  RunFor(0.6);
  ASSERT_TRUE(Tap("AcceptPushYesButton"));
  EXPECT_TRUE(RunUntil([this] { return !PopupOpen(); }, 5));
  // Still zero after a yes tap, so the empty callbacks also displaced those of the previous Show.
  EXPECT_EQ(yes + first, 0);
}

}  // namespace
