// The question a running job game asks before the player leaves it: each
// answer runs its own callback once and closes the popup, the back key
// answers No, the popup sits above whatever the popup stack shows, and a
// popup without callbacks only closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameTest.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"

using namespace game;
using engine::GameObject;

namespace {

class ExitGamePopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    CameraHandler::BuildRig();
    Frames(1);
  }
  void TearDown() override { engine::Time::set_timeScale(1); }

  // Shows the question with callbacks that count their calls.
  ExitGamePopupScript* Show(bool withCallbacks = true) {
    if (withCallbacks)
      ExitGamePopupScript::Show([this] { ++yes; }, [this] { ++no; });
    else
      ExitGamePopupScript::Show(nullptr, nullptr);
    Frames(2);
    return Popup();
  }
  static ExitGamePopupScript* Popup() {
    GameObject* o = GameObject::Find(ExitGamePopupScript::kSceneName);
    return o ? o->GetComponent<ExitGamePopupScript>() : nullptr;
  }
  void Tap(const char* button) {
    GameObject* o = GameObject::Find(button);
    ASSERT_NE(o, nullptr) << button;
    o->SendMessage("Clicked");
    Frames(1);
  }

  int yes = 0;
  int no = 0;
};

TEST_F(ExitGamePopupTest, EachAnswerRunsItsCallbackOnceAndClosesAfterItsAnimation) {
  const struct {
    const char* button;
    int yes, no;
  } cases[] = {{"YesButton", 1, 0}, {"NoButton", 0, 1}, {"CloseButton", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    yes = no = 0;
    ExitGamePopupScript* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ExitGamePopupScript::Showing());
    EXPECT_TRUE(GameObject::Find("TwoButtonsContainer"));
    EXPECT_FALSE(GameObject::Find("OneButtonContainer"));
    EXPECT_FLOAT_EQ(popup->transform()->position().z, ExitGamePopupScript::kZ);

    Tap(c.button);
    // A second answer while it closes changes nothing.
    Tap("YesButton");
    world().input().PressBack();
    Frames(1);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_FALSE(ExitGamePopupScript::Showing());
    EXPECT_TRUE(popup->ContentAnimator->GetBool(ExitGamePopupScript::kCloseParameter));
    RunFor(0.5);
    EXPECT_NE(Popup(), nullptr) << "gone before its close animation";
    RunFor(0.2);
    EXPECT_EQ(Popup(), nullptr);
  }
}

TEST_F(ExitGamePopupTest, TheBackKeyAnswersNo) {
  ASSERT_NE(Show(), nullptr);
  world().input().PressBack();
  Frames(2);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_FALSE(ExitGamePopupScript::Showing());
  RunFor(0.7);
  EXPECT_EQ(Popup(), nullptr);
}

// The game stops the clock before asking; the answer that starts it again
// lets the popup's own close run out.
TEST_F(ExitGamePopupTest, AnAnswerThatRestoresTheClockLetsThePopupClose) {
  engine::Time::set_timeScale(0);
  ExitGamePopupScript::Show([] { engine::Time::set_timeScale(1); }, nullptr);
  Frames(2);
  ASSERT_NE(Popup(), nullptr);
  Tap("YesButton");
  RunFor(0.7);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ExitGamePopupTest, WithoutCallbacksEitherAnswerOnlyCloses) {
  for (const char* button : {"YesButton", "NoButton"}) {
    SCOPED_TRACE(button);
    ASSERT_NE(Show(false), nullptr);
    EXPECT_TRUE(ExitGamePopupScript::Showing());
    Tap(button);
    EXPECT_FALSE(ExitGamePopupScript::Showing());
    RunFor(0.7);
    EXPECT_EQ(Popup(), nullptr);
  }
}

TEST_F(ExitGamePopupTest, SitsAboveTheTopmostPopupOfTheStack) {
  const struct {
    const char* name;
    int topOrder;  // 0: no popup open
    int expected;
  } cases[] = {{"no popup", 0, 200}, {"over a popup of 350", 350, 450}};
  PopupsManager* stack = PopupsManager::Instance();
  Frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stack->Popups.clear();
    if (c.topOrder) {
      GameObject* open = GameObject::Create("OpenPopup");
      open->AddComponent<game::Popup>();
      open->AddComponent<SetSortingOrder>()->sortingOrder = c.topOrder;
      stack->Popups.emplace_back(open);
    }
    ExitGamePopupScript* popup = Show();
    ASSERT_NE(popup, nullptr);
    auto* order = popup->GetComponent<SetSortingOrder>();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->sortingOrder, c.expected);
    popup->NoClicked();
    RunFor(0.7);
  }
}

}  // namespace
