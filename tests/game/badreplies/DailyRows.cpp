// The daily rewards' and the coin gift's rows. A spoiled rewards list or
// friends list closes its popup with a line naming the script; a spoiled
// send keeps the popup and its ticks for another try; nothing is paid.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "backend/DailyScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/DailyRewardsPopup.h"
#include "game/net/WwwManager.h"
#include "game/passport/SendCoinsToFriendsPopup.h"
#include "game/services/Trekvale.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kBo = "20001000002";

// A registered player linked to the network user with the seeded friends,
// logged in there, Bo his one friend.
void LinkToTheSeededFriends(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  test.server().Db().Execute("DELETE FROM social_links WHERE account_id = ?", {test.account_});
  test.server().Db().Execute(
      "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
      "('facebook', ?, ?, 0)",
      {kSeededPlayer, test.account_});
  platform::SocialNetworkStandIn::Current().StartSession({"email"});
  Trekvale::facebookFriends() = std::vector<std::string>{kBo};
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.RunFor(0.5);
}

int64_t BosCoins(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT COALESCE(w.coins, 0) AS coins FROM social_links l "
      "LEFT JOIN wallets w ON w.account_id = l.account_id WHERE l.external_id = ?",
      {kBo});
  return rows.empty() ? 0 : rows[0]["coins"].get<int64_t>();
}

SendCoinsToFriendsPopup* OpenGift(BadReplyTest& test) {
  SendCoinsToFriendsPopup::Show();
  test.RunUntil(
      [] {
        return SendCoinsToFriendsPopup::Instance() &&
               !SendCoinsToFriendsPopup::Instance()->allFriends.empty();
      },
      10);
  return SendCoinsToFriendsPopup::Instance();
}

BAD_REPLY_DRIVER(DailyRewardsPopup::kRewardsScript) {
  const char* script = DailyRewardsPopup::kRewardsScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.RunFor(0.5);
  test.Spoil(script, kind, std::nullopt);
  DailyRewardsPopup::Show(3);
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > 0; }, 5));
  test.Settle();
  test.RunFor(1);
  test.Heal();
  EXPECT_TRUE(test.LoggedAbout(script)) << "a log line names " << script;
  test.AnswerErrorPopup();
  EXPECT_EQ(DailyRewardsPopup::Instance(), nullptr) << "the popup with no tiles stays open";
  EXPECT_TRUE(PopupsManager::Instance()->Popups.empty());
  test.ExpectTotalsAsTheServers();
  // The way on: the next tap shows the tiles.
  DailyRewardsPopup::Show(3);
  EXPECT_TRUE(test.RunUntil(
      [] {
        DailyRewardsPopup* popup = DailyRewardsPopup::Instance();
        return popup && popup->Content->activeSelf();
      },
      10))
      << "the next opening shows no tiles";
}

BAD_REPLY_DRIVER(SendCoinsToFriendsPopup::kFriendsScript) {
  const char* script = SendCoinsToFriendsPopup::kFriendsScript;
  ASSERT_NO_FATAL_FAILURE(LinkToTheSeededFriends(test));
  test.Spoil(script, kind, std::nullopt);
  SendCoinsToFriendsPopup::Show();
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > 0; }, 5));
  test.Settle();
  test.RunFor(1);
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(SendCoinsToFriendsPopup::Instance(), nullptr) << "the empty popup stays open";
  test.ExpectTotalsAsTheServers();
  ASSERT_NE(OpenGift(test), nullptr) << "the next opening lists Bo";
}

BAD_REPLY_DRIVER(SendCoinsToFriendsPopup::kSendScript) {
  const char* script = SendCoinsToFriendsPopup::kSendScript;
  ASSERT_NO_FATAL_FAILURE(LinkToTheSeededFriends(test));
  SendCoinsToFriendsPopup* popup = OpenGift(test);
  ASSERT_NE(popup, nullptr);
  const int64_t bo = BosCoins(test);
  test.Spoil(script, kind, std::nullopt);
  popup->Send();
  test.Settle();
  test.RunFor(1);
  test.Heal();
  EXPECT_TRUE(test.LoggedAbout(script)) << "a log line names " << script;
  test.AnswerErrorPopup();
  ASSERT_EQ(SendCoinsToFriendsPopup::Instance(), popup) << "a failed send closed the popup";
  EXPECT_TRUE(TextPopupScript::Showing()) << "the failed send is told";
  EXPECT_FALSE(popup->_sending) << "the failed send left the popup busy";
  EXPECT_TRUE(popup->allFriends[0]->Selected()) << "the ticks stay";
  test.ExpectTotalsAsTheServers();
  // The way on: another send, and Bo holds one gift of today however the
  // spoiled one went on the server.
  popup->Send();
  test.Settle();
  test.AnswerErrorPopup();
  EXPECT_EQ(BosCoins(test), bo + backend::DailyScripts::kGiftCoins);
}

}  // namespace
