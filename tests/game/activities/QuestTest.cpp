// Quests in Rome on the loopback backend: the quest object places the
// character and the HUD's quest button, the quest popup plays its
// conversations, accept, delivery and cancel, and bad replies change
// nothing the player has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/activities/QuestManager.h"
#include "game/activities/QuestPinpointScript.h"
#include "game/activities/QuestPopupScript.h"
#include "game/city/ActiveQuestButtonScript.h"
#include "game/city/CityController.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/travel/TimelineController.h"
#include "game/tutorial/QuestPinPointSearch.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

// Plays quests through the real chain: RenderQuest turns a quest object into the standing
// character, the active quest id and the HUD button; a tap on the character or the button opens
// the popup; the type in the server's reply picks PICKUP, DROPOFF or VIEW. Accepting, delivering
// and cancelling post to the backend, after which the city is refreshed, so tests call Settle
// before they look at the outcome. Replies the backend would not give are injected before the tap
// that asks for them. The popup and the character are looked up afresh, because they are destroyed
// and replaced along the way.
constexpr double kLimit = 15;
// The city's id in the database and in the strips, where its picture is City_1; Rome is 6.
constexpr int64_t kLisbon = 1;

// Each test begins in Rome with the character already placed and no quest carried.
class QuestTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  std::string uid_;

  // The shared content bundle, for the city strips.
  void SetUpWorld() override {
    // The base world comes first, then the bundle address, which is built on the loopback server's
    // own, and the manifest is waited for so that it is loaded before any city is entered.
    CityEntry::SetUpWorld();
    engine::ContentBundles::SetBaseAddress(BaseUrl() + "bundles/" +
                                           LoadingSceneScript::ASSET_BUNDLE_SERVER_PATH);
    auto manifest = engine::ContentBundles::Initialize();
    EXPECT_TRUE(RunUntil([&] { return manifest->isDone(); }, kLimit));
  }

  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    EnterCity(CityArrival::FromStartScreen);
    // The helpers below use the manager without checking it, so a city without one ends the test
    // here.
    ASSERT_NE(QuestManager::Instance(), nullptr);
  }

  // Gives 0 for an unknown device. No wallet is then found either, and Coins gives 0 instead of
  // failing on an empty result.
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
    // A COUNT always yields one row, so there is no empty result to guard against.
    return rows[0]["n"].get<int64_t>();
  }
  // Waits for the replies, and for the refresh a change sets off after
  // the character has gone.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    // The refresh is posted some time after the first reply. A single idle check would pass in the
    // gap between the two, so time runs on and the calls are waited for once more.
    RunFor(2);
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(0.5);
  }
  // The place of the character who stands in the city, or null.
  static PinPointScript* QuestPlace() {
    QuestManager* quests = QuestManager::Instance();
    GameObject* character = quests ? quests->ActivePinPoint.get() : nullptr;
    return character ? character->GetComponentInChildren<PinPointScript>(true) : nullptr;
  }
  // 0 stands for nobody, which lets the tables below state "none placed" as a plain number.
  static int64_t PlacedId() { return QuestPlace() ? QuestPlace()->ObjectId : 0; }
  // Takes the standing character away, as the end of a quest does.
  void ClearCharacter() {
    // The reference is dropped along with the object, and a frame passes so that a search by the
    // clone's name no longer finds him.
    if (GameObject* c = QuestManager::Instance()->ActivePinPoint.get()) engine::Destroy(c);
    QuestManager::Instance()->ActivePinPoint.reset();
    Frames(1);
  }
  static CityHUDElement* QuestButton() {
    GameObject* b = CityHUD::Instance()->QuestButton.get();
    return b ? b->GetComponent<CityHUDElement>() : nullptr;
  }
  static QuestPopupScript* Popup() {
    // Searched by name on each call, so it turns null once the popup is gone. A pointer kept from
    // before a Remove must not be used after it.
    GameObject* o = GameObject::Find(QuestPopupScript::kPopupName);
    return o ? o->GetComponent<QuestPopupScript>() : nullptr;
  }
  // Opens the popup as a tap on the character's place does.
  void OpenFromPlace() {
    PinPointScript* place = QuestPlace();
    ASSERT_NE(place, nullptr);
    ASSERT_GT(place->ObjectId, 0);
    place->TutorialClicked();
    // The popup exists before its reply does. The view type is filled from the reply, so a type
    // that is not empty means the content is there.
    const bool up = RunUntil([] { return Popup() && !Popup()->QuestViewType.empty(); }, kLimit);
    ASSERT_TRUE(up);
    RunFor(1);
  }
  // Taps through every speech; answers with yes when there are answers.
  void TalkThrough(bool yes = true) {
    ASSERT_NE(Popup(), nullptr);
    QuestTalkScript* talk = Popup()->Talker.get();
    // Ends on answers or on the end of the talk, whichever comes first. The limit of ten taps
    // keeps a conversation that reaches neither from hanging the test.
    for (int i = 0; i < 10 && !talk->AnswersShown() && !talk->ended; ++i) {
      talk->NextBubble();
      RunFor(0.1);
    }
    // Button 0 is yes and button 1 is no. A talk that ended without answers skips this.
    if (talk->AnswersShown()) talk->AnswerButtons[yes ? 0 : 1]->Clicked();
    RunFor(1.5);
  }
  // Accepting takes two steps: yes in the conversation brings up the quest card, and the card's
  // own yes button posts the accept. The NO_FATAL_FAILURE wrappers are needed because a failed
  // ASSERT leaves just the helper it stands in.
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

  // A model is put in place first, so that finding null after the accept proves it was dropped and
  // not simply never loaded.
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
  // Read before the delivery, so the 150 coins checked below are the quest's pay alone.
  const int64_t coinsBefore = Coins();
  // The row above moved the account on the server; this moves the game's side. Both must name the
  // same city, as no travel takes place here, and the refresh then fetches Lisbon's quest state.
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
  // The refresh after the delivery brings the next quest without another request from the test.
  EXPECT_EQ(QuestPlace()->ObjectId, 2) << "Lisbon's own character comes next";
}

struct RenderCase {
  const char* what;
  const char* quest;
  int64_t placed;  // the place's id after, 0 when none is placed
  // The carried quest's id, or -1 when none is carried.
  int64_t active;
  bool buttonShown;
};

TEST_F(QuestTest, TheQuestObjectPlacesTheCharacterAndTheButton) {
  // Numbers may come as text or as numbers. An active quest of "0" and one that cannot be read
  // both mean none, -1. A code other than 0 places nobody, while quest 12 is still taken over and
  // shows the button. An empty object clears everything without failing.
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
    // Starts without a character, so that one left from the case before cannot be counted as
    // placed by this one.
    ClearCharacter();
    QuestManager::Instance()->RenderQuest(Json::parse(c.quest));
    RunFor(1);
    EXPECT_EQ(PlacedId(), c.placed);
    EXPECT_EQ(QuestManager::ActiveQuestId(), c.active);
    EXPECT_EQ(QuestButton()->IsVisible, c.buttonShown);
  }
  // Coordinates are invariant decimals; the character is the template's
  // clone, under the city's places, and a new rendering replaces him.
  QuestManager::Instance()->RenderQuest(Json::parse(cases[0].quest));
  // Rendered again with no frame in between, the hardest moment for the replacement: the first
  // clone was only just made.
  QuestManager::Instance()->RenderQuest(Json::parse(cases[0].quest));
  RunFor(1);
  GameObject* character = GameObject::Find(QuestPinpointScript::kCloneName);
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character, QuestManager::Instance()->ActivePinPoint.get());
  EXPECT_EQ(character->transform()->parent()->gameObject()->name(),
            PinPointManager::kContainerName);
  EXPECT_FLOAT_EQ(character->transform()->localPosition().x, 12.5f);
  int standing = 0;
  // Counted among the siblings, because a search by name returns one object and would not reveal a
  // second.
  for (engine::Transform* t : character->transform()->parent()->children())
    if (t->gameObject()->name() == QuestPinpointScript::kCloneName) ++standing;
  EXPECT_EQ(standing, 1) << "one character at a time";
}

TEST_F(QuestTest, AQuestWithoutCoordinatesKeepsWhatWasShown) {
  QuestManager::Instance()->RenderQuest(Json::parse(R"({"code":0,"data":{"id":7,
      "position_x":1,"position_y":2,"position_z":0},"active_quest":7})"));
  RunFor(1);
  ASSERT_EQ(QuestManager::ActiveQuestId(), 7);
  // The second object has a broken x and lacks y and z. It must be refused as a whole: neither
  // character 9 nor its active quest 0 may be taken over, which would leave the old character
  // standing with the button gone.
  QuestManager::Instance()->RenderQuest(
      Json::parse(R"({"code":0,"data":{"id":9,"position_x":"a"},"active_quest":0})"));
  RunFor(1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, QuestManager::kBadQuestLog));
  EXPECT_EQ(QuestPlace()->ObjectId, 7);
  EXPECT_EQ(QuestManager::ActiveQuestId(), 7);
  EXPECT_TRUE(QuestButton()->IsVisible);
}

TEST_F(QuestTest, AViewTheGameDoesNotKnowRemovesThePopup) {
  // The reply is successful in every other way, so the unknown type alone must be what removes the
  // popup.
  server().InjectFault(QuestPopupScript::kQuestScript,
                       backend::Fault::Body(R"({"success":true,"code":0,"data":{"type":"TRADE"}})"),
                       1);
  // Tapped directly, since OpenFromPlace expects a popup that stays.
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
  // Either sign is enough to refuse: success false with code 0, or success true with a code other
  // than 0. Both replies name 50 coins, to show that the amount is not acted on.
  for (const char* refusal : {R"({"success":false,"code":0,"received_coins":50})",
                              R"({"success":true,"code":24,"received_coins":50})"}) {
    SCOPED_TRACE(refusal);
    // Set back for each pass, so the check below cannot read a value left by an earlier accept.
    engine::PlayerPrefs::SetInt(QuestPopupScript::kAcceptedPref, 0);
    server().InjectFault(QuestPopupScript::kAcceptScript, backend::Fault::Body(refusal), 1);
    // Entering the city has already fetched the quests. The list is emptied so that just the calls
    // after this point are searched for a refresh.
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
  // Tapped without letting time run, so the taps fall into typing that has not finished and must
  // still lead to the answers.
  for (int i = 0; i < 10 && !talk->AnswersShown(); ++i) talk->NextBubble();
  ASSERT_TRUE(talk->AnswersShown());
  EXPECT_FALSE(talk->AnswerButtons[1]->gameObject()->activeSelf());
  talk->AnswerButtons[0]->Clicked();
  // The no button is hidden, so the second answer is sent past it straight to the talk, in the
  // same frame as the first.
  talk->AnswerClicked(false);
  RunFor(2);
  ASSERT_NE(Popup(), nullptr) << "the no did not remove the popup";
  EXPECT_TRUE(Popup()->QuestContainer->activeSelf());
  EXPECT_FALSE(Popup()->NoButton->activeSelf()) << "quest 1 cannot be declined";

  // The conversation itself ends once, with its first answer, in either order.
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "yes, then no" : "no, then yes");
    int ends = 0;
    // Starts as the opposite of what is expected: with yes first it is false and must become true.
    // A callback that never ran, or one that ran again with the second answer, would leave the
    // wrong value.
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
    // The first answer comes from its button, the opposite one follows directly.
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
  // The account was moved to Lisbon in the database above, so the manager has to follow before it
  // refreshes.
  QuestManager::Instance()->SetCityId(kLisbon);
  QuestManager::Instance()->RefreshQuests();
  Settle();
  ASSERT_EQ(QuestPlace()->ObjectId, 2);
  ASSERT_NO_FATAL_FAILURE(Accept());
  ASSERT_EQ(QuestManager::ActiveQuestId(), 2);
  CityHUD::Instance()->QuestButton->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return Popup() && Popup()->QuestViewType == "VIEW"; }, kLimit));
  RunFor(1);
  // Quest 1 loses this button in its view; quest 2 must keep it.
  ASSERT_NE(Popup()->CancelButton.get(), nullptr);
  // Called on the manager directly, so the test does not depend on what the button would ask
  // first.
  QuestManager::Instance()->CancelQuest();
  Settle();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(ActiveRows(), 0);
  EXPECT_EQ(QuestManager::ActiveQuestId(), -1);
  // The cancel leaves no active row, so the refresh places the same character again.
  EXPECT_EQ(QuestPlace()->ObjectId, 2) << "offered again";
}

// The pictures of the pickup: the character stands in his own picture with
// its shadow, the conversation and the card load theirs, and the card's
// city strip shows the quest's target city.
TEST_F(QuestTest, ThePickupShowsItsPictures) {
  GameObject* character = QuestManager::Instance()->ActivePinPoint.get();
  ASSERT_NE(character, nullptr);
  auto* pin = character->GetComponent<QuestPinpointScript>();
  ASSERT_TRUE(pin->Content->activeSelf()) << "the content shows once the picture is in";
  ASSERT_NE(pin->Image->Image->sprite, nullptr);
  // The sprite's name holds the address it was loaded from. Matching the end of the path keeps the
  // test independent of the server's address.
  EXPECT_NE(pin->Image->Image->sprite->name.find("images/quests/character_1.png"),
            std::string::npos);
  // The shadow uses the very same sprite, so it cannot show another figure than the picture above
  // it.
  EXPECT_EQ(pin->ShadowImage->sprite, pin->Image->Image->sprite);
  EXPECT_FLOAT_EQ(pin->Image->Image->sprite->pivot.y, 0) << "he stands on his feet";

  ASSERT_NO_FATAL_FAILURE(OpenFromPlace());
  QuestTalkScript* talk = Popup()->Talker.get();
  EXPECT_NE(talk->Image->ImageUrl.find("images/quests/character_1.png"), std::string::npos);
  EXPECT_FLOAT_EQ(talk->CharacterContainer->transform()->localPosition().x,
                  QuestTalkScript::kCharacterX)
      << "the character stepped in";
  ASSERT_NO_FATAL_FAILURE(TalkThrough(true));
  ASSERT_TRUE(Popup()->QuestContainer->activeSelf());
  RunFor(1);
  QuestPopupScript* popup = Popup();
  for (AsyncImageScript* image : {popup->QuestCharacterImage.get(), popup->QuestObjectImage.get(),
                                  popup->QuestRewardImage.get()}) {
    ASSERT_NE(image->Image->sprite, nullptr);
    // A sprite that is set is not proof enough, as the bad-connection picture is a sprite too.
    EXPECT_NE(image->Image->sprite->name, AsyncImageScript::BadConnectionSprite()->name)
        << image->ImageUrl;
  }
  EXPECT_EQ(popup->QuestCharacterImageShadow->sprite, popup->QuestCharacterImage->Image->sprite);
  ASSERT_EQ(popup->QuestCitiesContainer->transform()->childCount(), 1);
  engine::Transform* strip = popup->QuestCitiesContainer->transform()->GetChild(0);
  // The strip names its pictures by city id. The target's is switched on and the city he stands in
  // stays off.
  ASSERT_NE(strip->Find("City_1"), nullptr);
  EXPECT_TRUE(strip->Find("City_1")->gameObject()->activeSelf()) << "Lisbon is the target";
  EXPECT_FALSE(strip->Find("City_6")->gameObject()->activeSelf());
}

// Speeches are typed after the bubble has grown to the text; a tap during
// the typing ends it and the next speech is typed whole.
TEST_F(QuestTest, ATapEndsTheTypingAndTheBubbleFollowsTheText) {
  ASSERT_NO_FATAL_FAILURE(OpenFromPlace());
  QuestTalkScript* talk = Popup()->Talker.get();
  ASSERT_TRUE(talk->NextBubbleButton->activeSelf());
  // Copied, so the expected texts do not change with the talk.
  const std::vector<std::string> speeches = talk->texts;
  ASSERT_EQ(speeches.size(), 3u);
  // Both must match: the parsed text is the whole speech, and the visible text has caught up with
  // it during the second OpenFromPlace lets pass.
  EXPECT_EQ(talk->CharacterText->ParsedText(), speeches[0]);
  EXPECT_EQ(talk->CharacterText->text, speeches[0]) << "typed to its end";

  talk->NextBubble();
  // Short enough that the second speech is still being typed, which the next check makes sure of
  // before the tap that cuts it.
  RunFor(0.15);
  ASSERT_NE(talk->CharacterText->text, speeches[1]) << "still typing";
  talk->NextBubble();
  RunFor(1);
  // One tap both ends speech 1 and starts speech 2. Letters of the cut speech still being added
  // would show up in this text.
  EXPECT_EQ(talk->CharacterText->text, speeches[2]) << "the cut speech left nothing behind";
  EXPECT_FLOAT_EQ(talk->CharacterTextBubble->size.y, talk->BubbleHeight(speeches[2]));

  talk->NextBubble();
  RunFor(1);
  // The taps so far: the first started speech 1, the second cut it and started speech 2, the third
  // asked for the answers.
  EXPECT_TRUE(talk->AnswersShown()) << "three taps bring the answers";
  EXPECT_TRUE(talk->playerShown);
  EXPECT_EQ(talk->PlayerText->text, "...");

  struct BubbleCase {
    const char* speech;
    float height;
  };
  // A short speech does not shrink the bubble below its minimum. For the long one, three lines of
  // 0.3 make 0.9, and the margin adds another 0.9 to reach 1.8.
  const BubbleCase bubbles[] = {
      {"Ciao!", QuestTalkScript::kBubbleMinHeight},
      // Three lines of 0.3 at the bubble's width, and the margin.
      {"A speech that is long enough to be laid out over three lines of the bubble here.", 1.8f},
  };
  for (const BubbleCase& b : bubbles) {
    SCOPED_TRACE(b.speech);
    EXPECT_NEAR(talk->BubbleHeight(b.speech), b.height, 1e-4);
  }
}

// Whoever has no social-network id talks as a silhouette; a linked player
// shows his own picture.
TEST_F(QuestTest, ThePlayersPictureIsHisOwnWhenHeIsLinked) {
  // Opened once without a link and once with it, so the second opening shows that the id is asked
  // for again and not kept from the first.
  ASSERT_NO_FATAL_FAILURE(OpenFromPlace());
  EXPECT_TRUE(Popup()->PlayerFacebookId.empty());
  EXPECT_TRUE(Popup()->Talker->PlayerSilouhette->ImageUrl.empty());
  // The popup has to be gone before the next opening, or the search by name could find the old one
  // with its empty id.
  Popup()->Remove();
  RunFor(1);

  server().Db().Execute(
      "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES (?, ?, ?, ?)",
      {"facebook", "fb-4711", Account(), kNoon});
  ASSERT_NO_FATAL_FAILURE(OpenFromPlace());
  EXPECT_EQ(Popup()->PlayerFacebookId, "fb-4711");
  EXPECT_EQ(Popup()->Talker->PlayerSilouhette->ImageUrl,
            FacebookMethods::GetPictureURL("fb-4711", 250, 250));
}

// The tutorial's highlight taps the character's container, which passes the
// tap on to his place; the tutorial finds the container by its clone name.
TEST_F(QuestTest, TheTutorialFindsTheCharacterAndItsTapOpensTheQuest) {
  GameObject* character = GameObject::Find(QuestPinpointScript::kCloneName);
  ASSERT_NE(character, nullptr);
  // Sent to the container and not to the place beneath it, which is the step being tested.
  character->SendMessage(TutorialHighlightOverlay::kTutorialClicked);
  ASSERT_TRUE(RunUntil([] { return Popup() && !Popup()->QuestViewType.empty(); }, kLimit));
  EXPECT_EQ(Popup()->QuestId, 1);
  Popup()->Remove();
  RunFor(1);

  // A runner that starts while no character stands waits for one.
  ClearCharacter();
  GameObject* runnerObject = GameObject::Create("QuestTutorial");
  // Kept switched off while the chain is filled in and the search component is added, so that
  // neither starts on a half-built runner.
  runnerObject->SetActive(false);
  auto* runner = runnerObject->AddComponent<TutorialScript>();
  runner->WaitWithShowing = true;
  TutorialChainItem opened;
  opened.TutorialChainItemKey = QuestPinPointSearch::kQuestOpenedKey;
  for (const char* text : {"Tutorial/QUEST_OPENED_1", "Tutorial/QUEST_OPENED_2"}) {
    TutorialChainItemPart part;
    part.SpeechBubbleText = text;
    opened.Parts.push_back(part);
  }
  // A copy that differs in its key alone, so an empty highlight list at the end can come from
  // nothing but the key.
  TutorialChainItem other = opened;
  other.TutorialChainItemKey = "QUEST_ACCEPTED_TALK";
  runner->TutorialChain = {opened, other};
  runnerObject->AddComponent<QuestPinPointSearch>();
  runnerObject->SetActive(true);
  RunFor(1);
  // Nobody stands yet, so there is nothing to point at, and the search has to go on.
  EXPECT_TRUE(runner->TutorialChain[0].Parts[1].HighlightedObjects.empty());

  QuestManager::Instance()->RefreshQuests();
  Settle();
  character = GameObject::Find(QuestPinpointScript::kCloneName);
  ASSERT_NE(character, nullptr);
  // Only the second part of the opened item gets the character, and only once. Its first part
  // stays empty.
  ASSERT_EQ(runner->TutorialChain[0].Parts[1].HighlightedObjects.size(), 1u);
  EXPECT_EQ(runner->TutorialChain[0].Parts[1].HighlightedObjects[0].get(), character);
  EXPECT_TRUE(runner->TutorialChain[0].Parts[0].HighlightedObjects.empty());
  EXPECT_TRUE(runner->TutorialChain[1].Parts[1].HighlightedObjects.empty())
      << "only the quest's own talk points at him";
  engine::Destroy(runnerObject);
}

// In the start city the quest's part of the tutorial runs again while the
// quest popup was never opened.
TEST_F(QuestTest, TheStartCityRestartsTheQuestTutorialUntilThePopupWasSeen) {
  struct ResetCase {
    int part, shown, after;
  };
  // Parts 3, 2 and 1 go back to 1 while the popup was never shown. Part 0 stays 0, as there is
  // nothing to restart, and with the popup already shown part 3 is left alone.
  const ResetCase cases[] = {{3, 0, 1}, {2, 0, 1}, {1, 0, 1}, {0, 0, 0}, {3, 1, 3}};
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + " shown " + std::to_string(c.shown));
    engine::PlayerPrefs::SetInt(CityController::kQuestOpenedPartPref, c.part);
    engine::PlayerPrefs::SetInt(QuestPopupScript::kShownPref, c.shown);
    // The reset happens on entering the city, so both prefs are written before it and the city is
    // entered again for each case.
    ASSERT_NO_FATAL_FAILURE(EnterCity(CityArrival::FromStartScreen));
    // The default of -1 tells a pref that is missing from one that is 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CityController::kQuestOpenedPartPref, -1), c.after);
  }
}

TEST_F(QuestTest, OnlyQuestsOneAndThirtySevenKeepTheirCancelButton) {
  struct CancelCase {
    int64_t active;
    bool kept;
  };
  // 2 and 36 stand next to the two special ids, which shows that single ids are meant and not a
  // range. With no active quest, -1, the button stays as well.
  const CancelCase cases[] = {{1, false}, {37, false}, {2, true}, {36, true}, {-1, true}};
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.active);
    // The id is returned by reference and shared by the whole game, so the test can set it without
    // rendering a quest.
    QuestManager::ActiveQuestId() = c.active;
    // The Ref turns null when the object is destroyed. That is how the check after the next frame
    // tells a removed button from a kept one.
    engine::Ref<GameObject> button = GameObject::Create("CancelButton");
    QuestManager::CancelButtonCheck(button.get());
    Frames(1);
    EXPECT_EQ(button.get() != nullptr, c.kept);
    // A kept button is cleaned up here, so no case leaves one behind for the next.
    if (button) engine::Destroy(button.get());
  }
}

// The active quest's view with its pictures and strip; a cancel button that
// asks nothing cancels and closes the popup, and the backend's word (here a
// refusal, as nothing is active there) decides what the city shows.
TEST_F(QuestTest, TheViewShowsTheCarriedQuestAndItsDirectCancelClosesIt) {
  const std::string images = server().BaseUrl() + "images/quests/";
  Json view = {{"success", true},
               {"code", 0},
               {"data",
                {{"type", "VIEW"},
                 {"character", "Tiago"},
                 {"location_id", 6},
                 {"location_name", "Rome"},
                 {"pickup_location_name", "Lisbon"},
                 {"quest_description", "Tiago's letter"},
                 {"object_image_url", images + "object_2.png"},
                 {"reward_image_url", images + "reward_2.png"}}}};
  server().InjectFault(QuestPopupScript::kQuestScript, backend::Fault::Body(view.dump()), 1);
  // This gives the game quest 12 without the server knowing of it. The view's content comes from
  // the reply injected above, which therefore has to be in place before the button is tapped.
  QuestManager::Instance()->RenderQuest(Json{{"code", 1}, {"active_quest", 12}});
  CityHUD::Instance()->QuestButton->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return Popup() && Popup()->QuestViewType == "VIEW"; }, kLimit));
  RunFor(1);
  QuestPopupScript* popup = Popup();
  EXPECT_TRUE(popup->QuestViewContainer->activeSelf());
  EXPECT_EQ(popup->QuestViewLocationName->text, "Rome");
  for (AsyncImageScript* image :
       {popup->QuestViewObjectImage.get(), popup->QuestViewRewardImage.get()}) {
    ASSERT_NE(image->Image->sprite, nullptr);
    // Both file names end in _2.png, so one check serves the object and the reward.
    EXPECT_NE(image->Image->sprite->name.find("_2.png"), std::string::npos);
  }
  ASSERT_EQ(popup->QuestViewCitiesContainer->transform()->childCount(), 1);
  EXPECT_TRUE(popup->QuestViewCitiesContainer->transform()
                  ->GetChild(0)
                  ->Find("City_6")
                  ->gameObject()
                  ->activeSelf());

  ASSERT_NE(popup->CancelButton.get(), nullptr) << "quest 12 may be dropped";
  // The component is added by the test and told which popup to close, because it closes that
  // object itself.
  auto* direct = popup->CancelButton->AddComponent<CancelQuestButton>();
  direct->questPopup = popup->gameObject();
  // Emptied right before the click, so the count below holds this click's cancel and nothing
  // earlier.
  server().ClearReceived();
  popup->CancelButton->SendMessage("Clicked");
  Settle();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(PopupsManager::Existing()->Popups.empty());
  int cancels = 0;
  for (const auto& call : server().Received())
    cancels += call.script == QuestManager::kCancelScript;
  // Exactly one: the click must not post the cancel twice, even though the button also carries
  // what the popup put on it.
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(QuestManager::ActiveQuestId(), -1);
  EXPECT_FALSE(QuestButton()->IsVisible);
}

TEST_F(QuestTest, TheCharacterCacheAsksForEachUncachedCharacterOnce) {
  std::vector<std::string> cached;
  // The hook is shared by the whole game and the replacement writes into a local of this test, so
  // the old one is kept and put back before the test ends.
  const auto loadingScreen = QuestPinpointScript::hooks().cacheImage;
  QuestPinpointScript::hooks().cacheImage = [&](const std::string& url) { cached.push_back(url); };
  const std::string images = server().BaseUrl() + "images/quests/";
  Json globe = {{"success", true},
                {"code", 0},
                {"data",
                 {{"locations",
                   {{{"id", 6}, {"quest_character", images + "character_2.png"}},
                    // Rome's own character is in the cache since he stands there.
                    {{"id", 7}, {"quest_character", images + "character_1.png"}},
                    {{"id", 1}, {"quest_character", ""}},
                    {{"id", 2}},
                    "not a city"}}}}};
  server().InjectFault(QuestPinpointScript::kGlobeScript, backend::Fault::Body(globe.dump()), 1);
  QuestPinpointScript::CacheQuestSprites();
  ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
  RunFor(0.5);
  QuestPinpointScript::hooks().cacheImage = loadingScreen;
  // Comparing the whole list also proves the count: a second request for the same picture would
  // make it longer.
  EXPECT_EQ(cached, std::vector<std::string>{images + "character_2.png"});
}

}  // namespace
