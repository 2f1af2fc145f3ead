// The level button and the level bar: the tap that opens the level popup
// with the player's level and ignores taps for a second after, and the
// bar's fill as a scale, eased and kept for the next city.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/XpLevelButton.h"
#include "game/city/XpProgressBar.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/startup/GameContent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class XpLevelTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterGameContent();
    // The level popup as it opens: it reads the level it was given.
    engine::SceneManager::Register(XpLevelButton::kPopupName, [this](engine::Scene&) {
      ++opened_;
      auto bundle = ParameterPassing::GetParameterBundle();
      levels_ += bundle ? bundle->at(XpLevelButton::kLevelParameter) : "?";
      GameObject::Create(XpLevelButton::kPopupName)->AddComponent<Popup>();
    });
  }
  XpProgressBar* Bar() {
    auto* bar = GameObject::Create("Bar")->AddComponent<XpProgressBar>();
    Frames(1);
    return bar;
  }
  static float ScaleX(const XpProgressBar* bar) { return bar->transform()->localScale().x; }

  int opened_ = 0;
  std::string levels_;
};

TEST_F(XpLevelTest, ATapOpensTheLevelPopupWithTheLevelAndTapsWithinASecondAreIgnored) {
  CurrencyManager::Data().backpackLevel = 7;
  GameObject* button = GameObject::Create("LevelButton");
  button->transform()->set_position({-1, 3, 0});
  button->AddComponent<XpLevelButton>();
  Frames(1);

  button->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return opened_ == 1; }, 0.5));
  EXPECT_EQ(levels_, "7");
  // Closed at once, so only the button can hold the next tap back.
  PopupsManager::Instance()->CloseAllPopups();
  RunFor(0.3);
  button->SendMessage("Clicked");
  RunFor(0.3);
  EXPECT_EQ(opened_, 1) << "a second tap within 1 s opened it again";

  RunFor(0.5);
  CurrencyManager::Data().backpackLevel = 8;
  button->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return opened_ == 2; }, 2));
  EXPECT_EQ(levels_, "78");
}

TEST_F(XpLevelTest, TheBarsFillIsItsScaleBetweenEmptyAndFull) {
  struct Case {
    float fill;
    float scale;
  };
  // Nothing shows as the empty scale, too much as full.
  const Case cases[] = {{0.5f, 1.0855f}, {1, 2.17f},   {3, 2.17f},
                        {0, 0.001f},     {-1, 0.001f}, {0.25f, 0.54325f}};
  XpProgressBar* bar = Bar();
  EXPECT_EQ(bar->transform()->localScale(), Vector3(0, 1, 1)) << "the first bar of a run";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    bar->SetCapacity(c.fill);
    EXPECT_NEAR(XpProgressBar::FillFactor(), c.scale, 1e-5f);
    RunFor(bar->animationTime + 0.05);
    EXPECT_NEAR(ScaleX(bar), c.scale, 1e-5f);
  }
}

TEST_F(XpLevelTest, TheBarEasesLinearlyAndANewValueTakesOverFromWhereItIs) {
  XpProgressBar* bar = Bar();
  bar->SetCapacity(1);
  RunFor(0.25);
  // One frame of 1/60 s either way of the middle.
  EXPECT_NEAR(ScaleX(bar), 2.17f / 2, 0.1f);
  const float halfway = ScaleX(bar);
  bar->SetCapacity(0);
  EXPECT_EQ(bar->startScaleX, halfway);
  RunFor(bar->animationTime + 0.05);
  EXPECT_NEAR(ScaleX(bar), 0.001f, 1e-5f) << "the earlier change went on";

  bar->SetCapacity(0.5f);
  RunFor(bar->animationTime + 0.05);
  engine::Destroy(bar->gameObject());
  Frames(1);
  EXPECT_EQ(Bar()->transform()->localScale(), Vector3(XpProgressBar::FillFactor(), 1, 1));
  EXPECT_NEAR(XpProgressBar::FillFactor(), 1.0855f, 1e-5f);
}

}  // namespace
