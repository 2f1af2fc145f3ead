// Interface buttons: pointer handling of the button wrapper, its shine
// across interactable changes, the shine's own loop and the template's
// badge and icon download.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameTest.h"
#include "engine/CanvasGroup.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/ShineUIFx.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Builds buttons from registered prefabs, sends them pointer events directly and follows scale,
// alpha, sounds and shine over simulated frames. The make function returns the parts of a fresh
// clone, and listeners count the events its button raises. Most effects are animations, so the
// tests either sample each frame for a peak or run past the known duration and check the end
// state. Durations get an extra frame or a tolerance of a few frames, because a change can be seen
// only at a frame's end.
class InterfaceButtonsTest : public testing_support::GameTest {
 protected:
  // The audio handler is fetched once here, since ButtonSounding and the sound checks read its
  // sources through hub.
  void SetUp() override {
    GameTest::SetUp();
    hub = AudioHandler::Instance();
    Frames(1);
  }

  // Plain pointers into the clone, valid as long as it lives. The shine is null when the button
  // was made without one.
  struct Parts {
    BaseButton* button;
    ButtonTemplate* look;
    ShineUIFx* shine;
    engine::CanvasGroup* group;
  };

  // A button as content builds it: the button, its template with a
  // canvas group, and a shine whose glint is 40 wide. The fields are set
  // before the components wake.
  Parts Make(const std::string& name, bool withShine, bool useShine, bool interactable = true) {
    // The builder runs later than this call, so it captures its settings by value. Going through a
    // prefab is also why the finished object is called name plus "(Clone)", which the warning
    // check relies on.
    engine::Resources::Register("Test/" + name, [=] {
      GameObject* o = GameObject::Create(name);
      o->AddComponent<engine::RectTransform>();
      o->AddComponent<engine::UIButton>()->interactable = interactable;
      GameObject* visual = GameObject::Create("Template", o->transform());
      visual->AddComponent<engine::CanvasGroup>();
      auto* look = visual->AddComponent<ButtonTemplate>();
      GameObject* icon = GameObject::Create("Icon", visual->transform());
      look->Icon = icon->AddComponent<engine::UIImage>();
      look->Exclamation = GameObject::Create("Exclamation", visual->transform());
      if (withShine) {
        GameObject* fx = GameObject::Create("Shine", visual->transform());
        fx->AddComponent<engine::RectTransform>();
        GameObject* glint = GameObject::Create("Glint", fx->transform());
        auto* rect = glint->AddComponent<engine::RectTransform>();
        // The width matters to the shine tests: the glint rests one width to the left, at x = -40.
        rect->set_sizeDelta({40, 100});
        auto* shine = fx->AddComponent<ShineUIFx>();
        shine->shine = rect;
        look->ShineFx = shine;
      }
      auto* b = o->AddComponent<BaseButton>();
      b->buttonTemplate = look;
      b->useShine = useShine;
      return o;
    });
    GameObject* o = engine::Instantiate(engine::Resources::Load("Test/" + name));
    auto* b = o->GetComponent<BaseButton>();
    // The parts are looked up from the clone's own button, not taken from the pointers inside the
    // builder, which belong to the object the builder made.
    return {b, b->buttonTemplate.get(), b->buttonTemplate->ShineFx.get(),
            b->buttonTemplate->GetComponent<engine::CanvasGroup>()};
  }

  bool ButtonSounding() const {
    return hub->primaryButtonDown->isPlaying() || hub->secondaryButtonDown->isPlaying() ||
           hub->primaryButtonUp->isPlaying();
  }

  struct Counts {
    int down = 0, up = 0, enter = 0, exit = 0;
  };
  // The listeners hold a reference to the counts, so these must live as long as the button can
  // still raise events. Each test that counts uses one Counts per button.
  static void Count(BaseButton* b, Counts& c) {
    b->OnClickDown.AddListener([&c] { ++c.down; });
    b->OnClickUp.AddListener([&c] { ++c.up; });
    b->OnClickEnter.AddListener([&c] { ++c.enter; });
    b->OnClickExit.AddListener([&c] { ++c.exit; });
  }

  AudioHandler* hub = nullptr;
  engine::PointerEventData pointer;
};

TEST_F(InterfaceButtonsTest, AButtonThatIsNotInteractableNeitherAnimatesNorSoundsNorRaises) {
  Parts p = Make("Locked", false, false, false);
  Frames(1);
  Counts c;
  Count(p.button, c);
  p.button->OnPointerEnter(pointer);
  p.button->OnPointerDown(pointer);
  bool moved = false, sounded = false;
  // Sampled on each of 20 frames, because a short press animation or sound could be over again by
  // the last one.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    moved |= p.button->transform()->localScale() != Vector3(1, 1, 1);
    sounded |= ButtonSounding();
  }
  p.button->OnPointerUp(pointer);
  p.button->OnPointerExit(pointer);
  EXPECT_FALSE(moved);
  EXPECT_FALSE(sounded);
  EXPECT_FALSE(p.button->mouseover);
  EXPECT_EQ(c.down + c.up + c.enter + c.exit, 0);

  // The same presses on an interactable button do all three.
  p.button->set_Interactable(true);
  p.button->OnPointerDown(pointer);
  Frames(3);
  EXPECT_LT(p.button->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(hub->primaryButtonDown->isPlaying());
  // One, not two: the press made while the button was locked was dropped and not kept for later.
  EXPECT_EQ(c.down, 1);
  RunFor(0.3);
  EXPECT_EQ(p.button->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(InterfaceButtonsTest, ClickUpIsRaisedOnlyWhileThePointerIsOver) {
  // The press is counted in all three rows, even when the pointer never entered. Only the release
  // depends on hovering: enter, down, exit, up gives no click up, and neither does down, up
  // without an enter.
  const struct {
    const char* what;
    bool enter, exitBeforeUp;
    int ups;
  } cases[] = {
      {"entered and released over it", true, false, 1},
      {"entered, left, released outside", true, true, 0},
      {"never entered", false, false, 0},
  };
  for (const auto& c : cases) {
    Parts p = Make(c.what, false, false);
    Frames(1);
    Counts n;
    Count(p.button, n);
    if (c.enter) p.button->OnPointerEnter(pointer);
    p.button->OnPointerDown(pointer);
    if (c.exitBeforeUp) p.button->OnPointerExit(pointer);
    p.button->OnPointerUp(pointer);
    EXPECT_EQ(n.up, c.ups) << c.what;
    EXPECT_EQ(n.down, 1) << c.what;
    EXPECT_EQ(n.enter, c.enter ? 1 : 0) << c.what;
    EXPECT_EQ(n.exit, c.exitBeforeUp ? 1 : 0) << c.what;
  }
}

TEST_F(InterfaceButtonsTest, HoverGrowsTheButtonAndReturnsToItsCreationScale) {
  Parts p = Make("Hover", false, false);
  Frames(1);
  p.button->OnPointerEnter(pointer);
  // Hovering is a single pulse, not a lasting state. The scale climbs to 1.1 and is back at 1
  // within the 40 frames although the pointer never leaves, so only the running maximum shows the
  // growth.
  float peak = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    peak = std::max(peak, p.button->transform()->localScale().x);
  }
  EXPECT_NEAR(peak, 1.1f, 1e-4);
  EXPECT_EQ(p.button->transform()->localScale(), Vector3(1, 1, 1));
  // A press during the hover cancels it and still ends at the creation scale.
  p.button->OnPointerEnter(pointer);
  Frames(6);
  // The press arrives while the button is still enlarged. If it took the scale of that moment as
  // its base, it would not end at exactly 1.
  p.button->OnPointerDown(pointer);
  RunFor(0.3);
  EXPECT_EQ(p.button->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(InterfaceButtonsTest, NotInteractableStopsTheShineAtOnceAndFadesTheButton) {
  Parts p = Make("Shiny", true, true);
  Frames(1);
  ASSERT_TRUE(p.shine->IsEnabled);

  p.button->set_Interactable(false);
  EXPECT_FALSE(p.shine->IsEnabled);
  // This flag remembers that the shine was running when the button was locked; unlocking starts it
  // again because of it.
  EXPECT_TRUE(p.button->UsedShineOnInteractable);
  EXPECT_FALSE(p.button->Button()->interactable);
  // The fade from 1 to 0.5 takes a quarter of a second, so half of that time must show a value in
  // between, and the other half plus a frame the final one.
  RunFor(0.125);
  EXPECT_GT(p.group->alpha, 0.5f);
  EXPECT_LT(p.group->alpha, 1.0f);
  RunFor(0.125 + kFrame);
  EXPECT_FLOAT_EQ(p.group->alpha, 0.5f);
  // No sweep comes while it is locked.
  RunFor(6);
  EXPECT_EQ(p.button->transform()->localScale(), Vector3(1, 1, 1));

  p.button->set_Interactable(true);
  EXPECT_TRUE(p.shine->IsEnabled);
  RunFor(0.25 + kFrame);
  EXPECT_FLOAT_EQ(p.group->alpha, 1.0f);
}

TEST_F(InterfaceButtonsTest, ShineWithDefaultsWaitsFiveSecondsThenSweepsWhileTheButtonPulses) {
  // The button does not start the shine by itself here, so the test knows the exact moment from
  // which the five seconds count.
  Parts p = Make("Shiny", true, false);
  Frames(1);
  engine::RectTransform* glint = p.shine->shine.get();
  // Set apart: hidden and one width to the left.
  EXPECT_FALSE(glint->gameObject()->activeSelf());
  const float rest = glint->anchoredPosition().x;
  EXPECT_FLOAT_EQ(rest, -40);

  GameObject* target = p.button->gameObject();
  p.shine->StartShine(target, {1, 1, 1});
  const double started = engine::Time::time();
  // The glint is switched on right at the start, but it stays at its rest position until the wait
  // is over.
  EXPECT_TRUE(glint->gameObject()->activeSelf());

  // -1 means not seen yet. Each later mark needs the earlier one: the first movement sets the
  // start, the return to rest the end, and the next movement the second sweep. That takes about 5
  // + 0.4 + 5 = 10.4 seconds, which the 11 seconds of the loop cover.
  double sweepStart = -1, sweepEnd = -1, secondSweep = -1;
  float peakScale = 0, farthest = rest;
  while (engine::Time::time() - started < 11) {
    Frames(1);
    const double t = engine::Time::time() - started;
    const bool moving = glint->anchoredPosition().x != rest;
    if (moving && sweepStart < 0) sweepStart = t;
    if (!moving && sweepStart >= 0 && sweepEnd < 0) sweepEnd = t;
    if (moving && sweepEnd >= 0 && secondSweep < 0) secondSweep = t;
    if (sweepEnd < 0) {
      peakScale = std::max(peakScale, target->transform()->localScale().x);
      farthest = std::max(farthest, glint->anchoredPosition().x);
    }
  }
  EXPECT_NEAR(sweepStart, 5, 2.5 * kFrame);
  EXPECT_NEAR(sweepEnd - sweepStart, 0.4, 2.5 * kFrame);
  EXPECT_NEAR(secondSweep - sweepEnd, 5, 2.5 * kFrame);
  EXPECT_NEAR(peakScale, 1.05f, 1e-3);
  // The glint has to get beyond -40 + 2.5 * 40 = 60, so it crosses well over its own width.
  EXPECT_GT(farthest, rest + 2.5f * 40);
  EXPECT_EQ(target->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(InterfaceButtonsTest, ShineAsksToStopEndsAfterTheNextSweep) {
  Parts p = Make("Shiny", true, true);
  Frames(1);
  p.button->EnableShine(false);
  // Switching off only sets a flag: the shine stays enabled through the current wait and one more
  // sweep.
  EXPECT_TRUE(p.shine->stopOnNextLoopEnd);
  EXPECT_TRUE(p.shine->IsEnabled);
  // Wait and sweep take 5 + 0.4 seconds, so 5.5 ends just after the sweep.
  RunFor(5.5);
  EXPECT_FALSE(p.shine->IsEnabled);
  EXPECT_FALSE(p.shine->shine->gameObject()->activeSelf());
}

TEST_F(InterfaceButtonsTest, EnableShineWaitsForInteractableAndNeedsAShine) {
  Parts locked = Make("Locked", true, false, false);
  Frames(1);
  // A locked button does not start the shine but notes the request, and set_Interactable(true)
  // then carries it out.
  locked.button->EnableShine(true);
  EXPECT_FALSE(locked.shine->IsEnabled);
  EXPECT_TRUE(locked.button->UsedShineOnInteractable);
  locked.button->set_Interactable(true);
  EXPECT_TRUE(locked.shine->IsEnabled);

  Parts plain = Make("Plain", false, false);
  Frames(1);
  // Without a shine the wish is still stored in useShine, yet nothing is noted for unlocking, and
  // a warning is logged.
  plain.button->EnableShine(true);
  EXPECT_TRUE(plain.button->useShine);
  EXPECT_FALSE(plain.button->UsedShineOnInteractable);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Plain(Clone) has no shine"));
}

TEST_F(InterfaceButtonsTest, ShowingPopsInAndHidingShrinksFirst) {
  Parts p = Make("Popping", false, false);
  p.button->doOnEnableAnim = true;
  p.button->doOnDisableAnim = true;
  Frames(1);
  p.button->SetEnabled(false);
  // Hiding is not immediate: the object has to stay active while it shrinks, and goes inactive
  // once that second is over.
  EXPECT_TRUE(p.button->gameObject()->activeSelf());
  RunFor(1 + kFrame);
  EXPECT_FALSE(p.button->gameObject()->activeSelf());

  p.button->SetEnabled(true);
  EXPECT_TRUE(p.button->gameObject()->activeSelf());
  // The scale drops to zero within the call itself, so the button does not show at full size for a
  // frame before it pops in.
  EXPECT_EQ(p.button->transform()->localScale(), Vector3(0, 0, 0));
  RunFor(1 + kFrame);
  EXPECT_EQ(p.button->transform()->localScale(), Vector3(1, 1, 1));
  // Showing a shown button again does nothing unless asked to redo it.
  p.button->SetEnabled(true);
  EXPECT_EQ(p.button->transform()->localScale(), Vector3(1, 1, 1));
  // The third argument asks for the redo, and the animation starts over from zero on a button
  // already shown.
  p.button->SetEnabled(true, false, true);
  EXPECT_EQ(p.button->transform()->localScale(), Vector3(0, 0, 0));
}

TEST_F(InterfaceButtonsTest, IconsShowExactlyWhenTheyHaveAPicture) {
  Parts p = Make("Icons", false, false);
  Frames(1);
  auto sprite = std::make_shared<engine::Sprite>();
  p.button->SetIcon(sprite);
  EXPECT_TRUE(p.look->Icon->gameObject()->activeSelf());
  EXPECT_EQ(p.look->Icon->sprite, sprite);
  p.button->SetIcon(nullptr);
  EXPECT_FALSE(p.look->Icon->gameObject()->activeSelf());

  p.look->EnableExclamation(false);
  EXPECT_FALSE(p.look->Exclamation->activeSelf());
  p.look->EnableExclamation(true);
  EXPECT_TRUE(p.look->Exclamation->activeSelf());
}

TEST_F(InterfaceButtonsTest, AFailedIconDownloadOfAHiddenButtonLeavesAPlainWhiteIcon) {
  TrekvaleManager::Init();
  Parts p = Make("Hidden", false, false);
  Frames(1);
  // A red, faint colour and a sprite are set first, so the white colour and the missing sprite at
  // the end can only come from the failed load.
  p.look->Icon->set_color(engine::Color(1, 0, 0, 0.3f));
  p.look->Icon->sprite = std::make_shared<engine::Sprite>();
  // Inactive before the load is requested, so finishing the download must not depend on the button
  // being active.
  p.button->gameObject()->SetActive(false);
  p.look->LoadIconImage(BaseUrl() + "/no-such-picture.png");
  ASSERT_TRUE(RunUntil([&] { return p.look->Icon->color() == engine::Color::white(); }));
  EXPECT_EQ(p.look->Icon->sprite, nullptr);
}

}  // namespace
