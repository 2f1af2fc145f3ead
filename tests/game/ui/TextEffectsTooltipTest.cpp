// Tooltip bubbles: the world one from the common content bundle of the
// loopback bundle server, and the canvas one from its template.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/ui/TooltipInfoScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Shows tooltip bubbles on behalf of a host object, then steps the game clock and checks where
// they stand and when they go. A world bubble needs InitBundles first, which runs Host's coroutine
// until its flag is set, and the bubble then appears some frames after the call. A canvas bubble
// needs no bundle and can be found as soon as ShowUI returns. The tests find bubbles by searching
// for their script, and watch their removal through a Ref, which turns null where a plain pointer
// would dangle.
struct Host : engine::Behaviour {
  bool ready = false;
  // The string is taken by value because a coroutine keeps its parameters in its own frame. A
  // reference to the caller's temporary would dangle after the first suspension.
  engine::Routine Init(std::string server) {
    co_await LoadingSceneScript::InitAssetBundles(std::move(server));
    ready = true;
  }
};

class TooltipTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    host_ = GameObject::Create("Host")->AddComponent<Host>();
  }

  void InitBundles() {
    host_->StartCoroutine(host_->Init(BaseUrl() + "bundles/"));
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(RunUntil([&] { return host_->ready; }));
  }
  static std::vector<TooltipInfoScript*> Tooltips() {
    return engine::FindObjectsOfType<TooltipInfoScript>();
  }
  // Gives null both when no bubble came in time and when there is more than one, so callers check
  // the result before using it. It suits only the first bubble of a test.
  TooltipInfoScript* WaitForTooltip() {
    RunUntil([] { return !Tooltips().empty(); });
    auto all = Tooltips();
    return all.size() == 1 ? all[0] : nullptr;
  }
  // A canvas with a button on it, off the canvas's origin.
  engine::Transform* CanvasButton() {
    GameObject* canvas = GameObject::Create("HUD");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* button = GameObject::Create("Energy", canvas->transform());
    button->AddComponent<engine::RectTransform>();
    // The offset is non-zero so that a bubble placed relative to the button can be told from one
    // placed relative to the canvas.
    button->transform()->set_localPosition({-300, 500, 0});
    return button->transform();
  }

  Host* host_;
};

TEST_F(TooltipTest, WorldBubbleIsPlacedScaledAndFlipped) {
  InitBundles();
  TooltipInfoScript::Show(host_, "Tap the sight", {2, 3, 0}, true, 1.5f, 1.5f, 0.4f);
  TooltipInfoScript* tip = WaitForTooltip();
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->IsUI);
  // The caller's z of 0 is replaced by -9, while x and y are kept.
  EXPECT_EQ(tip->transform()->position(), Vector3(2, 3, -9));
  // Flipping is a negative y scale on the bubble. The text gets a y scale of -1 of its own, so the
  // two signs cancel and the letters stand upright.
  EXPECT_EQ(tip->transform()->localScale(), Vector3(1.5f, -1.5f, 1));
  EXPECT_TRUE(tip->Background->flipY);
  EXPECT_EQ(tip->text->text, "Tap the sight");
  EXPECT_EQ(tip->text->transform()->localScale().y, -1);
  // The tail sits below the bubble's middle in the template; here it is
  // moved right in world units (after the bubble's own flip and scale).
  EXPECT_FLOAT_EQ(tip->tail->position().x, 2.4f);
  // A tail 0.85 below the middle, scaled by -1.5, ends up 1.275 above it, at y 4.275. The x shift
  // of 0.4 is not scaled: 2 + 0.4 gives 2.4, not 2.6.
  EXPECT_FLOAT_EQ(tip->tail->position().y, 3 + 0.85f * 1.5f);

  TooltipInfoScript::Show(host_, "Plain", {0, -1, 0});
  // The first bubble is still up, so the wait is for two, and the loop skips the first. This call
  // leaves out the last arguments and so checks their defaults: no flip and a scale of 1.
  RunUntil([] { return Tooltips().size() == 2; });
  for (TooltipInfoScript* t : Tooltips()) {
    if (t == tip) continue;
    EXPECT_EQ(t->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(t->Background->flipY);
    EXPECT_EQ(t->text->transform()->localScale().y, 1);
  }
}

TEST_F(TooltipTest, WorldBubbleStaysUntilTappedAndReactsToTheFirstTapOnly) {
  InitBundles();
  TooltipInfoScript::Show(host_, "Hello", {0, 0, 0});
  TooltipInfoScript* tip = WaitForTooltip();
  ASSERT_NE(tip, nullptr);
  engine::Ref<GameObject> bubble(tip->gameObject());
  // Ten seconds is well past the three after which a canvas bubble hides itself.
  RunFor(10);
  ASSERT_TRUE(bubble);

  bubble->SendMessage("Clicked");
  RunFor(0.25);
  EXPECT_NE(bubble->transform()->localScale().x, 1);  // in-back: out a little, then down
  // No frame runs between the two counts, so no tween can end in between, and a second closing
  // animation would show up as a higher number.
  const int tweens = engine::Tweens::ActiveCount();
  bubble->SendMessage("Clicked");
  EXPECT_EQ(engine::Tweens::ActiveCount(), tweens);
  RunFor(0.3);
  EXPECT_FALSE(bubble);
}

TEST_F(TooltipTest, NoBubbleWhenTheAssetCannotBeLoaded) {
  // The bundle loader was never given its server.
  TooltipInfoScript::Show(host_, "Hello", {0, 0, 0});
  // Waiting for the error proves that the load was tried and failed. The two extra frames give a
  // wrongly created bubble time to show up.
  ASSERT_TRUE(RunUntil([&] {
    return Logged(engine::LogLevel::Error, "Asset TooltipInfo not found in assets/common-assets");
  }));
  Frames(2);
  EXPECT_TRUE(Tooltips().empty());
}

TEST_F(TooltipTest, UIBubbleGrowsRisesAndHidesItselfAfterThreeSeconds) {
  engine::Transform* energy = CanvasButton();
  TooltipInfoScript::ShowUI(host_, "Energy refills over time", energy, {0, -200, 0});
  auto all = Tooltips();
  ASSERT_EQ(all.size(), 1u);
  TooltipInfoScript* tip = all[0];
  engine::Ref<GameObject> bubble(tip->gameObject());
  EXPECT_TRUE(tip->IsUI);
  EXPECT_EQ(tip->transform()->parent(), energy->parent());
  EXPECT_EQ(tip->transform()->localScale(), Vector3(0, 0, 0));
  ASSERT_FALSE(tip->uiTexts.empty());
  for (auto& label : tip->uiTexts) EXPECT_EQ(label->text, "Energy refills over time");
  // The bubble shares the button's parent, so the offset adds to the button's local position: 500
  // - 200 gives 300, and x stays at -300.
  EXPECT_EQ(tip->transform()->localPosition(), Vector3(-300, 300, 0));

  RunFor(0.6);
  EXPECT_EQ(tip->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(tip->cg->alpha, 1);
  RunFor(2.5);
  // At 3.1 seconds the bubble has risen by 100, from 300 to 400. It still exists because its
  // hiding has only just begun, and by 3.7 seconds it is gone.
  EXPECT_FLOAT_EQ(tip->transform()->localPosition().y, 400);
  ASSERT_TRUE(bubble);
  RunFor(0.6);
  EXPECT_FALSE(bubble);
}

TEST_F(TooltipTest, UIBubbleTappedEarlyFadesOnceAndItsLaterHideIsHarmless) {
  TooltipInfoScript::ShowUI(host_, "Chest", CanvasButton(), {-120, 0, 0});
  // at() throws on an empty list, so a missing bubble fails the test instead of reading past the
  // end.
  TooltipInfoScript* tip = Tooltips().at(0);
  engine::Ref<GameObject> bubble(tip->gameObject());
  RunFor(1);
  bubble->SendMessage("Clicked");
  RunFor(0.25);
  ASSERT_TRUE(bubble);
  EXPECT_LT(tip->cg->alpha, 1);
  const int tweens = engine::Tweens::ActiveCount();
  bubble->SendMessage("Clicked");
  EXPECT_EQ(engine::Tweens::ActiveCount(), tweens);
  RunFor(0.3);
  EXPECT_FALSE(bubble);
  // The hide routine runs on the caller, which outlives the bubble.
  RunFor(2);
  EXPECT_TRUE(host_);
}

// Covers both ways of having no place for a bubble: a target without a canvas above it, whose
// warning quotes the tooltip's text, and a null target.
TEST_F(TooltipTest, UIBubbleNeedsACanvas) {
  GameObject* loose = GameObject::Create("Loose");
  TooltipInfoScript::ShowUI(host_, "Nowhere", loose->transform(), {0, 0, 0});
  TooltipInfoScript::ShowUI(host_, "Nothing", nullptr, {0, 0, 0});
  Frames(2);
  EXPECT_TRUE(Tooltips().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "No canvas above the tooltip's target: Nowhere"));
}

TEST_F(TooltipTest, BubbleSpeedsUpTheAnimatorAmongItsChildren) {
  // Has to be registered before ShowUI, which builds its bubble at once. The builder takes the
  // usual template and adds an animator on a child, so the speed change must reach below the root.
  engine::Resources::Register(TooltipInfoScript::kUITemplatePath, [] {
    GameObject* root = TooltipInfoScript::BuildUITemplate();
    GameObject::Create("Glow", root->transform())->AddComponent<engine::Animator>();
    return root;
  });
  TooltipInfoScript::ShowUI(host_, "Fast", CanvasButton(), {0, 0, 0});
  auto* animator = Tooltips().at(0)->gameObject()->GetComponentInChildren<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->speed, 3);
}

}  // namespace
