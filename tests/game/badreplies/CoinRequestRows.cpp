// The coin requests' rows. A spoiled list closes the ask-for-coins popup
// and the next opening lists; a spoiled accept or decline leaves the send
// popup open with nothing paid, and the next answer goes through.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/ParameterPassing.h"
#include "game/passport/AskForCoinsRequest.h"
#include "game/passport/AskForCoinsScript.h"
#include "game/passport/AskForCoinsSendScript.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 15;
// These ids must match rows the database already holds: RequestOpen and OpenSend read the request
// with at(0) and have no path for a missing row.
constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kBo = "20001000002";
constexpr const char* kSeededSocialRequest = "600000001";

// The confirmation text popup, once it is up.
TextPopupScript* Confirmation() {
  // Null while no text popup is up, so the same call serves as the wait condition in Give and as
  // the way to the popup afterwards.
  const auto shown = engine::FindObjectsOfType<TextPopupScript>();
  return shown.empty() ? nullptr : shown.front();
}

// A registered player linked to the network user the seeded request is to,
// signed in to the stand-in.
void LinkToTheSeededFriends(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  // Whatever links the account already has go first, which leaves the seeded id as its sole link.
  test.server().Db().Execute("DELETE FROM social_links WHERE account_id = ?", {test.account_});
  test.server().Db().Execute(
      "INSERT INTO social_links (network, external_id, account_id, linked_at) VALUES "
      "('facebook', ?, ?, 0)",
      {kSeededPlayer, test.account_});
  auto& sdk = platform::SocialNetworkStandIn::Current();
  // The friend list is in place and FacebookMethods reports itself initiated before the session
  // starts, so nothing that runs on sign-in meets a half-prepared network.
  sdk.friends = {{kBo, "Bo Lindqvist", "", false}};
  FacebookMethods::ActivateApp();
  ASSERT_TRUE(test.RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
  sdk.StartSession({"public_profile", "email", "user_friends"});
}

// Finds the popup's script on the object named after its scene. Null means either no such object
// or no T on that very object; children are not searched.
template <typename T>
T* Live(const char* scene) {
  engine::GameObject* go = engine::GameObject::Find(scene);
  return go ? go->GetComponent<T>() : nullptr;
}

// A request counts as open while its closed_at is null.
bool RequestOpen(BadReplyTest& test) {
  return test.server()
      .Db()
      .Query("SELECT closed_at FROM sent_requests WHERE request_id = ?",
             {std::string(kSeededSocialRequest)})
      .at(0)["closed_at"]
      .is_null();
}

// Opens the send popup on the seeded request. The parameters are put before ShowPopup so that they
// are there when the popup comes up. Two ids travel: the network's request id and the id of the
// row in sent_requests, which is looked up here. A popup that does not come up in time gives null,
// which the caller has to check.
AskForCoinsSendScript* OpenSend(BadReplyTest& test) {
  const int64_t id = test.server()
                         .Db()
                         .Query("SELECT id FROM sent_requests WHERE request_id = ?",
                                {std::string(kSeededSocialRequest)})
                         .at(0)["id"]
                         .get<int64_t>();
  ParameterPassing::PutParameter(AskForCoinsSendScript::kObjectIdKey, "trekvale_coins");
  ParameterPassing::PutParameter(AskForCoinsSendScript::kFacebookIdKey, kBo);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kNameKey, "Bo Lindqvist");
  ParameterPassing::PutParameter(AskForCoinsSendScript::kRequestedCoinsKey, "150");
  ParameterPassing::PutParameter(AskForCoinsSendScript::kFBRequestIdKey, kSeededSocialRequest);
  ParameterPassing::PutParameter(AskForCoinsSendScript::kRequestIdKey, std::to_string(id));
  PopupsManager::Instance()->ShowPopup(AskForCoinsSendScript::kPopupScene);
  test.RunUntil([] { return Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene); },
                kLimit);
  test.Frames(3);
  return Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene);
}

// Answers with a gift: Send raises the confirmation and its yes starts the answer. The asserts
// leave only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void Give(BadReplyTest& test, AskForCoinsSendScript* popup, int64_t amount) {
  popup->Slider->SliderValue = amount;
  popup->Send();
  ASSERT_TRUE(test.RunUntil([] { return Confirmation() != nullptr; }, kLimit));
  // Taken before the yes, because a successful answer closes the popup. The wait below then ends
  // either when the popup is gone or when it is no longer answering, without reading a destroyed
  // object.
  engine::Ref<AskForCoinsSendScript> ref(popup);
  Confirmation()->YesClicked();
  ASSERT_TRUE(test.RunUntil([&] { return !ref || !ref->answering; }, kLimit));
}

BAD_REPLY_DRIVER(AskForCoinsScript::kCallFriendsScript) {
  const char* script = AskForCoinsScript::kCallFriendsScript;
  ASSERT_NO_FATAL_FAILURE(LinkToTheSeededFriends(test));
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  // With no count given, every ask is spoiled until Heal, so a retry cannot slip through and fill
  // the list.
  test.Spoil(script, kind, std::nullopt);
  PopupsManager::Instance()->ShowPopup(AskForCoinsScript::kPopupScene);
  test.RunFor(2);
  test.Settle();
  test.RunFor(1);
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(Live<AskForCoinsScript>(AskForCoinsScript::kPopupScene), nullptr)
      << "the popup with no list stays open";
  test.ExpectTotalsAsTheServers();
  // The way on: the next opening lists the request.
  PopupsManager::Instance()->ShowPopup(AskForCoinsScript::kPopupScene);
  // Waits for Shown and not just for the popup, since an open popup alone does not prove that the
  // list arrived.
  EXPECT_TRUE(test.RunUntil(
      [] {
        auto* p = Live<AskForCoinsScript>(AskForCoinsScript::kPopupScene);
        return p && p->Shown;
      },
      kLimit));
}

// Both answers: a spoiled reply keeps the popup and the request, the next works.
void DriveAnswer(BadReplyTest& test, const BadReply& kind, bool accept) {
  // Accept goes through the slider and the confirmation with an amount of 0, while decline is a
  // single HangUp. Everything else is the same for both.
  const char* script =
      accept ? AskForCoinsRequest::kAcceptScript : AskForCoinsRequest::kDeclineScript;
  ASSERT_NO_FATAL_FAILURE(LinkToTheSeededFriends(test));
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  AskForCoinsSendScript* popup = OpenSend(test);
  ASSERT_NE(popup, nullptr);
  test.Spoil(script, kind, std::nullopt);
  if (accept)
    ASSERT_NO_FATAL_FAILURE(Give(test, popup, 0));
  else
    popup->HangUp();
  // HangUp returns without waiting for its answer, unlike Give, so the checks below depend on this
  // Settle.
  test.Settle();
  test.RunFor(1);
  test.Heal();
  test.ExpectToldAndClosed(script);
  // Compares with the pointer from OpenSend, so a popup that closed and was opened anew would not
  // pass.
  EXPECT_EQ(Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene), popup)
      << "a failed answer keeps the send popup";
  EXPECT_FALSE(popup->answering) << "the failed answer left the popup busy";
  test.ExpectTotalsAsTheServers();
  // The way on: the next answer closes the request.
  if (accept)
    ASSERT_NO_FATAL_FAILURE(Give(test, popup, 0));
  else
    popup->HangUp();
  test.Settle();
  // Both accepting and declining set closed_at, so one check covers the two answers.
  EXPECT_FALSE(RequestOpen(test));
  EXPECT_TRUE(test.RunUntil(
      [] { return !Live<AskForCoinsSendScript>(AskForCoinsSendScript::kPopupScene); }, 5));
}

// DriveAnswer is the whole body, so a fatal failure inside it leaves no later step to skip and
// needs no wrapper here.
BAD_REPLY_DRIVER(AskForCoinsRequest::kAcceptScript) { DriveAnswer(test, kind, true); }
BAD_REPLY_DRIVER(AskForCoinsRequest::kDeclineScript) { DriveAnswer(test, kind, false); }

}  // namespace
