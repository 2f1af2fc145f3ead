/*
 * Fills an empty world with the seed file's players and ranks the caller against his friends in
 * one job. Construction writes the seeded accounts, links, plays and requests, then installs a
 * friend source built from the same file. The jobs that seeded results name must be in the
 * database by then, because each result is checked against them. Both scripts end in Toplist,
 * which turns the session's account into a network id, keeps the sent ids that the friend source
 * confirms, and reads the best saved play of each person left.
 */
#include "backend/FriendScripts.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFacebook = AccountScripts::kFacebook;
// A seeded play: its start and its save at the world's beginning.
constexpr std::int64_t kSeededAt = 0;
// The state of a job_starts row whose result is saved. Seed writes it and Toplist counts no other
// state, so the two must agree.
constexpr std::int64_t kStartSaved = 1;

// The reference points into the object, which must outlive it. On a value that is no object, find
// gives end(), so a list entry of the wrong kind is reported as a missing key.
const Json& Member(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw std::runtime_error(std::string("friends seed: no \"") + key + "\"");
  return *it;
}

// The key must be present, but its text may be empty, as a last name can be.
std::string SeedText(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_string())
    throw std::runtime_error(std::string("friends seed: \"") + key + "\" must be a text");
  return value.get<std::string>();
}

// The test is on the JSON type, not the value: 3 passes, while 3.0 is parsed as a floating-point
// number and refused.
std::int64_t SeedNumber(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
    throw std::runtime_error(std::string("friends seed: \"") + key +
                             "\" must be a whole number, not negative");
  return value.get<std::int64_t>();
}

// The space is put in only between two names that are there: "Ann" and "" give "Ann", and two
// empty names give an empty text.
std::string FullName(const std::string& first, const std::string& last) {
  if (last.empty()) return first;
  if (first.empty()) return last;
  return first + " " + last;
}

}  // namespace

FriendScripts::FriendScripts(Database& db, AccountScripts& accounts,
                             const std::filesystem::path& seed_dir)
    : db_(db), accounts_(accounts) {
  // Seed leaves a world that already has players as it is, but the friend source is still set from
  // the file, so a restart keeps the friendships.
  Seed(seed_dir);
  accounts_.SetFriendSource(SeededFriendSource(ReadSeededFriends(seed_dir)));
}

std::vector<std::pair<std::string, FriendScripts::Handler>> FriendScripts::Handlers(
    Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir) {
  // The handlers share ownership of the object, which lives as long as one of them does. It holds
  // db and accounts by reference, so both must outlive the handlers.
  auto self = std::make_shared<FriendScripts>(db, accounts, seed_dir);
  return {{kJobFriendsScript, [self](const ScriptCall& call) { return self->JobFriends(call); }},
          {kSouvenirFriendsScript,
           [self](const ScriptCall& call) { return self->SouvenirFriends(call); }}};
}

SeededFriends FriendScripts::ReadSeededFriends(const std::filesystem::path& seed_dir) {
  SeededFriends seeded;
  std::ifstream in(seed_dir / kSeedFile);
  if (!in) return seeded;
  // With exceptions turned off, broken JSON comes back as a discarded value. That is no object
  // either, so the check below turns both cases into one std::runtime_error.
  const Json file = Json::parse(in, nullptr, false);
  if (!file.is_object()) throw std::runtime_error("friends seed: the file is not an object");
  seeded.of = SeedText(file, "of");
  const Json& friends = Member(file, "friends");
  if (!friends.is_array()) throw std::runtime_error("friends seed: \"friends\" must be a list");
  for (const Json& f : friends) {
    SeededFriend one{SeedText(f, "id"), SeedText(f, "first_name"), SeedText(f, "last_name")};
    if (!IsSocialId(one.id)) throw std::runtime_error("friends seed: a bad id " + one.id);
    seeded.friends.push_back(std::move(one));
  }
  return seeded;
}

FriendSource FriendScripts::SeededFriendSource(SeededFriends seeded) {
  // The list is moved into a shared constant, so copies of the returned function read the same
  // friends without copying them.
  auto shared = std::make_shared<const SeededFriends>(std::move(seeded));
  return [shared](const std::string& network, const std::string& userId) {
    std::vector<std::string> ids;
    // An empty "of" is what a missing seed file leaves behind; then nobody has friends.
    if (network != kFacebook || shared->of.empty()) return ids;
    if (userId == shared->of) {
      for (const SeededFriend& f : shared->friends) ids.push_back(f.id);
      return ids;
    }
    // Friendship is answered from the other side too, but two seeded friends are not friends of
    // each other: each gets only the user named by "of".
    for (const SeededFriend& f : shared->friends)
      if (f.id == userId) ids.push_back(shared->of);
    return ids;
  };
}

void FriendScripts::Seed(const std::filesystem::path& seed_dir) {
  std::ifstream in(seed_dir / kSeedFile);
  if (!in) return;
  const Json file = Json::parse(in, nullptr, false);
  if (!file.is_object() || !Member(file, "friends").is_array())
    throw std::runtime_error("friends seed: " + (seed_dir / kSeedFile).string() +
                             " is no object with a list of friends");
  const std::int64_t city = accounts_.StartCityId();
  // All seeding is one transaction, so a bad entry halfway through throws and leaves no
  // half-filled world that the emptiness test would then skip at the next start.
  db_.Transaction([&] {
    // They join a world before its first player or play; one that has
    // either keeps the people it has.
    if (!db_.Query("SELECT 1 FROM accounts UNION ALL SELECT 1 FROM job_starts LIMIT 1").empty())
      return;
    for (const Json& f : Member(file, "friends")) {
      const std::string id = SeedText(f, "id");
      const std::string first = SeedText(f, "first_name");
      const std::string last = SeedText(f, "last_name");
      db_.Execute(
          "INSERT INTO accounts (created_at, updated_at, registered, registered_at, "
          "current_city_id, name) VALUES (?, ?, 1, ?, ?, ?)",
          {kSeededAt, kSeededAt, kSeededAt, f.contains("city_id") ? SeedNumber(f, "city_id") : city,
           FullName(first, last)});
      // The new account's id has to be read before the next INSERT, which would replace
      // last_insert_rowid().
      const std::int64_t account =
          Number(db_.Query("SELECT last_insert_rowid() AS id").at(0), "id");
      db_.Execute(
          "INSERT INTO social_links (network, external_id, account_id, first_name, last_name, "
          "linked_at) VALUES (?, ?, ?, ?, ?, ?)",
          {kFacebook, id, account, first, last, kSeededAt});
      // The key is required even for a friend who has played nothing; his list is then empty.
      const Json& results = Member(f, "results");
      if (!results.is_array()) throw std::runtime_error("friends seed: \"results\" must be a list");
      for (const Json& r : results) {
        const std::int64_t job = SeedNumber(r, "job");
        // The lookup both proves that the job exists and supplies the play's city, which the seed
        // file does not give.
        const auto jobs = db_.Query("SELECT city_id FROM jobs WHERE id = ?", {job});
        if (jobs.empty()) throw std::runtime_error("friends seed: no job " + std::to_string(job));
        db_.Execute(
            "INSERT INTO job_starts (account_id, job_id, city_id, energy, started_at, state, "
            "earnings, saved_at) VALUES (?, ?, ?, 0, ?, ?, ?, ?)",
            {account, job, Number(jobs[0], "city_id"), kSeededAt, kStartSaved,
             SeedNumber(r, "earned"), kSeededAt});
      }
    }
    // Coin requests a seeded friend has sent the network user the file names.
    const Json requests = file.contains("requests") ? Member(file, "requests") : Json::array();
    if (!requests.is_array()) throw std::runtime_error("friends seed: \"requests\" must be a list");
    for (const Json& r : requests) {
      // Requests come after the friends because the sender is found through the links written
      // above. An unknown sender throws and undoes the whole seeding.
      const auto from =
          db_.Query("SELECT account_id FROM social_links WHERE network = ? AND external_id = ?",
                    {kFacebook, SeedText(r, "from")});
      if (from.empty()) throw std::runtime_error("friends seed: a request from no seeded friend");
      db_.Execute(
          "INSERT INTO sent_requests (account_id, request_id, recipients, amount, sent_at) "
          "VALUES (?, ?, ?, ?, ?)",
          {Number(from[0], "account_id"), SeedText(r, "request_id"), SeedText(file, "of"),
           SeedNumber(r, "coins"), kSeededAt});
    }
  });
}

Reply FriendScripts::JobFriends(const ScriptCall& call) { return Toplist(call, false); }

Reply FriendScripts::SouvenirFriends(const ScriptCall& call) { return Toplist(call, true); }

// Builds both toplists; souvenir only narrows which plays are counted. The caller is identified
// before his fields are read, so an unknown device gets the same answer whatever it sends.
Reply FriendScripts::Toplist(const ScriptCall& call, bool souvenir) {
  const auto caller = accounts_.FindAccount(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const std::int64_t account = *caller;
  const auto job = NumberField(call, "j", 1, kMaxJobId);
  const auto sent = SplitSocialIds(call.Field("f").value_or(""));
  // An empty "f" is allowed and leaves the caller alone in the list, while a missing one is
  // refused. value_or hides that difference from the split, hence the separate test.
  if (!job || !sent || !call.Field("f")) return Refuse(AccountScripts::kCodeBadFields);
  const auto own =
      db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                {kFacebook, account});
  if (own.empty()) return Refuse(AccountScripts::kCodeNotAllowed);
  const std::string me = Text(own[0], "external_id");
  // Only ids his network lists as his friends: the list sent is his word.
  std::vector<std::string> wanted{me};
  const std::set<std::string> named(sent->begin(), sent->end());
  // Starting with the caller's own id keeps him from a second row if his friends or the sent list
  // name him. With me = "1", friends 2, 3, 2 and sent ids 1, 2, 9, wanted becomes 1, 2.
  std::set<std::string> taken{me};
  for (const std::string& id : accounts_.FriendsOf(kFacebook, me))
    if (named.count(id) && taken.insert(id).second) wanted.push_back(id);

  Json rows = Json::array();
  for (const std::string& id : wanted) {
    const auto people = db_.Query(
        "SELECT account_id, first_name, last_name FROM social_links WHERE network = ? AND "
        "external_id = ?",
        {kFacebook, id});
    // A friend on the network need not have an account here; he is passed over without an error.
    if (people.empty()) continue;
    const std::int64_t person = Number(people[0], "account_id");
    // A play wins the diploma at the job's success salary, as its save
    // decides it.
    const auto best = db_.Query(
        std::string("SELECT MAX(s.earnings) AS earned, COUNT(*) AS plays, "
                    "MAX(s.earnings) >= j.min_success_salary AS diploma FROM job_starts s "
                    "JOIN jobs j ON j.id = s.job_id WHERE s.account_id = ? AND s.job_id = ? "
                    "AND s.state = ?") +
            (souvenir ? " AND s.souvenir_id IS NOT NULL" : ""),
        {person, *job, kStartSaved});
    // An aggregate without GROUP BY gives one row even when no play matches, with a null MAX, so
    // the play count is what tells that there is no result. Plays of 120 and 300 against a success
    // salary of 250 give earned 300 and diploma 1.
    if (best.empty() || Number(best[0], "plays") == 0) continue;
    Json row;
    row["facebook_id"] = id;
    row["name"] = FullName(Text(people[0], "first_name"), Text(people[0], "last_name"));
    row["earned"] = Number(best[0], "earned");
    row["has_received_diploma"] = Number(best[0], "diploma") == 1 ? 1 : 0;
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
    if (a["earned"] != b["earned"]) return a["earned"] > b["earned"];
    if (a["has_received_diploma"] != b["has_received_diploma"])
      return a["has_received_diploma"] > b["has_received_diploma"];
    // Ids are compared as text, so "10" comes before "9". The tie-break keeps the order the same
    // from call to call.
    return a["facebook_id"].get<std::string>() < b["facebook_id"].get<std::string>();
  });
  return Done(std::move(rows));
}

}  // namespace backend
