// Coin requests between friends on the real backend and the recording
// social stand-in: the ask-for-coins popup's lists, the confirmation that
// asks a friend for at most 1,000 coins, and the send popup that gives up to
// the smaller of the ask and the player's coins, or declines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/passport/AskForCoinsRequest.h"
#include "game/passport/AskForCoinsScript.h"
#include "game/passport/AskForCoinsSendScript.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using platform::SocialNetworkStandIn;
using testing_support::kNoon;

namespace {

// Longest wait, in seconds, that the tests give RunUntil. When it runs out RunUntil returns false,
// which the surrounding ASSERT_TRUE turns into a failure, so raising it costs nothing in a passing
// run.
constexpr double kLimit = 15;
constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kAna = "20001000001";
constexpr const char* kBo = "20001000002";
// The backend's seed must hold a sent_requests row under this id. The helpers read it with .at(0),
// which throws when the query comes back empty.
constexpr const char* kSeededSocialRequest = "600000001";

// The confirmation text popup, once it is up.
TextPopupScript* Confirmation() {
  // Takes whichever text popup is found first and does not look at its title, so a test has to be
  // done with one confirmation before it waits for the next. The null result lets RunUntil poll
  // it.
  const auto shown = engine::FindObjectsOfType<TextPopupScript>();
  return shown.empty() ? nullptr : shown.front();
}

// A logged-in player whose account carries a Facebook link, with Ana and Bo as his social friends.
// Coins live in two places here, the server's wallets table and the client's CurrencyManager, and
// the tests set both.
class AskForCoinsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    ASSERT_TRUE(LoadSeededTexts());
    // 20 * 86400 is 1,728,000 seconds, so the time passed is 20 days before the clock's noon. The
    // call hands back a device uid, which has to be turned into the account id that wallets and
    // requests are keyed by.
    account_ = AccountOfUid(GiveLoggedInPlayer(kNoon - 20 * 86400, 40));
    server().Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
        "('facebook', ?, ?, 0)",
        {kSeededPlayer, account_});
    // Bo's account comes from the seeded social link, unlike the player's, whose link is inserted
    // just above.
    bo_ = AccountOfFriend(kBo);
    auto& sdk = SocialNetworkStandIn::Current();
    sdk.friends = {{kAna, "Ana Lopez Garcia", "", false}, {kBo, "Bo Lindqvist", "", false}};
    FacebookMethods::ActivateApp();
    ASSERT_TRUE(RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
    sdk.StartSession({"public_profile", "email", "user_friends"});
  }
  // The uid is bound as a number, so it must be all digits: std::stoll throws on text that does
  // not start with one.
  int64_t AccountOfUid(const std::string& uid) {
    return server()
        .Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
        .at(0)["account_id"]
        .get<int64_t>();
  }
  int64_t AccountOfFriend(const std::string& facebookId) {
    return server()
        .Db()
        .Query("SELECT account_id FROM social_links WHERE external_id = ?", {facebookId})
        .at(0)["account_id"]
        .get<int64_t>();
  }
  // His coins on the server and as the client knows them.
  void SetCoins(int64_t server, int64_t client) {
    // The two balances are separate arguments so that a test can make them disagree. With
    // SetCoins(50, 1000) the client offers up to 150 coins while the server can cover 50.
    server_coins(account_, server);
    CurrencyManager::Data().coins = client;
  }
  // Works whether or not the account already has a wallet row. The upsert replaces the balance and
  // does not add to it, so a loop can call it again to start afresh.
  void server_coins(int64_t account, int64_t coins) {
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account, coins});
  }
  int64_t Coins(int64_t account) {
    const auto rows =
        server().Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {account});
    // An account without a wallet row reads as 0, so a friend who was never paid needs no set-up.
    return rows.empty() ? 0 : rows[0]["coins"].get<int64_t>();
  }
  // A request counts as open while its closed_at is NULL. Accepting and declining both fill that
  // column.
  bool SeededRequestOpen() {
    return server()
        .Db()
        .Query("SELECT closed_at FROM sent_requests WHERE request_id = ?",
               {std::string(kSeededSocialRequest)})
        .at(0)["closed_at"]
        .is_null();
  }
  // The popup of that scene has closed, within a few seconds.
  bool Gone(const char* scene) {
    // This is also true at once when the popup was never opened, which the pending-friend test
    // relies on.
    return RunUntil([scene] { return engine::GameObject::Find(scene) == nullptr; }, 5);
  }
  // Server calls are drained first, then three frames run so that what the replies set off can
  // take effect. A failed ASSERT here leaves this helper and not the calling test.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    Frames(3);
  }
  template <typename T>
  static T* Live(const char* scene) {
    // Null covers both a scene that is not up and an object without the component, so the result
    // can serve directly as a RunUntil condition.
    engine::GameObject* go = engine::GameObject::Find(scene);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The send popup for the seeded request, as a tap on its cell opens it.
  AskForCoinsSendScript* OpenSend() {
    // The row's own id is read from the database because the popup needs it next to the social
    // request id, and the two are different keys.
    const auto row = server()
                         .Db()
                         .Query("SELECT id FROM sent_requests WHERE request_id = ?",
                                {std::string(kSeededSocialRequest)})
                         .at(0);
    AskForCoinsRequest r;
    r.Id = row["id"].get<int64_t>();
    r.RequestId = kSeededSocialRequest;
    r.FromFacebookId = kBo;
    r.FromName = "Bo Lindqvist";
    // The two amounts play different parts: 150 is what Bo asks for and limits the slider, 20 is
    // what Bo holds and appears in the popup's text.
    r.RequestedCoins = 150;
    r.Coins = 20;
    // The popup gets its data through ParameterPassing, as strings, so every value has to be in
    // place before ShowPopup.
    ParameterPassing::PutParameter(AskForCoinsSendScript::kObjectIdKey, "trekvale_coins");
    ParameterPassing::PutParameter(AskForCoinsSendScript::kFacebookIdKey, r.FromFacebookId);
    ParameterPassing::PutParameter(AskForCoinsSendScript::kNameKey, r.FromName);
    ParameterPassing::PutParameter(AskForCoinsSendScript::kUserCoinsKey, std::to_string(r.Coins));
    ParameterPassing::PutParameter(AskForCoinsSendScript::kRequestedCoinsKey,
                                   std::to_string(r.RequestedCoins));
    ParameterPassing::PutParameter(AskForCoinsSendScript::kFBRequestIdKey, r.RequestId);
    ParameterPassing::PutParameter(AskForCoinsSendScript::kRequestIdKey, std::to_string(r.Id));
    PopupsManager::Instance()->ShowPopup(AskForCoinsSendScript::kPopupScene);
    // The outcome of the wait is not checked here. On a timeout the last line returns null, which
    // is why callers test the pointer first.
    RunUntil([] { return Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene); },
             kLimit);
    Frames(3);
    return Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene);
  }
  // Gives `amount` through the confirmation's yes.
  void Give(AskForCoinsSendScript* popup, int64_t amount) {
    // Sets the amount directly instead of dragging the knob. Send then brings up the confirmation,
    // and the answer goes out after its yes.
    popup->Slider->SliderValue = amount;
    popup->Send();
    ASSERT_TRUE(RunUntil([] { return Confirmation() != nullptr; }, kLimit));
    // A successful accept destroys the popup, so the raw pointer may not be read afterwards. The
    // Ref turns false when its object is gone, and testing it first keeps the wait from touching a
    // dead popup. The wait ends either way: closed after a success, or no longer answering after a
    // refusal.
    engine::Ref<AskForCoinsSendScript> ref(popup);
    Confirmation()->YesClicked();
    ASSERT_TRUE(RunUntil([&] { return !ref || !ref->answering; }, kLimit));
    Settle();
  }

  int64_t account_ = 0;
  int64_t bo_ = 0;
};

TEST_F(AskForCoinsTest, TheSendSliderStopsAtTheSmallerOfHisCoinsAndTheAsk) {
  struct Case {
    int64_t coins, maximum;
  };
  // The maximum is min(coins, 150): 100 coins give 100, none give 0, and 1000 are cut to the 150
  // asked for. The texts below stay the same in each case, since they quote the ask and Bo's
  // coins.
  for (const Case& c : std::vector<Case>{{100, 100}, {0, 0}, {1000, 150}}) {
    SetCoins(c.coins, c.coins);
    AskForCoinsSendScript* popup = OpenSend();
    ASSERT_NE(popup, nullptr) << c.coins;
    EXPECT_EQ(popup->Slider->MaxValue, c.maximum) << c.coins;
    EXPECT_EQ(popup->NameText->text, "Bo Lindqvist:");
    EXPECT_EQ(popup->MessageText->text, "\"Could you send me 150 coins in Trekvale?\"");
    EXPECT_EQ(popup->UserInfoText->text, "Bo Lindqvist has 20 coins.");
    popup->Close();
    // The next round looks the popup up by scene name, so the old one has to be gone or it would
    // be found again.
    ASSERT_TRUE(Gone(AskForCoinsSendScript::kPopupScene));
  }
}

// The accept deletes the social request, tells the asker, and the backend
// moves the coins; 0 is a real answer that closes the request too.
TEST_F(AskForCoinsTest, AnAcceptPaysTheAskerOnceAndDeletesTheSocialRequest) {
  for (const int64_t amount : {int64_t{150}, int64_t{0}}) {
    SCOPED_TRACE(amount);
    // The first round closes the request, so it is opened again for the second. Bo's wallet goes
    // back to 0 for the same reason, which lets his balance be compared with the amount directly.
    server().Db().Execute("UPDATE sent_requests SET closed_at = NULL");
    server_coins(bo_, 0);
    SetCoins(1000, 1000);
    const size_t deletedBefore = SocialNetworkStandIn::Current().DeletedRequests().size();
    AskForCoinsSendScript* popup = OpenSend();
    ASSERT_NE(popup, nullptr);
    // Give holds fatal assertions, which end just that helper. The wrapper stops the test as well,
    // so the checks below do not run on a half-answered popup.
    ASSERT_NO_FATAL_FAILURE(Give(popup, amount));
    EXPECT_TRUE(Gone(AskForCoinsSendScript::kPopupScene)) << "a successful accept closes the popup";
    EXPECT_EQ(Coins(bo_), amount);
    EXPECT_EQ(Coins(account_), 1000 - amount);
    EXPECT_FALSE(SeededRequestOpen());
    const auto& deleted = SocialNetworkStandIn::Current().DeletedRequests();
    ASSERT_EQ(deleted.size(), deletedBefore + 1);
    EXPECT_EQ(deleted.back(), kSeededSocialRequest);
    // The last call is this round's; the first round's call is still recorded ahead of it.
    const auto posted = Calls(AskForCoinsRequest::kAcceptScript).back();
    EXPECT_EQ(posted.Field("a"), std::to_string(amount));
    bool told = false;
    // Requests of both rounds are recorded, but the amount is part of the message, so the "150
    // coins" of the first round cannot satisfy the round with 0.
    for (const auto& call : SocialNetworkStandIn::Current().calls().Named("AppRequest"))
      told = told || (call.Arg("action") == "send" && call.Arg("to") == kBo &&
                      call.Arg("message") ==
                          "I sent you " + std::to_string(amount) + " coins in Trekvale!");
    EXPECT_TRUE(told) << "the asker gets a send request";
  }
}

TEST_F(AskForCoinsTest, AFailedAcceptKeepsThePopupAndNoClosesIt) {
  // The client thinks he holds more than the server does: the server refuses.
  SetCoins(50, 1000);
  AskForCoinsSendScript* popup = OpenSend();
  ASSERT_NE(popup, nullptr);
  // The client's 1000 coins let the slider reach 150, but the server's wallet holds 50, so the
  // refusal comes from the server and not from the popup.
  ASSERT_NO_FATAL_FAILURE(Give(popup, 150));
  // Compares the pointer too: it must be the same popup that stayed, not a newly opened one.
  EXPECT_EQ(Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene), popup);
  EXPECT_FALSE(popup->answering) << "the popup takes taps again";
  EXPECT_EQ(Coins(account_), 50);
  EXPECT_EQ(Coins(bo_), 0);
  EXPECT_TRUE(SeededRequestOpen());
  EXPECT_EQ(SocialNetworkStandIn::Current().DeletedRequests().back(), kSeededSocialRequest)
      << "the social request goes at the start, whatever follows";

  // The refused popup is used again on purpose: Send must bring up a second confirmation, which
  // shows that the popup recovered.
  popup->Send();
  ASSERT_TRUE(RunUntil([] { return Confirmation() != nullptr; }, kLimit));
  Confirmation()->NoClicked();
  Frames(3);
  EXPECT_TRUE(Gone(AskForCoinsSendScript::kPopupScene)) << "no closes the send popup itself";
  EXPECT_TRUE(SeededRequestOpen());
}

TEST_F(AskForCoinsTest, HangingUpDeclinesTheRequestAndMovesNothing) {
  SetCoins(1000, 1000);
  AskForCoinsSendScript* popup = OpenSend();
  ASSERT_NE(popup, nullptr);
  popup->HangUp();
  // The decline is a server call, so the database is read after it has been answered.
  Settle();
  EXPECT_TRUE(Gone(AskForCoinsSendScript::kPopupScene));
  EXPECT_FALSE(SeededRequestOpen());
  EXPECT_EQ(Coins(account_), 1000);
  EXPECT_EQ(Coins(bo_), 0);
  EXPECT_EQ(SocialNetworkStandIn::Current().DeletedRequests().back(), kSeededSocialRequest);
}

TEST_F(AskForCoinsTest, TheConfirmationAsksAFriendForAtMostAThousand) {
  struct Case {
    int64_t coins, maximum;
  };
  // The maximum is min(friend's coins, 1000): 5000 is cut to 1000, while 300 stays 300. The user
  // coins parameter carries the friend's balance here, not the player's.
  for (const Case& c : std::vector<Case>{{5000, 1000}, {300, 300}}) {
    ParameterPassing::PutParameter(AskForCoinsSendScript::kObjectIdKey, "trekvale_coins");
    ParameterPassing::PutParameter(AskForCoinsSendScript::kFacebookIdKey, kBo);
    ParameterPassing::PutParameter(AskForCoinsSendScript::kNameKey, "Bo Lindqvist");
    ParameterPassing::PutParameter(AskForCoinsSendScript::kUserCoinsKey, std::to_string(c.coins));
    PopupsManager::Instance()->ShowPopup(AskForCoinsConfirmScript::kPopupScene);
    ASSERT_TRUE(RunUntil(
        [] { return Live<AskForCoinsConfirmScript>(AskForCoinsConfirmScript::kPopupScene); },
        kLimit));
    Frames(3);
    auto* confirm = Live<AskForCoinsConfirmScript>(AskForCoinsConfirmScript::kPopupScene);
    EXPECT_EQ(confirm->Slider->MaxValue, c.maximum) << c.coins;
    // 40 fits under both maxima, so each round sends the same ask and the count at the end can
    // cover the two together.
    confirm->Slider->SliderValue = 40;
    confirm->Confirm();
    Settle();
    EXPECT_TRUE(Gone(AskForCoinsConfirmScript::kPopupScene));
  }
  const auto asks = SocialNetworkStandIn::Current().calls().Named("AppRequest");
  ASSERT_FALSE(asks.empty());
  EXPECT_EQ(asks.back().Arg("action"), "askfor");
  EXPECT_EQ(asks.back().Arg("to"), kBo);
  EXPECT_EQ(asks.back().Arg("message"), "Could you send me 40 coins in Trekvale?");
  // One row for each of the two rounds. The account is created by SetUp, so no seeded request is
  // counted with them.
  EXPECT_EQ(server()
                .Db()
                .Query("SELECT COUNT(*) AS n FROM sent_requests WHERE account_id = ? AND "
                       "amount = 40 AND recipients = ?",
                       {account_, std::string(kBo)})
                .at(0)["n"]
                .get<int64_t>(),
            2);
}

// Requests first, then friends, 4 apart; a pending friend shows the waiting
// control and ignores taps; the contacts' list scrolls past five.
TEST_F(AskForCoinsTest, TheListHoldsRequestsThenFriendsAndAPendingFriendIgnoresTaps) {
  // This open request to Ana is what makes her pending in the list. Bo gets none from this account
  // and so stays an ordinary friend.
  server().Db().Execute(
      "INSERT INTO sent_requests (account_id, request_id, recipients, amount, sent_at) VALUES "
      "(?, '700000077', ?, 10, 0)",
      {account_, std::string(kAna)});
  auto& sdk = SocialNetworkStandIn::Current();
  // Six contacts are one more than the five that fit without scrolling.
  for (int i = 0; i < 6; ++i)
    sdk.invitableFriends.push_back(
        {"inv-" + std::to_string(i), "Contact " + std::to_string(i), "", true});
  PopupsManager::Instance()->ShowPopup(AskForCoinsScript::kPopupScene);
  ASSERT_TRUE(RunUntil(
      [] {
        auto* p = Live<AskForCoinsScript>(AskForCoinsScript::kPopupScene);
        return p && p->Shown;
      },
      kLimit));
  RunFor(1.5);
  auto* popup = Live<AskForCoinsScript>(AskForCoinsScript::kPopupScene);
  // Cell positions are measured from the template's x, so the test does not depend on where the
  // scene places the list.
  const float home = popup->RequestTemplate->transform()->localPosition().x;
  struct Cell {
    const char* name;
    float offset;
  };
  // Bo appears twice, once as an asker and once as a friend; the prefix of the object's name tells
  // the cells apart. The offsets are index times 4: 0, 4 and 8.
  for (const Cell& c : {Cell{"Request (Bo Lindqvist)", 0}, Cell{"Friend (Ana Lopez Garcia)", 4},
                        Cell{"Friend (Bo Lindqvist)", 8}}) {
    engine::GameObject* go = engine::GameObject::Find(c.name);
    ASSERT_NE(go, nullptr) << c.name;
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, home + c.offset) << c.name;
  }
  EXPECT_FALSE(popup->AskScrollScript->enabled()) << "three cells do not scroll";
  EXPECT_TRUE(popup->InviteScrollScript->enabled()) << "six contacts scroll";
  EXPECT_NE(engine::GameObject::Find("InvitableFriend (Contact 5)"), nullptr);

  auto* ana =
      engine::GameObject::Find("Friend (Ana Lopez Garcia)")->GetComponent<AskForCoinsFriendItem>();
  EXPECT_TRUE(ana->friend_.Pending);
  EXPECT_TRUE(ana->WaitingFriendButton->activeSelf());
  EXPECT_FALSE(ana->AskFriendButton->activeSelf());
  ana->Clicked();
  Frames(5);
  EXPECT_TRUE(Gone(AskForCoinsConfirmScript::kPopupScene)) << "a pending friend ignores taps";

  // A tap on the request opens the send popup with it; coming back loads
  // the first list again.
  const size_t listed = Calls(AskForCoinsScript::kCallFriendsScript).size();
  // The tap is sent as a message to the cell's object, so it reaches whichever component handles
  // Clicked.
  engine::GameObject::Find("Request (Bo Lindqvist)")->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil(
      [] { return Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene); }, kLimit));
  Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene)->Close();
  Settle();
  RunFor(1.5);
  EXPECT_EQ(Calls(AskForCoinsScript::kCallFriendsScript).size(), listed + 1);
  size_t contacts = 0;
  // Counts the container's children because Find returns a single object and would hide a
  // duplicate. The last contact is there once if the reload left this list alone.
  for (engine::Transform* t : popup->InvitableFriendsContainer->transform()->children())
    contacts += t->gameObject()->name() == "InvitableFriend (Contact 5)" ? 1 : 0;
  EXPECT_EQ(contacts, 1U) << "the contacts are built once";
}

}  // namespace
