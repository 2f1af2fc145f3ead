/*
 * Pays an inviter tickets for the invitations his network friends accepted. Construction creates
 * the tables before it loads the seed, because the seed inserts into them. Both requests look up a
 * registered caller and ask Pending what is owed: Rewards only counts it, while Claim marks it
 * paid and credits the wallet in one transaction. What is owed is not stored but worked out on
 * each call from invitations without a claim row, the social links and the friend list.
 */
#include "backend/InvitationScripts.h"

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFacebook = AccountScripts::kFacebook;

// The UNIQUE pair is what INSERT OR IGNORE runs into in AddAcceptedInvitation, so a repeated
// invitation gets no second row that could be paid.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS invitations (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         inviter TEXT NOT NULL,
         invitee TEXT NOT NULL,
         UNIQUE (inviter, invitee)))",
    // Keyed by the invitation: it pays once, also after its account went.
    R"(CREATE TABLE IF NOT EXISTS invitation_claims (
         invitation_id INTEGER PRIMARY KEY REFERENCES invitations(id),
         account_id INTEGER NOT NULL,
         claimed_at INTEGER NOT NULL))",
};

std::string SeedText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    throw std::runtime_error(std::string("invitations seed: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

void Seed(Database& db, const std::filesystem::path& seed_dir) {
  std::ifstream in(seed_dir / InvitationScripts::kSeedFile);
  if (!in) return;
  // With exceptions turned off, text that is not JSON parses to a discarded value. That is no
  // object, so it ends in the throw below like a wrong top-level type.
  const Json file = Json::parse(in, nullptr, false);
  if (!file.is_object()) throw std::runtime_error("invitations seed: the file is not an object");
  const std::string of = SeedText(file, "of");
  const auto accepted = file.find("accepted");
  if (!IsSocialId(of) || accepted == file.end() || !accepted->is_array())
    throw std::runtime_error("invitations seed: needs \"of\" and an \"accepted\" list");
  for (const Json& id : *accepted) {
    // The type test comes first because get<std::string>() throws the library's own error on an
    // entry that is not a text.
    if (!id.is_string() || !IsSocialId(id.get<std::string>()))
      throw std::runtime_error("invitations seed: a bad id");
    InvitationScripts::AddAcceptedInvitation(db, of, id.get<std::string>());
  }
}

}  // namespace

InvitationScripts::InvitationScripts(Database& db, AccountScripts& accounts,
                                     const std::filesystem::path& seed_dir)
    : db_(db), accounts_(accounts) {
  CreateTables(db_);
  Seed(db_, seed_dir);
}

std::vector<std::pair<std::string, InvitationScripts::Handler>> InvitationScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir) {
  // Both handlers share this instance and keep it alive. It holds db and accounts by reference, so
  // those must outlive the returned handlers.
  auto self = std::make_shared<InvitationScripts>(db, accounts, seed_dir);
  return {{kRewardsScript, [self](const ScriptCall& call) { return self->Rewards(call); }},
          {kClaimScript, [self](const ScriptCall& call) { return self->Claim(call); }}};
}

void InvitationScripts::CreateTables(Database& db) {
  for (const char* statement : kSchema) db.Execute(statement);
}

void InvitationScripts::AddAcceptedInvitation(Database& db, const std::string& inviter,
                                              const std::string& invitee) {
  // The seed is loaded at every construction. IGNORE keeps the existing row and its id, so its
  // claim row still matches; a replaced row would get a new id and be pending again.
  db.Execute("INSERT OR IGNORE INTO invitations (inviter, invitee) VALUES (?, ?)",
             {inviter, invitee});
}

std::vector<std::int64_t> InvitationScripts::Pending(Database& db, const AccountScripts& accounts,
                                                     std::int64_t accountId) {
  std::vector<std::int64_t> ids;
  const auto own =
      db.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
               {kFacebook, accountId});
  if (own.empty()) return ids;
  const std::string me = Text(own[0], "external_id");
  const std::vector<std::string> friends = accounts.FriendsOf(kFacebook, me);
  // Takes unclaimed invitations whose invitee is linked to an account other than this one, so a
  // player is not paid for a second identity of his own. EXISTS tests for a link without joining
  // it, which keeps one row per invitation.
  for (const auto& row :
       db.Query("SELECT i.id, i.invitee FROM invitations i WHERE i.inviter = ? AND NOT EXISTS "
                "(SELECT 1 FROM invitation_claims c WHERE c.invitation_id = i.id) "
                "AND EXISTS (SELECT 1 FROM social_links l WHERE l.network = ? AND "
                "l.external_id = i.invitee AND l.account_id <> ?) ORDER BY i.id",
                {me, kFacebook, accountId})) {
    const std::string invitee = Text(row, "invitee");
    for (const std::string& id : friends)
      if (id == invitee) {
        ids.push_back(Number(row, "id"));
        // Stopping at the first match keeps an id from being added twice, which would break the
        // primary key of invitation_claims when Claim inserts it.
        break;
      }
  }
  return ids;
}

Reply InvitationScripts::Rewards(const ScriptCall& call) {
  const auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const std::int64_t account = std::get<AccountScripts::Caller>(found).account;
  const auto pending = static_cast<std::int64_t>(Pending(db_, accounts_, account).size());
  return Done(Json{{"total_pending_invites", pending}, {"invitation_value", kInvitationTickets}});
}

Reply InvitationScripts::Claim(const ScriptCall& call) {
  const auto found = accounts_.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const std::int64_t now = accounts_.Now();
  std::optional<Json> data;
  db_.Transaction([&] {
    // Read again inside the transaction, so the invitations counted for payment are exactly those
    // that get a claim row.
    const std::vector<std::int64_t> pending = Pending(db_, accounts_, caller.account);
    if (pending.empty()) return;
    for (const std::int64_t id : pending)
      db_.Execute(
          "INSERT INTO invitation_claims (invitation_id, account_id, claimed_at) VALUES (?, ?, ?)",
          {id, caller.account, now});
    const auto invites = static_cast<std::int64_t>(pending.size());
    const std::int64_t tickets = invites * kInvitationTickets;
    // The cap applies to a new wallet and to the sum in an existing one. Three invitations give 3
    // * 5 = 15, so a wallet of 8 becomes 23 if the cap allows it.
    db_.Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, MIN(?, ?)) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
        {caller.account, tickets, RewardScripts::kMaxTickets, RewardScripts::kMaxTickets});
    RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_earned",
                                  tickets);
    data = Json{{"invites", invites}, {"tickets", tickets}};
  });
  if (!data) return Refuse(AccountScripts::kCodeNotAllowed);
  return Done(std::move(*data));
}

}  // namespace backend
