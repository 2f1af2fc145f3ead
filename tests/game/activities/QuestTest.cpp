// Quests in Rome on the loopback backend: the quest object places the
// character and the HUD's quest button, the quest popup plays its
// conversations, accept, delivery and cancel, and bad replies change
// nothing the player has.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/activities/QuestManager.h"
#include "game/activities/QuestPopupScript.h"
#include "game/city/ActiveQuestButtonScript.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"
#include "game/travel/TimelineController.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 15;
constexpr int64_t kLisbon = 1;

class QuestTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  std::string uid_;

  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    EnterCity(CityArrival::FromStartScreen);
    ASSERT_NE(QuestManager::Instance(), nullptr);
  }

  int64_t Account() {
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0]["account_id"].get<int64_t>();
  }
  int64_t Coins() {
    const auto rows =
        server().Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {Account()});
    return rows.empty() ? 0 : rows[0]["coins"].get<int64_t>();
  }
  int64_t ActiveRows() {
    const auto rows = server().Db().Query(
        "SELECT COUNT(*) AS n FROM user_quests WHERE account_id = ? AND completed_at IS NULL",
        {Account()});
    return rows[0]["n"].get<int64_t>();
  }
  // Waits for the replies, and for the refresh a change sets off after
  // the character has gone.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(2);
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(0.5);
  }
  static PinPointScript* QuestPlace() { return PinPointManager::GetPinpoint(PinPointTypes::QUEST); }
  static CityHUDElement* QuestButton() {
    GameObject* b = CityHUD::Instance()->QuestButton.get();
    return b ? b->GetComponent<CityHUDElement>() : nullptr;
  }
  static QuestPopupScript* Popup() {
    GameObject* o = GameObject::Find(QuestPopupScript::kPopupName);
    return o ? o->GetComponent<QuestPopupScript>() : nullptr;
  }
  // Opens the popup as a tap on the character's place does.
  void OpenFromPlace() {
    PinPointScript* place = QuestPlace();
    ASSERT_NE(place, nullptr);
    ASSERT_GT(place->ObjectId, 0);
    place->TutorialClicked();
    const bool up = RunUntil([] { return Popup() && !Popup()->QuestViewType.empty(); }, kLimit);
    ASSERT_TRUE(up);
    RunFor(1);
  }
  // Taps through every speech; answers with yes when there are answers.
  void TalkThrough(bool yes = true) {
    ASSERT_NE(Popup(), nullptr);
    QuestTalkScript* talk = Popup()->Talker.get();
    for (int i = 0; i < 10 && !talk->AnswersShown() && !talk->ended; ++i) {
      talk->NextBubble();
      RunFor(0.1);
    }
    if (talk->AnswersShown()) talk->AnswerButtons[yes ? 0 : 1]->Clicked();
    RunFor(1.5);
  }
  void Accept() {
    ASSERT_NO_FATAL_FAILURE(OpenFromPlace());
    ASSERT_EQ(Popup()->QuestViewType, "PICKUP");
    ASSERT_NO_FATAL_FAILURE(TalkThrough(true));
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(Popup()->QuestContainer->activeSelf());
    Popup()->YesButton->SendMessage("Clicked");
    Settle();
  }
};

TEST_F(QuestTest, QuestOneIsAcceptedInRomeAndDeliveredInLisbon) {
  // Rome's character stands at the city data's place, by day.
  ASSERT_NE(QuestPlace(), nullptr);
  EXPECT_EQ(QuestPlace()->ObjectId, 1);
  EXPECT_EQ(QuestManager::ActiveQuestId(), -1);
  EXPECT_FALSE(QuestButton()->IsVisible);

  TimelineController::Model() = std::make_shared<TimelineModel>();
  ASSERT_NO_FATAL_FAILURE(Accept());
  EXPECT_EQ(Popup(), nullptr) << "the accept closes the popup";
  EXPECT_EQ(ActiveRows(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(QuestPopupScript::kAcceptedPref, 0), 1);
  EXPECT_EQ(TimelineController::Model(), nullptr) << "the timeline is fetched again";
  EXPECT_EQ(QuestManager::ActiveQuestId(), 1);
  EXPECT_TRUE(QuestButton()->IsVisible);
  EXPECT_EQ(CityHUD::Instance()->QuestButton->GetComponent<ActiveQuestButtonScript>()->QuestId, 1);
  EXPECT_EQ(QuestManager::Instance()->ActivePinPoint.get(), nullptr) << "the character left";

  // The HUD button shows the quest; quest 1 has no cancel.
  CityHUD::Instance()->QuestButton->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return Popup() && Popup()->QuestViewType == "VIEW"; }, kLimit));
  RunFor(1);
  EXPECT_EQ(Popup()->QuestViewLocationName->text, "Lisbon");
  EXPECT_EQ(Popup()->CancelButton.get(), nullptr);
  Popup()->Remove();
  RunFor(1);

  // In Lisbon the character takes the delivery and the server pays.
  server().Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?",
                        {kLisbon, Account()});
  const int64_t coinsBefore = Coins();
  QuestManager::Instance()->SetCityId(kLisbon);
  QuestManager::Instance()->RefreshQuests();
  Settle();
  ASSERT_EQ(QuestPlace()->ObjectId, 1);
  ASSERT_NO_FATAL_FAILURE(OpenFromPlace());
  EXPECT_EQ(Popup()->QuestViewType, "DROPOFF");
  ASSERT_NO_FATAL_FAILURE(TalkThrough());
  Settle();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(ActiveRows(), 0);
  EXPECT_EQ(Coins(), coinsBefore + 150);
  EXPECT_EQ(QuestManager::ActiveQuestId(), -1);
  EXPECT_FALSE(QuestButton()->IsVisible);
  EXPECT_EQ(QuestPlace()->ObjectId, 2) << "Lisbon's own character comes next";
}

struct RenderCase {
  const char* what;
  const char* quest;
  int64_t placed;  // the place's id after, 0 when none is placed
  int64_t active;
  bool buttonShown;
};

TEST_F(QuestTest, TheQuestObjectPlacesTheCharacterAndTheButton) {
  const RenderCase cases[] = {
      {"a character, nothing carried",
       R"({"code":"0","data":{"id":"5","position_x":"12.5","position_y":"-1","position_z":"0"},"active_quest":"0"})",
       5, -1, false},
      {"no character, quest 12 carried", R"({"code":"3","active_quest":"12"})", 0, 12, true},
      {"active_quest not a number", R"({"code":1,"active_quest":"x"})", 0, -1, false},
      {"no quest object members", R"({})", 0, -1, false},
  };
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(c.what);
    QuestPlace()->ObjectId = 0;
    QuestManager::Instance()->ActivePinPoint.reset();
    QuestManager::Instance()->RenderQuest(Json::parse(c.quest));
    RunFor(1);
    EXPECT_EQ(QuestPlace()->ObjectId, c.placed);
    EXPECT_EQ(QuestManager::ActiveQuestId(), c.active);
    EXPECT_EQ(QuestButton()->IsVisible, c.buttonShown);
  }
  // Coordinates are invariant decimals.
  QuestManager::Instance()->RenderQuest(Json::parse(cases[0].quest));
  EXPECT_FLOAT_EQ(GameObject::Find(CityPlaces::kQuestCharacter)->transform()->localPosition().x,
                  12.5f);
}

TEST_F(QuestTest, AQuestWithoutCoordinatesKeepsWhatWasShown) {
  QuestManager::Instance()->RenderQuest(Json::parse(R"({"code":0,"data":{"id":7,
      "position_x":1,"position_y":2,"position_z":0},"active_quest":7})"));
  RunFor(1);
  ASSERT_EQ(QuestManager::ActiveQuestId(), 7);
  QuestManager::Instance()->RenderQuest(
      Json::parse(R"({"code":0,"data":{"id":9,"position_x":"a"},"active_quest":0})"));
  RunFor(1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, QuestManager::kBadQuestLog));
  EXPECT_EQ(QuestPlace()->ObjectId, 7);
  EXPECT_EQ(QuestManager::ActiveQuestId(), 7);
  EXPECT_TRUE(QuestButton()->IsVisible);
}

TEST_F(QuestTest, AViewTheGameDoesNotKnowRemovesThePopup) {
  server().InjectFault(QuestPopupScript::kQuestScript,
                       backend::Fault::Body(R"({"success":true,"code":0,"data":{"type":"TRADE"}})"),
                       1);
  QuestPlace()->TutorialClicked();
  ASSERT_TRUE(RunUntil(
      [this] { return Logged(engine::LogLevel::Warning, QuestPopupScript::kUnknownViewLog); },
      kLimit));
  RunFor(1);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, QuestPopupScript::kUnknownViewLog));
  ASSERT_NE(PopupsManager::Existing(), nullptr);
  EXPECT_TRUE(PopupsManager::Existing()->Popups.empty()) << "nothing holds the city";
}

TEST_F(QuestTest, ARefusedAcceptPaysNothingAndRefreshesNothing) {
  for (const char* refusal : {R"({"success":false,"code":0,"received_coins":50})",
                              R"({"success":true,"code":24,"received_coins":50})"}) {
    SCOPED_TRACE(refusal);
    engine::PlayerPrefs::SetInt(QuestPopupScript::kAcceptedPref, 0);
    server().InjectFault(QuestPopupScript::kAcceptScript, backend::Fault::Body(refusal), 1);
    server().ClearReceived();
    ASSERT_NO_FATAL_FAILURE(Accept());
    EXPECT_EQ(Popup(), nullptr) << "the popup closes";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(QuestPopupScript::kAcceptedPref, 0), 0);
    EXPECT_EQ(ActiveRows(), 0);
    EXPECT_NE(QuestPlace()->ObjectId, 0) << "the character stays";
    for (const auto& call : server().Received())
      EXPECT_NE(call.script, QuestManager::kQuestsScript) << "no refresh";
  }
}

TEST_F(QuestTest, OnlyTheFirstAnswerCounts) {
  ASSERT_NO_FATAL_FAILURE(OpenFromPlace());
  ASSERT_EQ(Popup()->QuestViewType, "PICKUP");
  // Quest 1 offers only the yes answer; a no, however it comes, is not
  // heard after the yes.
  QuestTalkScript* talk = Popup()->Talker.get();
  for (int i = 0; i < 10 && !talk->AnswersShown(); ++i) talk->NextBubble();
  ASSERT_TRUE(talk->AnswersShown());
  EXPECT_FALSE(talk->AnswerButtons[1]->gameObject()->activeSelf());
  talk->AnswerButtons[0]->Clicked();
  talk->AnswerClicked(false);
  RunFor(2);
  ASSERT_NE(Popup(), nullptr) << "the no did not remove the popup";
  EXPECT_TRUE(Popup()->QuestContainer->activeSelf());
  EXPECT_FALSE(Popup()->NoButton->activeSelf()) << "quest 1 cannot be declined";

  // The conversation itself ends once, with its first answer, in either order.
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "yes, then no" : "no, then yes");
    int ends = 0;
    bool result = !first;
    talk->gameObject()->SetActive(true);
    talk->Talk(
        "", {"One speech"},
        [&](bool yes) {
          ++ends;
          result = yes;
        },
        true);
    talk->NextBubble();
    ASSERT_TRUE(talk->AnswersShown());
    talk->AnswerButtons[first ? 0 : 1]->Clicked();
    talk->AnswerClicked(!first);
    RunFor(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(result, first);
  }
}

TEST_F(QuestTest, AnotherQuestIsCancelledFromItsView) {
  // Lisbon offers quest 2, which may be dropped.
  server().Db().Execute("UPDATE accounts SET current_city_id = ?, stars = 1 WHERE id = ?",
                        {kLisbon, Account()});
  QuestManager::Instance()->SetCityId(kLisbon);
  QuestManager::Instance()->RefreshQuests();
  Settle();
  ASSERT_EQ(QuestPlace()->ObjectId, 2);
  ASSERT_NO_FATAL_FAILURE(Accept());
  ASSERT_EQ(QuestManager::ActiveQuestId(), 2);
  CityHUD::Instance()->QuestButton->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return Popup() && Popup()->QuestViewType == "VIEW"; }, kLimit));
  RunFor(1);
  ASSERT_NE(Popup()->CancelButton.get(), nullptr);
  QuestManager::Instance()->CancelQuest();
  Settle();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(ActiveRows(), 0);
  EXPECT_EQ(QuestManager::ActiveQuestId(), -1);
  EXPECT_EQ(QuestPlace()->ObjectId, 2) << "offered again";
}

}  // namespace
