// The social network's app-activation event at start and on resume, and the
// upgrade prompt: which layout it shows and where its yes button leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/GameSettings.h"
#include "game/startup/FacebookActivator.h"
#include "game/ui/UpgradeAppController.h"
#include "game/ui/UpgradeAppYesButton.h"
#include "platform/SocialNetworkStandIn.h"
#include "platform/SystemServicesStandIn.h"

using namespace game;

namespace {

class ActivationTest : public testing_support::GameTest {
 protected:
  FacebookActivator* NewActivator(const char* name = "FacebookActivator") {
    return engine::GameObject::Create(name)->AddComponent<FacebookActivator>();
  }
  static size_t Activations() {
    return platform::SocialNetworkStandIn::Current().calls().Count("ActivateApp");
  }
  // One frame runs while paused so that the pause is seen before it is lifted, and three run
  // afterwards so that an event has gone out before the caller counts.
  void Resume() {
    world().SetPause(true);
    Frames(1);
    world().SetPause(false);
    Frames(3);
  }
};

TEST_F(ActivationTest, ConsentWithinTheFirstSecondsSendsOnceMoreAndLaterResumesSendOne) {
  auto* activator = NewActivator();
  Frames(1);
  RunFor(0.5);
  activator->Activate();
  Frames(3);
  EXPECT_EQ(Activations(), 1u);

  Resume();  // still within the first 2 s
  EXPECT_EQ(Activations(), 1u);

  // The earlier 0.5 s and these 1.6 s make at least 2.1 s, just past the 2 s window. The total
  // goes from 1 to 2 here with no new resume and no new call to Activate.
  RunFor(1.6);
  EXPECT_TRUE(activator->allowResume);
  EXPECT_EQ(Activations(), 2u) << "the routine's extra event";

  Resume();
  Resume();
  // With the window over, each resume sends one event: 2 so far plus 2 resumes make 4.
  EXPECT_EQ(Activations(), 4u);
}

TEST_F(ActivationTest, WithoutConsentNothingIsSentAndASecondActivatorRemovesItself) {
  auto* first = NewActivator();
  // 2.5 s is past the window, so the resume below is no longer held back by it. The count stays at
  // 0 because Activate was never called.
  RunFor(2.5);
  Resume();
  EXPECT_EQ(Activations(), 0u);
  EXPECT_TRUE(first->allowResume);

  engine::SceneManager::Register("Later", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Later");
  Frames(2);
  ASSERT_EQ(FacebookActivator::Instance(), first) << "the first lives on across scenes";
  // A Ref is held instead of a raw pointer because the object is expected to be destroyed during
  // the next frame, and a Ref can still be tested after that.
  engine::Ref<engine::GameObject> second = NewActivator("SecondActivator")->gameObject();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(FacebookActivator::Instance(), first);
}

struct Layout {
  bool forcedShown, requestShown, closeShown;
  bool operator==(const Layout&) const = default;
};

TEST_F(ActivationTest, OnlyThePopupRightAfterTheCitySetTheFlagIsForced) {
  // Builds a popup, gives it one frame to choose its layout and copies the three flags before
  // destroying it. The destruction is immediate so that the next call's Find, which uses the same
  // name, can't meet the old popup.
  auto open = [&] {
    UpgradeAppController::BuildScene();
    Frames(1);
    auto* popup = engine::GameObject::Find(UpgradeAppController::kSceneName);
    auto* c = popup->GetComponent<UpgradeAppController>();
    Layout l{c->ForceUpgradeAppObject->activeSelf(), c->UpgradeAppObject->activeSelf(),
             c->CloseButtonObject->activeSelf()};
    engine::DestroyImmediate(popup);
    return l;
  };
  const Layout forced{true, false, false};
  const Layout request{false, true, true};
  // The flag starts set: a popup before any city is forced.
  EXPECT_EQ(open(), forced);
  EXPECT_EQ(open(), request) << "the flag was reset by the first";
  UpgradeAppController::FORCE_UPGRADE() = true;
  EXPECT_EQ(open(), forced);
  UpgradeAppController::FORCE_UPGRADE() = false;
  EXPECT_EQ(open(), request);
}

TEST_F(ActivationTest, YesOpensTheStorePageOnlyForAWebAddress) {
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {GameSettings::kDefaultStoreUrl, true},
      {"HTTP://store.example/app", true},
      {"market://details?id=com.trekvale.game", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"", false},
  };
  UpgradeAppController::FORCE_UPGRADE() = false;
  UpgradeAppController::BuildScene();
  Frames(1);
  auto& system = platform::SystemServicesStandIn::Current();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    GameSettings::Current().storeUrl = c.url;
    // The list keeps the addresses of earlier cases, so each case is measured from its own start:
    // an accepted address adds one, a refused one adds nothing.
    const size_t before = system.OpenedUrls().size();
    engine::GameObject::Find("UpgradeYesButton")->SendMessage("Clicked");
    ASSERT_EQ(system.OpenedUrls().size(), before + (c.opened ? 1 : 0));
    if (c.opened) {
      // The address is passed on as written, so the upper-case scheme arrives unchanged.
      EXPECT_EQ(system.OpenedUrls().back(), c.url);
    } else {
      EXPECT_TRUE(world().log().Contains(engine::LogLevel::Warning,
                                         UpgradeAppYesButton::kRefusedAddressLog));
    }
  }
  // Nothing on the phone takes it: logged, and the popup stays.
  system.refuseUrls = true;
  // The loop leaves its last, refused address in the settings. An accepted one has to be put back,
  // or the button would stop at the address check and never reach the system's refusal.
  GameSettings::Current().storeUrl = GameSettings::kDefaultStoreUrl;
  engine::GameObject::Find("UpgradeYesButton")->SendMessage("Clicked");
  EXPECT_TRUE(
      world().log().Contains(engine::LogLevel::Warning, UpgradeAppYesButton::kNotOpenedLog));
  EXPECT_NE(engine::GameObject::Find(UpgradeAppController::kSceneName), nullptr);
}

}  // namespace
