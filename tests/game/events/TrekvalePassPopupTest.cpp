// The season pass popup and its HUD button: which view opens, what the
// rows and the token bar show, a tier claim that flies only what the
// backend paid, a mission claim that draws the next batch, and the button
// that starts a season or shows its time left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/events/PassHUDButton.h"
#include "game/events/TrekvalePassManager.h"
#include "game/events/TrekvalePassPopup.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/PopupsManager.h"

using namespace game;

namespace {

// Every deadline here is an offset in seconds from this fixed time, so time-left texts come out
// exact.
constexpr int64_t kNow = 1'700'000'000;
constexpr const char* kUserData = "get_user_additional_info.php";
constexpr const char* kUserDataSave = "set_user_additional_info.php";
constexpr const char* kClaim = TrekvalePassManager::kClaimTierScript;
using T = UserPassMissionType;

// Gives each test a loaded player with no season running on a day when one may start. Tests then
// write the live pass record directly and open the popup on it, so the record must be filled in
// before Open().
class TrekvalePassPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(LoadSeededTexts());
    GiveDevice();
    world().clock().Set(kNow, 0);
    FirebaseManager::EnsureCreated();
    // Day 10 is the first on which a season can start; the HUD button tests show day 9 still
    // hiding the button.
    CurrencyManager::SetTrekvaleDay(10);
    const std::string body =
        R"({"success":true,"code":0,"data":{"Pass":{"Season":1,"ExpiresAt":0,"Tokens":0}}})";
    // The body is captured by value because the handler runs after this function's locals are
    // gone.
    server().Handle(kUserData, [body](const backend::ScriptCall&) {
      return backend::Reply::Text(body, backend::kJsonType);
    });
    Answer(kUserDataSave, R"({"success":true,"code":0})");
    UserDataManager::Init();
    // Init finishes only once its reply has been read, and LoadPassData and Record() both rely on
    // the loaded user data, so this wait has to come first.
    ASSERT_TRUE(RunUntil([] { return UserDataManager::Initialized(); }, 30));
    TrekvalePassManager::Instance()->LoadPassData();
  }
  // Hands out the record itself, not a copy, so a write takes effect without a server round trip.
  // It dereferences unchecked and is valid only after SetUp has loaded the data.
  static UserPassData& Record() { return *UserDataManager::GetPassData(); }
  // Puts a season with one day left into the record, with a mission batch that lasts one more
  // hour.
  static void Running(int tokens, std::vector<UserPassMission> missions) {
    Record().ExpiresAt = kNow + 86400;
    Record().Tokens = tokens;
    Record().Missions = UserPassMissions{kNow + 3600, std::move(missions)};
  }
  // Can return null when the popup never appears, since EXPECT does not stop the helper; callers
  // therefore assert on the result before using it.
  TrekvalePassPopup* Open() {
    PopupsManager::Instance()->ShowPopup(TrekvalePassPopup::kSceneName);
    EXPECT_TRUE(RunUntil([] { return Popup() && !Popup()->Tiers.empty(); }, 10));
    Frames(2);
    return Popup();
  }
  // Looks the popup up afresh on each call, which lets waits poll for both its arrival and its
  // removal.
  static TrekvalePassPopup* Popup() { return engine::FindObjectOfType<TrekvalePassPopup>(); }
  // Calling it again replaces the earlier answer, which is how one test turns a refused claim into
  // a paid one.
  void ClaimAnswers(std::string body) {
    server().Handle(kClaim, [body](const backend::ScriptCall&) {
      return backend::Reply::Text(body, backend::kJsonType);
    });
  }
};

TEST_F(TrekvalePassPopupTest, OpensOnTheRewardsUnlessOnlyAMissionCanBeClaimed) {
  // With 100 tokens tier 1 is claimable too and the rewards win; with 0 tokens only the finished
  // mission is left, so the missions open.
  const struct {
    const char* name;
    int tokens;
    bool missions;
  } cases[] = {{"tier and mission", 100, false}, {"mission only", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A mission lists its type, token reward, target, progress and claimed flag: here 3 of 3 done
    // for 40 tokens.
    Running(c.tokens, {{T::Jobs, 40, 3, 3, false}});
    TrekvalePassPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MissionsShown(), c.missions);
    EXPECT_EQ(popup->RewardsShown(), !c.missions);
    EXPECT_TRUE(popup->MissionsExclamation->activeSelf());
    PopupsManager::Instance()->CloseAllPopups();
    // The old popup must be gone before the next case, or Open() would find it with its tiers
    // filled and return it at once.
    ASSERT_TRUE(RunUntil([] { return !Popup(); }, 5));
    RunFor(1);
  }
}

TEST_F(TrekvalePassPopupTest, RowsShowTheirTrackRewardAndStateAndProgressStopsAtTheTarget) {
  // At 100 tokens a tier, 250 reaches tiers 1 and 2 and leaves 50 towards tier 3. The first
  // mission's progress of 7 exceeds its target of 5, so its text must stop at 5/5.
  Running(250, {{T::Jobs, 40, 5, 7, false}, {T::Coins, 55, 1000, 200, false}});
  // Claimed tiers are stored by number from 1 while the rows are indexed from 0, so this marks
  // Tiers[0].
  Record().ClaimedTiers = std::vector<int>{1};
  TrekvalePassPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Tiers.size(), 90u);
  const auto& first = *popup->Tiers[0];
  EXPECT_EQ(first.TierNo->text, "1");
  EXPECT_TRUE(first.FreeBorder->activeSelf());
  EXPECT_EQ(first.TierRewards->RewardAmount->text, "1,000");
  EXPECT_FALSE(first.ClaimButton->activeSelf()) << "claimed";
  EXPECT_TRUE(popup->Tiers[1]->CanClaim);
  EXPECT_FALSE(popup->Tiers[2]->CanClaim);
  EXPECT_TRUE(popup->Tiers[2]->Lock->activeSelf());
  EXPECT_EQ(popup->NextTierText->text, "Tier 3");
  EXPECT_EQ(popup->NextTierTokensText->text, "50/100");

  popup->OpenMissions();
  ASSERT_EQ(popup->Missions.size(), 2u);
  EXPECT_EQ(popup->Missions[0]->MissionProgress->text, "5/5");
  EXPECT_TRUE(popup->Missions[0]->ClaimButton->activeSelf());
  EXPECT_EQ(popup->Missions[1]->MissionProgress->text, "200/1000");
  EXPECT_TRUE(popup->Missions[1]->CantClaimButton->activeSelf());
  EXPECT_EQ(popup->Missions[0]->MissionName->text, "Finish jobs");
}

TEST_F(TrekvalePassPopupTest, WithEveryTierReachedTheBarIsFullOnTheLastTier) {
  // 9000 is exactly 90 tiers of 100. The remainder is 0, yet the bar must show tier 90 full rather
  // than an empty tier 91.
  Running(9000, {});
  TrekvalePassPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->NextTierText->text, "Tier 90");
  EXPECT_EQ(popup->NextTierTokensText->text, "100/100");
  EXPECT_FLOAT_EQ(popup->NextTierProgressFill->sizeDelta().x, popup->NextTierProgressFillMaxWidth);
}

TEST_F(TrekvalePassPopupTest, ATierRowFliesOnlyWhatWasPaidAndStaysClaimableOnAFailure) {
  Running(100, {});
  TrekvalePassPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  TrekvalePassPopupTier* row = popup->Tiers[0].get();
  ASSERT_TRUE(row->CanClaim);

  ClaimAnswers(R"({"success":false,"code":2})");
  row->Claim();
  // Checked before any frame runs: Claim() itself hides the button, not the reply.
  EXPECT_FALSE(row->ClaimButton->activeSelf()) << "no second tap while it waits";
  ASSERT_TRUE(RunUntil([&] { return !row->Claiming; }, 30));
  EXPECT_TRUE(row->CanClaim);
  EXPECT_TRUE(row->ClaimButton->activeSelf());
  EXPECT_FALSE(TrekvalePassManager::Instance()->PassTierClaimed(1));

  // Counted before the paid claim, since loading may already have posted this script; only an
  // increase proves the refresh.
  const int refreshes = TimesPosted(CurrencyManager::kUserCurrencyScript);
  ClaimAnswers(R"({"success":true,"code":0,"data":{"reward_type":"coins","amount":1000}})");
  row->Claim();
  ASSERT_TRUE(RunUntil([&] { return !row->Claiming; }, 30));
  EXPECT_TRUE(TrekvalePassManager::Instance()->PassTierClaimed(1));
  EXPECT_FALSE(row->CanClaim);
  EXPECT_FALSE(row->ClaimButton->activeSelf());
  EXPECT_FALSE(row->Lock->activeSelf());
  // The refresh may be posted after Claiming has dropped, so it gets a wait of its own.
  ASSERT_TRUE(
      RunUntil([&] { return TimesPosted(CurrencyManager::kUserCurrencyScript) > refreshes; }, 30))
      << "the totals come from the server";
  EXPECT_EQ(TimesPosted("add_coins.php"), 0) << "no client amount is posted";
}

TEST_F(TrekvalePassPopupTest, ClaimingTheLastMissionDrawsTheNextBatch) {
  Running(0,
          {{T::Jobs, 40, 3, 3, true}, {T::Street, 25, 4, 4, true}, {T::Hotel1, 10, 3, 3, false}});
  Record().ExpiresAt = kNow + 86400;
  TrekvalePassPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->MissionsShown());
  ASSERT_EQ(popup->Missions.size(), 3u);
  // The popup's list is refilled with the new rows, so a separate reference is kept to see the old
  // row destroyed.
  engine::Ref<TrekvalePassPopupMission> old = popup->Missions[2];
  old->Claim();
  // The tokens are credited within Claim(), before the gem's flight: 0 + 10.
  EXPECT_EQ(Record().Tokens, 10);
  // The gem lands, the old rows drop out and the new ones fade in.
  RunFor(6);
  EXPECT_FALSE(old) << "the old rows drop out";
  ASSERT_EQ(popup->Missions.size(), 3u);
  for (const auto& row : popup->Missions) {
    ASSERT_TRUE(row);
    ASSERT_NE(row->Mission(), nullptr);
    EXPECT_FALSE(row->Mission()->Claimed);
    EXPECT_FLOAT_EQ(row->Group->alpha, 1);
  }
}

TEST_F(TrekvalePassPopupTest, AmountsPickTheirPictures) {
  auto* adjuster = engine::GameObject::Create("Adjuster")->AddComponent<AmountSpriteAdjuster>();
  adjuster->image = engine::GameObject::Create("Image")->AddComponent<engine::UIImage>();
  auto sprite = [](const char* n) {
    return std::make_shared<engine::Sprite>(engine::Sprite{n, nullptr});
  };
  // Listed out of order on purpose: the result must not depend on the list's order. An amount has
  // to exceed a threshold to get its picture, so 100 is still small and 101 is medium.
  adjuster->Amounts = std::vector<SpriteAmount>{
      {500, 0, sprite("large")}, {0, 0, sprite("small")}, {100, 0, sprite("medium")}};
  const struct {
    int64_t amount;
    const char* picture;
  } cases[] = {{50, "small"}, {100, "small"}, {101, "medium"}, {500, "medium"}, {501, "large"}};
  for (const auto& c : cases) {
    adjuster->Adjust(c.amount);
    EXPECT_EQ(adjuster->image->sprite->name, c.picture) << c.amount;
  }
  // The second field is a share of the total passed to AdjustRanges: 0.5 of 3000 gives 1500. No
  // sprites are needed, as only the thresholds are read.
  adjuster->Amounts = std::vector<SpriteAmount>{{0, 0.5f, nullptr}, {0, 0.5f, nullptr}};
  adjuster->AdjustRanges(3000);
  EXPECT_EQ((*adjuster->Amounts)[0].Amount, 1500);
  adjuster->AdjustRanges(5);
  EXPECT_EQ((*adjuster->Amounts)[1].Amount, 2) << "2.5 to the even neighbour";
}

class PassHUDButtonTest : public TrekvalePassPopupTest {
 protected:
  // Builds the slot as the city would and lets the registered hook fill it, so the hook is tested
  // along with the button.
  PassHUDButton* Button() {
    auto* slot = engine::GameObject::Create(CityScene::kPassObject);
    slot->AddComponent<CityHUDElement>()->SceneToOpen = TrekvalePassPopup::kSceneName;
    EXPECT_TRUE(CityScene::hooks().buildPassButton) << "the events fill the city's slot";
    CityScene::hooks().buildPassButton(slot);
    Frames(1);
    return slot->GetComponent<PassHUDButton>();
  }
};

TEST_F(PassHUDButtonTest, StartsTheSeasonThenShowsItsTimeLeft) {
  PassHUDButton* button = Button();
  ASSERT_NE(button, nullptr);
  // Active covers a season that can be started as well as one that runs; with none running there
  // is no time to show, so the details stay hidden.
  EXPECT_TRUE(button->PassIsActive) << "startable";
  EXPECT_TRUE(button->Button->activeSelf());
  EXPECT_FALSE(button->Template->DetailsContainer->activeSelf());

  button->Clicked();
  // 2592000 seconds are 30 days, counted from the moment of the click.
  EXPECT_EQ(Record().ExpiresAt, kNow + 2592000);
  ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 10)) << "the pass popup opens";
  EXPECT_EQ(button->Template->DetailsText->text, "30d 0h");
  world().clock().Set(kNow + 3600, 0);
  // The label follows the clock only as frames run, whereas getTimeLeft() works the text out when
  // called. One hour off 30 days leaves 29d 23h.
  Frames(16);
  EXPECT_EQ(button->Template->DetailsText->text, "29d 23h");
  EXPECT_EQ(button->getTimeLeft(), "29d 23h");
  world().clock().Set(kNow + 2592000 - 90, 0);
  EXPECT_EQ(button->getTimeLeft(), "1m 30s");

  // Ended: the button goes away until the next season can start.
  world().clock().Set(kNow + 2592000, 0);
  Frames(2);
  // Zero seconds left already counts as ended. The day is still 10, so an expired season does not
  // become startable the way a record with ExpiresAt 0 is.
  EXPECT_FALSE(button->PassIsActive);
  EXPECT_FALSE(button->Button->activeSelf());
}

TEST_F(PassHUDButtonTest, HiddenBeforeTheFirstDayOfThePass) {
  CurrencyManager::SetTrekvaleDay(9);
  PassHUDButton* button = Button();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->PassIsActive);
  EXPECT_FALSE(button->Button->activeSelf());
  CurrencyManager::SetTrekvaleDay(10);
  // No frame runs between the day change and the check, so it is this message, sent by method
  // name, that brings the button back.
  button->gameObject()->SendMessage("Refresh");
  EXPECT_TRUE(button->Button->activeSelf());
}

}  // namespace
