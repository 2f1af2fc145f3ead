// The invite popup: the server's count of accepted invitations decides
// between the three steps and the reward view, a second answer fills the
// labels again, and one claim pays the server's tickets once and closes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/InvitationScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/InviteFriendsCityMenuItem.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/passport/InviteFriendsForTicketsController.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// The external id that LinkToSeededUser ties to this test's account. The claim test counts on an
// accepted invitation waiting under this id, so it has to agree with the backend's seed data.
constexpr const char* kSeededPlayer = "10001234567";

// Builds the body of a good answer. Rewards(3, 5) carries a count of 3 and a value of 5, which the
// popup multiplies to 15 tickets. Both go in as bare JSON numbers; the same count written as text
// is one of the unusable answers below.
std::string Rewards(int pending, int value) {
  return R"({"success":true,"code":0,"data":{"total_pending_invites":)" + std::to_string(pending) +
         R"(,"invitation_value":)" + std::to_string(value) + "}}";
}

// An empty reference counts as off, so a true result proves both that the view is set and that it
// is active.
bool On(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

class InviteFriendsPopupTest : public testing_support::GameTest {
 protected:
  // The device comes first, because the registration and the SQL helpers depend on its uid. The
  // texts have to be loaded before a popup opens, since the tests compare whole sentences of them.
  // A failed ASSERT here makes gtest skip the test body.
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
    ASSERT_FALSE(uid_.empty());
    ASSERT_TRUE(RegisterInStartCity());
    ASSERT_TRUE(LoadSeededTexts());
  }
  // Takes the account id from the device row through a SELECT, so without a matching row nothing
  // is inserted. The parameters bind in order: the external id, then the uid, turned from text
  // into a number.
  void LinkToSeededUser() {
    server().Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) "
        "SELECT 'facebook', ?, account_id, 0 FROM devices WHERE uid = ?",
        {kSeededPlayer, std::stoll(uid_)});
  }
  // Reads the wallet in the server's database, not the client's copy of it, so a payment is proved
  // where it is booked. An account without a wallet row counts as 0, which makes a reading before
  // the first payment valid.
  int64_t ServerTickets() {
    const auto rows = server().Db().Query(
        "SELECT tickets FROM ticket_wallets WHERE account_id = "
        "(SELECT account_id FROM devices WHERE uid = ?)",
        {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0]["tickets"].get<int64_t>();
  }
  // Opens the popup and returns once its request was sent and no call is pending. A test that
  // wants a canned answer has to set it before calling this. The result is null if no object of
  // the popup's name is left.
  InviteFriendsForTicketsController* Open() {
    RunFor(0.5);  // the stack drops a popup opened right after another
    // The count is taken before the popup is shown, because a test may open it several times and
    // an earlier request must not end the wait.
    const int before = TimesPosted(InviteFriendsForTicketsController::kRewardsScript);
    PopupsManager::Instance()->ShowPopup(InviteFriendsCityMenuItem::kPopupName);
    EXPECT_TRUE(RunUntil(
        [&] { return TimesPosted(InviteFriendsForTicketsController::kRewardsScript) > before; }));
    // A request counts as posted before its answer is in, so a second wait is needed before the
    // views can be checked.
    EXPECT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }));
    Frames(2);
    GameObject* root = GameObject::Find(InviteFriendsCityMenuItem::kPopupName);
    return root ? root->GetComponent<InviteFriendsForTicketsController>() : nullptr;
  }
  static InviteFriendsClaimRewards* ClaimControl(InviteFriendsForTicketsController* popup) {
    return popup->RewardView->gameObject()->GetComponentInChildren<InviteFriendsClaimRewards>(true);
  }

  std::string uid_;
};

TEST_F(InviteFriendsPopupTest, TheCountOfPendingInvitationsDecidesWhatShows) {
  // firstStep chooses which texts are compared, so the texts of the other view stay empty in a
  // row.
  struct Case {
    int pending, value;
    bool firstStep;
    std::string instructions, description, button, caption;
  };
  const std::vector<Case> cases = {
      {0, 5, true, "you get 5 tickets", "", "", ""},
      {3, 5, false, "", "3 friends joined", "Collect 15 tickets", "5 tickets for every friend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pending);
    Answer(InviteFriendsForTicketsController::kRewardsScript, Rewards(c.pending, c.value));
    InviteFriendsForTicketsController* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(On(popup->InviteFriendsStartView), c.firstStep);
    EXPECT_FALSE(On(popup->EnableNotificationsView));
    EXPECT_FALSE(On(popup->InviteDoneView));
    EXPECT_EQ(popup->RewardView->gameObject()->activeSelf(), !c.firstStep);
    if (c.firstStep) {
      // The instructions and the description are searched for a part, as more text may stand
      // around it; the button and the caption below must match whole.
      EXPECT_NE(popup->InvitationDesc->text.find(c.instructions), std::string::npos)
          << popup->InvitationDesc->text;
    } else {
      EXPECT_NE(popup->RewardView->DescriptionText->text.find(c.description), std::string::npos)
          << popup->RewardView->DescriptionText->text;
      EXPECT_EQ(popup->RewardView->ButtonText->text, c.button);
      EXPECT_EQ(popup->ClaimRewardButtonText->text, c.caption);
      // The 15 is 3 * 5 from the one row that reaches this branch. Another reward row would need
      // its own total in Case.
      EXPECT_EQ(popup->RewardView->TotalTickets, 15);
    }
    // The old popup has to be gone before the next row, because Open finds the popup by its name.
    PopupsManager::Instance()->ClosePopup(popup->gameObject());
    RunFor(1);
  }
}

// The labels are filled from their layout texts each time, so a second
// answer in the same popup shows its own numbers.
TEST_F(InviteFriendsPopupTest, ASecondAnswerFillsTheRewardLabelsAgain) {
  Answer(InviteFriendsForTicketsController::kRewardsScript, Rewards(3, 5));
  InviteFriendsForTicketsController* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->RewardView->ButtonText->text, "Collect 15 tickets");
  // The new answer has to be in place before the refresh message, which makes the open popup ask
  // again.
  Answer(InviteFriendsForTicketsController::kRewardsScript, Rewards(2, 4));
  popup->gameObject()->SendMessage(Popup::kRefreshPopup);
  // 2 * 4 gives the 8. Waiting for the label itself covers both the request and the filling.
  ASSERT_TRUE(RunUntil([&] { return popup->RewardView->ButtonText->text == "Collect 8 tickets"; }))
      << popup->RewardView->ButtonText->text;
  EXPECT_NE(popup->RewardView->DescriptionText->text.find("2 friends"), std::string::npos);
  EXPECT_EQ(popup->ClaimRewardButtonText->text, "4 tickets for every friend");
  EXPECT_EQ(popup->RewardView->TotalTickets, 8);
}

TEST_F(InviteFriendsPopupTest, UnusableAnswersLeaveEveryViewHidden) {
  // In turn: a refusal with otherwise good data, a count given as text, an answer without data,
  // and a body that is no JSON. The popup stays open for each of them, with neither view showing.
  for (const char* body :
       {R"({"success":false,"data":{"total_pending_invites":3,"invitation_value":5}})",
        R"({"success":true,"data":{"total_pending_invites":"three","invitation_value":5}})",
        R"({"success":true})", "not json"}) {
    SCOPED_TRACE(body);
    Answer(InviteFriendsForTicketsController::kRewardsScript, body);
    InviteFriendsForTicketsController* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(On(popup->InviteFriendsStartView));
    EXPECT_FALSE(popup->RewardView->gameObject()->activeSelf());
    PopupsManager::Instance()->ClosePopup(popup->gameObject());
    RunFor(1);
  }
}

TEST_F(InviteFriendsPopupTest, TheStepsAskForNotificationsOnlyWhileTheyAreOff) {
  // A null answer means the notification step must not appear at all; otherwise it names the child
  // of that step to tap.
  struct Case {
    int setting;
    const char* answer;  // the control tapped on the notification step
    int settingAfter;
  };
  const std::vector<Case> cases = {{1, nullptr, 1}, {0, "YesButton", 1}, {0, "NoButton", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? c.answer : "already on");
    // Set anew for each row, since a tap can change it: the YesButton row leaves 1 behind and the
    // NoButton row needs 0.
    TrekvaleManager::SetNotificationSetting(c.setting);
    Answer(InviteFriendsForTicketsController::kRewardsScript, Rewards(0, 5));
    InviteFriendsForTicketsController* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->InviteFriendsStartView->transform()
        ->Find("InviteButton")
        ->gameObject()
        ->GetComponent<OnClickEvent>()
        ->Clicked();
    EXPECT_FALSE(On(popup->InviteFriendsStartView));
    EXPECT_EQ(On(popup->EnableNotificationsView), c.answer != nullptr);
    if (c.answer)
      popup->EnableNotificationsView->transform()->Find(c.answer)->gameObject()->SendMessage(
          "Clicked");
    // Each row ends at the done view, so refusing notifications does not stop the steps.
    EXPECT_TRUE(On(popup->InviteDoneView));
    EXPECT_FALSE(On(popup->EnableNotificationsView));
    EXPECT_EQ(TrekvaleManager::GetNotificationSetting(), c.settingAfter);
    PopupsManager::Instance()->ClosePopup(popup->gameObject());
    RunFor(1);
  }
}

// On the real backend: the seeded accepted invitation is shown, claimed
// once however often the control is tapped, and its tickets fly in.
TEST_F(InviteFriendsPopupTest, AClaimPaysTheSeededInvitationOnceAndCloses) {
  // No answer is canned here, so the link has to exist before the popup asks the backend.
  LinkToSeededUser();
  const int64_t before = ServerTickets();
  InviteFriendsForTicketsController* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->RewardView->gameObject()->activeSelf());
  EXPECT_EQ(popup->RewardView->TotalTickets, backend::InvitationScripts::kInvitationTickets);
  // The reference turns empty when the object is destroyed, which the raw popup pointer cannot
  // show.
  engine::Ref<GameObject> root(popup->gameObject());
  InviteFriendsClaimRewards* claim = ClaimControl(popup);
  ASSERT_NE(claim, nullptr);
  // The taps wait until the manager no longer blocks clicks, so they are not made during the
  // block.
  RunUntil([] { return !PopupsManager::Instance()->blockClicks; });
  // Both taps come in the same frame, so the second arrives before the first claim can have been
  // answered.
  claim->gameObject()->SendMessage("Clicked");
  claim->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return !root; })) << "the claim closes the popup";
  auto* effect = engine::FindObjectOfType<FastCurrencyReceived>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->AmountTickets->text, "+5");
  EXPECT_EQ(TimesPosted(InviteFriendsClaimRewards::kClaimScript), 1);
  EXPECT_EQ(ServerTickets(), before + backend::InvitationScripts::kInvitationTickets);
}

// A refused claim presents nothing, is told, and still closes the popup.
TEST_F(InviteFriendsPopupTest, ARefusedClaimPresentsNothingAndCloses) {
  // Only the count is canned. The account is not linked to the seeded user, so the claim itself
  // meets a backend that has no invitation to pay for it.
  Answer(InviteFriendsForTicketsController::kRewardsScript, Rewards(3, 5));
  InviteFriendsForTicketsController* popup = Open();
  ASSERT_NE(popup, nullptr);
  engine::Ref<GameObject> root(popup->gameObject());
  const int64_t before = ServerTickets();
  RunUntil([] { return !PopupsManager::Instance()->blockClicks; });
  ClaimControl(popup)->gameObject()->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return !root; })) << "the popup stays";
  EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, InviteFriendsClaimRewards::kClaimFailedLog));
  EXPECT_EQ(ServerTickets(), before);
}

}  // namespace
