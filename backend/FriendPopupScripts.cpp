/*
 * Serves the friend popup: a friend's profile, a gift of coins and a quiz challenge. Each script
 * first gets its registered caller through Registered, then checks its fields, then lets
 * FriendAccount decide whether the other player really is a friend. SendCoins and CreateMatch
 * repeat no check after writing: their tests and writes share one transaction, and a refusal is
 * noted in a local variable and answered once the transaction has ended.
 */
#include "backend/FriendPopupScripts.h"

#include <limits>
#include <memory>
#include <variant>

#include "backend/TravelRules.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFacebook = AccountScripts::kFacebook;

// Run by each constructor, so a statement added here must also be harmless on a database that
// already has its table. The unique pair is ordered: a challenge from A to B and one from B to A
// are two rows.
constexpr const char* kSchema[] = {
    // One open duel a pair: a second challenge finds the first.
    R"(CREATE TABLE IF NOT EXISTS quiz_matches (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         opponent_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         job_id INTEGER NOT NULL,
         created_at INTEGER NOT NULL,
         UNIQUE (account_id, opponent_id)))",
};

// Gives either the caller or a finished refusal, so each script can return the refusal as it
// stands before it touches its own fields.
std::variant<AccountScripts::Caller, Reply> Registered(AccountScripts& accounts,
                                                       const ScriptCall& call) {
  auto found = accounts.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  return std::get<AccountScripts::Caller>(found);
}

// An account without a wallet row counts as holding 0 coins.
std::int64_t Coins(Database& db, std::int64_t account) {
  const auto rows = db.Query("SELECT coins FROM wallets WHERE account_id = ?", {account});
  return rows.empty() ? 0 : Number(rows[0], "coins");
}

}  // namespace

FriendPopupScripts::FriendPopupScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
}

std::vector<std::pair<std::string, FriendPopupScripts::Handler>> FriendPopupScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // The three handlers share this one object, which lives as long as any of them does. It refers
  // to db and accounts without owning them, so both must outlive the handlers.
  auto self = std::make_shared<FriendPopupScripts>(db, accounts);
  return {{kFriendInfoScript, [self](const ScriptCall& call) { return self->FriendInfo(call); }},
          {kSendCoinsScript, [self](const ScriptCall& call) { return self->SendCoins(call); }},
          {kCreateMatchScript, [self](const ScriptCall& call) { return self->CreateMatch(call); }}};
}

// Goes from the caller's account to his network id, from there to his friend list, and from the
// listed id back to an account. None is returned when the caller has no link, the id is not on his
// list, no account is linked to it, or it leads back to the caller himself. The scripts answer all
// of these alike, with kCodeNotAllowed.
std::optional<std::int64_t> FriendPopupScripts::FriendAccount(std::int64_t caller,
                                                              const std::string& friendId) {
  const auto own =
      db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                {kFacebook, caller});
  if (own.empty()) return std::nullopt;
  bool listed = false;
  // Only a friend his own network lists: the id sent is his word.
  for (const std::string& id : accounts_.FriendsOf(kFacebook, Text(own[0], "external_id")))
    listed = listed || id == friendId;
  if (!listed) return std::nullopt;
  const auto theirs =
      db_.Query("SELECT account_id FROM social_links WHERE network = ? AND external_id = ?",
                {kFacebook, friendId});
  if (theirs.empty() || Number(theirs[0], "account_id") == caller) return std::nullopt;
  return Number(theirs[0], "account_id");
}

Reply FriendPopupScripts::FriendInfo(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto friendId = call.Field("f");
  if (!friendId || !IsSocialId(*friendId)) return Refuse(AccountScripts::kCodeBadFields);
  const auto friendAccount = FriendAccount(caller.account, *friendId);
  if (!friendAccount) return Refuse(AccountScripts::kCodeNotAllowed);
  // The inner join on the link supplies the name, and TRIM drops the stray space when the first or
  // last name is empty. Cities are joined with LEFT JOIN so that a friend without a current city
  // still gives a row, with an empty location_name.
  const auto person = db_.Query(
      "SELECT a.stars AS stars, COALESCE(c.name, '') AS location_name, "
      "TRIM(l.first_name || ' ' || l.last_name) AS name FROM accounts a "
      "JOIN social_links l ON l.account_id = a.id AND l.network = ? "
      "LEFT JOIN cities c ON c.id = a.current_city_id WHERE a.id = ?",
      {kFacebook, *friendAccount});
  if (person.empty()) return Refuse(AccountScripts::kCodeNotAllowed);
  Json data;
  data["id"] = *friendAccount;
  data["name"] = Text(person[0], "name");
  data["location_name"] = Text(person[0], "location_name");
  data["stars"] = Number(person[0], "stars");
  data["max_stars"] = Number(db_.Query("SELECT COUNT(*) AS n FROM star_goals").at(0), "n");
  // The caller's own balance, not the friend's.
  data["my_coins"] = Coins(db_, caller.account);
  return Done(std::move(data));
}

Reply FriendPopupScripts::SendCoins(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto friendId = call.Field("f");
  const auto amount = NumberField(call, "c", 1, AccountScripts::kMaxRequestCoins);
  if (!friendId || !IsSocialId(*friendId) || !amount) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  // The friend check, the balance check and both wallet writes belong together: the limit must be
  // measured on the same balance that is then reduced, and coins must not leave one wallet without
  // reaching the other.
  db_.Transaction([&] {
    const auto friendAccount = FriendAccount(caller.account, *friendId);
    if (!friendAccount) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // Half of what he holds now, on the server's count.
    if (*amount > Coins(db_, caller.account) / 2) {
      refusal = kCodeTooManyCoins;
      return;
    }
    // The halving rounds down: with 101 coins he can send 50, and 51 is refused. With 0 or 1 coin
    // the limit is 0 and the smallest amount is 1, so the sender has a wallet row by the time this
    // runs.
    db_.Execute("UPDATE wallets SET coins = coins - ? WHERE account_id = ?",
                {*amount, caller.account});
    // The friend may have no wallet row yet; then it is created holding just the gift.
    db_.Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = coins + excluded.coins",
        {*friendAccount, *amount});
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"coins", Coins(db_, caller.account)}});
}

Reply FriendPopupScripts::CreateMatch(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto opponent = NumberField(call, "t", 1, std::numeric_limits<std::int64_t>::max());
  // A missing "j" means job 0, while one that is present but out of range leaves job empty and is
  // refused below.
  const auto job =
      call.Field("j") ? NumberField(call, "j", 0, kMaxJobId) : std::optional<std::int64_t>{0};
  if (!opponent || !job) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  std::int64_t matchId = 0;
  db_.Transaction([&] {
    const auto link =
        db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                  {kFacebook, *opponent});
    // The client names an account here, not a network id, so the account's link is looked up first
    // and then put through FriendAccount. An empty result also differs from the opponent, so
    // strangers and a challenge to oneself are both refused.
    if (link.empty() || FriendAccount(caller.account, Text(link[0], "external_id")) != *opponent) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    const auto open =
        db_.Query("SELECT id FROM quiz_matches WHERE account_id = ? AND opponent_id = ?",
                  {caller.account, *opponent});
    // Tested before the limit, so repeating a challenge succeeds even with kMaxOpenMatches rows
    // held. The answer is the existing id; the row keeps its first job and time, whatever "j" says
    // now.
    if (!open.empty()) {
      matchId = Number(open[0], "id");
      return;
    }
    const auto held =
        db_.Query("SELECT COUNT(*) AS n FROM quiz_matches WHERE account_id = ?", {caller.account});
    // Counts only challenges this caller made, not those made to him.
    if (Number(held.at(0), "n") >= kMaxOpenMatches) {
      refusal = AccountScripts::kCodeTooMany;
      return;
    }
    matchId = Number(db_.Query("INSERT INTO quiz_matches (account_id, opponent_id, job_id, "
                               "created_at) VALUES (?, ?, ?, ?) RETURNING id",
                               {caller.account, *opponent, *job, accounts_.Now()})
                         .at(0),
                     "id");
  });
  if (refusal) return Refuse(*refusal);
  // The data is the bare match id, not an object.
  return Done(Json(matchId));
}

}  // namespace backend
