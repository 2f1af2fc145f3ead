// The handlers through which a lower area reaches a higher one: the game's
// registration fills every one, and a lower area left alone (its handler
// unset) does nothing instead of failing.
#include <gtest/gtest.h>

#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/city/CityController.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/economy/UserDataManager.h"
#include "game/minigames/framework/JobResults.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/street/SingleQuestionController.h"
#include "game/services/GDPRPopup.h"
#include "game/services/Trekvale.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/RestartOnClick.h"

using namespace game;
using engine::GameObject;

namespace {

// Clears a handler set for one test and puts the registered one back.
template <typename H>
class Unset {
 public:
  // The copy into saved_ has to come before the body empties hooks_, and it does because the
  // members are initialised first. The reference reaches the handlers the game itself uses, so the
  // change is seen by all code until this object goes.
  explicit Unset(H& hooks) : hooks_(hooks), saved_(hooks) { hooks_ = H{}; }
  // Restoring in the destructor also covers a fatal assertion that leaves the test early, so later
  // tests find the handlers set again.
  ~Unset() { hooks_ = saved_; }
  // A copy would write the saved handlers back at its own end, while the first object should still
  // be holding them unset.
  Unset(const Unset&) = delete;
  Unset& operator=(const Unset&) = delete;

 private:
  H& hooks_;
  H saved_;
};

class AreaHooksTest : public testing_support::GameTest {};

// The list is kept by hand: a handler added to one of the Hooks structs is checked only once it
// has a row here.
TEST_F(AreaHooksTest, TheGameRegistrationFillsEveryHandler) {
  // The handlers differ in type, so each is reduced to whether it is set; the name is there for
  // the failure message.
  struct Slot {
    const char* name;
    bool set;
  };
  const std::vector<Slot> slots = {
      {"RestartOnClick.dropUserData", bool(RestartOnClick::hooks().dropUserData)},
      {"Trekvale.trekvaleDayRead", bool(Trekvale::hooks().trekvaleDayRead)},
      {"SimplePopupHandler.closeOnClick", bool(SimplePopupHandler::hooks().closeOnClick)},
      {"SimplePopupHandler.restartOnClick", bool(SimplePopupHandler::hooks().restartOnClick)},
      {"CityController.startResults", bool(CityController::hooks().startResults)},
      {"CityController.timelinePending", bool(CityController::hooks().timelinePending)},
      {"ReceivedItemScript.refreshResults", bool(ReceivedItemScript::hooks().refreshResults)},
      {"QuestionController.refreshResults", bool(QuestionController::hooks().refreshResults)},
      {"SingleQuestionController.refreshResults",
       bool(SingleQuestionController::hooks().refreshResults)},
      {"CurrencyManager.timelineLoadingDone", bool(CurrencyManager::hooks().timelineLoadingDone)},
      {"JobResults.sceneLoadUnderWay", bool(JobResults::hooks().sceneLoadUnderWay)},
      {"GDPRPopup.showScriptError", bool(GDPRPopup::hooks().showScriptError)},
      {"OpenPopupButton.timeBasedEnergy", bool(OpenPopupButton::hooks().timeBasedEnergy)},
      {"WwwManager.energyPerHour", bool(WwwManager::hooks().energyPerHour)},
      {"WwwManager.timeBasedEnergy", bool(WwwManager::hooks().timeBasedEnergy)},
      {"TrekvaleManager.popupsOpen", bool(TrekvaleManager::hooks().popupsOpen)},
      {"TrekvaleManager.postActivity", bool(TrekvaleManager::hooks().postActivity)},
      {"TrekvaleManager.postReferrer", bool(TrekvaleManager::hooks().postReferrer)},
      {"TrekvaleManager.trackDailyRewards", bool(TrekvaleManager::hooks().trackDailyRewards)},
  };
  // An expectation instead of an assertion lets one run name every empty handler.
  for (const Slot& s : slots) EXPECT_TRUE(s.set) << s.name;
}

TEST_F(AreaHooksTest, DroppingTheUserDataNeedsTheEconomysHandler) {
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "registered" : "unset");
    // Set by hand in both passes, so that a drop has a flag to clear and the unset pass can show
    // it untouched.
    UserDataManager::Initialized() = true;
    // The ref turns false once its object is destroyed, which is how the check below sees whether
    // the user data still lives.
    engine::Ref<UserDataManager> data(UserDataManager::Instance());
    if (registered) {
      RestartOnClick::DropUserData();
    } else {
      // The handlers are missing only inside this block; they are back before the frame below
      // runs.
      Unset<RestartOnClick::Hooks> unset(RestartOnClick::hooks());
      RestartOnClick::DropUserData();
    }
    // Gives a destroy that waits for the end of the frame the time to take effect.
    Frames(1);
    EXPECT_EQ(UserDataManager::Initialized(), !registered);
    EXPECT_EQ(bool(data), !registered);
  }
}

TEST_F(AreaHooksTest, TheSimplePopupsButtonsCloseAndRestartOnlyThroughTheUiHandlers) {
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "registered" : "unset");
    GameObject* popup = nullptr;
    if (registered) {
      popup = SimplePopupHandler::BuildTemplate();
    } else {
      // Only the building runs without handlers, and the components are looked up after they are
      // back. The test therefore holds the buttons to getting their click components while the
      // template is built, not later.
      Unset<SimplePopupHandler::Hooks> unset(SimplePopupHandler::hooks());
      popup = SimplePopupHandler::BuildTemplate();
    }
    auto* h = popup->GetComponent<SimplePopupHandler>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->OkeyButton->GetComponent<DestroyOnClick>() != nullptr, registered);
    EXPECT_EQ(h->Background->GetComponent<DestroyOnClick>() != nullptr, registered);
    EXPECT_EQ(h->RestartButton->GetComponent<RestartOnClick>() != nullptr, registered);
    // Each pass removes its own template, so the next one starts without it.
    engine::Destroy(popup);
    Frames(1);
  }
}

TEST_F(AreaHooksTest, AnActivityReportBlocksTheTapsOnlyWhenTheRequestHandlerSendsIt) {
  // Set before Init, so it holds whether the manager reads it at its start or at each report.
  engine::PlayerPrefs::SetInt(CityKeys::kAllowDailyRewardsPref, 1);
  TrekvaleManager::Init();
  // The unset pass must come first. No frame runs and nothing here ends a report, so after the
  // registered pass LoggingActivity would still be true and the unset pass would fail.
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "registered" : "unset");
    if (registered) {
      TrekvaleManager::Instance()->LogActivity();
    } else {
      Unset<TrekvaleManager::Hooks> unset(TrekvaleManager::hooks());
      TrekvaleManager::Instance()->LogActivity();
    }
    // The reply has not come yet: only a sent report holds the taps.
    EXPECT_EQ(TrekvaleManager::LoggingActivity(), registered);
  }
}

}  // namespace
