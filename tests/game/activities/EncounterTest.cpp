// Encounters in Rome on the loopback backend: the day's encounter waits
// after the city starts, the popup plays its steps, answers pay what the
// server credited and report the success, the daybreak asks again, and
// taps and replies that should count for nothing do not.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/activities/EncounterPopupScript.h"
#include "game/activities/EncountersManager.h"
#include "game/city/WeatherScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 15;
constexpr const char* kEncounters = EncountersManager::kEncountersScript;
constexpr const char* kSuccess = EncountersManager::kSuccessScript;

// A reply with two steps: the first speaks and has no answers, the
// second has one answer that ends the talk.
std::string TwoStepsFirstSilent(int endFlag) {
  return R"({"success": true, "code": 0, "data": {"id": "5", "name": "Ines",
    "conversations": [
      {"id": "1", "sort_order": "1", "end": ")" +
         std::to_string(endFlag) + R"(", "conversation": ["Nice weather."]},
      {"id": "2", "sort_order": "2", "end": "0", "conversation": ["Where are you going?"]}],
    "answers": [{"sort_order": "1", "answer": "Nowhere yet.", "reward_type": "", "reward": "0",
      "success": "0", "next_encounter_conversation_id": "0",
      "encounter_conversation_id": "2"}]}})";
}

class EncounterTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  std::string uid_;

  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    // The seeded encounter waits in Lisbon; here it is met in Rome.
    server().Db().Execute("UPDATE encounters SET city_id = 6");
  }

  void Enter(bool expectEncounter = true) {
    EnterCity(CityArrival::FromStartScreen);
    ASSERT_NE(EncountersManager::Instance(), nullptr);
    Settle();
    if (expectEncounter) {
      ASSERT_TRUE(EncountersManager::NextEncounter().has_value());
    }
  }
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(0.2);
  }
  int64_t Account() {
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0]["account_id"].get<int64_t>();
  }
  int64_t ServerCount(const char* sql) {
    const auto rows = server().Db().Query(sql, {Account()});
    return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
  }
  int64_t Coins() { return ServerCount("SELECT coins AS n FROM wallets WHERE account_id = ?"); }
  int64_t Tickets() {
    return ServerCount("SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?");
  }
  static EncounterPopupScript* Popup() { return engine::FindObjectOfType<EncounterPopupScript>(); }
  // Opens the waiting encounter as the street question's place does.
  void Open() {
    EncountersManager::ShowEncounter();
    ASSERT_TRUE(RunUntil(
        [] {
          return Popup() && (Popup()->ending || !Popup()->AnswerButtons.empty() ||
                             Popup()->NextBubbleButton->activeSelf());
        },
        kLimit));
  }
  // Taps through the bubbles until the answers show or the talk ends.
  void ReadToAnswers() {
    for (int i = 0; i < 12 && Popup() && Popup()->AnswerButtons.empty() && !Popup()->ending; ++i) {
      Popup()->NextBubble();
      RunFor(0.7);
    }
  }
  void Answer(size_t i) {
    ASSERT_NE(Popup(), nullptr);
    ASSERT_GT(Popup()->AnswerButtons.size(), i);
    Popup()->AnswerButtons[i]->SendMessage("Clicked");
  }
  void WaitGone() {
    ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; }, kLimit));
    Settle();
  }
};

TEST_F(EncounterTest, TheSeededEncounterPlaysTwoStepsAndPaysItsCoins) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  const Encounter& waiting = *EncountersManager::NextEncounter();
  ASSERT_EQ(waiting.Conversation.size(), 2u);
  EXPECT_EQ(waiting.Conversation[0].Answers.size(), 2u);
  const int64_t coins = Coins();

  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Popup()->CharacterName->text, "Marta");
  EXPECT_EQ(Popup()->PlayerName->text, TrekvaleManager::GetTranslatedTerm(Encounter::kYouTerm))
      << "a quick start has no name";
  ReadToAnswers();
  EXPECT_EQ(Popup()->currentText, 2) << "two bubbles, then the answers";
  EXPECT_EQ(Popup()->PlayerText->text, EncounterPopupScript::kThinking);
  ASSERT_NO_FATAL_FAILURE(Answer(0));  // "Here it is": on to the thanks
  RunFor(0.1);
  EXPECT_EQ(Popup()->currentConversation, 1);
  EXPECT_EQ(Popup()->PlayerText->text, "Here it is, I picked it up.");
  ReadToAnswers();
  ASSERT_NO_FATAL_FAILURE(Answer(0));  // the coins, and the end
  EXPECT_FALSE(EncountersManager::NextEncounter().has_value());
  ASSERT_NO_FATAL_FAILURE(WaitGone());

  EXPECT_EQ(Coins(), coins + 40);
  EXPECT_EQ(CurrencyManager::Coins(), coins + 40);
  ASSERT_EQ(TimesPosted(kSuccess), 1);
  EXPECT_EQ(Calls(kSuccess)[0].Field("i").value_or(""), std::to_string(waiting.Id));
  const auto done = server().Db().Query(
      "SELECT succeeded_at FROM user_encounters WHERE account_id = ?", {Account()});
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0]["succeeded_at"].is_null());
}

TEST_F(EncounterTest, AnAnswerWithoutANextStepEndsWithItsReward) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  const int64_t tickets = Tickets();
  ASSERT_NO_FATAL_FAILURE(Open());
  ReadToAnswers();
  ASSERT_NO_FATAL_FAILURE(Answer(1));  // "Only for a ticket or two": next step 0
  ASSERT_NO_FATAL_FAILURE(WaitGone());
  EXPECT_EQ(Tickets(), tickets + 2);
  EXPECT_EQ(CurrencyManager::Tickets(), tickets + 2);
  EXPECT_EQ(TimesPosted(kSuccess), 1);
}

TEST_F(EncounterTest, OnlyTheFirstAnswerOfAStepCounts) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  const int64_t tickets = Tickets();
  ASSERT_NO_FATAL_FAILURE(Open());
  ReadToAnswers();
  ASSERT_EQ(Popup()->AnswerButtons.size(), 2u);
  auto first = Popup()->AnswerButtons[0];
  auto second = Popup()->AnswerButtons[1];
  first->SendMessage("Clicked");
  // The second answer is still fading out when it is tapped.
  RunFor(0.2);
  ASSERT_TRUE(second);
  second->Clicked();
  Settle();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->ending) << "the tickets answer would have ended the talk";
  EXPECT_EQ(Popup()->currentConversation, 1);
  EXPECT_FALSE(Posted(CurrencyManager::kAddTicketsScript));
  EXPECT_EQ(Tickets(), tickets);
}

// A step whose bubbles are read and that has no answers ends the talk
// with its end flag, and otherwise leads into the next step.
class EncounterSilentStepTest : public EncounterTest, public testing::WithParamInterface<int> {};

TEST_P(EncounterSilentStepTest, EndsOrGoesOnByItsFlag) {
  const int endFlag = GetParam();
  testing_support::GameTest::Answer(kEncounters, TwoStepsFirstSilent(endFlag));
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(Open());
  ReadToAnswers();
  if (endFlag == 1) {
    EXPECT_TRUE(Popup() == nullptr || Popup()->ending);
    ASSERT_NO_FATAL_FAILURE(WaitGone());
    EXPECT_FALSE(EncountersManager::NextEncounter().has_value());
  } else {
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->currentConversation, 1);
    ASSERT_EQ(Popup()->AnswerButtons.size(), 1u);
    EXPECT_EQ(Popup()->AnswerButtons[0]->Text->text, "Nowhere yet.");
  }
}

INSTANTIATE_TEST_SUITE_P(EndFlag, EncounterSilentStepTest, testing::Values(1, 0));

TEST_F(EncounterTest, OneRequestADayPeriodUntilDaybreak) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  EXPECT_EQ(TimesPosted(kEncounters), 1);
  EXPECT_TRUE(EncountersManager::QzDayTried());
  EncountersManager::Instance()->RefreshEncounters();
  Settle();
  EXPECT_EQ(TimesPosted(kEncounters), 1) << "an encounter waits";

  // Answered: none waits, but this day period has asked.
  ASSERT_NO_FATAL_FAILURE(Open());
  ReadToAnswers();
  ASSERT_NO_FATAL_FAILURE(Answer(1));
  ASSERT_NO_FATAL_FAILURE(WaitGone());
  EncountersManager::Instance()->RefreshEncounters();
  Settle();
  EXPECT_EQ(TimesPosted(kEncounters), 1);

  // Night, then the next morning in the city.
  WeatherScript* weather = WeatherScript::Instance();
  ASSERT_NE(weather, nullptr);
  Player::Data().timeStatus = DayTime::Night;
  ASSERT_TRUE(RunUntil([&] { return weather->nightsMade > 0; }, kLimit));
  EXPECT_EQ(TimesPosted(kEncounters), 1) << "night asks for nothing";
  world().clock().Set(kNoon + 86400);
  Player::Data().timeStatus = DayTime::Day;
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(kEncounters) == 2; }, kLimit));
  Settle();
  EXPECT_TRUE(EncountersManager::NextEncounter().has_value()) << "a new period's encounter";
}

// A trip drops the city's encounter; until one is played the next city may
// ask for the day period's, afterwards it waits for the daybreak.
TEST_F(EncounterTest, ATripLeavesAnUnplayedEncounterToTheNextCity) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(GlobeScript::hooks().clearEncounter);
  GlobeScript::hooks().clearEncounter();
  EXPECT_FALSE(EncountersManager::NextEncounter().has_value());
  EXPECT_FALSE(EncountersManager::QzDayTried());
  EncountersManager::Instance()->RefreshEncounters();
  Settle();
  ASSERT_TRUE(EncountersManager::NextEncounter().has_value()) << "the same one, served again";
  EXPECT_EQ(server().Db().Query("SELECT COUNT(*) AS n FROM user_encounters WHERE account_id = ?",
                                {Account()})[0]["n"],
            1);

  ASSERT_NO_FATAL_FAILURE(Open());
  ReadToAnswers();
  ASSERT_NO_FATAL_FAILURE(Answer(1));
  ASSERT_NO_FATAL_FAILURE(WaitGone());
  GlobeScript::hooks().clearEncounter();
  EXPECT_TRUE(EncountersManager::QzDayTried()) << "played: the next city waits for daybreak";
}

TEST_F(EncounterTest, AReplyThatDoesNotReadLeavesNoEncounter) {
  testing_support::GameTest::Answer(
      kEncounters,
      R"({"success": true, "code": 0, "data": {"id": "5", "conversations": [{"id": "1",
        "end": "yes", "conversation": []}], "answers": []}})");
  ASSERT_NO_FATAL_FAILURE(Enter(false));
  EXPECT_FALSE(EncountersManager::NextEncounter().has_value());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, kEncounters) ||
              Logged(engine::LogLevel::Error, kEncounters));
  EncountersManager::Instance()->RefreshEncounters();
  Settle();
  EXPECT_EQ(TimesPosted(kEncounters), 1) << "not asked again before daybreak";
}

}  // namespace
