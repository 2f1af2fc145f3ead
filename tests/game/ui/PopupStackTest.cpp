// The popup stack: three sources, stacking, stepping aside and back, the
// overlay, the click block, draw orders, the cache and the back key.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/ContentBundles.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SetSortingOrder.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"
#include "platform/CloudServices.h"

using namespace game;
using engine::GameObject;

namespace {

// Opens, stacks and closes popups through PopupsManager and reads the outcome from its Popups
// list, the draw orders, the overlay and the objects left in the world. SetUp registers scenes and
// a prefab under the names the tests ask for; Cacheable merely counts its cache calls. Showing a
// popup starts a short click block, in which other requests are dropped or put off. Open waits
// that block out, while tests about the block call ShowPopup themselves. Loading and closing take
// frames, so the tests run some before they look.
class Cacheable : public engine::Behaviour, public ICacheablePopup {
 public:
  int loads = 0, refreshes = 0;
  void LoadCache() override { ++loads; }
  void RefreshCache() override { ++refreshes; }
};

// No SetSortingOrder is added here although Order reads one, so it has to come from Popup or from
// the showing. The collider is there to be switched off while the popup is aside.
GameObject* MakePopup(const std::string& name) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<Popup>();
  o->AddComponent<engine::SpriteRenderer>();
  o->AddComponent<engine::BoxCollider2D>()->size = {3, 3};
  return o;
}

class PopupStackTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Ends up in the logged screen names, such as "City - Paris".
    Player::Data().currentCitySceneName = "Paris";
    for (const char* name : {"ShopPopup", "JobPopup", "PadPopup"})
      engine::SceneManager::Register(name, [name](engine::Scene&) { MakePopup(name); });
    engine::SceneManager::Register(
        "CachedPopup", [](engine::Scene&) { MakePopup("CachedPopup")->AddComponent<Cacheable>(); });
    // Prefabs are looked up below "Popups/", so Open("Store/Souvenirs", true) reaches this entry.
    // The object itself is named by the last part alone.
    engine::Resources::Register("Popups/Store/Souvenirs", [] { return MakePopup("Souvenirs"); });
    GameObject* rig = CameraHandler::BuildRig();
    rig->AddComponent<RaycastHandler>();
    stack = PopupsManager::Instance();
    Frames(1);
  }

  // Opens and lets the click block pass.
  void Open(const std::string& name, bool prefab = false) {
    // The fourth argument, which forces a popup through the click block, stays false, so an Open
    // made during a block would be dropped.
    stack->ShowPopup(name, true, false, false, false, prefab);
    RunFor(0.5);
  }
  // Needs a popup that has been shown, since the component is not checked for null.
  int Order(GameObject* o) { return o->GetComponent<SetSortingOrder>()->sortingOrder; }
  int OverlayOrder() {
    return stack->Background->GetComponent<engine::SpriteRenderer>()->sortingOrder;
  }
  // Searches all events sent so far, so a name once logged keeps matching. It shows that a screen
  // was reported, not when or how often.
  bool ScreenLogged(const std::string& screen) {
    for (auto& e : platform::CloudServices::Current().Events())
      for (auto& [k, v] : e.params)
        if (k == "screen_name" && v == screen) return true;
    return false;
  }

  PopupsManager* stack = nullptr;
};

TEST_F(PopupStackTest, StackedPopupsGetRisingDrawOrdersAndComeBackInOrder) {
  Open("ShopPopup");
  GameObject* shop = GameObject::Find("ShopPopup");
  ASSERT_NE(shop, nullptr);
  engine::Vector3 shopPos = shop->transform()->position();
  Open("JobPopup");
  Open("PadPopup");
  GameObject* job = GameObject::Find("JobPopup");
  GameObject* pad = GameObject::Find("PadPopup");
  ASSERT_EQ(stack->Popups.size(), 3u);
  // The first popup draws at 200 and each further one 100 higher. The overlay sits one below the
  // top, 400 - 1 = 399, so it covers the popups underneath.
  EXPECT_EQ(Order(shop), 200);
  EXPECT_EQ(Order(job), 300);
  EXPECT_EQ(Order(pad), 400);
  EXPECT_EQ(OverlayOrder(), 399);
  EXPECT_TRUE(shop->GetComponent<Popup>()->isAside);
  EXPECT_FLOAT_EQ(shop->transform()->position().z, -1000);
  EXPECT_FALSE(shop->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(stack->backgroundVisible);
  EXPECT_TRUE(ScreenLogged("Popup - ShopPopup - Paris"));
  EXPECT_EQ(pad->layer(), PopupsManager::kTopLayerIndex);

  stack->ClosePopup();
  Frames(2);
  EXPECT_EQ(GameObject::Find("PadPopup"), nullptr);
  EXPECT_FALSE(job->GetComponent<Popup>()->isAside);
  // JobPopup kept its 300 while aside, so the overlay drops to 299.
  EXPECT_EQ(OverlayOrder(), 299);
  stack->ClosePopup();
  Frames(2);
  EXPECT_FALSE(shop->GetComponent<Popup>()->isAside);
  EXPECT_FLOAT_EQ(shop->transform()->position().z, shopPos.z);
  EXPECT_TRUE(shop->GetComponent<engine::BoxCollider2D>()->enabled());
  stack->ClosePopup();
  Frames(2);
  EXPECT_TRUE(stack->Popups.empty());
  EXPECT_FALSE(stack->backgroundVisible);
  EXPECT_TRUE(ScreenLogged("City - Paris"));
  // The popup's scene went with it.
  EXPECT_EQ(engine::SceneManager::GetSceneByName("ShopPopup"), nullptr);
}

TEST_F(PopupStackTest, OpeningBlocksOpeningAndClosingForALittleWhile) {
  stack->ShowPopup("ShopPopup");
  stack->ShowPopup("JobPopup");
  Frames(3);
  stack->ClosePopup();
  Frames(3);
  EXPECT_EQ(stack->Popups.size(), 1u);
  // The refused popup is logged all the same, so a logged screen is no proof that its popup
  // opened.
  EXPECT_TRUE(ScreenLogged("Popup - JobPopup - Paris"));
  EXPECT_EQ(GameObject::Find("JobPopup"), nullptr);
  // Sent while the block may still be on, and it gets through where the plain call above was
  // dropped.
  stack->ShowPopup("JobPopup", true, false, true);  // forced
  RunFor(0.5);
  EXPECT_EQ(stack->Popups.size(), 2u);
}

// A popup whose work answers inside the block (a quick reply) asks to close
// by name: it closes when the block ends, once; a stray close of the top is
// still dropped.
TEST_F(PopupStackTest, NamedCloseAskedDuringTheBlockIsDoneWhenItEnds) {
  Open("ShopPopup");
  stack->ShowPopup("JobPopup", true, false);
  Frames(3);
  GameObject* job = GameObject::Find("JobPopup");
  ASSERT_NE(job, nullptr);
  // If the block had already passed, the calls below would close at once and the test would prove
  // nothing about waiting.
  ASSERT_TRUE(stack->blockClicks);
  // Asked for twice, with an unnamed close after it: were the repeat or the unnamed one also
  // carried out at the end of the block, ShopPopup would go too and the count would not be 1.
  stack->ClosePopup(job);
  stack->ClosePopup(job);
  stack->ClosePopup();
  Frames(2);
  EXPECT_EQ(stack->Popups.size(), 2u);
  RunUntil([this] { return !stack->blockClicks; }, 1);
  Frames(2);
  ASSERT_EQ(stack->Popups.size(), 1u);
  EXPECT_EQ(stack->Popups.back()->name(), "ShopPopup");
  EXPECT_FALSE(GameObject::Find("ShopPopup")->GetComponent<Popup>()->isAside);
  EXPECT_EQ(GameObject::Find("JobPopup"), nullptr);
}

TEST_F(PopupStackTest, TemplatePopupIsKnownByItsObjectName) {
  Open("Store/Souvenirs", true);
  ASSERT_EQ(stack->Popups.size(), 1u);
  EXPECT_EQ(stack->Popups.back()->name(), "Souvenirs");
  stack->ClosePopup();
  Frames(2);
  EXPECT_EQ(GameObject::Find("Souvenirs"), nullptr);
}

TEST_F(PopupStackTest, CachedPopupIsReusedWithoutLoading) {
  Open("CachedPopup");
  GameObject* first = GameObject::Find("CachedPopup");
  // The second argument keeps the popup: it is deactivated and renamed instead of destroyed, and
  // its pointer stays good.
  stack->ClosePopup(first, true);
  Frames(2);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->name(), "CachedPopup - CACHED");
  Open("CachedPopup");
  GameObject* again = GameObject::Find("CachedPopup");
  // Being found under the plain name shows that the cached suffix was taken off again. The popup
  // is refreshed once and gets its draw order anew.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->GetComponent<Cacheable>()->refreshes, 1);
  EXPECT_EQ(Order(again), 200);
}

TEST_F(PopupStackTest, DirectCloseLeavesADeadEntryTheSweepDrops) {
  Open("ShopPopup");
  Open("JobPopup");
  // Called on the popup and not on the stack, so the stack has to notice by itself that the entry
  // is dead, drop it and bring ShopPopup back.
  GameObject::Find("JobPopup")->GetComponent<Popup>()->Close();
  Frames(2);
  ASSERT_EQ(stack->Popups.size(), 1u);
  EXPECT_FALSE(GameObject::Find("ShopPopup")->GetComponent<Popup>()->isAside);
  EXPECT_EQ(OverlayOrder(), 199);
  GameObject::Find("ShopPopup")->GetComponent<Popup>()->Close();
  Frames(2);
  EXPECT_TRUE(stack->Popups.empty());
  EXPECT_FALSE(stack->backgroundVisible);
}

TEST_F(PopupStackTest, BackKeyClosesEveryOpenPopupThatAllowsIt) {
  Open("ShopPopup");
  Open("JobPopup");
  Open("PadPopup");
  // ShopPopup lies at the bottom and refuses, so one press must close the two above it and leave
  // this one.
  GameObject::Find("ShopPopup")->GetComponent<Popup>()->DisableClosing = true;
  world().input().PressBack();
  Frames(2);
  EXPECT_EQ(GameObject::Find("PadPopup"), nullptr);
  EXPECT_EQ(GameObject::Find("JobPopup"), nullptr);
  ASSERT_EQ(stack->Popups.size(), 1u);
  EXPECT_EQ(stack->Popups.back()->name(), "ShopPopup");
}

TEST_F(PopupStackTest, BackKeyClosesOnlyTheSpeechBubbleWhenOneIsUp) {
  Open("ShopPopup");
  GameObject::Create("SpeechBubble")->AddComponent<SpeechBubble>();
  // ShopPopup would allow closing, so it stays because the bubble uses up the key press.
  world().input().PressBack();
  Frames(2);
  EXPECT_EQ(stack->Popups.size(), 1u);
  EXPECT_EQ(GameObject::Find("SpeechBubble"), nullptr);
}

TEST_F(PopupStackTest, OverlayTapClosesTheTopOnlyAfterItsShortGuard) {
  // Called directly rather than through Open, whose half second would outlast the guard.
  stack->ShowPopup("ShopPopup", true, false, true);
  Frames(2);
  GameObject* shop = GameObject::Find("ShopPopup");
  ASSERT_NE(shop, nullptr);
  shop->transform()->set_position({10, 10, 0});  // out from under the taps
  // Inside the guard: the overlay is not yet allowed to close it.
  auto* overlay = stack->Background->GetComponent<PopupBackground>();
  EXPECT_FALSE(overlay->allowClose);
  // The tap must hit the overlay, or the unchanged stack would say nothing about the guard.
  ASSERT_TRUE(Tap("Background"));
  EXPECT_EQ(stack->Popups.size(), 1u);
  RunFor(0.5);
  EXPECT_TRUE(overlay->allowClose);
  ASSERT_TRUE(Tap("Background"));
  Frames(2);
  EXPECT_TRUE(stack->Popups.empty());
}

TEST_F(PopupStackTest, TextPopupAnswersWithItsCallbacks) {
  int yes = 0, no = 0;
  TextPopupScript::Show("Title", "Sure?", "OK", [&] { ++yes; });
  Frames(2);
  GameObject* popup = GameObject::Find("TextPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(TextPopupScript::Showing());
  EXPECT_TRUE(GameObject::Find("OneButtonsContainer"));
  EXPECT_FALSE(GameObject::Find("TwoButtonsContainer"));
  // With a single button, the back key closes the popup without running its callback, so yes stays
  // at 0.
  world().input().PressBack();
  Frames(2);
  EXPECT_EQ(yes, 0);
  EXPECT_FALSE(TextPopupScript::Showing());

  Open("ShopPopup");
  TextPopupScript::Show(
      "Title", "Sure?", "Yes", [&] { ++yes; }, "No", [&] { ++no; });
  Frames(2);
  popup = GameObject::Find("TextPopup");
  ASSERT_NE(popup, nullptr);
  // Text popups take part in the same draw orders, one step above ShopPopup's 200.
  EXPECT_EQ(popup->GetComponent<SetSortingOrder>()->sortingOrder, 300);
  // Sends the click message straight to the button, so no tap position or collider is involved.
  GameObject::Find("YesButton")->SendMessage("Clicked");
  Frames(1);
  EXPECT_EQ(yes, 1);
  TextPopupScript::Show(
      "Title", "Sure?", "Yes", [&] { ++yes; }, "No", [&] { ++no; });
  Frames(2);
  // With two buttons the back key counts as the second answer, unlike in the one-button case
  // above.
  world().input().PressBack();
  Frames(2);
  EXPECT_EQ(no, 1);
}

// Counts "Closing" into a tally that outlives the popup.
class ClosingWatcher : public engine::Behaviour {
 public:
  // Must be set right after AddComponent, since Closing writes through it without a null check.
  int* closing = nullptr;
  void Awake() override { Handle("Closing", &ClosingWatcher::Closing); }
  void Closing() { ++*closing; }
};

TEST_F(PopupStackTest, SlideDownContentDelaysTheCloseAndSkipsTheClosingMessage) {
  int slideClosing = 0, shopClosing = 0;
  // The tally is captured by reference, which holds because the scene is loaded while this test is
  // still running.
  engine::SceneManager::Register("SlidePopup", [&slideClosing](engine::Scene&) {
    GameObject* p = MakePopup("SlidePopup");
    p->AddComponent<ClosingWatcher>()->closing = &slideClosing;
    GameObject* content = GameObject::Create("Content", p->transform());
    content->AddComponent<PopupContentFromBelow>();
  });
  Open("ShopPopup");
  GameObject::Find("ShopPopup")->AddComponent<ClosingWatcher>()->closing = &shopClosing;
  Open("SlidePopup");
  GameObject* slide = GameObject::Find("SlidePopup");
  // The raw pointer cannot tell when the popup is gone; this handle can.
  engine::Ref<GameObject> slideRef(slide);
  RunFor(1.2);  // risen
  GameObject* content = GameObject::Find("Content");
  EXPECT_NEAR(content->transform()->localPosition().y, 0, 1e-3);
  slide->GetComponent<Popup>()->Close();
  EXPECT_EQ(slideClosing, 0);
  // The close takes time: 0.3 seconds in, the popup still exists with its content already below
  // -1, and after 0.7 seconds it is gone.
  RunFor(0.3);
  EXPECT_TRUE(slideRef);
  EXPECT_LT(content->transform()->localPosition().y, -1);
  RunFor(0.4);
  EXPECT_FALSE(slideRef);
  EXPECT_EQ(slideClosing, 0) << "slide-down content closes without the message";

  // Without slide-down content the message comes at once, and only once.
  GameObject* shop = GameObject::Find("ShopPopup");
  engine::Ref<GameObject> shopRef(shop);
  shop->GetComponent<Popup>()->Close();
  // Checked before any frame runs, so Close must send the message itself.
  EXPECT_EQ(shopClosing, 1);
  Frames(2);
  EXPECT_FALSE(shopRef);
  EXPECT_EQ(shopClosing, 1);
}

TEST_F(PopupStackTest, ContentBundlePopupComesFromTheServerTheBackendNames) {
  engine::ContentBundles::SetActiveVariants({"sd", "hd", "loc_en"});
  engine::ContentBundles::RegisterScene(
      "WelcomePopup",
      [](engine::Scene&, const engine::ContentBundle&) { MakePopup("WelcomePopup"); });
  Open("ShopPopup");
  stack->ShowAssetBundlePopup("WelcomePopup");
  // The hourglass has to be up as soon as the call returns, before any answer can have come.
  EXPECT_TRUE(stack->Loading);
  EXPECT_TRUE(stack->LoadingTimeglass->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return stack->Popups.size() == 2; }, 30));
  EXPECT_EQ(stack->Popups.back()->name(), "WelcomePopup");
  EXPECT_FALSE(stack->Loading);
  EXPECT_FALSE(stack->LoadingTimeglass->activeSelf());
  // Accepts both outcomes: the lower popup is either not found by name or found and set aside.
  EXPECT_TRUE(GameObject::Find("ShopPopup") == nullptr ||
              GameObject::Find("ShopPopup")->GetComponent<Popup>()->isAside);
  // A popup from a bundle takes the next draw order, just like one from a scene.
  EXPECT_EQ(Order(stack->Popups.back().get()), 300);
  EXPECT_TRUE(LoadingSceneScript::AssetBundlesInitiated());
}

TEST_F(PopupStackTest, UnknownContentBundlePopupClearsTheHourglassAndTheOverlay) {
  // Nothing is registered under this name, so the load fails. Loading must still end, or the
  // hourglass and the overlay would stay up with no popup to close.
  stack->ShowAssetBundlePopup("NoSuchPopup");
  ASSERT_TRUE(RunUntil([&] { return !stack->Loading; }, 30));
  Frames(2);
  EXPECT_FALSE(stack->LoadingTimeglass->activeSelf());
  EXPECT_FALSE(stack->backgroundVisible);
  EXPECT_TRUE(stack->Popups.empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "NoSuchPopup"));
}

}  // namespace
