// The sight rows: the city's sights read again, a sight's card, the start
// of its quiz and the save of its result. A spoiled read changes nothing
// and is told; a spoiled card or result closes; a spoiled start gives the
// energy back, and one that went through on its retry started once.
#include <gtest/gtest.h>

#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/activities/PostSouvenirPopupScript.h"
#include "game/activities/SightsManager.h"
#include "game/activities/Souvenir.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;
constexpr int64_t kRome = 6;

// Callers wrap this in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in here only leaves this
// helper and the row would run on without its city or totals.
void InRome(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  // The backend and the game world get the same noon, so neither side sees a time the other does
  // not.
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = kRome;
}

// Looks the popup up afresh on each call and gives null when it is not found, so the rows can poll
// it and use null as the sign that the card has closed.
SouvenirPopupScript* Card() {
  GameObject* go = GameObject::Find(SouvenirPopupScript::kPopupName);
  return go ? go->GetComponent<SouvenirPopupScript>() : nullptr;
}

PostSouvenirPopupScript* Result() {
  GameObject* go = GameObject::Find(PostSouvenirPopupScript::kPopupName);
  return go ? go->GetComponent<PostSouvenirPopupScript>() : nullptr;
}

// The sight's id and its unlocked status travel through shared state, so both are put in place
// before ShowPopup.
void OpenCard(BadReplyTest& test) {
  ParameterPassing::PutParameter("souvenir_id", "1");
  SightPopupState::SouvenirStatus() = SightPinPointStatus::Unlocked;
  PopupsManager::Instance()->ShowPopup(SouvenirPopupScript::kPopupName);
  test.RunFor(0.5);
  test.Settle();
}

// The sight's card, read and armed.
SouvenirPopupScript* ReadyCard(BadReplyTest& test) {
  OpenCard(test);
  // A JobId above 0 is the sign that the sight's data has arrived; if it never does within kLimit
  // the result is null, which callers must check before they click.
  if (!test.RunUntil([] { return Card() && Card()->JobId > 0; }, kLimit)) return nullptr;
  test.RunFor(1.2);
  return Card();
}

// Stands in for a finished quiz: 70 earned with 10 correct answers, handed over as parameters
// before the popup opens.
void OpenResult(BadReplyTest& test) {
  ParameterPassing::PutParameter("souvenir_id", "1");
  ParameterPassing::PutParameter("earned_cash", "70");
  ParameterPassing::PutParameter("correct_answers", "10");
  PopupsManager::Instance()->ShowPopup(PostSouvenirPopupScript::kPopupName, true, true, true);
  test.RunFor(0.5);
  test.Settle();
}

BAD_REPLY_DRIVER(SightsManager::kSightsScript) {
  const char* script = SightsManager::kSightsScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // Held through a Ref so that the check after the bad reply can tell whether the manager is still
  // there.
  engine::Ref<SightsManager> sights(SightsManager::Init(kRome));
  test.Spoil(script, kind, std::nullopt);
  sights->RefreshSights();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(sights) << "the manager stays";
  EXPECT_TRUE(sights->firstLoad) << "nothing drawn";

  // The same manager is asked again, now healed: firstLoad going from true to false shows that
  // this second read drew the list.
  sights->RefreshSights();
  test.Settle();
  EXPECT_FALSE(sights->firstLoad) << "the healed list is drawn";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
}

BAD_REPLY_DRIVER(Souvenir::kSouvenirScript) {
  const char* script = Souvenir::kSouvenirScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // Spoiled before the card opens, since opening it is what sends the request; OpenCard settles
  // before Heal lifts the fault.
  test.Spoil(script, kind, std::nullopt);
  OpenCard(test);
  test.Heal();
  EXPECT_EQ(Card(), nullptr) << "the card closes";
  test.ExpectToldAndClosed(script);
  ASSERT_NE(ReadyCard(test), nullptr) << "the next card reads";
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(Souvenir::kApplyScript) {
  const char* script = Souvenir::kApplyScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  SouvenirPopupScript* card = ReadyCard(test);
  ASSERT_NE(card, nullptr);
  // Spoiled on every try: told, nothing started, the energy is back.
  test.Spoil(script, kind, std::nullopt);
  card->StartButtonContainer->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  // The second click below goes through the same card pointer, so the row must stop here if the
  // card has closed.
  ASSERT_NE(Card(), nullptr) << "the card stays";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().tickets, 20);

  // Spoiled once: started once on its retry.
  test.Spoil(script, kind, 1);
  card->StartButtonContainer->SendMessage("Clicked");
  test.Settle();
  test.Heal();
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
  // One start costs one ticket: 20 - 1 = 19. A retry charged as a second start would leave 18.
  EXPECT_EQ(test.ServerTotals().tickets, 19) << "paid once";
}

BAD_REPLY_DRIVER(Souvenir::kSaveScript) {
  const char* script = Souvenir::kSaveScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  test.Spoil(script, kind, std::nullopt);
  OpenResult(test);
  test.Heal();
  ASSERT_TRUE(test.RunUntil([] { return Result() == nullptr; }, kLimit)) << "the result closes";
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();
  // Still the 1000 coins from InRome; the 70 handed to the result popup were not added.
  EXPECT_EQ(test.ServerTotals().coins, 1000) << "nothing paid";
}

}  // namespace
