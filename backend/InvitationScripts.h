#pragma once
// Tickets for friends a player invited who joined the game.
//
//   "get_invitation_rewards.php"  no fields -> "data"
//        {"total_pending_invites": accepted invitations not paid yet,
//         "invitation_value": kInvitationTickets}
//   "claim_invite_reward.php"     no fields -> pays kInvitationTickets for
//        every pending invitation at once and answers "data" {"invites",
//        "tickets"}; with none pending it is refused with
//        AccountScripts::kCodeNotAllowed and writes nothing.
//
// An invitation counts only while the inviter is the caller's linked
// social-network user and the invited person is one his network lists
// (AccountScripts::FriendsOf) with an account here. Each invitation pays
// once, whichever account later links the inviter. The value is the
// server's; the client sends no amount. An unknown device gets
// kCodeUnknownUser, one that has not registered kCodeNotRegistered.
//
// The seeded world: kSeedFile names the network user "of" and the ids of
// the people whose invitation from him was accepted.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class InvitationScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kRewardsScript = "get_invitation_rewards.php";
  static constexpr const char* kClaimScript = "claim_invite_reward.php";
  static constexpr const char* kSeedFile = "invitations.json";
  static constexpr std::int64_t kInvitationTickets = 5;

  // Creates the tables and adds the seed file's invitations (a missing file
  // adds none). Throws std::runtime_error on an unreadable seed file.
  InvitationScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  static void CreateTables(Database& db);
  // Records an accepted invitation from one network user to another; a
  // second time changes nothing.
  static void AddAcceptedInvitation(Database& db, const std::string& inviter,
                                    const std::string& invitee);
  // The invitations whose reward waits for this account.
  static std::vector<std::int64_t> Pending(Database& db, const AccountScripts& accounts,
                                           std::int64_t accountId);

 private:
  Reply Rewards(const ScriptCall& call);
  Reply Claim(const ScriptCall& call);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
