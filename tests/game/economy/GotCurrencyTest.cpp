// The combined coins-and-tickets banner: its parts and where they stand,
// the symbols each part flies, the total counting up, gains joining a
// banner that still takes them, and a new banner once it does not.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GotCurrency.h"

using namespace game;
using engine::GameObject;

namespace {

class GotCurrencyTest : public testing_support::GameTest {
 protected:
  static GotCurrency* Banner() { return GotCurrency::Instance().get(); }
  static int Symbols(GotCurrencyType* part) {
    int n = 0;
    for (engine::Transform* child : part->transform()->children())
      if (child->gameObject()->name() == "Symbol(Clone)") ++n;
    return n;
  }
  static bool Active(GotCurrencyType* part) { return part->gameObject()->activeSelf(); }
  static float X(GotCurrencyType* part) { return part->transform()->localPosition().x; }
};

TEST_F(GotCurrencyTest, EachPartFliesAtMostFiveSymbolsAndCountsItsTotalUp) {
  const struct {
    int64_t coins;
    int64_t tickets;
    int coinSymbols;
    int ticketSymbols;
  } cases[] = {{3, 0, 3, 0}, {12, 0, 5, 0}, {0, 1, 0, 1}, {12, 3, 5, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.tickets) + " tickets");
    RestartWorld();
    GotCurrency::Show(c.coins, c.tickets);
    GotCurrency* banner = Banner();
    ASSERT_NE(banner, nullptr);
    engine::Ref<GotCurrency> ref(banner);
    engine::Ref<GotCurrencyType> coins = banner->ReceivedCoins;
    engine::Ref<GotCurrencyType> tickets = banner->ReceivedTickets;
    EXPECT_EQ(Active(coins), c.coins > 0);
    EXPECT_EQ(Active(tickets), c.tickets > 0);
    const bool both = c.coins > 0 && c.tickets > 0;
    if (c.coins > 0) {
      EXPECT_FLOAT_EQ(X(coins), both ? GotCurrency::kCoinsX : 0);
    }
    if (c.tickets > 0) {
      EXPECT_FLOAT_EQ(X(tickets), both ? GotCurrency::kTicketsX : 0);
    }
    // Totals start from the player's; he has none yet.
    if (c.coins > 0) {
      EXPECT_EQ(coins->CurrentAmount->text, "0");
    }

    // Symbols go out from 1 s on, one every 0.1 s.
    RunFor(1.45);
    EXPECT_EQ(Symbols(coins), c.coinSymbols);
    EXPECT_EQ(Symbols(tickets), c.ticketSymbols);
    EXPECT_TRUE(coins->AllowAdditional);

    // The counts are done before the totals slide away.
    RunFor(1.85);
    if (c.coins > 0) {
      EXPECT_EQ(coins->CurrentAmount->text, std::to_string(c.coins));
    }
    if (c.tickets > 0) {
      EXPECT_EQ(tickets->CurrentAmount->text, std::to_string(c.tickets));
    }
    EXPECT_EQ(Symbols(coins) + Symbols(tickets), 0);
    ASSERT_TRUE(RunUntil([&] { return !ref; }, 5));
  }
}

TEST_F(GotCurrencyTest, GainsJoinTheBannerWhileItTakesThem) {
  GotCurrency::Show(4, 0);
  GotCurrency* banner = Banner();
  GotCurrencyType* coins = banner->ReceivedCoins;
  GotCurrencyType* tickets = banner->ReceivedTickets;
  RunFor(0.5);
  EXPECT_FLOAT_EQ(X(coins), 0);
  ASSERT_FALSE(Active(tickets));

  // Tickets join: their part comes in on the right, the coins move left.
  GotCurrency::Show(0, 2);
  EXPECT_EQ(Banner(), banner);
  EXPECT_TRUE(Active(tickets));
  EXPECT_EQ(tickets->ReceivedAmount, 2);
  EXPECT_EQ(coins->ReceivedAmount, 4);
  RunFor(0.3);
  EXPECT_NEAR(X(coins), GotCurrency::kCoinsX, 1e-4);
  EXPECT_NEAR(X(tickets), GotCurrency::kTicketsX, 1e-4);

  // More coins: the amount grows and the coin part waits its second again.
  GotCurrency::Show(3, 0);
  EXPECT_EQ(coins->ReceivedAmount, 7);
  RunFor(0.9);
  EXPECT_EQ(Symbols(coins), 0);
  RunFor(0.6);
  EXPECT_EQ(Symbols(coins), 5);

  // Once a part takes no more, the next gain opens a new banner.
  ASSERT_TRUE(RunUntil([&] { return !coins->AllowAdditional; }, 3));
  GotCurrency::Show(1, 1);
  EXPECT_NE(Banner(), banner);
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->ReceivedCoins->ReceivedAmount, 1);
  EXPECT_EQ(coins->ReceivedAmount, 7);
}

TEST_F(GotCurrencyTest, ABannerWithNothingToShowGoesByItself) {
  GotCurrency::Show(0, 0);
  engine::Ref<GotCurrency> banner = GotCurrency::Instance();
  ASSERT_TRUE(banner);
  RunFor(0.6);
  EXPECT_FALSE(banner);
}

}  // namespace
