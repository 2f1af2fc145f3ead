// The HUD's coin and ticket numbers: what they show when made, that they
// look only on every 30th frame, count over a second and never start a
// second count while one runs, and how each ends a count whose total moved.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "game/common/JsonReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/CoinsText.h"
#include "game/ui/TicketsText.h"

using namespace game;
using engine::GameObject;

namespace {

class HudCounterTest : public testing_support::GameTest {
 protected:
  static void Totals(int64_t coins, int64_t tickets) {
    CurrencyManager::RenderCurrency(Json{{"coins", coins}, {"tickets", tickets}});
  }
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    Totals(100, 7);
    coins = Label("Coins")->AddComponent<CoinsText>();
    tickets = Label("Tickets")->AddComponent<TicketsText>();
  }
  static GameObject* Label(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<engine::TextLabel>();
    return o;
  }
  // Runs frames until the next one has a number that is a multiple of 30.
  void ToFrameBeforeCheck() {
    while ((engine::Time::frameCount() + 1) % CoinsText::kCheckFrames != 0) Frames(1);
  }
  std::string CoinsShown() const { return coins->Text->text; }
  std::string TicketsShown() const { return tickets->Text->text; }

  CoinsText* coins = nullptr;
  TicketsText* tickets = nullptr;
};

TEST_F(HudCounterTest, TheTotalsShowAtOnceAsPlainNumbers) {
  ASSERT_TRUE(coins->Text && tickets->Text);
  EXPECT_EQ(CoinsShown(), "100");
  EXPECT_EQ(TicketsShown(), "7");
  EXPECT_EQ(coins->lastSeenCoins, 100);
  EXPECT_EQ(tickets->lastSeenTickets, 7);
  Totals(1234567, 0);
  ToFrameBeforeCheck();
  Frames(1);
  RunFor(1.1);
  EXPECT_EQ(CoinsShown(), "1234567") << "group separators in the HUD";
  EXPECT_EQ(TicketsShown(), "0");
}

TEST_F(HudCounterTest, TwoChangesBeforeALookCountOnceStraightToTheLatest) {
  ToFrameBeforeCheck();
  Frames(1);
  Totals(400, 7);
  Frames(5);
  Totals(700, 7);
  ToFrameBeforeCheck();
  EXPECT_EQ(CoinsShown(), "100") << "counted before its frame";
  Frames(1);
  EXPECT_TRUE(coins->updating);
  EXPECT_EQ(coins->lastSeenCoins, 700);

  std::vector<int64_t> shown;
  const double start = engine::Time::time();
  while (coins->updating && engine::Time::time() - start < 2) {
    shown.push_back(std::stoll(CoinsShown()));
    Frames(1);
  }
  EXPECT_FALSE(coins->updating);
  EXPECT_NEAR(engine::Time::time() - start, CoinsText::kCountSeconds, 3.0 / 60);
  EXPECT_EQ(CoinsShown(), "700");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 100);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << i;
  // Linear: half way at half time.
  EXPECT_NEAR(static_cast<double>(shown[shown.size() / 2]), 400, 20);
}

TEST_F(HudCounterTest, AChangeDuringACountWaitsAndEachCounterEndsItsOwnWay) {
  struct Case {
    const char* name;
    bool forCoins;
    // What the counter shows the moment its first count ends.
    const char* endsOn;
  } cases[] = {
      // The coins show the total of that moment, the tickets the total they
      // set out for; the next look counts on to the new one either way.
      {"coins", true, "50"},
      {"tickets", false, "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    auto shownText = [&] { return c.forCoins ? CoinsShown() : TicketsShown(); };
    auto updating = [&] { return c.forCoins ? coins->updating : tickets->updating; };
    auto set = [&](int64_t v) { c.forCoins ? Totals(v, 7) : Totals(100, v); };

    set(500);
    ToFrameBeforeCheck();
    Frames(1);
    ASSERT_TRUE(updating());
    Frames(10);
    set(50);
    // The next two looks fall inside the running count.
    while (updating()) Frames(1);
    EXPECT_EQ(shownText(), c.endsOn);
    ToFrameBeforeCheck();
    Frames(1);
    EXPECT_TRUE(updating()) << "the change during the count was lost";
    RunFor(1.1);
    EXPECT_EQ(shownText(), "50");
    EXPECT_FALSE(updating());
  }
}

TEST_F(HudCounterTest, ACounterGoneMidCountOrWithoutTextIsSafe) {
  Totals(900, 70);
  ToFrameBeforeCheck();
  Frames(1);
  ASSERT_TRUE(coins->updating);
  engine::Destroy(coins->gameObject());
  engine::Destroy(tickets->gameObject());
  RunFor(1.5);

  auto* bare = GameObject::Create("Bare")->AddComponent<CoinsText>();
  EXPECT_FALSE(bare->Text);
  Totals(5, 5);
  ToFrameBeforeCheck();
  Frames(1);
  RunFor(1.5);
  EXPECT_EQ(bare->lastSeenCoins, 5);
  EXPECT_FALSE(bare->updating);
}

}  // namespace
