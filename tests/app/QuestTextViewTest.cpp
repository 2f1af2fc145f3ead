// The quest the player carries, played from the terminal: the HUD's quest
// button shows it with where it goes, and its cancel asks first and then
// drops it.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTextViewSupport.h"
#include "backend/Server.h"
#include "game/activities/QuestManager.h"
#include "game/net/WwwManager.h"

using testing_support::CityArrival;
using testing_support::kNoon;
using text_view_test::Match;

namespace {

// Carries a quest into the city, opens it from the HUD and cancels it, checking both the quest
// manager and the screen. The quest is written to the server's database before the city is
// entered, so the game learns of it on arrival. Each command takes its number from the screen,
// which is why the screen is read again after each step that changes it.
constexpr double kLimit = 30;

class QuestTextViewTest : public testing_support::CityEntry<text_view_test::GameTextViewTest> {};

TEST_F(QuestTextViewTest, TheHudButtonShowsTheCarriedQuestAndItsCancelDropsIt) {
  server().accounts().SetClock([] { return kNoon; });
  world().clock().Set(kNoon);
  const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
  ASSERT_FALSE(uid.empty());
  // Quests are stored by account while login gives a device uid, so the account is looked up
  // first.
  const auto rows =
      server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
  ASSERT_FALSE(rows.empty());
  // Lisbon's letter for Rome, taken earlier.
  server().Db().Execute(
      "INSERT INTO user_quests (account_id, quest_id, accepted_at) VALUES (?, 2, ?)",
      {rows[0]["account_id"].get<int64_t>(), kNoon});
  EnterCity(CityArrival::FromStartScreen);
  ASSERT_EQ(game::QuestManager::ActiveQuestId(), 2);

  commands.Run(WaitFor("shows the active quest 2"));
  RunFor(1);
  std::string screen = Screen();
  EXPECT_TRUE(Has(screen, "Quest 2 (VIEW) with Tiago")) << screen;
  EXPECT_TRUE(Has(screen, "Carrying it to Rome, picked up in Lisbon")) << screen;
  commands.Run(NumberOf("cancels the quest (asks first)"));
  RunFor(1);
  // The text is dropped; the call lists the confirmation so that its Yes has a number.
  Screen();
  commands.Run(NumberOf("Yes", Match::LineWithTexts));
  // The cancel goes through the server, so the checks wait until no call is pending.
  ASSERT_TRUE(RunUntil([] { return game::WwwManager::PendingCalls().empty(); }, kLimit));
  RunFor(2);
  EXPECT_EQ(game::QuestManager::ActiveQuestId(), -1);
  screen = Screen();
  EXPECT_FALSE(Has(screen, "shows the active quest")) << screen;
  EXPECT_FALSE(Has(screen, "(VIEW)")) << screen;
}

}  // namespace
