/*
 * Serves a fixed table of daily rewards and lets a player give coins to friends once a server day.
 * Each request first passes through Registered, which yields either the caller's account or a
 * ready refusal. Listing and sending share one filter, which turns the ids a client sends into
 * accounts, and GivenToday, which reads coin_gifts. Only sending writes: it adds a coin_gifts row
 * and credits the friend's wallet in one transaction, so a friend who was just paid drops out of
 * the next listing.
 */
#include "backend/DailyScripts.h"

#include <memory>
#include <optional>
#include <set>
#include <variant>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFacebook = AccountScripts::kFacebook;

// Deleting either account removes its gift rows too; SQLite does this only because Database turns
// foreign_keys on.
constexpr const char* kSchema[] = {
    // One gift a giver, friend and server day: the key refuses a second.
    R"(CREATE TABLE IF NOT EXISTS coin_gifts (
         giver_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         friend_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         day INTEGER NOT NULL,
         coins INTEGER NOT NULL,
         PRIMARY KEY (giver_id, friend_id, day)))",
};

// Turns a failed lookup's code into a Reply, so that callers need only test for a Reply and return
// it.
std::variant<AccountScripts::Caller, Reply> Registered(AccountScripts& accounts,
                                                       const ScriptCall& call) {
  auto found = accounts.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  return std::get<AccountScripts::Caller>(found);
}

}  // namespace

DailyScripts::DailyScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
}

std::vector<std::pair<std::string, DailyScripts::Handler>> DailyScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // Each handler holds a share of the one object, which lives as long as any of them; db and
  // accounts are held by reference and must outlive them all.
  auto self = std::make_shared<DailyScripts>(db, accounts);
  return {{kRewardsScript, [self](const ScriptCall& call) { return self->Rewards(call); }},
          {kFriendsScript, [self](const ScriptCall& call) { return self->Friends(call); }},
          {kSendScript, [self](const ScriptCall& call) { return self->Send(call); }}};
}

std::vector<std::pair<std::string, std::int64_t>> DailyScripts::Friends(
    std::int64_t caller, const std::vector<std::string>& ids) {
  std::vector<std::pair<std::string, std::int64_t>> found;
  const auto own =
      db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                {kFacebook, caller});
  // Without a linked account on the network there is no friend list to check against, so no id
  // passes.
  if (own.empty()) return found;
  // His own network says who his friends are: the ids sent are his word.
  const std::vector<std::string> listed =
      accounts_.FriendsOf(kFacebook, Text(own[0], "external_id"));
  const std::set<std::string> friends(listed.begin(), listed.end());
  for (const std::string& id : ids) {
    if (friends.count(id) == 0) continue;
    const auto theirs =
        db_.Query("SELECT account_id FROM social_links WHERE network = ? AND external_id = ?",
                  {kFacebook, id});
    // An id that no account is linked to belongs to someone who does not play; the caller's own
    // account is passed over so that he cannot pay himself.
    if (theirs.empty() || Number(theirs[0], "account_id") == caller) continue;
    found.emplace_back(id, Number(theirs[0], "account_id"));
  }
  return found;
}

bool DailyScripts::GivenToday(std::int64_t caller, std::int64_t friendAccount, std::int64_t day) {
  return !db_.Query("SELECT 1 FROM coin_gifts WHERE giver_id = ? AND friend_id = ? AND day = ?",
                    {caller, friendAccount, day})
              .empty();
}

Reply DailyScripts::Rewards(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  Json days = Json::array();
  for (const DayReward& reward : kRewards)
    days.push_back({{"id", reward.day}, {"day", reward.day}, {"reward_amount", reward.amount}});
  return Done(std::move(days));
}

Reply DailyScripts::Friends(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto field = call.Field("f");
  const auto ids = field ? SplitSocialIds(*field) : std::nullopt;
  if (!ids) return Refuse(AccountScripts::kCodeBadFields);
  // The day comes from the server's clock, not from the client.
  const std::int64_t day = DayOf(accounts_.Now());
  Json list = Json::array();
  for (const auto& [id, account] : Friends(caller.account, *ids)) {
    if (GivenToday(caller.account, account, day)) continue;
    const auto person = db_.Query(
        "SELECT TRIM(first_name || ' ' || last_name) AS name FROM social_links "
        "WHERE network = ? AND account_id = ?",
        {kFacebook, account});
    list.push_back({{"facebook_id", id}, {"name", person.empty() ? "" : Text(person[0], "name")}});
  }
  return Done(Json{{"friends", std::move(list)}});
}

Reply DailyScripts::Send(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto field = call.Field("f");
  const auto ids = field ? SplitSocialIds(*field) : std::nullopt;
  if (!ids) return Refuse(AccountScripts::kCodeBadFields);
  // Read once, so that every gift of this call falls on the same day even if midnight passes
  // meanwhile.
  const std::int64_t day = DayOf(accounts_.Now());
  Json sent = Json::array();
  // The check, the gift row and the payment stand or fall together. GivenToday sees rows inserted
  // earlier in this loop, so an id sent twice is paid once.
  db_.Transaction([&] {
    for (const auto& [id, account] : Friends(caller.account, *ids)) {
      if (GivenToday(caller.account, account, day)) continue;
      db_.Execute("INSERT INTO coin_gifts (giver_id, friend_id, day, coins) VALUES (?, ?, ?, ?)",
                  {caller.account, account, day, kGiftCoins});
      // A friend without a wallet row gets one holding 50 coins; one who has 120 goes to 170.
      db_.Execute(
          "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
          "ON CONFLICT(account_id) DO UPDATE SET coins = coins + excluded.coins",
          {account, kGiftCoins});
      sent.push_back(id);
    }
  });
  // Naming only strangers, or friends already given to today, gives nothing.
  if (sent.empty() && !ids->empty()) return Refuse(kCodeNothingSent);
  // An empty id list also ends here, with an empty "sent".
  return Done(Json{{"sent", std::move(sent)}});
}

}  // namespace backend
