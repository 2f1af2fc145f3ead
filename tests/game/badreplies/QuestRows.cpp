// The quest rows: the city's quest object, the quest popup's load, and
// accept, delivery and cancel. A spoiled load keeps what the city showed
// or closes the popup, and is told; a spoiled change pays nothing and the
// refresh after it shows the server's state.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/activities/QuestManager.h"
#include "game/activities/QuestPopupScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

// Runs quest loads and changes once spoiled and once healed, comparing the client's active quest
// id, the popup on screen and the user_quests table. On both sides -1 means no active quest, so
// the two ids can be checked against the same number. For accept, delivery and cancel, what the
// client shows right after the spoiled reply depends on whether its envelope reads as a success,
// but the server's table must come out unchanged either way.
constexpr double kLimit = 30;
constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

// The reply kinds whose envelope reads as a success: a change the client
// then takes as done, with no reward, until its refresh says otherwise.
bool EnvelopeSucceeds(const BadReply& kind) {
  // Matched by the kind's text, so a kind renamed in the shared list would fall through to the
  // branch that expects an error popup.
  const std::string name = kind.name;
  return name == "DataNull" || name == "WrongType";
}

void InRome(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = kRome;
  QuestManager::Init(kRome);
  // Clears the active quest, so a driver that needs one has to set it after this call.
  QuestManager::ActiveQuestId() = -1;
}

// Moves the account on the server first and then tells the client's manager, so both name the same
// city before a popup is opened.
void MoveTo(BadReplyTest& test, int64_t city) {
  test.server().Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?",
                             {city, test.account_});
  QuestManager::Instance()->SetCityId(city);
}

// Writes the server's side only; completed_at stays unset, which is what makes ActiveOnServer
// count the quest as active.
void AcceptOnServer(BadReplyTest& test, int64_t quest) {
  test.server().Db().Execute(
      "INSERT INTO user_quests (account_id, quest_id, accepted_at) VALUES (?, ?, 0)",
      {test.account_, quest});
}

int64_t ActiveOnServer(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT quest_id FROM user_quests WHERE account_id = ? AND completed_at IS NULL",
      {test.account_});
  // Reads the first row alone, which is enough because these drivers never hold more than one open
  // quest.
  return rows.empty() ? -1 : rows[0]["quest_id"].get<int64_t>();
}

QuestPopupScript* Popup() {
  GameObject* o = GameObject::Find(QuestPopupScript::kPopupName);
  return o ? o->GetComponent<QuestPopupScript>() : nullptr;
}

// Opens the popup on a quest, as the place or the HUD button does, and
// waits for its view.
QuestPopupScript* Open(BadReplyTest& test, int64_t quest, bool view = false) {
  // The parameters go in before ShowPopup, so they are already there when the popup loads.
  ParameterPassing::PutParameter(QuestPopupScript::kQuestIdKey, std::to_string(quest));
  if (view) ParameterPassing::PutParameter(QuestPopupScript::kShouldViewKey, "1");
  PopupsManager::Instance()->ShowPopup(QuestPopupScript::kPopupName);
  test.RunFor(1);
  test.Settle();
  test.RunFor(1);
  // Looked up afresh, because a popup whose load was spoiled has removed itself by now and null is
  // then the right answer.
  return Popup();
}

// Plays the conversation to its end, saying yes where asked.
void TalkThrough(BadReplyTest& test, QuestPopupScript* popup) {
  QuestTalkScript* talk = popup->Talker.get();
  // The limit of ten bubbles keeps a talk that neither asks nor ends from hanging the test. A talk
  // that ends without a question skips the click below.
  for (int i = 0; i < 10 && !talk->AnswersShown() && !talk->ended; ++i) talk->NextBubble();
  if (talk->AnswersShown()) talk->AnswerButtons[0]->Clicked();
  test.RunFor(1.5);
}

BAD_REPLY_DRIVER(QuestManager::kQuestsScript) {
  const char* script = QuestManager::kQuestsScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  AcceptOnServer(test, 1);
  QuestManager::ActiveQuestId() = 1;

  test.Spoil(script, kind, std::nullopt);
  QuestManager::Instance()->RefreshQuests();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  // The server has quest 1 open as well, so -1 here would mean the spoiled reply was taken as
  // having no quest.
  EXPECT_EQ(QuestManager::ActiveQuestId(), 1) << "the carried quest is kept";

  QuestManager::Instance()->RefreshQuests();
  test.Settle();
  EXPECT_EQ(QuestManager::ActiveQuestId(), 1);
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(QuestPopupScript::kQuestScript) {
  const char* script = QuestPopupScript::kQuestScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));

  test.Spoil(script, kind, std::nullopt);
  // The returned popup is ignored, since the check below wants it gone.
  Open(test, 1);
  test.Heal();
  EXPECT_EQ(Popup(), nullptr) << "the popup removes itself unshown";
  test.ExpectToldAndClosed(script);
  EXPECT_TRUE(PopupsManager::Instance()->Popups.empty()) << "nothing holds the city";

  QuestPopupScript* popup = Open(test, 1);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->QuestViewType, "PICKUP");
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(QuestPopupScript::kAcceptScript) {
  const char* script = QuestPopupScript::kAcceptScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  QuestPopupScript* popup = Open(test, 1);
  ASSERT_NE(popup, nullptr);
  TalkThrough(test, popup);
  // Accepting is sent by the yes button and not by the talk, so spoiling here touches the accept
  // alone.
  test.Spoil(script, kind, std::nullopt);
  popup->YesButton->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  if (EnvelopeSucceeds(kind)) {
    // Read as done with nothing received; the refresh shows quest 1 still
    // offered, as the server has it.
    EXPECT_EQ(Popup(), nullptr);
    // Gives the refresh time to come in and put right what the client took as accepted.
    test.RunFor(3);
    test.Settle();
    EXPECT_EQ(QuestManager::ActiveQuestId(), -1);
  } else {
    test.ExpectToldAndClosed(script);
  }
  EXPECT_EQ(ActiveOnServer(test), -1);
  test.ExpectTotalsAsTheServers();
  // Some kinds leave the popup open and others close it, so it is looked up before removal; the
  // old popup pointer may no longer be valid.
  if (Popup()) Popup()->Remove();
  test.RunFor(1);

  popup = Open(test, 1);
  ASSERT_NE(popup, nullptr);
  TalkThrough(test, popup);
  popup->YesButton->SendMessage("Clicked");
  test.Settle();
  test.RunFor(3);
  test.Settle();
  EXPECT_EQ(ActiveOnServer(test), 1);
  EXPECT_EQ(QuestManager::ActiveQuestId(), 1);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(QuestPopupScript::kCompleteScript) {
  const char* script = QuestPopupScript::kCompleteScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  AcceptOnServer(test, 1);
  MoveTo(test, kLisbon);
  // Taken before the delivery so that the reward is checked as a difference: a start of 1000 coins
  // would have to end at 1150.
  const int64_t coins = test.ServerTotals().coins;

  QuestPopupScript* popup = Open(test, 1);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->QuestViewType, "DROPOFF");
  // Here the spoil comes before the talk, because playing the talk to its end is what sends the
  // delivery.
  test.Spoil(script, kind, std::nullopt);
  TalkThrough(test, popup);
  test.Settle();
  test.Heal();
  if (!EnvelopeSucceeds(kind)) test.ExpectToldAndClosed(script);
  test.RunFor(3);
  test.Settle();
  // Checked for all kinds, including those the client reads as a success: the quest stays open on
  // the server and can be delivered below.
  EXPECT_EQ(ActiveOnServer(test), 1) << "not delivered";
  EXPECT_EQ(test.ServerTotals().coins, coins) << "nothing paid";
  test.ExpectTotalsAsTheServers();
  if (Popup()) Popup()->Remove();
  test.RunFor(1);

  popup = Open(test, 1);
  ASSERT_NE(popup, nullptr);
  TalkThrough(test, popup);
  test.Settle();
  EXPECT_EQ(ActiveOnServer(test), -1);
  EXPECT_EQ(test.ServerTotals().coins, coins + 150);
}

BAD_REPLY_DRIVER(QuestManager::kCancelScript) {
  const char* script = QuestManager::kCancelScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  AcceptOnServer(test, 2);
  // CancelQuest takes no id, so client and server are both put on quest 2 first.
  QuestManager::ActiveQuestId() = 2;

  test.Spoil(script, kind, std::nullopt);
  QuestManager::Instance()->CancelQuest();
  test.Settle();
  test.Heal();
  if (EnvelopeSucceeds(kind)) {
    // Taken as done; the refresh brings the kept quest back.
    test.Settle();
    // Both branches end at 2 by different routes: here the refresh restores the quest, in the
    // other the failed cancel leaves it alone.
    EXPECT_EQ(QuestManager::ActiveQuestId(), 2);
  } else {
    test.ExpectToldAndClosed(script);
    EXPECT_EQ(QuestManager::ActiveQuestId(), 2) << "nothing changes";
  }
  EXPECT_EQ(ActiveOnServer(test), 2);

  // Cancels again without setting the id anew, so it also relies on the client still carrying
  // quest 2.
  QuestManager::Instance()->CancelQuest();
  test.Settle();
  EXPECT_EQ(ActiveOnServer(test), -1);
  EXPECT_EQ(QuestManager::ActiveQuestId(), -1);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
