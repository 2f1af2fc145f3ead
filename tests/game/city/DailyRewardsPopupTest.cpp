// The daily-rewards popup on the real backend: the streak's tiles as each
// day stands against today's, today's amounts left for the city to fly in,
// a day past the list showing nothing, the reminders, and what its closing
// leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/city/DailyRewardsPopup.h"
#include "game/common/AlphaScript.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"
#include "platform/LocalNotificationsStandIn.h"

using namespace game;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 15;
// Long enough for today's tile to run its whole animation.
constexpr double kAnimationSeconds = 3;

class DailyRewardsPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    ASSERT_TRUE(LoadSeededTexts());
    GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
  }
  // The popup for that day once its reply is read: null when it went.
  DailyRewardsPopup* Open(int days) {
    ParameterPassing::ClearResults();
    const int asked = TimesPosted(DailyRewardsPopup::kRewardsScript);
    DailyRewardsPopup::Show(days);
    RunUntil([&] { return TimesPosted(DailyRewardsPopup::kRewardsScript) > asked; }, kLimit);
    RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit);
    RunFor(kAnimationSeconds);
    return DailyRewardsPopup::Instance();
  }
  static std::string Result(const char* key) {
    const auto results = ParameterPassing::GetResultBundle().value_or(Bundle{});
    const auto it = results.find(key);
    return it == results.end() ? "(none)" : it->second;
  }
  void CloseAll() {
    PopupsManager::Instance()->CloseAllPopups();
    RunUntil([] { return DailyRewardsPopup::Instance() == nullptr; }, kLimit);
    Frames(2);
  }
};

// Each tile as its day stands against today's: received, today (animated
// to its tick), tomorrow, later.
TEST_F(DailyRewardsPopupTest, TheTilesShowTheStreakAgainstToday) {
  struct Case {
    int days;
    const char* title;
    const char* cash;
    const char* tickets;
  };
  for (const Case& c : {Case{1, "Your first daily reward!", "100", "(none)"},
                        Case{4, "Daily rewards", "150", "1"}}) {
    DailyRewardsPopup* popup = Open(c.days);
    ASSERT_NE(popup, nullptr) << c.days;
    EXPECT_EQ(popup->Days, c.days);
    EXPECT_TRUE(popup->Content->activeSelf());
    EXPECT_EQ(popup->TitleText->text, c.title);
    EXPECT_EQ(Result(DailyRewardsPopup::kCashResult), c.cash) << c.days;
    EXPECT_EQ(Result(DailyRewardsPopup::kTicketsResult), c.tickets) << c.days;
    EXPECT_FALSE(ParameterPassing::GetParameterBundle().value_or(Bundle{}).count("days"));
    ASSERT_EQ(popup->DayScripts.size(), 7u);
    for (const auto& tile : popup->DayScripts) {
      const int day = tile->Day;
      const bool receivedOrToday = day <= c.days;
      EXPECT_EQ(tile->ActiveTick->activeSelf(), receivedOrToday) << c.days << "/" << day;
      EXPECT_EQ(tile->ActiveDayBackground->gameObject()->activeSelf(), receivedOrToday) << day;
      EXPECT_EQ(tile->ActiveReward->activeSelf(), day == c.days) << c.days << "/" << day;
      EXPECT_EQ(tile->ActiveTickParticles->activeSelf(), day == c.days) << day;
      EXPECT_EQ(tile->TomorrowContainer->activeSelf(), day == c.days + 1) << c.days << "/" << day;
      EXPECT_EQ(tile->DayText->text, "Day " + std::to_string(day));
      if (receivedOrToday) {
        EXPECT_FLOAT_EQ(tile->ActiveTick->transform()->localScale().x, 1) << day;
      }
    }
    EXPECT_EQ(popup->DayScripts[3]->AmountText->text, "150;1") << "a one-label tile shows it all";
    EXPECT_EQ(popup->DayScripts[6]->AmountText->text, "500");
    EXPECT_EQ(popup->DayScripts[6]->Amount2Text->text, "2");
    CloseAll();
  }
}

TEST_F(DailyRewardsPopupTest, ADayPastTheListShowsNothingAndLeadsNowhere) {
  int shown = 0;
  DailyRewardsPopup::hooks().showSendCoins = [&shown] { ++shown; };
  engine::PlayerPrefs::SetInt(DailyRewardsPopup::kConnectedPref, 1);
  CurrencyManager::SetTrekvaleDay(20);
  EXPECT_EQ(Open(8), nullptr);
  EXPECT_TRUE(PopupsManager::Instance()->Popups.empty()) << "nothing left holding the screen";
  EXPECT_EQ(Result(DailyRewardsPopup::kCashResult), "(none)");
  EXPECT_EQ(shown, 0);
}

// The gift to friends follows for a connected player from day 11 of play.
TEST_F(DailyRewardsPopupTest, ClosingOpensTheGiftToFriendsForAConnectedPlayerFromDay11) {
  ASSERT_TRUE(DailyRewardsPopup::hooks().showSendCoins) << "the friends' area fills the hook";
  struct Case {
    int connected;
    int64_t day;
    bool opens;
  };
  for (const Case c : {Case{1, 11, true}, Case{1, 10, false}, Case{0, 30, false}}) {
    int shown = 0;
    DailyRewardsPopup::hooks().showSendCoins = [&shown] { ++shown; };
    engine::PlayerPrefs::SetInt(DailyRewardsPopup::kConnectedPref, c.connected);
    CurrencyManager::SetTrekvaleDay(c.day);
    DailyRewardsPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    // As its close button does, through the stack.
    PopupsManager::Instance()->ClosePopup(popup->gameObject());
    RunUntil([] { return DailyRewardsPopup::Instance() == nullptr; }, kLimit);
    EXPECT_EQ(shown, c.opens ? 1 : 0) << c.connected << " day " << c.day;
  }
}

TEST_F(DailyRewardsPopupTest, EveryOpeningReplacesBothReminders) {
  Open(1);
  CloseAll();
  Open(2);
  const auto pending = platform::LocalNotificationsStandIn::Current().Scheduled();
  ASSERT_EQ(pending.size(), 2u);
  for (const auto& p : pending) EXPECT_EQ(p.notification.text.rfind("\u23F0 ", 0), 0u);
}

}  // namespace
