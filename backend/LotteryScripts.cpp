/*
 * Turns one lottery credit into one weighted prize and pays it in the same database transaction.
 * ItemUsed records the credit when a ticket item is used, and Ticket later takes it. Ticket picks
 * the prize and the losing entries in memory before it looks for the credit, so a refused call
 * only discards its pick. The generator is shared by all calls and guarded by randomLock_.
 */
#include "backend/LotteryScripts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <variant>

#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kImageFolder = "images/";
constexpr const char* kSource = "consume_item";

// Thrown out of the transaction to keep the draw when the prize cannot be
// paid.
struct WalletFull {};

}  // namespace

// The weights add up to 100, so each reads as a percentage: 50 coins come up in 30 of 100 draws.
// For "ITEM" the second number is an item id, and one copy is paid.
const std::vector<LotteryScripts::Prize>& LotteryScripts::Prizes() {
  static const std::vector<Prize> prizes = {
      {"COINS", 50, 30},  {"COINS", 100, 20}, {"COINS", 250, 5},
      {"TICKETS", 2, 20}, {"TICKETS", 5, 5},  {"ITEM", 5, 20},
  };
  return prizes;
}

LotteryScripts::LotteryScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts), random_(std::random_device{}()) {}

std::vector<std::pair<std::string, LotteryScripts::Handler>> LotteryScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<LotteryScripts>(db, accounts);
  return {{kTicketScript, [self](const ScriptCall& call) { return self->Ticket(call); }}};
}

// An item that is unknown or names another scene leaves no credit, so this may be called for
// whatever item was used.
void LotteryScripts::ItemUsed(Database& db, std::int64_t account, std::int64_t item,
                              std::int64_t now) {
  const auto rows = db.Query("SELECT scene_name FROM items WHERE id = ?", {item});
  if (rows.empty() || Text(rows[0], "scene_name") != kTicketScene) return;
  RewardScripts::RecordCredit(db, account, kCreditDraw, 1, kSource, now);
}

Reply LotteryScripts::Ticket(const ScriptCall& call) {
  const auto caller = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&caller)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(caller).account;
  const std::int64_t now = accounts_.Now();
  const auto& prizes = Prizes();

  // The draw: one prize by weight, then the others shuffled for the losses.
  std::size_t win = 0;
  std::vector<std::size_t> others;
  {
    // The generator changes its state with each number and is not thread-safe. The lock ends with
    // this block, before the database work starts.
    const std::lock_guard<std::mutex> lock(randomLock_);
    std::vector<int> weights;
    weights.reserve(prizes.size());
    for (const Prize& p : prizes) weights.push_back(p.weight);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    win = pick(random_);
    for (std::size_t i = 0; i < prizes.size(); ++i)
      if (i != win) others.push_back(i);
    std::shuffle(others.begin(), others.end(), random_);
  }
  // Six prizes leave five others; the shuffle came first, so cutting to kLosses keeps a random
  // three.
  others.resize(std::min<std::size_t>(others.size(), kLosses));

  // An item without a row or an image still gets "image_url", as an empty text.
  const auto describe = [&](const Prize& p) {
    Json out{{"type", p.type}};
    if (std::string(p.type) == "ITEM") {
      const auto item = db_.Query("SELECT image FROM items WHERE id = ?", {p.amountOrItem});
      const std::string image = item.empty() ? "" : Text(item[0], "image");
      out["id"] = p.amountOrItem;
      out["image_url"] = image.empty() ? "" : accounts_.BaseUrl() + kImageFolder + image;
    } else {
      out["amount"] = p.amountOrItem;
    }
    return out;
  };

  std::optional<int> refusal;
  try {
    db_.Transaction([&] {
      // Taking the credit inside the transaction ties it to the payment: a WalletFull thrown below
      // undoes both. The pick is not stored, so the next call draws afresh and may bring another
      // prize.
      if (!RewardScripts::TakeCredit(db_, account, kCreditDraw, 1)) {
        refusal = kCodeNoTicket;
        return;
      }
      const Prize& prize = prizes[win];
      const std::string type = prize.type;
      if (type == "COINS") {
        if (!RewardScripts::PayCoins(db_, accounts_, account, prize.amountOrItem))
          throw WalletFull{};
      } else if (type == "TICKETS") {
        // No ticket row counts as 0 held. The prize is paid whole or not at all: with room for 3
        // tickets, a prize of 5 is refused.
        const auto held =
            db_.Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {account});
        if ((held.empty() ? 0 : Number(held[0], "tickets")) + prize.amountOrItem >
            RewardScripts::kMaxTickets)
          throw WalletFull{};
        db_.Execute(
            "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
            "ON CONFLICT(account_id) DO UPDATE SET tickets = tickets + excluded.tickets",
            {account, prize.amountOrItem});
      } else {
        // A repeated win raises the amount of the existing row, whose granted_at keeps its first
        // value.
        db_.Execute(
            "INSERT INTO granted_items (account_id, item_id, granted_at, amount) VALUES (?, ?, ?, "
            "1) ON CONFLICT(account_id, item_id) DO UPDATE SET amount = amount + 1",
            {account, prize.amountOrItem, now});
      }
    });
  } catch (const WalletFull&) {
    refusal = kCodeWalletFull;
  }
  if (refusal) return Refuse(*refusal);
  Json losses = Json::array();
  for (std::size_t i : others) losses.push_back(describe(prizes[i]));
  return Done(Json{{"win", describe(prizes[win])}, {"losses", std::move(losses)}});
}

}  // namespace backend
