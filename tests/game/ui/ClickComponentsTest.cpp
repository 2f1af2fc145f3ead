// The click components templates put on buttons: closing, restarting,
// opening popups and scenes, links, going back to the city, and the
// pulsing finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityMenuItem.h"
#include "game/common/CameraHandler.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/events/EventPage.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/ui/ClickedSetPopupClose.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/MovingFinger.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/OpenSceneAdditiveButton.h"
#include "game/ui/OpenUrlOnClick.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RestartOnClick.h"
#include "game/ui/SendMessageGoToCity.h"
#include "game/ui/SendMessageOpenScene.h"
#include "game/ui/SetInactiveOnClick.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"
#include "platform/SystemServicesStandIn.h"

using namespace game;
using engine::GameObject;
using engine::SceneManager;

namespace {

// The object carries the name of its scene, which lets the tests find an opened popup by the name
// they asked for.
GameObject* MakePopup(const std::string& name) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<Popup>();
  return o;
}

// Scenes are registered as small builder functions, so opening one by name leaves an object of
// that name to look for. The stack pointer is shared by the tests, which must leave no popup on it
// between the cases of a loop.
class ClickComponentsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (const char* name : {"ShopPopup", "EnergyPopup", "BuyEnergyPopup", "NewShop"})
      SceneManager::Register(name, [name](engine::Scene&) { MakePopup(name); });
    for (const char* city : {"Paris", "Rome", "SplashScene"})
      SceneManager::Register(city, [city](engine::Scene&) { GameObject::Create(city); });
    SceneManager::Register("Museum", [](engine::Scene&) {
      // A scale other than 1 lets a test tell a kept scale from one that was reset or recomputed.
      GameObject::Create("Museum")->transform()->set_localScale({2, 2, 2});
    });
    stack = PopupsManager::Instance();
    Frames(1);
  }

  // A button made the way a template makes it: its fields are set before
  // its components wake.
  template <class T, class Setup>
  T* Button(const std::string& name, Setup setup) {
    // The builder keeps its own copies of name and setup, since it outlives this call. Tests call
    // Button repeatedly with one name and different settings, so the newest registration has to
    // replace the one before.
    engine::Resources::Register("Test/" + name, [name, setup] {
      GameObject* o = GameObject::Create(name);
      setup(o->AddComponent<T>());
      return o;
    });
    GameObject* o = engine::Instantiate(engine::Resources::Load("Test/" + name));
    return o->GetComponent<T>();
  }

  // Gives an empty name when no scene is active, so callers can compare without a null check.
  static std::string ActiveScene() {
    engine::Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  // Waits for the loading script to go as well as for the scene to become active, so that checks
  // made afterwards do not run in the middle of the change.
  bool ArrivedAt(const std::string& scene) {
    return RunUntil([&] { return ActiveScene() == scene && !FastSceneLoadingScript::Instance(); },
                    20);
  }
  const std::vector<std::string>& Opened() {
    return platform::SystemServicesStandIn::Current().OpenedUrls();
  }

  PopupsManager* stack = nullptr;
};

// ---- closing and restarting ------------------------------------------------

TEST_F(ClickComponentsTest, DestroyOnClickClosesPopupsThroughTheStackAndDestroysOtherTargets) {
  struct Case {
    const char* what;
    bool popup, disableClosing, shouldCache, delay;
    // A closed popup ends in one of three ways here: destroyed (gone), kept for reuse (cached), or
    // still open when both are false.
    bool gone, cached;
  } cases[] = {
      {"plain object", false, false, false, false, true, false},
      {"popup", true, false, false, false, true, false},
      {"popup that may not close", true, true, false, false, false, false},
      {"popup that asks to be cached", true, false, true, false, false, true},
      {"popup after the short delay", true, false, false, true, true, false},
  };
  for (const Case& c : cases) {
    GameObject* target;
    if (c.popup) {
      stack->ShowPopup("ShopPopup", true, false);
      RunFor(0.5);
      target = GameObject::Find("ShopPopup");
      ASSERT_NE(target, nullptr) << c.what;
      // Both flags are written in every case, so neither carries over even if the same popup
      // object comes back.
      target->GetComponent<Popup>()->DisableClosing = c.disableClosing;
      target->GetComponent<Popup>()->ShouldCache = c.shouldCache;
    } else {
      target = GameObject::Create("Target");
    }
    // The raw pointer cannot tell whether its object was destroyed; this reference turns false
    // when that happens.
    engine::Ref<GameObject> ref(target);
    auto* button = GameObject::Create("Close")->AddComponent<DestroyOnClick>();
    button->objectToDestroy = target;
    button->makeShortDelayBeforeDestroying = c.delay;
    button->gameObject()->SendMessage("Clicked");
    if (c.delay) {
      // One frame after the tap a delayed close must not have begun. A popup being closed is
      // recognised by the suffix on its name.
      Frames(1);
      EXPECT_TRUE(ref && ref->GetComponent<Popup>() &&
                  !ref->name().ends_with(Popup::kClosingSuffix))
          << c.what;
    }
    RunFor(1);
    EXPECT_EQ(!ref, c.gone) << c.what;
    bool cached = false;
    // The extra test of ref matters when the popup was destroyed: an empty slot in the cache would
    // otherwise equal the empty reference and count as cached.
    for (auto& p : stack->CachedPopups) cached |= p.get() == ref.get() && ref;
    EXPECT_EQ(cached, c.cached) << c.what;
    // The tap was refused, so the popup is still on the stack. It is allowed to close and closed
    // here, since the next case needs an empty stack.
    if (c.disableClosing) {
      EXPECT_EQ(stack->Popups.size(), 1u) << c.what;
      ref->GetComponent<Popup>()->DisableClosing = false;
      stack->ClosePopup(ref.get());
      RunFor(1);
    }
    engine::Destroy(button->gameObject());
    Frames(1);
    // Stops the test at once, because a popup left over would falsify every later case.
    ASSERT_TRUE(stack->Popups.empty()) << c.what;
  }
}

TEST_F(ClickComponentsTest, RestartDropsTheUserDataAndGoesToTheSplashOnce) {
  // Set by hand so that the restart has something to clear.
  UserDataManager::Initialized() = true;
  engine::Ref<UserDataManager> data(UserDataManager::Instance());
  GameObject* dialog = GameObject::Create("NoConnection");
  // The button sits inside the dialog it destroys, so it disappears along with it.
  auto* restart =
      GameObject::Create("Restart", dialog->transform())->AddComponent<RestartOnClick>();
  restart->ObjectToDestroy = dialog;
  engine::Ref<GameObject> dialogRef(dialog);
  restart->Clicked();
  // Read right after the tap and before any frame, while the button still exists.
  EXPECT_TRUE(restart->Restarting);
  EXPECT_FALSE(UserDataManager::Initialized());
  ASSERT_TRUE(ArrivedAt("SplashScene"));
  EXPECT_FALSE(data);
  EXPECT_FALSE(dialogRef);
}

// ---- opening popups --------------------------------------------------------

TEST_F(ClickComponentsTest, OpenPopupButtonPicksTheStackCallFromItsSettings) {
  struct Case {
    const char* what;
    bool fast, setPosition;
    // Expected value of IsFastPopup: either setting alone is enough, and only a button with both
    // off opens its popup at full size.
    bool scalesIn;
  } cases[] = {
      {"from the button", false, true, true},
      {"fast", true, true, true},
      {"plain", false, false, false},
  };
  for (const Case& c : cases) {
    auto* button = Button<OpenPopupButton>("ShopButton", [c](OpenPopupButton* b) {
      b->SceneToOpen = "ShopPopup";
      b->FastPopup = c.fast;
      b->SetPosition = c.setPosition;
    });
    button->transform()->set_position({3, -2, 0});
    button->gameObject()->SendMessage("Clicked");
    // Returns on the frame the popup joins the stack, early enough to catch it before it has
    // reached full size. A longer wait would miss the scaling checked below.
    ASSERT_TRUE(RunUntil([this] { return !stack->Popups.empty(); }, 5)) << c.what;
    GameObject* popup = GameObject::Find("ShopPopup");
    EXPECT_EQ(popup->GetComponent<Popup>()->IsFastPopup, c.scalesIn) << c.what;
    if (c.scalesIn) {
      EXPECT_NE(popup->transform()->localScale().x, 1.0f) << c.what;  // still scaling in
    }
    RunFor(1);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 1.0f) << c.what;
    stack->CloseAllPopups();
    engine::Destroy(button->gameObject());
    RunFor(1);
  }
}

TEST_F(ClickComponentsTest, OpenPopupButtonIgnoresTapsForHalfASecond) {
  auto* button = Button<OpenPopupButton>("ShopButton",
                                         [](OpenPopupButton* b) { b->SceneToOpen = "ShopPopup"; });
  button->Clicked();
  // The timeline from the first tap: the popup is closed at 0.45 s, the second tap at 0.46 s falls
  // inside the half second and is dropped, and at 0.76 s there is still no popup.
  RunFor(0.45);
  stack->CloseAllPopups();
  RunFor(0.01);
  button->Clicked();
  RunFor(0.3);
  EXPECT_EQ(GameObject::Find("ShopPopup"), nullptr);
  // The third tap comes at 1.06 s, which is 0.6 s after the ignored one, so it counts whether or
  // not an ignored tap restarts the half second.
  RunFor(0.3);
  button->Clicked();
  EXPECT_TRUE(RunUntil([] { return GameObject::Find("ShopPopup") != nullptr; }, 3));
}

TEST_F(ClickComponentsTest, BuyEnergyButtonOpensTheEnergyPopupWithoutTimeBasedEnergy) {
  for (const char* flag : {"0", "1"}) {
    FirebaseManager::EnsureCreated();
    (*FirebaseManager::RemoteConfig())[FirebaseManager::kTimeBasedEnergy] = flag;
    auto* button = Button<OpenPopupButton>("EnergyButton", [](OpenPopupButton* b) {
      b->SceneToOpen = "BuyEnergyPopup";
      b->IsResourcePrefab = true;
    });
    bool on = std::string(flag) == "1";
    // With the flag at 0 both fields change together, the scene name and the prefab setting. With
    // 1 they stay as the template set them.
    EXPECT_EQ(button->SceneToOpen, on ? "BuyEnergyPopup" : "EnergyPopup") << flag;
    EXPECT_EQ(button->IsResourcePrefab, on) << flag;
    if (!on) {
      button->Clicked();
      EXPECT_TRUE(RunUntil([] { return GameObject::Find("EnergyPopup") != nullptr; }, 5));
      EXPECT_EQ(GameObject::Find("BuyEnergyPopup"), nullptr);
      stack->CloseAllPopups();
      RunFor(1);
    }
    engine::Destroy(button->gameObject());
    Frames(1);
  }
}

TEST_F(ClickComponentsTest, DayOnlyMenuEntryRefreshesInsteadOfOpeningAtNightOrWithoutEnergy) {
  struct Case {
    int64_t energy;
    DayTime time;
    // Both conditions are needed: energy 0 by day and energy 5 at night are each refused, and only
    // energy 5 by day opens.
    bool opens;
  } cases[] = {{0, DayTime::Day, false}, {5, DayTime::Night, false}, {5, DayTime::Day, true}};
  for (const Case& c : cases) {
    CurrencyManager::RenderCurrency(Json{{"energy", c.energy}});
    Player::Data().timeStatus = c.time;
    auto* button = Button<OpenPopupButton>(
        "JobsEntry", [](OpenPopupButton* b) { b->SceneToOpen = "ShopPopup"; });
    auto* item = button->gameObject()->AddComponent<CityMenuItem>();
    item->OnlyDay = true;
    button->Clicked();
    RunFor(0.6);
    EXPECT_EQ(GameObject::Find("ShopPopup") != nullptr, c.opens) << c.energy;
    // A tap also brings the entry's look up to date, so the refused cases must end up shown as
    // disabled and the last one as enabled.
    EXPECT_EQ(item->ShownEnabled, c.opens) << c.energy;
    stack->CloseAllPopups();
    engine::Destroy(button->gameObject());
    RunFor(1);
  }
}

TEST_F(ClickComponentsTest, AlternativeSceneFromTheRequiredVersionOn) {
  struct Case {
    const char* app;
    const char* required;
    bool alternative;
  } cases[] = {
      {"1.2.0", "1.2", true},    {"1.2", "1.2.0", false}, {"1.10", "1.9", true},
      {"1.0.0", "1.0.1", false}, {"1.0.0", "bad", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OpenPopupButton::VersionAtLeast(c.app, c.required), c.alternative)
        << c.app << " vs " << c.required;

  world().device().appVersion = "2.0.0";
  auto* button = Button<OpenPopupButton>("ShopButton", [](OpenPopupButton* b) {
    b->SceneToOpen = "ShopPopup";
    b->AlternativeVersionScene = true;
    b->AlternativeScene = "NewShop";
    b->RequiredVersion = "1.5";
  });
  button->Clicked();
  EXPECT_TRUE(RunUntil([] { return GameObject::Find("NewShop") != nullptr; }, 5));
  // The tap overwrites the button's own scene name, so the field no longer holds ShopPopup
  // afterwards.
  EXPECT_EQ(button->SceneToOpen, "NewShop");
}

// ---- scenes ----------------------------------------------------------------

TEST_F(ClickComponentsTest, PopUpSceneHangsUnderTheBackgroundKeepingItsScale) {
  GameObject* background = GameObject::Create("BackgroundObjects");
  background->transform()->set_localScale({0.5f, 0.5f, 0.5f});
  auto* button = GameObject::Create("Open")->AddComponent<SendMessageOpenScene>();
  button->sceneToOpen = "Museum";
  button->isPopUpScene = true;
  button->Clicked();
  // Finding the object is not enough: it appears when the scene loads, and the wait goes on until
  // it hangs under the background.
  ASSERT_TRUE(RunUntil(
      [&] {
        GameObject* m = GameObject::Find("Museum");
        return m && m->transform()->parent() == background->transform();
      },
      5));
  // It is the local scale that is kept. Under a parent of 0.5 the museum shows at 2 x 0.5 = 1;
  // keeping its size in the world would have needed a local scale of 4.
  EXPECT_FLOAT_EQ(GameObject::Find("Museum")->transform()->localScale().x, 2.0f);
  // The scene must still count as loaded although its root object now hangs elsewhere.
  EXPECT_NE(SceneManager::GetSceneByName("Museum"), nullptr);
}

TEST_F(ClickComponentsTest, AdditiveSceneButtonWaitsTwoSecondsBetweenTaps) {
  auto* button = GameObject::Create("Open")->AddComponent<OpenSceneAdditiveButton>();
  button->SceneToOpen = "Museum";
  button->Clicked();
  EXPECT_FALSE(button->allowClick);
  // The lock is checked on both sides of its end, at 1.9 s and at 2.1 s.
  RunFor(1.9);
  EXPECT_FALSE(button->allowClick);
  RunFor(0.2);
  EXPECT_TRUE(button->allowClick);
  EXPECT_NE(SceneManager::GetSceneByName("Museum"), nullptr);
}

// ---- going back to the city ------------------------------------------------

TEST_F(ClickComponentsTest, GoToCityWithoutASceneGoesToTheCurrentCityOnce) {
  auto* button = GameObject::Create("Back")->AddComponent<SendMessageGoToCity>();
  button->Clicked();  // no city known yet: nothing
  Frames(2);
  EXPECT_EQ(FastSceneLoadingScript::Instance(), nullptr);
  EXPECT_TRUE(button->cityScene.empty());

  // The same button is tapped again, so the tap that led nowhere must not have used it up.
  Player::Data().currentCitySceneName = "Rome";
  engine::Ref<SendMessageGoToCity> ref(button);
  button->Clicked();
  EXPECT_EQ(button->cityScene, "Rome");
  ASSERT_TRUE(ArrivedAt("Rome"));
  // The button belonged to the scene that was left, and it is gone once the city has been reached.
  EXPECT_FALSE(ref);
}

TEST_F(ClickComponentsTest, BackKeyGoesToTheCityOnlyWhenNothingElseIsUp) {
  Player::Data().currentCitySceneName = "Paris";
  struct Case {
    const char* what;
    std::function<void()> raise;
  } cases[] = {
      {"popup", [this] { stack->ShowPopup("ShopPopup", true, false); }},
      {"text popup", [] { TextPopupScript::Showing() = true; }},
      {"event page", [] { EventPage::Showing() = true; }},
      {"speech bubble", [] { GameObject::Create("SpeechBubble")->AddComponent<SpeechBubble>(); }},
  };
  // One button serves all the cases and the final press, so a refused back key must leave it
  // working.
  auto* button = GameObject::Create("Back")->AddComponent<SendMessageGoToCity>();
  for (const Case& c : cases) {
    c.raise();
    RunFor(0.5);
    world().input().PressBack();
    Frames(2);
    // A journey to the city would have created the loading script, so its absence shows that the
    // key press was not taken as one.
    EXPECT_EQ(FastSceneLoadingScript::Instance(), nullptr) << c.what;
    // Clear it again for the next case.
    stack->CloseAllPopups();
    // These flags are static and belong to no object of the scene, so nothing resets them between
    // cases. Left on, they would block the next press and hide what that case is meant to show.
    TextPopupScript::Showing() = false;
    EventPage::Showing() = false;
    if (GameObject* b = GameObject::Find("SpeechBubble")) engine::Destroy(b);
    RunFor(0.5);
  }
  world().input().PressBack();
  EXPECT_TRUE(ArrivedAt("Paris"));
  (void)button;
}

// ---- links -----------------------------------------------------------------

TEST_F(ClickComponentsTest, AlternativeLinkAloneWhenTheAppLeavesWithinASecond) {
  struct Case {
    const char* what;
    bool alternative;
    double pauseAfter;  // < 0: no pause
    std::vector<std::string> opened;
  } cases[] = {
      {"plain link", false, -1, {"https://trekvale.com/page"}},
      {"alternative, app stays", true, -1, {"trekvale-app://page", "https://trekvale.com/page"}},
      {"alternative, app leaves", true, 0.5, {"trekvale-app://page"}},
      {"alternative, app leaves too late",
       true,
       1.5,
       {"trekvale-app://page", "https://trekvale.com/page"}},
  };
  for (const Case& c : cases) {
    // Starts from an empty record, so the comparison below sees only the links of this case.
    platform::SystemServicesStandIn::Current() = {};
    auto* link = GameObject::Create("Link")->AddComponent<OpenUrlOnClick>();
    link->Url = "https://trekvale.com/page";
    if (c.alternative) link->AlternativeMobileUrl = "trekvale-app://page";
    link->Clicked();
    if (c.pauseAfter >= 0) {
      RunFor(c.pauseAfter);
      // Pausing plays the part of another app taking over the screen. At 0.5 s it comes in time to
      // hold back the web link; at 1.5 s that link has already been opened.
      world().SetPause(true);
      Frames(1);
      world().SetPause(false);
    }
    // Even without a pause this outlasts the one second after which the web link follows.
    RunFor(2);
    EXPECT_EQ(Opened(), c.opened) << c.what;
    engine::Destroy(link->gameObject());
    Frames(1);
  }
}

// ---- small switches ---------------------------------------------------------

TEST_F(ClickComponentsTest, OnClickEventPressesTheButtonAndRunsItsCallbacksInOrder) {
  auto* button = GameObject::Create("Button")->AddComponent<OnClickEvent>();
  button->transform()->set_localScale({2, 2, 2});
  button->ClickAnimation = true;
  std::vector<int> calls;
  // The empty entry in the middle has to be skipped: calling an empty std::function throws, and
  // the second callback would not run.
  button->Receiver = {[&] { calls.push_back(1); }, {}, [&] { calls.push_back(2); }};
  button->Clicked();
  // Checked before any frame, so the callbacks must run inside Clicked and not after the
  // animation.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  RunFor(0.1);
  // The pressed size is the fixed value 0.9, not a share of the button's own: nine tenths of 2
  // would be 1.8. The return does go to the original 2.
  EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-4);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 2.0f);
}

TEST_F(ClickComponentsTest, ClosingAnimationAndDelayedHiding) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Open");
  // The controller must know this parameter, since the tap sets it by name and the test reads it
  // back.
  controller->AddParameter("close", engine::AnimatorParameterType::Bool);
  GameObject* popup = GameObject::Create("Animated");
  auto* animator = popup->AddComponent<engine::Animator>();
  animator->set_controller(controller);
  auto* close = GameObject::Create("Close")->AddComponent<ClickedSetPopupClose>();
  close->animatorObject = animator;
  close->ShouldDestroy = true;
  engine::Ref<GameObject> ref(popup);
  close->Clicked();
  EXPECT_TRUE(animator->GetBool("close"));
  // Alive at 0.9 s and gone at 1.1 s: the object is destroyed about a second after the tap, which
  // leaves the closing animation time to play.
  RunFor(0.9);
  EXPECT_TRUE(ref);
  RunFor(0.2);
  EXPECT_FALSE(ref);

  GameObject* panel = GameObject::Create("Panel");
  auto* hide = GameObject::Create("Hide")->AddComponent<SetInactiveOnClick>();
  hide->objectToSetInactive = panel;
  hide->Clicked();
  // The panel is still active right after the tap and is hidden only a moment later, within 0.05
  // s.
  EXPECT_TRUE(panel->activeSelf());
  RunFor(0.05);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ClickComponentsTest, FingerPulsesWhileActiveAndStopsAtFullSizeOnceHidden) {
  GameObject* finger = GameObject::Create("Finger");
  finger->transform()->set_localScale({2, 2, 2});
  finger->AddComponent<MovingFinger>();
  Frames(1);
  // Near the low point of the pulse, 0.7 of the starting size: 2 x 0.7 = 1.4. At about one second
  // it is back at 2, so one pulse takes roughly a second.
  RunFor(0.55);
  EXPECT_NEAR(finger->transform()->localScale().x, 1.4f, 0.05);
  RunFor(0.5);
  EXPECT_NEAR(finger->transform()->localScale().x, 2.0f, 0.05);
  RunFor(0.3);  // inside the second pulse
  // Hidden at about 1.35 s, partway through a pulse, so the full size found afterwards has to be
  // restored and is not simply where the finger happened to be.
  finger->SetActive(false);
  RunFor(1);
  EXPECT_FLOAT_EQ(finger->transform()->localScale().x, 2.0f);
  finger->SetActive(true);
  RunFor(1);
  EXPECT_FLOAT_EQ(finger->transform()->localScale().x, 2.0f);
}

}  // namespace
