// The popups a refused spend and the social pinpoint open: each opens from
// its name on the stack with its title, the shortfall its opener put into
// the parameter bundle, and a close button that takes it off the stack.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/MissingPopups.h"
#include "game/ui/NotEnoughPopup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"

using namespace game;
using engine::GameObject;

namespace {

class NotEnoughPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Player::Data().currentCitySceneName = "Paris";
    CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    stack = PopupsManager::Instance();
    Frames(1);
  }
  static std::string Label(GameObject* popup, const char* name) {
    for (auto* label : popup->GetComponentsInChildren<engine::TextLabel>(true))
      if (label->gameObject()->name() == name && label->gameObject()->activeInHierarchy())
        return label->text;
    return "";
  }

  PopupsManager* stack = nullptr;
};

TEST_F(NotEnoughPopupTest, EachTellsItsTitleAndTheShortfallAndClosesOnItsButton) {
  struct Case {
    const char* popup;
    void (*open)();
    const char* title;
    const char* amount;  // empty: no amount shown
  };
  const Case cases[] = {
      {CurrencyWallet::kNotEnoughCoinsPopup,
       [] { CurrencyManager::ShowInsufficientCoinsPopUp(1250); }, "Not enough coins",
       "You need 1,250 more coins."},
      {CurrencyWallet::kNotEnoughTicketsPopup,
       [] { CurrencyManager::ShowInsufficientTicketsPopUp(3); }, "Not enough tickets",
       "You need 3 more tickets."},
      // An amount left in the bundle by someone else is not the social popup's.
      {NotEnoughPopup::kSocialPopup,
       [] {
         ParameterPassing::PutParameter(CurrencyWallet::kAmountParameter, "7");
         PopupsManager::Instance()->ShowPopup(NotEnoughPopup::kSocialPopup);
       },
       "Play with friends", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    c.open();
    ASSERT_TRUE(RunUntil([&] { return GameObject::Find(c.popup) != nullptr; }, 5));
    RunFor(1);
    GameObject* popup = GameObject::Find(c.popup);
    ASSERT_EQ(stack->Popups.size(), 1u);
    EXPECT_EQ(Label(popup, "Title"), c.title);
    EXPECT_EQ(Label(popup, "AmountText"), c.amount);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << "no error opens it";

    ASSERT_TRUE(Tap(NotEnoughPopup::kCloseButton));
    ASSERT_TRUE(RunUntil([&] { return GameObject::Find(c.popup) == nullptr; }, 5));
    RunFor(1);
    EXPECT_TRUE(stack->Popups.empty());
    ParameterPassing::ClearParameter(CurrencyWallet::kAmountParameter);
  }
}

}  // namespace

namespace {

// A popup whose content comes later (here a scene no area builds, and a
// template under the popups' folder) opens nothing, logs no error,
// and is noted for a few seconds so a player can be told.
TEST_F(NotEnoughPopupTest, APopupNotInTheGameYetIsNotedAndOpensNothing) {
  struct Case {
    const char* name;
    bool resourceTemplate;
  };
  for (const Case& c : {Case{"ComingLaterPopup", false}, Case{"SeasonPassPopup", true}}) {
    SCOPED_TRACE(c.name);
    stack->ShowPopup(c.name, true, false, false, false, c.resourceTemplate);
    Frames(3);
    EXPECT_TRUE(stack->Popups.empty());
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
    EXPECT_TRUE(
        Logged(engine::LogLevel::Warning, std::string(missing_popups::kNotInTheGameLog) + c.name));
    EXPECT_EQ(missing_popups::Recent(), c.name);
    RunFor(missing_popups::kToldSeconds + 0.5);
    EXPECT_EQ(missing_popups::Recent(), std::nullopt);
  }
}

}  // namespace
