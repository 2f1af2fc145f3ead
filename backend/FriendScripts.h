#pragma once
// The friends' job toplists: how the caller and his social-network friends
// did in one job.
//
// "get_job_facebook_friends.php" ("f": social-network ids joined by ",", at
// most kMaxFriendIds, may be empty; "j": job id) answers "data", a list of
// {"facebook_id", "name", "earned", "has_received_diploma"}: one row for
// the caller and one for each id he sent that his network lists as his
// friend and that belongs to a linked player, each only when that person
// has a saved result of the job. "earned" is the best saved earnings,
// "has_received_diploma" 1 when they reach the job's success salary (as
// the save decides the diploma), else 0. Rows are ranked by "earned",
// highest first, then diploma, then id. "get_souvenir_facebook_friends.php"
// answers the same for the plays of the job that were a souvenir's quiz.
//
// The caller is known by his session ("uid"); an unknown device is refused
// with AccountScripts::kCodeUnknownUser, bad fields with kCodeBadFields, a
// caller not linked to the network with kCodeNotAllowed. Nothing is written.
//
// The seeded world: players linked to the network with saved job results
// (saved starts only: they hold no jobs and count in no job's tries),
// read from kSeedFile, all friends of the network user the file names; the
// scripts' friend source lists them as his friends (and him as theirs)
// until a test sets another.
#include <cstddef>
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

// A seeded player as the social network knows him.
struct SeededFriend {
  std::string id;
  std::string firstName;
  std::string lastName;
};

// The seed file's friends and whose friends they are.
struct SeededFriends {
  std::string of;
  std::vector<SeededFriend> friends;
};

class FriendScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kJobFriendsScript = "get_job_facebook_friends.php";
  static constexpr const char* kSouvenirFriendsScript = "get_souvenir_facebook_friends.php";
  static constexpr const char* kSeedFile = "friends.json";
  static constexpr std::size_t kMaxFriendIds = kMaxSocialIds;
  static constexpr std::size_t kMaxFriendIdBytes = kMaxSocialIdBytes;
  static constexpr std::int64_t kMaxJobId = 1000000000;

  // Seeds the friends of seed_dir into a world without players or plays (a
  // missing file seeds none) and makes them the friend source of accounts. Throws
  // std::runtime_error on an unreadable seed file.
  FriendScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  Reply JobFriends(const ScriptCall& call);
  Reply SouvenirFriends(const ScriptCall& call);

  // The friends of a seed folder's file; none listed when it is missing.
  // Throws std::runtime_error on an unreadable file.
  static SeededFriends ReadSeededFriends(const std::filesystem::path& seed_dir);
  // The network's friends as the seed has them: his friends for the user
  // it names, that user for each of them, nobody for anyone else.
  static FriendSource SeededFriendSource(SeededFriends seeded);

 private:
  Reply Toplist(const ScriptCall& call, bool souvenir);
  void Seed(const std::filesystem::path& seed_dir);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
