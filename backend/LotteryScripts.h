#pragma once
// The scratch lottery: a used lottery ticket buys one draw, and the draw
// pays its prize straight away.
//
// Every call names a registered device in "uid" with its session secret.
//
//   "get_lottery_ticket.php" () -> only against a lottery ticket he used
//        ("consume_item.php" leaves one draw for it) and has not drawn yet,
//        else kCodeNoTicket with nothing paid. The server picks the prize
//        and kLosses other prizes from its own table and credits the prize
//        in the same transaction: "data" {"win": {"type" "COINS"/"TICKETS",
//        "amount"} or {"type" "ITEM", "id", "image_url"}, "losses": [three
//        of the same form]}. A wallet that would pass its maximum refuses
//        with kCodeWalletFull and keeps the draw.
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class LotteryScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kTicketScript = "get_lottery_ticket.php";
  // The items that are lottery tickets name this popup.
  static constexpr const char* kTicketScene = "LotteryTicketPopup";
  // The credit kind of an undrawn ticket.
  static constexpr const char* kCreditDraw = "lottery_draw";
  static constexpr int kLosses = 3;

  static constexpr int kCodeNoTicket = 1;
  static constexpr int kCodeWalletFull = 2;

  struct Prize {
    const char* type;  // "COINS", "TICKETS" or "ITEM"
    std::int64_t amountOrItem;
    int weight;
  };
  // What a ticket can show; the win is drawn by weight, the losses are
  // other entries.
  static const std::vector<Prize>& Prizes();

  LotteryScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // Leaves one draw for an item he just used when it is a lottery ticket.
  // Inside the caller's transaction.
  static void ItemUsed(Database& db, std::int64_t account, std::int64_t item, std::int64_t now);

  Reply Ticket(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
  std::mutex randomLock_;
  std::mt19937 random_;
};

}  // namespace backend
