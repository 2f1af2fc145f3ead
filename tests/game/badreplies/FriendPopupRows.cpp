// The friend popup's rows. A spoiled card closes the popup; a spoiled send
// or duel leaves the popup as it was, nothing paid, and the next tap works.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/arena/QuizMatch.h"
#include "game/passport/FriendPopupScript.h"
#include "game/ui/TextPopupScript.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

// Stands in for the player on the facebook network: LinkToTheSeededFriends stores it as the
// external id tied to the test's account.
constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kBo = "20001000002";

// A registered player linked to the network user with the seeded friends.
void LinkToTheSeededFriends(BadReplyTest& test) {
  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the row as well.
  ASSERT_TRUE(test.RegisterInStartCity());
  // Links the account already has go first, so it ends with the one facebook link inserted below.
  test.server().Db().Execute("DELETE FROM social_links WHERE account_id = ?", {test.account_});
  test.server().Db().Execute(
      "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
      "('facebook', ?, ?, 0)",
      {kSeededPlayer, test.account_});
}

// Waits up to 10 seconds for the card to load. The wait's result is dropped, so a timeout hands
// back whatever instance exists, or null; callers assert on null before using it.
FriendPopupScript* Open(BadReplyTest& test) {
  test.RunFor(0.5);
  FriendPopupScript::Show(kBo, {0, 0.5f, 0});
  test.RunUntil(
      [] { return FriendPopupScript::Instance() && FriendPopupScript::Instance()->Loaded; }, 10);
  return FriendPopupScript::Instance();
}

// The true argument takes in inactive children too, so a button is found even while hidden. The
// first match by name wins, and null means no child has it.
engine::GameObject* Child(FriendPopupScript* popup, const std::string& name) {
  for (engine::Transform* t : popup->gameObject()->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

BAD_REPLY_DRIVER(FriendPopupScript::kInfoScript) {
  const char* script = FriendPopupScript::kInfoScript;
  ASSERT_NO_FATAL_FAILURE(LinkToTheSeededFriends(test));
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(script, kind, std::nullopt);
  // Shown directly, not through Open, which would wait for a card that cannot load while the
  // script is spoiled.
  FriendPopupScript::Show(kBo, {0, 0.5f, 0});
  test.Settle();
  test.RunFor(1);
  // Healing comes before the last Open, which needs a true reply to load the card.
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(FriendPopupScript::Instance(), nullptr) << "the popup with no card stays open";
  test.ExpectTotalsAsTheServers();
  // The way on: the next tap on the friend shows his card.
  ASSERT_NE(Open(test), nullptr);
}

BAD_REPLY_DRIVER(FriendPopupScript::kSendScript) {
  const char* script = FriendPopupScript::kSendScript;
  ASSERT_NO_FATAL_FAILURE(LinkToTheSeededFriends(test));
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  // The popup is opened before the spoil, so its card loads as usual and the failure met is the
  // send's own.
  FriendPopupScript* popup = Open(test);
  ASSERT_NE(popup, nullptr);
  auto* send = Child(popup, "SendButton")->GetComponent<FriendPopupSendButton>();
  test.Spoil(script, kind, std::nullopt);
  send->gameObject()->SendMessage("Clicked");
  test.Settle();
  test.RunFor(1);
  test.Heal();
  test.ExpectToldAndClosed(script);
  // The two flags tell different things: Sent would claim a success that never came, and clicked
  // left true would mark a send still under way.
  EXPECT_FALSE(send->Sent);
  EXPECT_FALSE(send->clicked) << "the failed send left the button busy";
  test.ExpectTotalsAsTheServers();
  // The way on: the next tap sends.
  send->gameObject()->SendMessage("Clicked");
  test.Settle();
  EXPECT_TRUE(send->Sent);
}

BAD_REPLY_DRIVER(QuizMatch::kCreateScript) {
  const char* script = QuizMatch::kCreateScript;
  ASSERT_NO_FATAL_FAILURE(LinkToTheSeededFriends(test));
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  FriendPopupScript* popup = Open(test);
  ASSERT_NE(popup, nullptr);
  test.Spoil(script, kind, std::nullopt);
  Child(popup, "ChallengeButton")->SendMessage("Clicked");
  test.Settle();
  test.RunFor(1);
  test.Heal();
  test.ExpectToldAndClosed(script);
  // The text popup is the sign of a duel that went out, so it must be missing here and appear
  // within 10 seconds after the healed tap below.
  EXPECT_FALSE(TextPopupScript::Showing()) << "a failed duel was told as sent";
  test.ExpectTotalsAsTheServers();
  // The same popup pointer is tapped again, which holds only because a failed duel leaves the
  // popup open.
  Child(popup, "ChallengeButton")->SendMessage("Clicked");
  test.Settle();
  EXPECT_TRUE(test.RunUntil([] { return TextPopupScript::Showing(); }, 10));
}

}  // namespace
