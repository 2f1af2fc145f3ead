// The street guitar's rows: its state and its claim. A spoiled state leaves
// the popup closable with a line naming the script and reads right once
// healed; a spoiled claim leaves no reveal, unlocks the popup, and the
// totals shown are the server's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/items/GuitarPopupScript.h"
#include "game/net/SimplePopupHandler.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 30;

GuitarPopupScript* OpenGuitar(BadReplyTest& test) {
  FirebaseManager::EnsureCreated();
  PopupsManager::Instance()->ShowPopup(GuitarPopupScript::kSceneName);
  test.RunUntil([] { return engine::FindObjectOfType<GuitarPopupScript>() != nullptr; }, kLimit);
  test.Settle();
  return engine::FindObjectOfType<GuitarPopupScript>();
}

BAD_REPLY_DRIVER(GuitarPopupScript::kGuitarScript) {
  const char* script = GuitarPopupScript::kGuitarScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(script, kind, std::nullopt);
  engine::Ref<GuitarPopupScript> guitar(OpenGuitar(test));
  ASSERT_TRUE(guitar);
  test.Heal();
  EXPECT_TRUE(test.LoggedAbout(script));
  test.AnswerErrorPopup();
  EXPECT_FALSE(guitar->GetComponent<Popup>()->DisableClosing) << "the popup can be left";
  EXPECT_TRUE(guitar->ButtonsContainer->activeSelf());
  EXPECT_FALSE(guitar->ReadyButton->activeSelf()) << "a bad state shows no claim";

  // The way on: read again, the new player's full case is ready.
  guitar->RefreshPopup();
  test.Settle();
  EXPECT_TRUE(guitar->ReadyButton->activeSelf());
}

BAD_REPLY_DRIVER(GuitarPopupScript::kClaimScript) {
  const char* script = GuitarPopupScript::kClaimScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  engine::Ref<GuitarPopupScript> guitar(OpenGuitar(test));
  ASSERT_TRUE(guitar);
  ASSERT_TRUE(guitar->ReadyButton->activeSelf());

  test.Spoil(script, kind, std::nullopt);
  guitar->Claim();
  ASSERT_TRUE(test.RunUntil([&guitar] { return !guitar->claiming; }, kLimit));
  test.Settle();
  test.Heal();
  EXPECT_TRUE(test.LoggedAbout(script));
  test.AnswerErrorPopup();
  test.Settle();
  EXPECT_EQ(engine::FindObjectOfType<FullScreenClaimController>(), nullptr) << "a reveal stays";
  ASSERT_TRUE(guitar);
  EXPECT_FALSE(guitar->GetComponent<Popup>()->DisableClosing) << "the popup stays locked";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
