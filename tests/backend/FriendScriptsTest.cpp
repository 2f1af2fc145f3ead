// The friends' toplist scripts as the game client calls them: the caller
// known by his session, rows only for him and the friends his network
// lists, from the seeded world's saved job results.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/FriendScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::FriendScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
// The network user whose friends the seed holds.
constexpr const char* kSeededPlayer = "10001234567";
constexpr const char* kSeededIds = "20001000001,20001000002,20001000003,20001000004,20001000005";
// A start-city job that four of the seeded friends played; its success
// salary is 24.
constexpr std::int64_t kJob = 5;

class FriendScriptsTest : public raw_post::ScriptTest {
 protected:
  FriendScriptsTest() : ScriptTest(kStart) {}

  void Link(const std::string& uid, const std::string& facebookId, const std::string& first,
            const std::string& last) {
    server_.Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, first_name, last_name, "
        "linked_at) VALUES ('facebook', ?, ?, ?, ?, 0)",
        {facebookId, AccountOf(uid), first, last});
  }
  // A saved play of a job, as "save_job_results.php" leaves it.
  void Played(const std::string& uid, std::int64_t job, std::int64_t earned, bool diploma,
              bool souvenir = false) {
    const std::int64_t account = AccountOf(uid);
    server_.Db().Execute(
        "INSERT INTO job_starts (account_id, job_id, city_id, energy, started_at, state, "
        "earnings, saved_at, souvenir_id) VALUES (?, ?, 6, 1, 0, 1, ?, 0, ?)",
        {account, job, earned, souvenir ? backend::Database::Value(std::int64_t{41}) : nullptr});
    server_.Db().Execute(
        "INSERT INTO user_jobs (account_id, job_id, city_id, hired_at, played, success) "
        "VALUES (?, ?, 6, 0, 1, ?)",
        {account, job, diploma ? 1 : 0});
  }
  static Json Row(const char* id, const char* name, int earned, int diploma) {
    return Json{
        {"facebook_id", id}, {"name", name}, {"earned", earned}, {"has_received_diploma", diploma}};
  }
};

// The seeded friends who played the job, ranked with the player; a
// linked stranger he names and an id nobody links are left out, and equal
// earnings rank the diploma and then the id first.
TEST_F(FriendScriptsTest, RanksThePlayerAmongTheSeededFriendsWhoPlayedTheJob) {
  const std::string me = NewDevice("device-me");
  Link(me, kSeededPlayer, "Alex", "Rivera");
  Played(me, kJob, 20, false);
  Played(me, kJob, 28, true);  // his best counts
  const std::string stranger = NewDevice("device-stranger");
  Link(stranger, "30001000001", "Sly", "");
  Played(stranger, kJob, 99, true);

  const Answer a =
      Call(FriendScripts::kJobFriendsScript, me,
           Fields{{"f", std::string(kSeededIds) + ",30001000001,40001000001"}, {"j", "5"}});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json expected = Json::array(
      {Row("20001000003", "Chiara Rossi", 36, 1), Row(kSeededPlayer, "Alex Rivera", 28, 1),
       Row("20001000004", "Dev Patel", 28, 1), Row("20001000001", "Ana Lopez Garcia", 26, 1),
       Row("20001000002", "Bo Lindqvist", 19, 0)});
  EXPECT_EQ(a.json["data"], expected) << a.body;

  // Friends he does not name are not his to see; with none named, only his
  // own row comes.
  const Answer alone = Call(FriendScripts::kJobFriendsScript, me, Fields{{"f", ""}, {"j", "5"}});
  ASSERT_TRUE(Success(alone)) << alone.body;
  EXPECT_EQ(alone.json["data"], Json::array({Row(kSeededPlayer, "Alex Rivera", 28, 1)}));
}

// The souvenir list counts only the plays that were a souvenir's quiz; its
// diploma is the best earnings at the job's success salary.
TEST_F(FriendScriptsTest, SouvenirListCountsSouvenirPlaysOnly) {
  const std::string me = NewDevice("device-me");
  Link(me, kSeededPlayer, "Alex", "");
  Played(me, kJob, 50, true);  // a plain play: not on this list
  Played(me, kJob, 23, false, true);
  Played(me, kJob, 24, false, true);
  const Answer a = Call(FriendScripts::kSouvenirFriendsScript, me,
                        Fields{{"f", kSeededIds}, {"j", std::to_string(kJob)}});
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["data"], Json::array({Row(kSeededPlayer, "Alex", 24, 1)}))
      << "the seeded friends' plays were no souvenir quizzes";
}

TEST_F(FriendScriptsTest, BadCallersAndFieldsAreRefused) {
  const std::string linked = NewDevice("device-linked");
  Link(linked, kSeededPlayer, "Alex", "Rivera");
  const std::string unlinked = NewDevice("device-unlinked");
  std::string tooMany;
  for (std::size_t i = 0; i <= FriendScripts::kMaxFriendIds; ++i)
    tooMany += (i ? "," : "") + std::to_string(50000000 + i);
  // One friend named past the count: the ids are counted as sent.
  std::string repeats;
  for (std::size_t i = 0; i <= FriendScripts::kMaxFriendIds; ++i)
    repeats += std::string(i ? "," : "") + "20001000001";
  struct Case {
    const char* what;
    std::string uid;
    Fields fields;
    int code;
  };
  const std::vector<Case> cases = {
      {"unknown device",
       "999999",
       {{"f", kSeededIds}, {"j", "5"}},
       AccountScripts::kCodeBadSession},
      {"not linked", unlinked, {{"f", kSeededIds}, {"j", "5"}}, AccountScripts::kCodeNotAllowed},
      {"no job", linked, {{"f", kSeededIds}}, AccountScripts::kCodeBadFields},
      {"job not a number",
       linked,
       {{"f", kSeededIds}, {"j", "five"}},
       AccountScripts::kCodeBadFields},
      {"job zero", linked, {{"f", kSeededIds}, {"j", "0"}}, AccountScripts::kCodeBadFields},
      {"no friends field", linked, {{"j", "5"}}, AccountScripts::kCodeBadFields},
      {"empty id",
       linked,
       {{"f", "20001000001,,20001000002"}, {"j", "5"}},
       AccountScripts::kCodeBadFields},
      {"id with markup", linked, {{"f", "2000'--"}, {"j", "5"}}, AccountScripts::kCodeBadFields},
      {"too many ids", linked, {{"f", tooMany}, {"j", "5"}}, AccountScripts::kCodeBadFields},
      {"one id too many times",
       linked,
       {{"f", repeats}, {"j", "5"}},
       AccountScripts::kCodeBadFields},
  };
  for (const char* script :
       {FriendScripts::kJobFriendsScript, FriendScripts::kSouvenirFriendsScript})
    for (const Case& c : cases)
      ExpectRefused(Call(script, c.uid, c.fields), c.code, std::string(script) + ": " + c.what);
}

// The network as the seed has it: the player's friends are the seeded
// ones, theirs the player, and nobody else has any.
TEST(FriendSeedTest, TheSeededNetworkKnowsThePlayerAndHisFriends) {
  const auto source =
      FriendScripts::SeededFriendSource(FriendScripts::ReadSeededFriends(TREKVALE_SEED_DIR));
  EXPECT_EQ(source("facebook", kSeededPlayer),
            (std::vector<std::string>{"20001000001", "20001000002", "20001000003", "20001000004",
                                      "20001000005"}));
  EXPECT_EQ(source("facebook", "20001000003"), std::vector<std::string>{kSeededPlayer});
  EXPECT_TRUE(source("facebook", "30001000001").empty());
  EXPECT_TRUE(source("apple", kSeededPlayer).empty());
}

// The friends join a world once, before its first player: a restart adds
// no copies and brings back nothing that was changed since.
TEST(FriendSeedTest, ARestartKeepsTheSeededFriendsOnce) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("friend-seed-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  backend::ServerOptions options;
  options.data_file = (dir / "world.db").string();
  auto count = [](backend::Server& s) {
    return s.Db().Query("SELECT COUNT(*) AS n FROM job_starts").at(0).at("n").get<std::int64_t>();
  };
  std::int64_t first = 0;
  {
    backend::Server server(options);
    first = count(server);
    EXPECT_GT(first, 0);
    server.Db().Execute("DELETE FROM job_starts WHERE job_id = 5");
  }
  {
    backend::Server server(options);
    EXPECT_LT(count(server), first) << "the seed ran again over a world that has its friends";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
