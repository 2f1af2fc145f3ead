// World-space sprite buttons: presses that begin on the button, their
// sounds, the glint's timing, the missing-item marker and sprite tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/NotEnoughScript.h"
#include "game/ui/AdvancedButton.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/CleanButton.h"
#include "game/ui/MouseDownTint.h"
#include "game/ui/PopUpTabScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SwingingButton.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// A sprite without a texture. The tests tell sprites apart by name.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

// Buttons are built through Make and pressed through Down, Move and Up, which aim at world points
// and run frames while noting the sounds that start. A test that checks sounds clears the played
// list after the button is built.
class SpriteButtonsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameObject* rig = CameraHandler::BuildRig();
    cam =
        rig->GetComponent<CameraHandler>()->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    hub = AudioHandler::Instance();
    // Short sounds, so a release is not held back behind a long press.
    for (AudioHandler::SourceRef* s :
         {&hub->primaryButtonDown, &hub->primaryButtonUp, &hub->secondaryButtonDown})
      (*s)->clip = engine::AudioClip::Create("click", 0.05);
    Frames(1);
  }

  // An object made the way a template makes it: its fields are set before
  // its components wake.
  template <class T>
  T* Make(const std::string& name, Vector3 at, std::function<void(T*)> setup = {},
          bool collider = true) {
    // The lambda captures by copy because Resources holds on to it after Register returns, while
    // name, at and setup belong to this call.
    engine::Resources::Register("Test/" + name, [=] {
      GameObject* o = GameObject::Create(name);
      o->transform()->set_position(at);
      o->AddComponent<engine::SpriteRenderer>();
      // The collider goes on before the component, so that the component finds it when it wakes.
      // Passing false leaves it out, for the test of a button that has none.
      if (collider) o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
      T* c = o->AddComponent<T>();
      if (setup) setup(c);
      return o;
    });
    // Instances are named with "(Clone)" at the end, which the lookups by name and one expected
    // log text rely on. Setup ran on the object the factory built; the pointer returned is looked
    // up on the instance.
    return engine::Instantiate(engine::Resources::Load("Test/" + name))->GetComponent<T>();
  }

  glm::vec2 Screen(Vector3 world) const {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Each pointer step, then a few frames with the sounds listened to.
  void Down(Vector3 at, int frames = 10) {
    // The pointer event is handed over first and takes effect in the frames Listen runs. Listening
    // during those frames is what catches a sound, since a clip lasts just 0.05 seconds.
    world().input().PointerDown(Screen(at));
    Listen(frames);
  }
  void Move(Vector3 at, int frames = 10) {
    world().input().PointerMove(Screen(at));
    Listen(frames);
  }
  void Up(Vector3 at, int frames = 10) {
    world().input().PointerUp(Screen(at));
    Listen(frames);
  }

  // Records each start of the three button sounds, frame by frame.
  void Listen(int frames) {
    // This table is rebuilt on each call, so what must be remembered between calls is kept in
    // playing and lastTime. They share its order: slot 0 is the primary down sound, 1 the primary
    // up sound and 2 the secondary one.
    struct Watch {
      AudioHandler::SourceRef source;
      const char* name;
    } watches[] = {{hub->primaryButtonDown, "primary down"},
                   {hub->primaryButtonUp, "primary up"},
                   {hub->secondaryButtonDown, "secondary"}};
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      for (int w = 0; w < 3; ++w) {
        bool now = watches[w].source->isPlaying();
        double t = watches[w].source->time();
        // A start is a source that plays now and did not a frame ago, or one whose time has gone
        // back. The second case catches a restart while still playing: 0.04 followed by 0.01
        // counts as a new start.
        if (now && (!playing[w] || t < lastTime[w])) played.push_back(watches[w].name);
        playing[w] = now;
        lastTime[w] = t;
      }
    }
  }

  engine::Camera* cam = nullptr;
  AudioHandler* hub = nullptr;
  // The names of the sounds in the order they started. Nothing but a test's own clear() empties
  // it, so sounds from several pointer steps add up.
  std::vector<std::string> played;
  // State of the three sources on the last frame listened to. Were it reset on each Listen, a
  // sound running on from one call to the next would be noted twice.
  bool playing[3] = {false, false, false};
  double lastTime[3] = {0, 0, 0};
};

// ---- press feedback --------------------------------------------------------

struct PressCase {
  // Names the case in the failure messages.
  const char* what;
  // Makes the button at the origin; returns whether it shows a press.
  std::function<std::function<bool()>()> make;
};

// False both for a raised button and for one without an animator, so a check for false means
// something only beside one that expects true.
bool AnimatorDown(engine::Component* c) {
  auto* a = c->GetComponent<engine::Animator>();
  return a && a->GetBool("mouseIsDown");
}

TEST_F(SpriteButtonsTest, APressThatStartsBesideTheButtonAndSlidesOnDoesNotPressIt) {
  const PressCase cases[] = {
      {"advanced",
       [this]() -> std::function<bool()> {
         auto* b = this->Make<AdvancedButton>("Advanced", {0, 0, 0});
         return [b] { return b->mouseDown && AnimatorDown(b); };
       }},
      {"clean",
       [this]() -> std::function<bool()> {
         auto* b = this->Make<CleanButton>("Clean", {0, 0, 0});
         return [b] { return b->mouseDown && AnimatorDown(b); };
       }},
      {"swinging",
       [this]() -> std::function<bool()> {
         auto* b = this->Make<SwingingButton>("Swinging", {0, 0, 0});
         return [b] { return b->mouseDown && AnimatorDown(b); };
       }},
      {"tint",
       [this]() -> std::function<bool()> {
         GameObject* mark = GameObject::Create("Mark");
         // This button shows its press through an object it switches on, not an animator, so the
         // mark has to start hidden.
         mark->SetActive(false);
         auto* b = this->Make<MouseDownTint>(
             "Tint", {0, 0, 0}, [mark](MouseDownTint* m) { m->ObjectToActivate = mark; });
         return [b, mark] { return b->mouseDown && mark->activeSelf(); };
       }},
  };
  for (const PressCase& c : cases) {
    // Built only when its turn comes: the buttons share the same place, and a press there would
    // otherwise reach several at once.
    std::function<bool()> pressed = c.make();
    // Gives the new button a frame to start in. Whatever sounded up to then is dropped, so the
    // list below holds the presses alone.
    Listen(1);
    played.clear();

    // The button's box reaches half a unit from the origin, so a press at x = 3 begins well
    // outside it. Neither sliding onto the button nor releasing there may show a press or make a
    // sound.
    Down({3, 0, 0});
    Move({0, 0, 0});
    EXPECT_FALSE(pressed()) << c.what;
    Up({0, 0, 0});
    EXPECT_TRUE(played.empty()) << c.what << ": " << played.size() << " sounds";

    // The same slide the other way round does press it.
    Down({0, 0, 0});
    EXPECT_TRUE(pressed()) << c.what;
    Up({0, 0, 0});
    EXPECT_FALSE(pressed()) << c.what;
    // The button just tried goes by its instance name; the names of the other kinds find nothing.
    // The frame afterwards lets it disappear before the next one is built in the same place.
    for (const char* name : {"Advanced(Clone)", "Clean(Clone)", "Swinging(Clone)", "Tint(Clone)"})
      if (GameObject* o = GameObject::Find(name)) engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(SpriteButtonsTest, SlidingOffKeepsTheButtonDownUntilRelease) {
  auto* b = Make<CleanButton>("Clean", {0, 0, 0});
  Frames(1);
  // It sinks while the game is paused too.
  EXPECT_EQ(b->ButtonAnimator->updateMode, engine::Animator::UpdateMode::UnscaledTime);
  Down({0, 0, 0});
  Move({3, 0, 0});
  // The pointer has left, as inside tells, but the animator stays down until the release.
  // SwingingButton differs here: it comes up as soon as the pointer leaves.
  EXPECT_TRUE(AnimatorDown(b));
  EXPECT_FALSE(b->inside);
  Up({3, 0, 0});
  EXPECT_FALSE(AnimatorDown(b));
  EXPECT_FALSE(b->mouseDown);
}

TEST_F(SpriteButtonsTest, CleanButtonSoundFollowsItsSize) {
  const struct {
    bool isSmall;
    const char* sound;
  } cases[] = {{true, "primary down"}, {false, "secondary"}};
  for (const auto& c : cases) {
    const std::string name = c.isSmall ? "Small" : "Large";
    Make<CleanButton>(name, {0, 0, 0}, [&](CleanButton* b) { b->isSmall = c.isSmall; });
    Listen(1);
    played.clear();
    Down({0, 0, 0});
    Up({0, 0, 0});
    // The whole list is compared, so the release must stay silent and the other sound must not
    // play along.
    EXPECT_EQ(played, std::vector<std::string>{c.sound}) << name;
    engine::Destroy(GameObject::Find(name + "(Clone)"));
    Frames(1);
  }
}

TEST_F(SpriteButtonsTest, SwingingButtonWithPrimarySoundSoundsEachLeaveAndReturn) {
  auto* b = Make<SwingingButton>("Swinging", {0, 0, 0},
                                 [](SwingingButton* s) { s->PrimarySound = true; });
  Listen(1);
  Down({0, 0, 0});
  EXPECT_TRUE(AnimatorDown(b));
  // Leaving raises the button with the up sound and coming back presses it again with the down
  // sound, all within one hold. Together with the first press and the release this makes four
  // sounds.
  Move({3, 0, 0});
  EXPECT_FALSE(AnimatorDown(b));
  Move({0, 0, 0});
  EXPECT_TRUE(AnimatorDown(b));
  Up({0, 0, 0});
  EXPECT_FALSE(AnimatorDown(b));
  EXPECT_EQ(played,
            (std::vector<std::string>{"primary down", "primary up", "primary down", "primary up"}));
}

TEST_F(SpriteButtonsTest, SwingingButtonControllerAndIconCopyFollowItsFlags) {
  // The rows set flags together to fix their order of precedence: circle wins over icon, icon over
  // jelly and jelly over trash can. The Circle row has the icon flag too, so it still expects an
  // icon copy though it uses the circle controller.
  const struct {
    const char* name;
    bool circle, icon, jelly, trash, startInactive;
    const char* controller;
  } cases[] = {
      {"Plain", false, false, false, false, false, SwingingButton::kDefaultController},
      {"Circle", true, true, false, false, false, SwingingButton::kCircleController},
      {"Icon", false, true, true, false, false, SwingingButton::kIconController},
      {"Jelly", false, false, true, true, true, SwingingButton::kJellyController},
      {"Trash", false, false, false, true, false, SwingingButton::kTrashCanController},
  };
  for (const auto& c : cases) {
    engine::Resources::Register(std::string("Test/") + c.name, [&c] {
      GameObject* o = GameObject::Create(c.name);
      // Make builds a single object, but the icon copy needs this tree of Button and ButtonIcon in
      // place before SwingingButton wakes, so the factory is written out here.
      GameObject* button = GameObject::Create("Button", o->transform());
      GameObject* icon = GameObject::Create("ButtonIcon", button->transform());
      icon->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("car");
      auto* s = o->AddComponent<SwingingButton>();
      s->CircleButton = c.circle;
      s->IconButton = c.icon;
      s->JellyButton = c.jelly;
      s->TrashCan = c.trash;
      s->StartInactive = c.startInactive;
      return o;
    });
    GameObject* o = engine::Instantiate(engine::Resources::Load(std::string("Test/") + c.name));
    auto* s = o->GetComponent<SwingingButton>();
    ASSERT_TRUE(s->SwingingButtonAnimator) << c.name;
    ASSERT_TRUE(s->SwingingButtonAnimator->controller()) << c.name;
    EXPECT_EQ(s->SwingingButtonAnimator->controller()->name, c.controller) << c.name;
    // StartInactive leaves the controller in place and only switches the animator off.
    EXPECT_EQ(s->SwingingButtonAnimator->enabled(), !c.startInactive) << c.name;
    engine::Transform* copy = o->transform()->Find("Button/ButtonIcon/ButtonIconCopy");
    EXPECT_EQ(copy != nullptr, c.icon) << c.name;
    if (copy) {
      EXPECT_EQ(copy->localPosition(), Vector3(0, 0, -0.1f));
      // The copy has to carry the sprite of the icon it hangs under.
      EXPECT_EQ(copy->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite->name, "car");
    }
  }
}

TEST_F(SpriteButtonsTest, MouseDownTintShowsThePressOnTheFirstTargetOnly) {
  GameObject* target = GameObject::Create("Scaled");
  target->transform()->set_localScale({2, 2, 2});
  auto* tint = Make<MouseDownTint>("Tint", {0, 0, 0}, [target](MouseDownTint* m) {
    // Both a sprite and an object to scale are set, so the test can tell which one the press uses.
    m->SpriteToTint = m->GetComponent<engine::SpriteRenderer>();
    m->TintColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    m->ObjectToScale = target;
  });
  Frames(1);
  engine::SpriteRenderer* sprite = tint->GetComponent<engine::SpriteRenderer>();
  Down({0, 0, 0});
  EXPECT_EQ(sprite->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  // Unlike CleanButton, the tint goes away when the pointer leaves and returns when it comes back,
  // with the pointer held throughout.
  Move({3, 0, 0});
  EXPECT_EQ(sprite->color(), engine::Color::white());
  Move({0, 0, 0});
  EXPECT_EQ(sprite->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  Up({0, 0, 0});
  EXPECT_EQ(sprite->color(), engine::Color::white());
  // The sprite came first, so the scale target never moved.
  EXPECT_EQ(target->transform()->localScale(), Vector3(2, 2, 2));

  // With the sprite gone the press falls to the next target, which shrinks to nine tenths, 2 × 0.9
  // = 1.8, and is back at 2 after the release. The targets are thus looked at on each press, not
  // once at the start.
  tint->SpriteToTint = nullptr;
  Down({0, 0, 0});
  EXPECT_NEAR(target->transform()->localScale().x, 1.8f, 1e-4);
  Up({0, 0, 0});
  EXPECT_NEAR(target->transform()->localScale().x, 2.0f, 1e-4);
}

// ---- the glint -------------------------------------------------------------

class ButtonShineTest : public SpriteButtonsTest {
 protected:
  // The fields are set through Make's setup, so they are in place before the component wakes and
  // builds its mask and glint.
  ButtonShine* Shine(float extraDelay, bool sparkle) {
    return Make<ButtonShine>("Shiny", {0, 0, 0}, [=](ButtonShine* s) {
      s->extraDelay = extraDelay;
      s->shouldSparkle = sparkle;
      s->GlowColor = engine::Color(1, 1, 0.5f, 0.8f);
      s->MaskSprite = NamedSprite("mask");
      s->GlowSprite = NamedSprite("glow");
    });
  }
  // The game times at which the glint was put back to its start.
  std::vector<double> SweepTimes(ButtonShine* shine, double seconds) {
    std::vector<double> out;
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      Frames(1);
      Vector3 p = shine->shineObject->transform()->localPosition();
      // Looks for the frame on which the glint stands exactly at its start; the exact compare
      // works because that place is assigned, not reached by steps. The gap of one second counts
      // several frames there as one sweep, so a glint that rested there longer would be listed
      // again.
      if (p.y == ButtonShine::kShineFromY && p.z == -0.01f &&
          (out.empty() || engine::Time::time() - out.back() > 1))
        out.push_back(engine::Time::time());
    }
    return out;
  }
};

TEST_F(ButtonShineTest, ExtraDelayOfOneSweepsFirstAtThreeSecondsThenEveryFivePointOne) {
  ButtonShine* shine = Shine(1, false);
  // The glint is created by the time one frame has passed, and times are counted from here. Until
  // the first sweep it is fully transparent.
  Frames(1);
  ASSERT_TRUE(shine->shineObject);
  const double built = engine::Time::time();
  auto* glint = shine->shineObject->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(glint->color(), engine::Color(0, 0, 0, 0));

  // After 3 seconds the sweeps come 5.1 apart: 3, 8.1 and 13.2. The fourth would be at 18.3,
  // outside the 14 seconds watched.
  std::vector<double> sweeps = SweepTimes(shine, 14);
  ASSERT_EQ(sweeps.size(), 3u);
  const double expected[] = {3, 8.1, 13.2};
  // The position is sampled once a frame, so a sweep may be seen up to a frame late; the tolerance
  // leaves room for that.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(sweeps[i] - built, expected[i], 1.5 * kFrame) << i;
  EXPECT_EQ(glint->color(), engine::Color(1, 1, 0.5f, 0.8f));

  shine->Stop();
  // Eleven seconds would hold two sweeps at a spacing of 5.1, so an empty list shows that the loop
  // has really stopped.
  EXPECT_TRUE(SweepTimes(shine, 11).empty());
  // Enable starts over, the first wait included.
  shine->Enable();
  const double enabled = engine::Time::time();
  sweeps = SweepTimes(shine, 4);
  ASSERT_EQ(sweeps.size(), 1u);
  EXPECT_NEAR(sweeps[0] - enabled, 3, 1.5 * kFrame);
}

TEST_F(ButtonShineTest, AReactivatedShineStartsOverFromItsFirstWait) {
  ButtonShine* shine = Shine(1, false);
  Frames(1);
  // Off between sweeps and on again: the loop starts over with its full
  // first wait.
  ASSERT_EQ(SweepTimes(shine, 4).size(), 1u);
  shine->gameObject()->SetActive(false);
  // Four seconds on and four off bring the old schedule close to its second sweep at 8.1. A loop
  // that kept that schedule would sweep almost at once after the return, not 3 seconds later.
  RunFor(4);
  shine->gameObject()->SetActive(true);
  const double back = engine::Time::time();
  const std::vector<double> sweeps = SweepTimes(shine, 4);
  ASSERT_EQ(sweeps.size(), 1u);
  EXPECT_NEAR(sweeps[0] - back, 3, 1.5 * kFrame);
}

TEST_F(ButtonShineTest, BuildsAClippedGlintAndASparkleThatBouncesTheButton) {
  ButtonShine* shine = Shine(0, true);
  // The animator is added after the shine woke but before its first frame, and the shine still has
  // to find it to make the button bounce. The controller is AdvancedButton's, which the bounce
  // flag is set on.
  shine->gameObject()->AddComponent<engine::Animator>()->set_controller(
      AnimatorControllers::Load(AdvancedButton::kControllerPath));
  Frames(1);
  engine::Transform* mask = shine->transform()->Find(ButtonShine::kMaskName);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->gameObject()->GetComponent<engine::SpriteMask>()->sprite->name, "mask");
  EXPECT_EQ(mask->gameObject()->layer(), PopupsManager::kTopLayerIndex);
  // The glint is looked up below the mask, not below the button, so the test also fixes that
  // parent.
  engine::Transform* glint = mask->Find(ButtonShine::kShineName);
  ASSERT_NE(glint, nullptr);
  EXPECT_NEAR(glint->localEulerAngles().z, 25, 1e-3);
  EXPECT_EQ(glint->localScale(), Vector3(1, 1, 1));
  ASSERT_TRUE(shine->sparkleParent);
  EXPECT_EQ(shine->sparkleParent->transform()->localPosition(), Vector3(0, 0, -0.2f));
  EXPECT_FALSE(shine->sparkleObject->activeSelf());

  auto* animator = shine->GetComponent<engine::Animator>();
  // The sparkle object is hidden until the bounce begins. The flag is a short pulse: 0.15 seconds
  // after being seen set it must be clear again.
  ASSERT_TRUE(RunUntil([&] { return animator->GetBool(ButtonShine::kBounce); }, 3));
  EXPECT_TRUE(shine->sparkleObject->activeSelf());
  RunFor(0.15);
  EXPECT_FALSE(animator->GetBool(ButtonShine::kBounce));
}

// ---- the missing-item marker -----------------------------------------------

TEST_F(SpriteButtonsTest, NotEnoughMarkerOpensTheBuyItemPopupForItsItem) {
  auto* marker = Make<NotEnoughScript>("Marker", {0, 0, 0}, [](NotEnoughScript* n) {
    // An id too large for a signed 32-bit integer, so one cut short on its way through the
    // bundle's text would not match.
    n->ItemId = 4200000001LL;
    n->Consumable = true;
  });
  Frames(1);
  // Calls the handler directly, with no pointer involved. The parameters must be in the bundle at
  // once, before the popup's scene has loaded, and flags travel as "1" or "0".
  marker->gameObject()->SendMessage("Clicked");
  auto bundle = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ((*bundle)["item_id"], "4200000001");
  EXPECT_EQ((*bundle)["consumable"], "1");
  for (const char* key : {"is_backpack", "auto_consume", "is_tourist_center_buy"})
    EXPECT_EQ((*bundle)[key], "0") << key;

  // The popup turns up some frames later, so the test runs until its object can be found.
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName) != nullptr; }));
  engine::Ref<BuyItemPopup> popup(
      GameObject::Find(BuyItemPopup::kSceneName)->GetComponent<BuyItemPopup>());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->ItemId, 4200000001LL);
  EXPECT_TRUE(popup->Consumable);
  // The backend knows no such item: the popup closes itself.
  EXPECT_TRUE(RunUntil([] { return GameObject::Find(BuyItemPopup::kSceneName) == nullptr; }));
}

TEST_F(SpriteButtonsTest, NotEnoughMarkerWithoutAColliderSaysSoOnceAndStillPulses) {
  auto* marker = Make<NotEnoughScript>("Bare", {0, 0, 0}, {}, false);
  Frames(1);
  auto* sprite = marker->GetComponent<engine::SpriteRenderer>();
  // Two seconds cover many frames, so a message logged on each of them would push the count past
  // 1.
  RunFor(2);
  std::vector<std::string> errors = world().log().Texts(engine::LogLevel::Error);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Add a box collider to Bare(Clone)"), 1);
  // Looks at a single moment, which must not be one where the pulse is just back at white.
  EXPECT_NE(sprite->color(), engine::Color::white());
}

TEST_F(SpriteButtonsTest, NotEnoughPulseBeatsBetweenWhiteAndRedAndStopsWhenHidden) {
  auto* marker = Make<NotEnoughScript>("Marker", {0, 0, 0});
  Frames(1);
  // The clock starts after the marker's first frame. Half a beat takes 0.5 seconds, up to the
  // pulse colour at scale 1.1, and the way back to white and scale 1 takes the same again.
  const double start = engine::Time::time();
  auto* sprite = marker->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(RunUntil([&] { return sprite->color() == NotEnoughScript::kPulseColor; }, 1));
  EXPECT_NEAR(engine::Time::time() - start, 0.5, 1.5 * kFrame);
  EXPECT_NEAR(marker->transform()->localScale().x, 1.1f, 1e-5);
  ASSERT_TRUE(RunUntil([&] { return sprite->color() == engine::Color::white(); }, 1));
  // The return may begin a frame after the peak, so one frame is added to the expected second and
  // the tolerance is wider than above.
  EXPECT_NEAR(engine::Time::time() - start, 1.0 + kFrame, 2.5 * kFrame);
  EXPECT_NEAR(marker->transform()->localScale().x, 1.0f, 1e-5);

  // Stops partway through a beat, where the colour is between the two ends and a pulse that went
  // on or began again would change it.
  RunFor(0.2);
  marker->gameObject()->SetActive(false);
  const engine::Color held = sprite->color();
  marker->gameObject()->SetActive(true);
  RunFor(1);
  // Hiding ends the pulse for good: shown again for a second, the marker keeps the colour it had.
  // The glint, in contrast, starts over when its button returns.
  EXPECT_EQ(sprite->color(), held);
}

// ---- tabs ------------------------------------------------------------------

class TabsTest : public SpriteButtonsTest {
 protected:
  void SetUp() override {
    SpriteButtonsTest::SetUp();
    // The group must exist before the tabs are made, as each tab's setup parents it there. Tabs of
    // one group close each other.
    group = GameObject::Create("Tabs");
    first = Tab("Bus", true);
    second = Tab("Train", false);
    Frames(1);
  }
  PopUpTabScript* Tab(const std::string& name, bool openedOnStart) {
    // The content is created outside the factory, as a plain object in the scene, so the test can
    // reach it through the tab's field.
    GameObject* content = GameObject::Create(name + "Content");
    return Make<PopUpTabScript>(name, {0, 0, 0}, [=, this](PopUpTabScript* t) {
      t->gameObject()->transform()->SetParent(group->transform(), false);
      t->openedOnStart = openedOnStart;
      t->openSprite = open;
      t->activeSprite = activeSprite;
      t->inactiveSprite = inactive;
      t->inactiveIconSprite = inactiveIcon;
      t->content = content;
    });
  }
  // Gives an empty name for a tab without a sprite, so a check fails with a readable text and does
  // not read through a null pointer.
  static std::string Shown(PopUpTabScript* t) {
    auto& s = t->GetComponent<engine::SpriteRenderer>()->sprite;
    return s ? s->name : "";
  }

  // Set up with the fixture object itself, so they are ready when SetUp builds the first two tabs.
  std::shared_ptr<engine::Sprite> open = NamedSprite("open"), activeSprite = NamedSprite("active"),
                                  inactive = NamedSprite("inactive"),
                                  inactiveIcon = NamedSprite("inactive icon");
  GameObject* group = nullptr;
  PopUpTabScript* first = nullptr;
  PopUpTabScript* second = nullptr;
};

TEST_F(TabsTest, TheTabOpenedOnStartKeepsItsContentAndTheOthersHideTheirs) {
  EXPECT_TRUE(first->content->activeSelf());
  EXPECT_FALSE(second->content->activeSelf());
  // Kept as placed: an opened tab whose content was placed hidden does not
  // show it on its first frame.
  PopUpTabScript* placedHidden = Tab("Plane", true);
  placedHidden->content->SetActive(false);
  Frames(1);
  EXPECT_FALSE(placedHidden->content->activeSelf());
  EXPECT_TRUE(placedHidden->active);
}

TEST_F(TabsTest, ClickingTheOpenTabLeavesItOpen) {
  first->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(first->content->activeSelf());
  EXPECT_EQ(Shown(first), "open");
  EXPECT_FALSE(second->content->activeSelf());
  // The names mislead a little: "active" is the look of a closed tab that can be tapped, "open"
  // that of the chosen one and "inactive" that of a greyed-out one.
  EXPECT_EQ(Shown(second), "active");

  // Opening one tab has to close the other: both the contents and the sprites change places.
  second->gameObject()->SendMessage("Clicked");
  EXPECT_FALSE(first->content->activeSelf());
  EXPECT_EQ(Shown(first), "active");
  EXPECT_TRUE(second->content->activeSelf());
  EXPECT_EQ(Shown(second), "open");
}

TEST_F(TabsTest, AnInactiveTabGreysOutAndIgnoresTaps) {
  // SetTabActive finds the icon by this child name, so a tab whose child is called something else
  // counts as having no icon.
  GameObject* icon = GameObject::Create("VehicleIcon", second->transform());
  icon->AddComponent<engine::SpriteRenderer>();
  second->SetTabActive(false);
  EXPECT_EQ(Shown(second), "inactive");
  EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->sprite->name, "inactive icon");
  second->gameObject()->SendMessage("Clicked");
  EXPECT_FALSE(second->content->activeSelf());
  EXPECT_TRUE(first->content->activeSelf());

  // Makes the tab tappable again but does not open it; it takes the next tap to do that, and to
  // close the first tab.
  second->SetTabActive(true);
  EXPECT_EQ(Shown(second), "active");
  second->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(second->content->activeSelf());
  EXPECT_FALSE(first->content->activeSelf());
}

TEST_F(TabsTest, GreyingOutATabWithoutAnIconSaysSoAndStillGreysTheTab) {
  // The tab is opened first, so greying it out also has to hide content that is on show. The
  // absent icon leads to a warning, and the sprite and content must still change.
  second->gameObject()->SendMessage("Clicked");
  second->SetTabActive(false);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "has no VehicleIcon"));
  EXPECT_EQ(Shown(second), "inactive");
  EXPECT_FALSE(second->content->activeSelf());
}

}  // namespace
