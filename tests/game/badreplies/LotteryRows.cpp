// The lottery row: a spoiled ticket is told, its close button still leaves
// it, and the next ticket draws, shows and pays the server's prize; the
// totals stay the server's.
#include <gtest/gtest.h>

#include <optional>

#include "BadReplies.h"
#include "backend/LotteryScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/items/LotteryTicketPopup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;

TrissGameController* OpenTicket(bad_replies::BadReplyTest& test) {
  PopupsManager::Instance()->ShowPopup(LotteryTicketPopup::kSceneName);
  if (!test.RunUntil([] { return GameObject::Find(LotteryTicketPopup::kSceneName) != nullptr; },
                     kLimit))
    return nullptr;
  return GameObject::Find(LotteryTicketPopup::kSceneName)->GetComponent<TrissGameController>();
}

}  // namespace

BAD_REPLY_DRIVER(TrissGameController::kTicketScript) {
  const char* script = TrissGameController::kTicketScript;
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 5, 20));
  // Two used tickets: a spoiled draw may have run on the server.
  for (int i = 0; i < 2; ++i)
    backend::RewardScripts::RecordCredit(test.server().Db(), test.account_,
                                         backend::LotteryScripts::kCreditDraw, 1, "test", 0);

  test.Spoil(script, kind, std::nullopt);
  TrissGameController* ticket = OpenTicket(test);
  ASSERT_NE(ticket, nullptr);
  engine::Ref<GameObject> spoiled(ticket->gameObject());
  ASSERT_TRUE(test.RunUntil([&] { return ticket->loadFailed; }, kLimit));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  ASSERT_TRUE(test.RunUntil([&] { return ticket->CloseButton->On(); }, kLimit));
  ticket->CloseButton->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(test.RunUntil([&] { return !spoiled; }, kLimit)) << "the ticket can be left";
  test.RunFor(1);

  // The way on: the next ticket draws and presents the paid prize.
  ticket = OpenTicket(test);
  ASSERT_NE(ticket, nullptr);
  engine::Ref<GameObject> healed(ticket->gameObject());
  ASSERT_TRUE(test.RunUntil([&] { return ticket->ScratchEnabled; }, kLimit));
  ticket->CloseButton->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(test.RunUntil([&] { return !healed; }, kLimit));
  test.Settle();
  test.RunFor(3);
  test.Settle();
  test.ExpectTotalsAsTheServers();
}
