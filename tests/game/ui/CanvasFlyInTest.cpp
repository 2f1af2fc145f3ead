// The canvas fly-in under a popup's canvas: the icons and the label, the
// single pulse of the target, the callback once everything has landed, the
// custom picture, and callers, types and targets it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/FastCanvasCurrencyReceived.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Far from the target at (800, 1700): the two lie about 1655 apart, so an icon within 150 of its
// start cannot pass for one that has landed.
const Vector3 kStart{100, 200, 0};

// Everything is built in SetUpWorld because the tests use these raw pointers again straight after
// RestartWorld, so they must be set anew for each world.
class CanvasFlyInTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>()->set_sizeDelta({1080, 1920});
    caller = GameObject::Create("Popup", canvasObject->transform());
    caller->AddComponent<engine::RectTransform>();
    GameObject* button = GameObject::Create("Button", caller->transform());
    button->AddComponent<engine::RectTransform>();
    // The effect is started from the button, two levels below the canvas, so looking only at the
    // caller or its direct parent would find no canvas.
    callerChild = button;
    target = GameObject::Create("Target", canvasObject->transform());
    target->AddComponent<engine::RectTransform>();
    target->transform()->set_position({800, 1700, 0});
  }

  // Searches the whole world, so icons of several effects come back together and have to be told
  // apart by their parent.
  static std::vector<FastCanvasCurrencyReceivedItem*> Items() {
    return engine::FindObjectsOfType<FastCanvasCurrencyReceivedItem>();
  }
  // Resets the counters first, so each call counts only its own callback. The time is taken just
  // before Init and captured by value, because the callback runs long after this method has
  // returned.
  FastCanvasCurrencyReceived* Start(FastCanvasCurrencyReceivedType type, int64_t amount,
                                    std::shared_ptr<engine::Sprite> sprite = nullptr) {
    completions = 0;
    completedAt = -1;
    const double t0 = engine::Time::time();
    return FastCanvasCurrencyReceived::Init(callerChild, type, amount, kStart, target, 1,
                                            std::move(sprite), [this, t0] {
                                              ++completions;
                                              completedAt = engine::Time::time() - t0;
                                            });
  }

  engine::Canvas* canvas = nullptr;
  GameObject* caller = nullptr;
  GameObject* callerChild = nullptr;
  GameObject* target = nullptr;
  int completions = 0;
  // Seconds from Start to the callback; -1 until it has run.
  double completedAt = -1;
};

TEST_F(CanvasFlyInTest, IconsLandOnTheTargetWhichPulsesOnceAndTheCallerHearsBackOnce) {
  struct Case {
    const char* name;
    int64_t amount;
    // One icon per unit up to a limit of 30: 4 gives 4 and 100 gives 30. With 0 only the label
    // runs.
    size_t icons;
  } cases[] = {{"nothing", 0, 0}, {"a few", 4, 4}, {"a hundred", 100, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The emptied effect of the case before stays under the canvas, and without a new world it
    // would satisfy the last check of this loop by itself.
    RestartWorld();
    FastCanvasCurrencyReceived* effect = Start(FastCanvasCurrencyReceivedType::Coins, c.amount);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), canvas->transform());
    EXPECT_EQ(effect->Amount->text, "+" + TrekvaleManager::GetPrettyNumber(c.amount));
    EXPECT_EQ(Items().size(), c.icons);
    // Each icon goes in front of the template, behind the label and the
    // icons before it.
    if (c.icons > 0) {
      EXPECT_EQ(effect->transform()->children().back(), effect->Amount->transform());
    }

    float smallest = 1;
    // These stay at -1 when nothing was seen, which is how the case without icons shows that the
    // target never pulsed.
    double firstDip = -1, lastDip = -1, lastWithIcons = -1;
    const double t0 = engine::Time::time();
    // Four seconds outlast the slowest icon: 0.2 + 0.75 + 1.2 + 0.75 = 2.9 s to land, and 0.8 s
    // more for the pulse make 3.7 s.
    while (engine::Time::time() - t0 < 4) {
      Frames(1);
      const float s = target->transform()->localScale().x;
      const double t = engine::Time::time() - t0;
      if (!Items().empty()) lastWithIcons = t;
      // The small margin keeps rounding at full size from counting as a dip.
      if (s < 1 - 1e-5f) {
        if (firstDip < 0) firstDip = t;
        lastDip = t;
        smallest = std::min(smallest, s);
      }
    }
    EXPECT_EQ(completions, 1);
    // Both times count from the same moment, as no frame runs between Start and t0. The strict
    // comparison means that no icon was left at the end of the frame that called back.
    EXPECT_GT(completedAt, lastWithIcons) << "called back with icons still flying";
    EXPECT_EQ(effect->CurrentItems, 0);
    if (c.amount == 0) {
      // The label alone: 0.1 s of wait and 2.5 s of rise.
      EXPECT_NEAR(completedAt, 2.6, 0.05);
      EXPECT_LT(firstDip, 0) << "pulsed without an icon";
    } else {
      // With icons the label's 2.6 s is only a lower bound, since the last icon may need up to 2.9
      // s.
      EXPECT_GE(completedAt, 2.6 - 0.05);
      // One pulse: down to 0.9 and back twice in four legs of 0.2 s.
      EXPECT_NEAR(smallest, 0.9f, 0.01f);
      // Icons can land up to 0.4 s apart, so a pulse begun anew by each of them could stretch the
      // dip past the 0.8 s of a single one.
      EXPECT_LE(lastDip - firstDip, 0.8 + 0.05);
    }
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(Items().empty());
    // The emptied effect stays under the canvas.
    EXPECT_NE(engine::FindObjectOfType<FastCanvasCurrencyReceived>(), nullptr);
  }
}

// One icon by itself: where each leg leaves it.
TEST_F(CanvasFlyInTest, AnIconSpreadsAroundTheStartAndLandsFadedOnTheTarget) {
  // Delay, resting place and wait differ within their ranges, so a single run would try just one
  // point of each.
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(run);
    GameObject* o = GameObject::Create("Item", canvas->transform());
    o->AddComponent<engine::RectTransform>();
    auto* item = o->AddComponent<FastCanvasCurrencyReceivedItem>();
    GameObject* icon = GameObject::Create("Icon", o->transform());
    icon->AddComponent<engine::RectTransform>();
    // The work is split over two objects: the outer one scales, while this child picture moves and
    // fades. The checks below read scale from one and position and alpha from the other.
    item->Icon = icon->AddComponent<engine::UIImage>();
    engine::Ref<FastCanvasCurrencyReceivedItem> ref(item);

    Vector3 landed{-1, -1, -1};
    float alpha = -1;
    double arrivedAt = -1;
    const double t0 = engine::Time::time();
    // The item is gone by the time the run ends, so its last state has to be read inside the
    // callback. Capturing locals by reference holds because the 3.5 s run below outlasts the
    // latest landing at 2.9 s.
    item->Appear(kStart, target, 1, [&] {
      landed = item->Icon->transform()->position();
      alpha = item->Icon->alpha();
      arrivedAt = engine::Time::time() - t0;
    });
    EXPECT_EQ(o->transform()->localScale(), Vector3(0));
    EXPECT_FLOAT_EQ(item->Icon->alpha(), 0);
    // After at most 0.2 s of delay and 0.75 s of spreading it waits out
    // there, within 150 of the start.
    RunFor(0.2 + 0.75 + 0.05);
    EXPECT_EQ(o->transform()->localScale(), Vector3(1));
    EXPECT_FLOAT_EQ(item->Icon->alpha(), 1);
    EXPECT_LE(glm::length(item->Icon->transform()->position() - kStart), 150.0f + 1e-3f);
    RunFor(2.5);
    EXPECT_FALSE(ref);
    const Vector3 aim = target->transform()->position();
    EXPECT_NEAR(landed.x, aim.x, 1e-3);
    EXPECT_NEAR(landed.y, aim.y, 1e-3);
    EXPECT_FLOAT_EQ(alpha, 0) << "landed without fading";
    // Delay, spread, a wait of 1 to 1.2 s and the 0.75 s dive.
    EXPECT_GE(arrivedAt, 0.75 + 1 + 0.75 - 0.05);
    EXPECT_LE(arrivedAt, 0.2 + 0.75 + 1.2 + 0.75 + 0.05);
  }
}

TEST_F(CanvasFlyInTest, ACustomPictureReplacesTheConfiguredOne) {
  auto picture = std::make_shared<engine::Sprite>();
  picture->name = "Souvenir";
  FastCanvasCurrencyReceived* effect = Start(FastCanvasCurrencyReceivedType::Item, 5, picture);
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(Items().size(), 5u);
  // Compares the pointers, so each icon must share the very sprite passed in, not one that merely
  // has its name.
  for (auto* item : Items()) EXPECT_EQ(item->Icon->sprite, picture);

  // Without one, the type's own picture.
  FastCanvasCurrencyReceived* coins = Start(FastCanvasCurrencyReceivedType::Coins, 2);
  ASSERT_NE(coins, nullptr);
  // No frame has run since the first effect started, so its five icons are still found along with
  // the two new ones. The parent picks out the coins.
  for (auto* item : Items())
    if (item->transform()->parent() == coins->transform()) {
      ASSERT_NE(item->Icon->sprite, nullptr);
      EXPECT_EQ(item->Icon->sprite->name, "Coins");
    }
}

TEST_F(CanvasFlyInTest, NoCanvasGivesNullAndAnError) {
  GameObject* loose = GameObject::Create("Loose");
  // The cast gives both entries one type; a bare nullptr would leave the list's type undeducible.
  for (GameObject* who : {loose, static_cast<GameObject*>(nullptr)}) {
    EXPECT_EQ(
        FastCanvasCurrencyReceived::Init(who, FastCanvasCurrencyReceivedType::Coins, 10, kStart,
                                         target, 1, nullptr, [this] { ++completions; }),
        nullptr);
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Error, FastCanvasCurrencyReceived::kNoCanvasError));
  EXPECT_EQ(engine::FindObjectOfType<FastCanvasCurrencyReceived>(), nullptr);
  // Longer than a whole effect takes, so a late callback would still be counted.
  RunFor(4);
  EXPECT_EQ(completions, 0);
}

TEST_F(CanvasFlyInTest, ATypeWithoutConfigurationShowsNothingAndNeverCallsBack) {
  struct Case {
    const char* name;
    FastCanvasCurrencyReceivedType type;
    bool dropItemConfig;
    const char* error;
  } cases[] = {
      {"type outside the list", static_cast<FastCanvasCurrencyReceivedType>(42), false,
       "FastCanvasCurrencyReceived: no config for type 42"},
      {"configuration missing", FastCanvasCurrencyReceivedType::Item, true,
       "FastCanvasCurrencyReceived: no config for type Item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    completions = 0;
    // An amount of 0 yields a live effect with only a label. The 3 s that follow outlast its 2.6
    // s, so the text and the item count are at rest before the bad request arrives.
    FastCanvasCurrencyReceived* effect = FastCanvasCurrencyReceived::Init(
        callerChild, FastCanvasCurrencyReceivedType::Gem, 0, kStart, target);
    ASSERT_NE(effect, nullptr);
    RunFor(3);
    if (c.dropItemConfig) {
      auto& configs = effect->CollectableConfigs;
      configs.erase(std::remove_if(configs.begin(), configs.end(),
                                   [](const auto& config) {
                                     return config.Type == FastCanvasCurrencyReceivedType::Item;
                                   }),
                    configs.end());
    }
    const std::string before = effect->Amount->text;
    // Goes to the existing effect, because that is the one whose configuration list was cut above.
    effect->Receive(c.type, kStart, 12, target, 1, nullptr, [this] { ++completions; });
    EXPECT_TRUE(Logged(engine::LogLevel::Error, c.error));
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(effect->Amount->text, before);
    EXPECT_EQ(effect->CurrentItems, 0);
    RunFor(4);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 1.0f);
  }
}

TEST_F(CanvasFlyInTest, ATargetGoneOrMissingStillEndsTheEffect) {
  struct Case {
    const char* name;
    bool noTarget;
    bool destroyTarget;
  } cases[] = {{"no target", true, false}, {"target destroyed in flight", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    completions = 0;
    FastCanvasCurrencyReceived::Init(callerChild, FastCanvasCurrencyReceivedType::Energy, 8, kStart,
                                     c.noTarget ? nullptr : target, 2, nullptr,
                                     [this] { ++completions; });
    // Destroyed before the first frame, while the earliest dive starts after 1.75 s, so each of
    // the eight icons has lost its target by the time it heads there.
    if (c.destroyTarget) engine::Destroy(target);
    RunFor(4);
    // Exactly one callback is due even with nowhere to land, or a caller waiting for it would
    // hang.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Items().empty());
  }
}

}  // namespace
