// The monthly reward calendar: the tiles' states from the month the backend
// sends, the countdown texts, a claim presented only once the backend paid
// it, and a month that cannot be read closing the popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/events/MonthlyRewardsPopup.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/PopupsManager.h"
#include "platform/LocalNotificationsStandIn.h"

using namespace game;

namespace {

// 2024-03-05 20:59:30 UTC, three hours and half a minute before the
// device's next midnight, so the seconds the popup takes to come leave the
// minutes as they are.
constexpr int64_t kNow = 1709672400 - 30;
constexpr int64_t kDay = 86400;
constexpr const char* kGet = MonthlyRewardsPopup::kGetScript;
constexpr const char* kClaim = MonthlyRewardsPopup::kClaimScript;

// Builds the month's reply. With no rewards given it lists 24 coin tiles worth 10 to 33. Otherwise
// the argument is the inside of the JSON array, without its brackets. lastClaim goes in unquoted,
// as a number of seconds, and an empty one leaves the field out, as for a player who never
// claimed.
std::string Month(int claims, const std::string& lastClaim, const std::string& rewards = "") {
  std::string list = rewards;
  if (list.empty()) {
    for (int i = 0; i < 24; ++i)
      list +=
          std::string(i ? "," : "") + R"({"type":"COINS","amount":)" + std::to_string(10 + i) + "}";
  }
  return R"({"success":true,"code":0,"data":{"claims":)" + std::to_string(claims) +
         R"(,"user_date":)" + std::to_string(kNow) + R"(,"month_name":"March")" +
         (lastClaim.empty() ? "" : R"(,"last_date_claimed":)" + lastClaim) + R"(,"rewards":[)" +
         list + "]}}";
}

class MonthlyRewardsPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(LoadSeededTexts());
    world().clock().Set(kNow);
    KeepBackendOnWorldClock();
    GiveLoggedInPlayer(kNow - 20 * kDay, 40);
  }
  static MonthlyRewardsPopup* Popup() { return engine::FindObjectOfType<MonthlyRewardsPopup>(); }
  // Waits for the month to be read and the content shown, not just for the popup to exist, so the
  // tiles can be checked at once. It returns null if no popup came, which the callers assert on.
  MonthlyRewardsPopup* Open() {
    PopupsManager::Instance()->ShowPopup(MonthlyRewardsPopup::kSceneName);
    EXPECT_TRUE(RunUntil(
        [] { return Popup() && !Popup()->refreshing && Popup()->Content->activeSelf(); }, 10));
    return Popup();
  }
  // The frames after the destroy let the popup leave the scene, so that the next Open() does not
  // find the old one.
  void CloseAll() {
    if (MonthlyRewardsPopup* p = Popup()) engine::Destroy(p->gameObject());
    Frames(2);
  }
  // True means that the claim has finished, not that it was paid: the claiming flag drops after a
  // refusal too. Callers check the tiles for the result.
  bool Claim(MonthlyRewardsPopup* popup) {
    popup->ClaimReward();
    return RunUntil([popup] { return !popup->claiming; }, 10);
  }
  // Lists the ticked tiles by index in ascending order, so n claims should give exactly 0 to n-1.
  static std::vector<int> Ticked(const MonthlyRewardsPopup* popup) {
    std::vector<int> ticked;
    for (std::size_t i = 0; i < popup->Rewards.size(); ++i)
      if (popup->Rewards[i]->TickShown()) ticked.push_back(static_cast<int>(i));
    return ticked;
  }
};

// Days come with hours, and hours with minutes padded to two digits, as in 2H 05M. Below an hour a
// single unit is left, so 12 minutes 30 seconds reads 12M. Negative spans read 0S, and days stop
// at 31, so 45 days 2 hours reads 31D 2H.
TEST(MonthlyCountdownText, ShowsTheTwoLargestUnitsWithSmallLetters) {
  const struct {
    TimeSpan span;
    const char* text;
  } cases[] = {
      {TimeSpan(1, 3, 0, 0), "1<size=60%>D</size> 3<size=60%>H</size>"},
      {TimeSpan(2, 5, 0), "2<size=60%>H</size> 05<size=60%>M</size>"},
      {TimeSpan(0, 12, 30), "12<size=60%>M</size>"},
      {TimeSpan(0, 0, 40), "40<size=60%>S</size>"},
      {TimeSpan(), "0<size=60%>S</size>"},
      {TimeSpan(0, 0, -5), "0<size=60%>S</size>"},
      {TimeSpan(45, 2, 0, 0), "31<size=60%>D</size> 2<size=60%>H</size>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MonthlyRewardsPopup::FormatTimeSpan(c.span), c.text) << c.text;
}

TEST_F(MonthlyRewardsPopupTest, TilesShowTheMonthAsTheBackendSendsIt) {
  // A day counts by the calendar: a claim an hour before kNow falls on the same 5 March and blocks
  // the button, while one 24 hours before does not. With 24 claims no tile is left, so even
  // yesterday's claim leaves nothing to take, and the countdown runs to 1 April, 26 days and 3
  // hours away.
  const struct {
    const char* name;
    int claims;
    std::string last;
    bool claimable;
    int pulsing;  // the tile that pulses, -1 none
    bool todayCaption;
    const char* countdown;
  } cases[] = {
      {"first visit", 0, "", true, 0, false, nullptr},
      {"claimed yesterday", 5, std::to_string(kNow - kDay), true, 5, false, nullptr},
      {"claimed today", 5, std::to_string(kNow - 3600), false, 5, true,
       "3<size=60%>H</size> 00<size=60%>M</size>"},
      {"month done", 24, std::to_string(kNow - kDay), false, -1, false,
       "26<size=60%>D</size> 3<size=60%>H</size>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(kGet, Month(c.claims, c.last));
    MonthlyRewardsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->UserClaims, c.claims);
    EXPECT_EQ(popup->MonthText->text, "March");
    EXPECT_EQ(popup->ClaimButton->activeSelf(), c.claimable);
    EXPECT_EQ(popup->ClaimWaitButton->activeSelf(), !c.claimable);
    // The claim count doubles as the index of the next tile: 5 claims tick tiles 0 to 4, and tile
    // 5 is the one that pulses.
    std::vector<int> ticks;
    for (int i = 0; i < c.claims; ++i) ticks.push_back(i);
    EXPECT_EQ(Ticked(popup), ticks);
    for (int i = 0; i < 24; ++i) {
      EXPECT_EQ(popup->Rewards[i]->Pulsing(), i == c.pulsing) << i;
      EXPECT_EQ(popup->Rewards[i]->TomorrowShown(), c.todayCaption && i == c.claims) << i;
    }
    // A null countdown marks the cases where the claim button shows instead of the waiting one.
    if (c.countdown) {
      EXPECT_EQ(popup->ClaimWaitText->text, c.countdown);
    }
    CloseAll();
  }
}

TEST_F(MonthlyRewardsPopupTest, TilesReadEveryKindAndStopAtTheTemplate) {
  // The first five entries are the odd ones: a booster without an id, an item without an amount,
  // golden tickets, an unknown type and a bare number. A bad entry must keep its place, or the
  // rewards after it would slide onto the wrong tiles.
  std::string rewards = R"({"type":"BOOSTERS","amount":2,"booster_type":"magnet"},)"
                        R"({"type":"ITEM","id":5,"image_url":""},)"
                        R"({"type":"TICKETS","amount":3,"golden":1},)"
                        R"({"type":"SOMETHING"},)"
                        R"(7)";
  // Brings the list to 30 entries, six more than the 24 tiles there are to fill.
  for (int i = 5; i < 30; ++i) rewards += R"(,{"type":"COINS","amount":1})";
  Answer(kGet, Month(0, "", rewards));
  MonthlyRewardsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const MonthlyRewardScript& booster = *popup->Rewards[0];
  EXPECT_EQ(booster.idOrAmount, 5);  // no "item_id": the energy drink
  EXPECT_EQ(booster.CoinItemAmount->text, "x2");
  EXPECT_TRUE(booster.BoosterItemReward->activeSelf());
  const MonthlyRewardScript& drink = *popup->Rewards[1];
  EXPECT_TRUE(drink.EnergyDrink->activeSelf());
  // The reply gave this item no amount, so the tile counts it as one.
  EXPECT_EQ(drink.CoinItemAmount->text, "x1");
  const MonthlyRewardScript& golden = *popup->Rewards[2];
  EXPECT_TRUE(golden.Golden);
  EXPECT_TRUE(golden.BorderShown());  // a later golden tile keeps its border
  EXPECT_EQ(golden.Border->color(), golden.GoldenBorderColor);
  // An unknown type leaves its text empty and does not stop the tiles after it from being read.
  EXPECT_EQ(popup->Rewards[3]->CoinItemAmount->text, "");
  EXPECT_EQ(popup->Rewards[4]->type, "");  // not an object
  EXPECT_EQ(popup->Rewards.size(), 24u);
}

TEST_F(MonthlyRewardsPopupTest, AClaimOnTheBackendTicksTheTileAndASecondWaitsForTomorrow) {
  // No reply is set here, so the month and the claim are answered by the backend's own scripts,
  // which lets the reopening below check that the claim was kept.
  MonthlyRewardsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->ClaimButton->activeSelf());
  ASSERT_TRUE(Claim(popup));
  EXPECT_EQ(Ticked(popup), std::vector<int>{0});
  EXPECT_EQ(popup->UserClaims, 1);
  EXPECT_TRUE(popup->Rewards[1]->TomorrowShown());
  EXPECT_TRUE(popup->ClaimWaitButton->activeSelf());
  EXPECT_NE(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr);
  // A claim with tiles still ahead schedules two notifications; the month's last claim, tested
  // below, schedules one.
  const auto pending = platform::LocalNotificationsStandIn::Current().Scheduled();
  EXPECT_EQ(pending.size(), 2u);
  CloseAll();

  // Reopened the same day: the backend's month waits for tomorrow.
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->ClaimButton->activeSelf());
  EXPECT_TRUE(popup->Rewards[1]->TomorrowShown());
  // Calls the claim directly although its button is hidden, so the popup itself has to hold it
  // back. The count of 1 is the first claim's post.
  popup->ClaimReward();
  Frames(5);
  EXPECT_EQ(TimesPosted(kClaim), 1);
}

TEST_F(MonthlyRewardsPopupTest, TheLastClaimOfTheMonthRemindsOnTheFirstOfTheNext) {
  // 23 claims leave just tile 23, the last of the 24, and the claim's reply raises the count to
  // 24.
  Answer(kGet, Month(23, std::to_string(kNow - kDay)));
  Answer(kClaim, R"({"success":true,"code":0,"data":{"claims":24}})");
  MonthlyRewardsPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Claim(popup));
  const auto pending = platform::LocalNotificationsStandIn::Current().Scheduled();
  // Must hold before pending[0] is read. The reminder keeps the claim's time of day, 20:59:30 on 1
  // April, while the countdown text runs to midnight at the start of that day. The 20 seconds of
  // tolerance cover the time the popup takes to open and claim.
  ASSERT_EQ(pending.size(), 1u);
  // 2024-04-01 at the claim's time of day, a few game seconds after kNow.
  EXPECT_NEAR(static_cast<double>(pending[0].notification.fireTime),
              static_cast<double>(1711929600 + 21 * 3600 - 30), 20);
  EXPECT_EQ(popup->ClaimWaitText->text, "26<size=60%>D</size> 3<size=60%>H</size>");
}

TEST_F(MonthlyRewardsPopupTest, AClaimTheBackendDidNotPayPresentsNothingAndOffersItAgain) {
  // A claim counts as paid when success is true and code is 0: another code is refused despite the
  // success flag, and a missing code is not read as 0.
  const struct {
    const char* name;
    const char* reply;
  } cases[] = {
      {"refused", R"({"success":false,"code":1})"},
      {"odd code", R"({"success":true,"code":2,"data":{}})"},
      {"no code", R"({"success":true,"data":{}})"},
      {"not json", "<html>oops"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(kGet, Month(3, std::to_string(kNow - kDay)));
    Answer(kClaim, c.reply);
    MonthlyRewardsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Cleared after opening, so that the warning checked below can come only from this claim.
    world().log().Clear();
    ASSERT_TRUE(Claim(popup));
    // The end of the claim is not yet the end of the popup's work: it may still be reading the
    // month, and its tiles mean nothing until that is done. The pointer is looked up again
    // afterwards.
    ASSERT_TRUE(RunUntil([] { return Popup() && !Popup()->refreshing; }, 10));
    popup = Popup();
    // The month goes back to where it stood: tiles 0 to 2 ticked and tile 3 pulsing. A paid claim
    // would have ticked tile 3 and put the caption for tomorrow on tile 4.
    EXPECT_EQ(Ticked(popup), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(popup->UserClaims, 3);
    EXPECT_TRUE(popup->ClaimButton->activeSelf());
    EXPECT_FALSE(popup->ClaimWaitButton->activeSelf());
    EXPECT_TRUE(popup->Rewards[3]->Pulsing());
    EXPECT_FALSE(popup->Rewards[4]->TomorrowShown());
    EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr);
    EXPECT_TRUE(platform::LocalNotificationsStandIn::Current().Scheduled().empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, MonthlyRewardsPopup::kClaimFailedLog));
    CloseAll();
  }
}

TEST_F(MonthlyRewardsPopupTest, AMonthThatCannotBeReadClosesThePopup) {
  // Each reply breaks at a different point: an empty body, an array at the top, a refusal, no
  // code, a code other than 0, and data that is an array where an object is needed.
  for (const char* reply :
       {"", "[1]", R"({"success":false,"code":0,"data":{}})", R"({"success":true,"data":{}})",
        R"({"success":true,"code":3,"data":{}})", R"({"success":true,"code":0,"data":[]})"}) {
    SCOPED_TRACE(reply);
    Answer(kGet, reply);
    // Without this the warning of the case before would satisfy the wait below at once.
    world().log().Clear();
    // Open() is no use here, since it waits for content that an unreadable month does not show.
    PopupsManager::Instance()->ShowPopup(MonthlyRewardsPopup::kSceneName);
    EXPECT_TRUE(RunUntil(
        [&] { return Logged(engine::LogLevel::Warning, MonthlyRewardsPopup::kFetchFailedLog); },
        10));
    EXPECT_TRUE(RunUntil([] { return Popup() == nullptr; }, 5));
    // The player may have been told in a popup of its own. It is removed if present, so that the
    // next case starts without it.
    if (SimplePopupHandler* told = SimplePopupHandler::SimplePopupInstance())
      engine::Destroy(told->gameObject());
    Frames(2);
  }
}

}  // namespace
