// The Pad's invite and campaign rows in Rome on the loopback backend: the
// invite reward claimed once with the bar shrinking over a second and the
// link shared; a campaign installed through its link and claimed for the
// campaign's own reward once, never while a star claim runs, and a claim
// the server does not pay leaving the row for another try. Below them the
// rows' drawing rules as tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/InviteScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/activities/pad/PadController.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/services/KelmCPEManager.h"
#include "game/services/KelmUtils.h"
#include "game/services/KelmWww.h"
#include "game/ui/PopupsManager.h"
#include "platform/SystemServicesStandIn.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

// Seeds a logged-in player in the loopback backend, enters the city, shows the Pad popup and
// claims its rows as a tap would, then compares the rows' widgets with the server's tables and the
// scripts posted. Database changes are made before EnterCity, and Settle stands between a claim
// and the checks on the server. The rows share one claim lock, PadTask::Claiming, which is waited
// for separately from the replies. The drawing tests at the end need no city: they build rows by
// hand, fill in the data and switch the row on to have it drawn.
constexpr double kLimit = 15;

// Replaces every occurrence of the mark. The search goes on behind the inserted text, so a
// replacement that contains the mark is not replaced again: "[0] of [1]" filled with "7" for "[0]"
// gives "7 of [1]". A mark that is missing changes nothing; the mark must not be empty, as an
// empty one is found at every position and the loop would not end.
std::string Filled(std::string text, const std::string& mark, const std::string& with) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
    text.replace(at, mark.size(), with);
  return text;
}

// Logs the player in but leaves entering the city to the test, so that a test can still change his
// device or his stars before the Pad gets its data.
class PadPromoTasksTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The clock is set and the backend tied to it before the player is made, so that his dates and
    // the server's idea of now agree.
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    // The first value lies twenty days before noon, at 86400 seconds a day.
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    // The wallet and the city counters are keyed by account, not by the uid the game knows, so the
    // account is looked up once here.
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
                   .at(0)["account_id"]
                   .get<int64_t>();
    // Two stars claimed: three star rows, the invite row and one campaign.
    for (const char* star : {"star1_claimed", "star2_claimed"})
      server().Db().Execute(
          "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, 1)",
          {account_, star});
  }

  // The device registered from the SDK's device, as the start-up's
  // registration check tells the server.
  void OwnTheSdkDevice() {
    // The stored form is the device id, an underscore and the advertising identifier: "abc" and
    // "xyz" become "abc_xyz". Without a device id the text starts with the underscore. The tests
    // that claim a campaign call this before they enter the city.
    server().Db().Execute(
        "UPDATE devices SET real_uid = ? WHERE uid = ?",
        {KelmUtils::GetDeviceId().value_or("") + "_" + KelmUtils::GetAdvertisingIdentifier(),
         std::stoll(uid_)});
  }

  int64_t ServerTickets() {
    // The inner select may find no wallet. COALESCE turns that into 0, so there is one row to read
    // even for an account that has no wallet yet.
    return server()
        .Db()
        .Query("SELECT COALESCE((SELECT tickets FROM ticket_wallets WHERE account_id = ?), 0) AS n",
               {account_})
        .at(0)["n"]
        .get<int64_t>();
  }
  // Counts over everything the campaign service has received in the test, so expectations are
  // totals and not differences.
  int KelmPosted(const std::string& script) {
    int n = 0;
    for (auto& call : server().kelm().Received()) n += call.script == script;
    return n;
  }

  // Finds the Pad among the cached popups and shows it, once its model has arrived. Returns null
  // when that does not happen within the limit, so callers must check before they use it.
  PadController* ShowPad() {
    PadController* pad = nullptr;
    RunUntil(
        [&] {
          // The popups manager may not exist yet while the city is loading, so it is asked for
          // anew on each poll.
          auto* popups = PopupsManager::Existing();
          if (!popups) return false;
          for (auto& cached : popups->CachedPopups)
            if (cached)
              if (auto* c = cached->GetComponent<PadController>(); c && c->Pad) pad = c;
          return pad != nullptr;
        },
        kLimit);
    // A plain return, because the fatal ASSERT macros work only in functions that return void.
    if (!pad) return nullptr;
    PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
    Settle();
    RunFor(2);
    return pad;
  }
  // Waits until nothing is under way on either request path: no pending WwwManager call and no
  // living object that carries a KelmWww. Checking one of them alone could let a claim through
  // that has a step on the other.
  void Settle() {
    auto idle = [] {
      if (!WwwManager::PendingCalls().empty()) return false;
      for (auto& o : engine::World::Current().objects())
        if (o->alive() && o->GetComponent<KelmWww>()) return false;
      return true;
    };
    ASSERT_TRUE(RunUntil(idle, kLimit));
  }
  // A shown star row whose claim button is up.
  static PadTask* ClaimableStar(PadController* pad) {
    // Skips empty references and the extra star row. The pointer is borrowed from the page's list
    // and is null when no row can be claimed.
    for (auto& row : pad->Tasks)
      if (row && !row->IsExtraStar && row->ClaimButton->activeSelf()) return row.get();
    return nullptr;
  }

  std::string uid_;
  int64_t account_ = 0;
};

// The claim takes the target off the count: 7 - 5 leaves 2, and 2 of 5 is 40 % of the bar, 0.4 *
// 6.4 = 2.56.
TEST_F(PadPromoTasksTest, SevenOfFiveIsClaimedOnceAndTheBarShrinksToFortyPercentOverASecond) {
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  ASSERT_EQ(pad->InviteTasks.size(), 1u);
  InviteFriendsPadTask* row = pad->InviteTasks.front().get();
  const std::string term = TrekvaleManager::GetTranslatedTerm(InviteFriendsPadTask::kTitleTerm);
  EXPECT_EQ(row->TaskName->text, Filled(Filled(term, "[0]", "7"), "[1]", "5"));
  EXPECT_FLOAT_EQ(row->ProgressGreen->size.x, PadTask::kBarWidth) << "full, not 140 %";
  ASSERT_TRUE(row->ClaimButton->activeSelf());
  EXPECT_FALSE(row->InviteButton->activeSelf());
  const int64_t tickets = ServerTickets();

  row->Claim();
  // The second tap comes in the same frame, before any reply, so it must be stopped by the running
  // claim and not by the new count. One post and one payment prove it.
  row->Claim();
  Settle();
  EXPECT_EQ(TimesPosted(InviteFriendsPadTask::kClaimScript), 1);
  EXPECT_EQ(ServerTickets(), tickets + backend::InviteScripts::kInviteTickets);
  ASSERT_TRUE(RunUntil([] { return !PadTask::Claiming(); }, kLimit));
  EXPECT_FALSE(pad->ClaimClickBlock->activeSelf());
  EXPECT_EQ(row->TaskName->text, Filled(Filled(term, "[0]", "2"), "[1]", "5"));
  RunFor(0.5);
  // The two bounds leave room for any easing: the bar has to have left the full width by 0.1 and
  // still be 0.1 away from its end.
  const float halfway = row->ProgressGreen->size.x;
  EXPECT_GT(halfway, 0.4f * PadTask::kBarWidth + 0.1f) << "still shrinking after half a second";
  EXPECT_LT(halfway, PadTask::kBarWidth - 0.1f);
  // With the half second before, this is past the full second of the animation, so the width must
  // now be exact.
  RunFor(1);
  EXPECT_NEAR(row->ProgressGreen->size.x, 0.4f * PadTask::kBarWidth, 1e-4f);
  EXPECT_TRUE(row->InviteButton->activeSelf());
  EXPECT_FALSE(row->ClaimButton->activeSelf());
  EXPECT_EQ(pad->InviteTasks.front().get(), row) << "the row stays on the page";

  // Two of five: the invite button shares the link with his id in it.
  auto& phone = platform::SystemServicesStandIn::Current();
  row->InviteFriends();
  RunFor(0.5);
  ASSERT_EQ(phone.Shares().size(), 1u);
  const platform::ShareRequest& shared = phone.Shares().back();
  EXPECT_EQ(shared.title, TrekvaleManager::GetTranslatedTerm(InviteFriendsPadTask::kViaTerm));
  EXPECT_EQ(shared.subject,
            TrekvaleManager::GetTranslatedTerm(InviteFriendsPadTask::kShareTitleTerm));
  // rfind with position 0 looks at the very start only, which makes this a test for the prefix:
  // the translated text, then a space, then the link.
  EXPECT_EQ(shared.body.rfind(
                TrekvaleManager::GetTranslatedTerm(InviteFriendsPadTask::kShareTextTerm) + " ", 0),
            0u);
  EXPECT_NE(shared.body.find("pcid=" + uid_), std::string::npos) << shared.body;
}

TEST_F(PadPromoTasksTest, ACampaignPaysItsOwnRewardOnceAndNotWhileAStarClaimRuns) {
  OwnTheSdkDevice();
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  ASSERT_EQ(pad->CrosspromoTasks.size(), 1u) << "three star rows and the invite row before it";
  // A Ref and not a plain pointer: the paid row is destroyed later in this test, and the Ref
  // turning null is how that is noticed.
  engine::Ref<CrosspromoCPEPadTask> row = pad->CrosspromoTasks.front();
  // A copy, because the campaign is needed again after its row is gone.
  const KelmCPECampaign campaign = row->Campaign;
  ASSERT_EQ(campaign.Id, 102) << "the completed ticket campaign comes first";
  // Slots lie 2 apart going down. Three star rows and the invite row take the first four, so the
  // campaign sits 4 * 2 below the first slot.
  EXPECT_FLOAT_EQ(row->transform()->localPosition().y, PadController::kFirstSlotY - 4 * 2);
  ASSERT_TRUE(row->ClaimButton->activeSelf());

  // A star claim holds the page's lock: the campaign's tap does nothing.
  PadTask* star = ClaimableStar(pad);
  ASSERT_NE(star, nullptr);
  star->Claim();
  row->Claim();
  // The refused tap must not mark the row as claimed, or the real claim further down would be
  // ignored.
  EXPECT_FALSE(row->claimed);
  Settle();
  EXPECT_EQ(KelmPosted(KelmCPEManager::kClaimScript), 0);
  ASSERT_TRUE(RunUntil([] { return !PadTask::Claiming(); }, kLimit));
  RunFor(1);

  // Read after the star claim has finished, so that whatever the star changed is not taken for the
  // campaign's reward.
  const int64_t tickets = ServerTickets();
  row->Claim();
  Settle();
  // A paid claim has two steps, the campaign service's claim and then the currency script that
  // adds the tickets. Each must be posted once.
  EXPECT_EQ(KelmPosted(KelmCPEManager::kClaimScript), 1);
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddTicketsScript), 1);
  EXPECT_EQ(ServerTickets(), tickets + campaign.RewardAmount) << "the campaign's own reward";
  EXPECT_FALSE(PadTask::Claiming()) << "released with the currency's answer";
  ASSERT_TRUE(RunUntil([&] { return !row; }, kLimit)) << "the paid row hides and goes";
  EXPECT_TRUE(pad->CrosspromoTasks.empty());

  // The same campaign again pays nothing: its row stays, free to try again.
  auto* again = CrosspromoCPEPadTask::Build(pad->TaskTemplate->transform()->parent(), pad);
  // A second row is built by hand for the campaign already paid. The data is filled in before the
  // row is switched on, since switching on draws it.
  again->Campaign = campaign;
  again->Campaign.Claimed = false;
  again->gameObject()->SetActive(true);
  again->Claim();
  Settle();
  // Time enough for a late payment or for the row to hide, as neither may happen here.
  RunFor(3);
  EXPECT_EQ(ServerTickets(), tickets + campaign.RewardAmount);
  EXPECT_FALSE(PadTask::Claiming());
  EXPECT_FALSE(again->claimed) << "the player may claim again";
  EXPECT_TRUE(again->gameObject()->alive() && again->gameObject()->activeSelf());
  EXPECT_TRUE(again->ClaimButton->activeSelf());
}

// Stars three to five join the two from SetUp, so no star row is left and the completed panel
// stands beside the campaigns.
TEST_F(PadPromoTasksTest, ACampaignPaidOnAPageWithoutTaskRowsLeavesTheOthersAndNoCelebration) {
  OwnTheSdkDevice();
  for (const char* star : {"star3_claimed", "star4_claimed", "star5_claimed"})
    server().Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, 1)",
        {account_, star});
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  ASSERT_TRUE(pad->Tasks.empty());
  ASSERT_EQ(pad->CrosspromoTasks.size(), 3u) << "every campaign beside the completed panel";
  CrosspromoCPEPadTask* paid = pad->CrosspromoTasks.front().get();
  ASSERT_TRUE(paid->ClaimButton->activeSelf());
  // Kept before the claim, because the list moves up and this campaign becomes the front one.
  const int64_t second = pad->CrosspromoTasks[1]->Campaign.Id;
  paid->Claim();
  Settle();
  ASSERT_TRUE(RunUntil([&] { return pad->CrosspromoTasks.size() == 2; }, kLimit));
  // The size is checked again a second later, so that a further row vanishing after the paid one
  // would be seen.
  RunFor(1);
  ASSERT_EQ(pad->CrosspromoTasks.size(), 2u) << "the others stay on the page";
  EXPECT_EQ(pad->CrosspromoTasks.front()->Campaign.Id, second);
  EXPECT_FLOAT_EQ(pad->CrosspromoTasks.front()->transform()->localPosition().y,
                  PadController::kFirstSlotY)
      << "and move up";
  EXPECT_TRUE(pad->AllTasksCompleted->activeSelf());
  EXPECT_FALSE(pad->ShouldShowCityCompleted) << "nothing of the city was completed";
}

// The row's campaign is overwritten in place. The player's mark stands twice in the link, so
// replacing just the first one would fail the test.
TEST_F(PadPromoTasksTest, InstallReportsTheClickAndOpensTheLinkWithHisIds) {
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  ASSERT_EQ(pad->CrosspromoTasks.size(), 1u);
  CrosspromoCPEPadTask* row = pad->CrosspromoTasks.front().get();
  row->Campaign.Id = 101;
  row->Campaign.Installed = false;
  row->Campaign.TrackingLink =
      "https://kelm.example.com/t?p=PLAYER_ID&c=CAMPAIGN_ID&again=PLAYER_ID";
  // The row was already drawn with the old campaign, so it must be drawn again before the install
  // button can be up.
  row->render();
  ASSERT_TRUE(row->InviteButton->activeSelf());
  row->Install();
  Settle();
  EXPECT_EQ(KelmPosted(KelmCPEManager::kClickedScript), 1);
  auto& phone = platform::SystemServicesStandIn::Current();
  ASSERT_FALSE(phone.OpenedUrls().empty());
  EXPECT_EQ(phone.OpenedUrls().back(),
            "https://kelm.example.com/t?p=" + uid_ + "&c=101&again=" + uid_);
}

// ---- drawing rules ----------------------------------------------------------------

class PadPromoRowsTest : public testing_support::GameTest {};

TEST_F(PadPromoRowsTest, TheInviteRowClampsItsBarAndShowsInviteBelowTheTarget) {
  struct Case {
    int64_t invited, target;
    float width;
    bool claim;
  };
  // The bar is 6.4 wide: 2 of 5 gives 2.56, and 12 of 5 stops at 6.4. Reaching the target is
  // enough to claim. A target of 0 draws an empty bar and never counts as reached, even with three
  // friends invited.
  const Case cases[] = {
      {7, 5, 6.4f, true}, {12, 5, 6.4f, true}, {2, 5, 2.56f, false},
      {5, 5, 6.4f, true}, {0, 0, 0, false},    {3, 0, 0, false},
  };
  auto* pad = GameObject::Create("Pad")->AddComponent<PadController>();
  pad->Pad = std::make_shared<PadModel>();
  auto* parent = GameObject::Create("Rows")->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.invited) + " of " + std::to_string(c.target));
    pad->Pad->InvitedFriends = c.invited;
    pad->Pad->InviteFriendsTarget = c.target;
    // The row takes its numbers from the controller's model, which is why the model is filled
    // first and a new row is built for each case.
    InviteFriendsPadTask* row = InviteFriendsPadTask::Build(parent, pad);
    row->gameObject()->SetActive(true);
    EXPECT_NEAR(row->ProgressGreen->size.x, c.width, 1e-4f);
    EXPECT_EQ(row->ClaimButton->activeSelf(), c.claim);
    EXPECT_EQ(row->InviteButton->activeSelf(), !c.claim);
  }
}

TEST_F(PadPromoRowsTest, ACampaignRowDrawsItsGoalRewardBarAndButton) {
  struct Case {
    const char* type;
    const char* reward;
    bool installed, completed;
    const char* titleTerm;  // null: no title
    bool x;
    float width;
    const char* button;
  };
  // The button follows the install first: a campaign that is not installed keeps InviteButton and
  // an empty bar even when completed. Installed alone is half the bar, 3.2, and completed fills
  // it. COINS has no "x" before the amount; GEMS has it but shows neither picture.
  const Case cases[] = {
      {"LEVEL", "COINS", false, false, "CPE_CAMPAIGN_TITLE_LEVEL", false, 0, "InviteButton"},
      {"TASK", "TICKETS", true, true, "CPE_CAMPAIGN_TITLE_TASK", true, 6.4f, "ClaimButton"},
      {"SCORE", "TICKETS", true, false, nullptr, true, 3.2f, "UnclaimableButton"},
      {"TASK", "GEMS", false, true, "CPE_CAMPAIGN_TITLE_TASK", true, 0, "InviteButton"},
  };
  auto* parent = GameObject::Create("Rows")->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.reward);
    // No controller is passed, as drawing does not need one.
    CrosspromoCPEPadTask* row = CrosspromoCPEPadTask::Build(parent, nullptr);
    row->Campaign.GameName = "Word Voyage";
    row->Campaign.CompletionType = c.type;
    row->Campaign.CompletionValue = 5;
    row->Campaign.RewardType = c.reward;
    row->Campaign.RewardAmount = 1200;
    row->Campaign.Installed = c.installed;
    row->Campaign.Completed = c.completed;
    row->gameObject()->SetActive(true);
    std::string title;
    if (c.titleTerm) {
      title = Filled(TrekvaleManager::GetTranslatedTerm(c.titleTerm), "[GAME]", "Word Voyage");
      // Both marks get the completion value. A title holds the one that fits its type, and filling
      // the other changes nothing.
      title = Filled(Filled(title, "[LEVEL]", "5"), "[TASK]", "5");
    }
    EXPECT_EQ(row->CrosspromoTitle->text, title);
    EXPECT_EQ(
        row->GoalText(CrosspromoCPEPadTask::kLevelHelpTerm, CrosspromoCPEPadTask::kTaskHelpTerm)
            .empty(),
        c.titleTerm == nullptr)
        << "help only for a goal the game knows";
    const std::string amount = std::string(c.x ? "x" : "") + TrekvaleManager::GetPrettyNumber(1200);
    for (auto& text : row->AmountTexts) EXPECT_EQ(text->text, amount);
    for (auto& coin : row->CoinImages)
      EXPECT_EQ(coin->gameObject()->activeSelf(), std::string(c.reward) == "COINS");
    for (auto& ticket : row->TicketImages)
      EXPECT_EQ(ticket->gameObject()->activeSelf(), std::string(c.reward) == "TICKETS");
    EXPECT_FLOAT_EQ(row->ProgressGreen->size.x, c.width);
    // Comparing all three by name proves that the expected button is up and the other two are
    // down.
    for (auto* button :
         {row->InviteButton.get(), row->ClaimButton.get(), row->UnclaimableButton.get()})
      EXPECT_EQ(button->activeSelf(), button->name() == c.button) << button->name();
  }
}

}  // namespace
