/*
 * Lists the friends a player can ask for coins and the requests waiting for him, and settles his
 * answer to a request. Both paths first resolve the caller through AccountScripts, then look up
 * his own social id and from it the friends who play here; ids the client sends are only matched
 * against that set. The listing moves no coins and closes no request, while an answer runs its
 * checks, the move of coins and the closing in one transaction. Balances, links and requests are
 * kept in the database, not in the object.
 */
#include "backend/CoinRequestScripts.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>

#include "backend/ShopScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFacebook = AccountScripts::kFacebook;
constexpr const char* kImageFolder = "images/";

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

// None when the account has no link to the network. CallFriends refuses on that and Answer treats
// it as finding no request, so both end in kCodeNotAllowed.
std::optional<std::string> OwnSocialId(Database& db, std::int64_t account) {
  const auto own =
      db.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
               {kFacebook, account});
  if (own.empty()) return std::nullopt;
  return Text(own[0], "external_id");
}

// His friends who play, by social id: his network's word, never the client's.
std::map<std::string, std::int64_t> PlayingFriends(Database& db, AccountScripts& accounts,
                                                   std::int64_t account, const std::string& me) {
  std::map<std::string, std::int64_t> found;
  for (const std::string& id : accounts.FriendsOf(kFacebook, me)) {
    const auto rows =
        db.Query("SELECT account_id FROM social_links WHERE network = ? AND external_id = ?",
                 {kFacebook, id});
    // Ids with no account here are skipped, and so is one linked to the caller's own account, so
    // he can neither list himself nor answer a request of his own.
    if (!rows.empty() && Number(rows[0], "account_id") != account)
      found.emplace(id, Number(rows[0], "account_id"));
  }
  return found;
}

// Requests list their receivers as "a,b,c".
constexpr const char* kAddressedTo = "instr(',' || r.recipients || ',', ',' || ? || ',') > 0";

// The bag of the greatest capacity wins, and the lowest item id among equals. The result is empty
// both without a bag and for a bag with no image, so a bare folder address is never returned.
std::string BagImage(Database& db, const AccountScripts& accounts, std::int64_t account) {
  const auto rows = db.Query(
      "SELECT i.image AS image FROM granted_items g JOIN items i ON i.id = g.item_id "
      "WHERE g.account_id = ? AND i.kind = ? ORDER BY i.capacity DESC, i.id LIMIT 1",
      {account, std::string(ShopScripts::kBackpackKind)});
  const std::string file = rows.empty() ? std::string() : Text(rows[0], "image");
  return file.empty() ? std::string() : accounts.BaseUrl() + kImageFolder + file;
}

}  // namespace

CoinRequestScripts::CoinRequestScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {}

std::vector<std::pair<std::string, CoinRequestScripts::Handler>> CoinRequestScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // The three handlers share this one object and keep it alive as long as any of them exists. It
  // holds only references to db and accounts, which must outlive the handlers.
  auto self = std::make_shared<CoinRequestScripts>(db, accounts);
  return {{kCallFriendsScript, [self](const ScriptCall& call) { return self->CallFriends(call); }},
          {kAcceptScript, [self](const ScriptCall& call) { return self->Answer(call, true); }},
          {kDeclineScript, [self](const ScriptCall& call) { return self->Answer(call, false); }}};
}

Reply CoinRequestScripts::CallFriends(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto sent = SplitSocialIds(call.Field("f").value_or(""));
  // The second test refuses a missing field whatever the split makes of the empty text put in its
  // place.
  if (!sent || !call.Field("f")) return Refuse(AccountScripts::kCodeBadFields);
  const auto me = OwnSocialId(db_, caller.account);
  if (!me) return Refuse(AccountScripts::kCodeNotAllowed);
  const auto playing = PlayingFriends(db_, accounts_, caller.account, *me);

  Json friends = Json::array();
  std::set<std::string> listed;
  for (const std::string& id : *sent) {
    const auto it = playing.find(id);
    // The order of the tests matters: an id enters listed only once it is known as a playing
    // friend, and a repeated id fails the insert, so "7,7" gives one entry.
    if (it == playing.end() || !listed.insert(id).second) continue;
    // TRIM drops the space left over when one of the two names is empty. The LEFT JOIN keeps a
    // friend who has no current city, with "" as his location.
    const auto person = db_.Query(
        "SELECT TRIM(l.first_name || ' ' || l.last_name) AS name, COALESCE(c.name, '') AS "
        "location FROM accounts a JOIN social_links l ON l.account_id = a.id AND l.network = ? "
        "LEFT JOIN cities c ON c.id = a.current_city_id WHERE a.id = ?",
        {kFacebook, it->second});
    if (person.empty()) continue;
    // Commas around both sides make kAddressedTo match whole ids: receivers "12,345" become
    // ",12,345,", which holds ",345," but not ",34,". Its placeholder comes last in the statement,
    // so the id is bound last.
    const bool pending = !db_.Query(std::string("SELECT 1 FROM sent_requests r WHERE "
                                                "r.account_id = ? AND r.closed_at IS NULL AND ") +
                                        kAddressedTo + " LIMIT 1",
                                    {caller.account, id})
                              .empty();
    friends.push_back({{"facebook_id", id},
                       {"name", Text(person[0], "name")},
                       {"location", Text(person[0], "location")},
                       {"backpack_image_url", BagImage(db_, accounts_, it->second)},
                       {"coins", Coins(db_, it->second)},
                       {"pending", pending ? 1 : 0}});
  }

  Json requests = Json::array();
  for (const auto& row :
       db_.Query(std::string("SELECT r.id AS id, r.request_id AS request_id, r.amount AS amount, "
                             "r.account_id AS asker, l.external_id AS facebook_id, "
                             "TRIM(l.first_name || ' ' || l.last_name) AS name "
                             "FROM sent_requests r JOIN social_links l ON l.account_id = "
                             "r.account_id AND l.network = ? WHERE r.closed_at IS NULL AND ") +
                     kAddressedTo + " ORDER BY r.id",
                 {kFacebook, *me})) {
    if (!playing.contains(Text(row, "facebook_id"))) continue;
    // Counted after the friend test, so requests from others do not use up places. A LIMIT in the
    // query would count them too.
    if (static_cast<std::int64_t>(requests.size()) >= kMaxListedRequests) break;
    requests.push_back({{"id", Number(row, "id")},
                        {"coins", Coins(db_, Number(row, "asker"))},
                        {"requested_coins", Number(row, "amount")},
                        {"request_id", Text(row, "request_id")},
                        {"facebook_id", Text(row, "facebook_id")},
                        {"name", Text(row, "name")}});
  }
  return Done(Json{{"invite_object_id", kCoinObjectId},
                   {"friends", std::move(friends)},
                   {"requests", std::move(requests)}});
}

Reply CoinRequestScripts::Answer(const ScriptCall& call, bool accept) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto request = NumberField(call, "r", 1, std::numeric_limits<std::int64_t>::max());
  // A decline never reads "a": its amount is 0, so it passes through the same checks and skips the
  // transfer below.
  const auto amount = accept ? NumberField(call, "a", 0, std::numeric_limits<std::int64_t>::max())
                             : std::optional<std::int64_t>{0};
  if (!request || !amount) return Refuse(AccountScripts::kCodeBadFields);
  std::optional<int> refusal;
  // Both refusals inside return before the first write, so a plain return leaves nothing to undo.
  db_.Transaction([&] {
    const auto me = OwnSocialId(db_, caller.account);
    const auto rows =
        me ? db_.Query(std::string("SELECT r.account_id AS asker, r.amount AS amount, "
                                   "l.external_id AS asker_id FROM sent_requests r "
                                   "JOIN social_links l ON l.account_id = r.account_id AND "
                                   "l.network = ? WHERE r.id = ? AND r.closed_at IS NULL AND ") +
                           kAddressedTo,
                       {kFacebook, *request, *me})
           : std::vector<Database::Row>{};
    // Only an open request to him, from a friend his own network lists.
    if (rows.empty() ||
        !PlayingFriends(db_, accounts_, caller.account, *me).contains(Text(rows[0], "asker_id"))) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    const std::int64_t asker = Number(rows[0], "asker");
    // With 50 asked and 30 held, 40 passes the first test and fails the second, while 30 passes
    // both.
    if (*amount > Number(rows[0], "amount") || *amount > Coins(db_, caller.account)) {
      refusal = kCodeTooManyCoins;
      return;
    }
    if (*amount > 0) {
      db_.Execute("UPDATE wallets SET coins = coins - ? WHERE account_id = ?",
                  {*amount, caller.account});
      // The asker may have no wallet row yet: 20 coins then create one holding 20, and add up to
      // 25 where he held 5. The payer needs no such care, since a positive amount within his
      // balance proves he has a row.
      db_.Execute(
          "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
          "ON CONFLICT(account_id) DO UPDATE SET coins = coins + excluded.coins",
          {asker, *amount});
    }
    // Accepting and declining both set closed_at, even for 0 coins. The lookup above takes only
    // rows where it is null, which is what makes a request answerable once.
    db_.Execute("UPDATE sent_requests SET closed_at = ? WHERE id = ?", {accounts_.Now(), *request});
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"coins", Coins(db_, caller.account)}});
}

}  // namespace backend
