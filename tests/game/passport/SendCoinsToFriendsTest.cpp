// The coin gift to friends on the real backend: two mirrored columns of the
// friends who play, scrolling past four, and one send of the ticked ones
// that closes only on the server's yes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/DailyScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/net/WwwManager.h"
#include "game/passport/SendCoinsToFriendsPopup.h"
#include "game/services/Trekvale.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using testing_support::kNoon;

namespace {

// Limit passed to each RunUntil here, so a condition that never comes true ends the wait instead
// of hanging the run.
constexpr double kLimit = 15;
constexpr const char* kSeededPlayer = "10001234567";
// Tests index into this list and compare ids by position, so the order matters as much as the
// contents.
const std::vector<std::string> kFive = {"20001000001", "20001000002", "20001000003", "20001000004",
                                        "20001000005"};

class SendCoinsToFriendsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    ASSERT_TRUE(LoadSeededTexts());
    const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    // Links the fresh player's account to kSeededPlayer, which a later query uses to name the
    // giver. The account id is looked up through devices because only the uid is known here; with
    // no matching device row the insert would add nothing.
    server().Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, linked_at) "
        "SELECT 'facebook', ?, account_id, 0 FROM devices WHERE uid = ?",
        {kSeededPlayer, std::stoll(uid)});
    platform::SocialNetworkStandIn::Current().StartSession({"email"});
  }
  // The left join keeps a linked friend who has no wallet row, and COALESCE turns that into 0. An
  // unknown id also gives 0, so this result alone doesn't show that the friend exists.
  int64_t CoinsOf(const std::string& facebookId) {
    const auto rows = server().Db().Query(
        "SELECT COALESCE(w.coins, 0) AS coins FROM social_links l "
        "LEFT JOIN wallets w ON w.account_id = l.account_id WHERE l.external_id = ?",
        {facebookId});
    return rows.empty() ? 0 : rows[0]["coins"].get<int64_t>();
  }
  void Settle() {
    // The assertion leaves only this helper when it fails; the calling test goes on. The two extra
    // frames let whatever the last answer set off run before the test looks.
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    Frames(2);
  }
  // The popup for those friends, once laid out and its scrolling settled.
  SendCoinsToFriendsPopup* Open(const std::vector<std::string>& friends) {
    Trekvale::facebookFriends() = friends;
    SendCoinsToFriendsPopup::Show();
    RunUntil([] { return SendCoinsToFriendsPopup::Instance() != nullptr; }, kLimit);
    RunUntil(
        [] {
          // A popup that has already gone also ends the wait. Without that, the cases that remove
          // the popup would sit here until the limit.
          SendCoinsToFriendsPopup* p = SendCoinsToFriendsPopup::Instance();
          return !p || p->Container->activeSelf();
        },
        kLimit);
    RunFor(SendCoinsToFriendsPopup::kScrollDelaySeconds + 0.1);
    // Null when the popup has removed itself, so callers that use the result assert on it first.
    return SendCoinsToFriendsPopup::Instance();
  }
};

TEST_F(SendCoinsToFriendsTest, FiveFriendsMakeThreeMirroredRowsThatScrollAndFourDoNot) {
  struct Case {
    size_t friends;
    float rows;
    bool scrolls;
  };
  // Two friends share a row and a half-filled row counts whole: five friends make 3 rows, four
  // make 2.
  for (const Case c : {Case{5, 3, true}, Case{4, 2, false}}) {
    SendCoinsToFriendsPopup* popup =
        Open(std::vector<std::string>(kFive.begin(), kFive.begin() + c.friends));
    ASSERT_NE(popup, nullptr) << c.friends;
    ASSERT_EQ(popup->allFriends.size(), c.friends);
    const engine::Vector3 origin = popup->FriendTemplate->transform()->localPosition();
    for (size_t i = 0; i < c.friends; ++i) {
      const engine::Vector3 at = popup->allFriends[i]->transform()->localPosition();
      EXPECT_FLOAT_EQ(at.x, i % 2 == 0 ? origin.x : -origin.x) << i;
      // Integer division gives the row, so i = 4 is row 2 and sits 3.4 below the template, while 0
      // and 1 share row 0.
      EXPECT_NEAR(at.y, origin.y - 1.7f * static_cast<float>(i / 2), 1e-4) << i;
      EXPECT_EQ(popup->allFriends[i]->FacebookId, kFive[i]);
    }
    // rowPosition ends one row below the last one filled: five friends leave it at origin.y - 5.1,
    // not at the last row's - 3.4.
    EXPECT_NEAR(popup->rowPosition, origin.y - 1.7f * c.rows, 1e-4) << c.friends;
    EXPECT_TRUE(popup->Container->activeSelf());
    EXPECT_EQ(popup->Scroll->AllowScroll, c.scrolls) << c.friends;
    if (c.scrolls) {
      EXPECT_NEAR(popup->Scroll->MaxScroll, -popup->rowPosition, 1e-4);
    }
    EXPECT_EQ(popup->allFriends[1]->Name->text, "Bo Lindqvist");
    // The old popup must be gone before the next pass, or Open would find it through Instance()
    // and return it with the previous friends.
    PopupsManager::Instance()->CloseAllPopups();
    ASSERT_TRUE(RunUntil([] { return SendCoinsToFriendsPopup::Instance() == nullptr; }, kLimit));
  }
}

// One send of the ticked friends: two taps make one request; the server
// pays each once, and a second send the same day is refused: the popup
// stays with its error and allows another try.
TEST_F(SendCoinsToFriendsTest, SendsTheTickedFriendsOnceAndKeepsThePopupOnARefusal) {
  SendCoinsToFriendsPopup* popup = Open({kFive[0], kFive[1], kFive[2]});
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->allFriends.size(), 3u);
  // Balances are read before sending because the checks below are on the change, not on fixed
  // totals.
  const int64_t ana = CoinsOf(kFive[0]);
  const int64_t bo = CoinsOf(kFive[1]);
  // Friends start out ticked, so one click takes this one out of the send.
  popup->allFriends[1]->Clicked();
  EXPECT_FALSE(popup->allFriends[1]->Selected());
  popup->Send();
  popup->Send();
  Settle();
  const auto calls = Calls(SendCoinsToFriendsPopup::kSendScript);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Field("f").value_or(""), kFive[0] + "," + kFive[2]);
  EXPECT_EQ(CoinsOf(kFive[0]), ana + backend::DailyScripts::kGiftCoins);
  EXPECT_EQ(CoinsOf(kFive[1]), bo) << "unticked";
  ASSERT_TRUE(RunUntil([] { return SendCoinsToFriendsPopup::Instance() == nullptr; }, kLimit))
      << "the yes closes the popup";

  // Ana has had hers today; Bo gets his from another device meanwhile, so
  // the send gives to nobody and is refused.
  popup = Open({kFive[0], kFive[1]});
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->allFriends.size(), 1u) << "Ana has had her gift today";
  // The gift row is written after the popup has laid out its list, so this friend is still offered
  // while the server already counts the gift. It carries 0 coins and no wallet is touched, which
  // is why the balance check at the end still expects the old amount.
  server().Db().Execute(
      "INSERT INTO coin_gifts (giver_id, friend_id, day, coins) SELECT g.account_id, "
      "f.account_id, ?, 0 FROM social_links g, social_links f "
      "WHERE g.external_id = ? AND f.external_id = ?",
      {backend::DayOf(server().accounts().Now()), kSeededPlayer, kFive[1]});
  popup->Send();
  Settle();
  EXPECT_TRUE(TextPopupScript::Showing()) << "the refusal is told";
  EXPECT_NE(SendCoinsToFriendsPopup::Instance(), nullptr) << "the popup stays";
  EXPECT_FALSE(popup->_sending) << "another try is allowed";
  EXPECT_EQ(CoinsOf(kFive[1]), bo);
}

TEST_F(SendCoinsToFriendsTest, NoFriendWhoPlaysRemovesThePopup) {
  // Covers an empty friend list and a list whose only id isn't one of the players used above; both
  // must end without a popup.
  for (const std::vector<std::string>& friends :
       {std::vector<std::string>{}, std::vector<std::string>{"30001000009"}}) {
    Open(friends);
    EXPECT_TRUE(RunUntil([] { return SendCoinsToFriendsPopup::Instance() == nullptr; }, kLimit))
        << friends.size();
    EXPECT_TRUE(PopupsManager::Instance()->Popups.empty());
  }
}

}  // namespace
