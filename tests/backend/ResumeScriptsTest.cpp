// The résumé on the server: the jobs a player has met with his own
// diplomas and crowns, whole chains, and where a job is offered.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/JobScripts.h"
#include "backend/ResumeScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobScripts;
using backend::ResumeScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;

class ResumeScriptsTest : public raw_post::ScriptTest {
 protected:
  ResumeScriptsTest() : ScriptTest(kStart) {}

  std::string Player(const std::string& key = "device-A") {
    std::string uid = NewDevice(key);
    const Answer a = Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return uid;
  }
  // His held jobs' user job ids by job id; the first look hands him the
  // start city's starter jobs.
  std::map<std::int64_t, std::int64_t> Held(const std::string& uid) {
    const Answer a = Call(JobScripts::kUserJobsScript, uid, {{"c", "6"}});
    EXPECT_TRUE(Success(a)) << a.body;
    std::map<std::int64_t, std::int64_t> held;
    if (a.json.is_object())
      for (const auto& job : a.json["data"]["jobs"])
        held[job["job_id"].get<std::int64_t>()] = job["user_job_id"].get<std::int64_t>();
    return held;
  }
  void Play(const std::string& uid, std::int64_t userJob, std::int64_t job,
            const std::string& earned) {
    const Answer started = Call(JobScripts::kStartJobScript, uid, {{"j", std::to_string(userJob)}});
    ASSERT_TRUE(Success(started)) << started.body;
    now_ += job_player::kWholePlay;
    const Answer saved =
        Call(JobScripts::kSaveResultsScript, uid,
             {{"j", std::to_string(job)}, {"e", earned}, {"vb", "0"}, {"rd", "0"}});
    ASSERT_TRUE(Success(saved)) << saved.body;
  }
  // The résumé's entries by job id.
  std::map<std::int64_t, Json> Resume(const std::string& uid) {
    const Answer a = Call(ResumeScripts::kResumeScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    std::map<std::int64_t, Json> out;
    if (a.json.is_object() && a.json["data"]["jobs"].is_array())
      for (const auto& job : a.json["data"]["jobs"]) out[job["id"].get<std::int64_t>()] = job;
    return out;
  }
};

TEST_F(ResumeScriptsTest, ListsHisOwnJobsWithDiplomasCrownsAndWholeChains) {
  const std::string uid = Player();
  // Nothing met yet: no held, played or offered job.
  EXPECT_TRUE(Resume(uid).empty());

  const auto held = Held(uid);
  ASSERT_TRUE(held.count(5) && held.count(6) && held.count(15)) << held.size();
  // The Forum guide (40, diploma from 24) paid in full: diploma and crown;
  // the Fountain guide (100, from 60) at 30: played, no diploma.
  Play(uid, held.at(5), 5, "40");
  Play(uid, held.at(15), 15, "30");

  // Another player's results are not his.
  const std::string other = Player("device-B");
  const auto othersHeld = Held(other);
  Play(other, othersHeld.at(6), 6, "50");

  const auto resume = Resume(uid);
  const struct {
    std::int64_t job;
    bool played;
    const char* success;
    const char* crown;
    std::int64_t chain;
  } cases[] = {
      {5, true, "1", "1", 1},   // played, level 1 of chain 1
      {15, true, "0", "0", 0},  // played and failed
      {6, false, "0", "0", 0},  // held: the other player's win is not his
      {9, false, "0", "0", 1},  // never met, but of the chain he has met
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    ASSERT_TRUE(resume.count(c.job));
    const Json& entry = resume.at(c.job);
    EXPECT_EQ(entry.contains("user_job_id"), c.played);
    if (c.played) {
      EXPECT_GT(entry["user_job_id"].get<std::int64_t>(), 0);
    }
    EXPECT_EQ(entry["success"], c.success);
    EXPECT_EQ(entry["has_crown"], c.crown);
    EXPECT_EQ(entry.value("job_chain_id", std::int64_t{0}), c.chain);
    if (c.chain > 0) {
      EXPECT_EQ(entry["chain_name"], "Forum guide");
    }
    EXPECT_FALSE(entry["name"].get<std::string>().empty());
    EXPECT_TRUE(entry.contains("job_level"));
  }
  // Jobs of other cities he has never met stay out.
  EXPECT_FALSE(resume.count(1));
  EXPECT_FALSE(resume.count(3));
  // The other player's résumé shows his win and none of the first's.
  const auto others = Resume(other);
  EXPECT_EQ(others.at(6)["success"], "1");
  EXPECT_EQ(others.at(5)["success"], "0");
  EXPECT_FALSE(others.at(5).contains("user_job_id"));
}

TEST_F(ResumeScriptsTest, TodaysOfferedJobsAreListed) {
  const std::string uid = Player();
  const Answer paper = Call(JobScripts::kNewspaperScript, uid);
  ASSERT_TRUE(Success(paper)) << paper.body;
  const auto resume = Resume(uid);
  for (const auto& job : paper.json["data"]) {
    const std::int64_t id = job["id"];
    ASSERT_TRUE(resume.count(id)) << id;
    EXPECT_FALSE(resume.at(id).contains("user_job_id")) << id;
  }
}

TEST_F(ResumeScriptsTest, JobLocationsNameTheJobsCity) {
  const std::string uid = Player();
  const Answer a = Call(ResumeScripts::kJobLocationsScript, uid, {{"j", "1"}});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& locations = a.json["data"]["locations"];
  ASSERT_EQ(locations.size(), 1u);
  EXPECT_EQ(locations[0]["pointer_type"], "LOCATION");
  EXPECT_EQ(locations[0]["location_name"], "Lisbon");
}

TEST_F(ResumeScriptsTest, StrangersAndBadFieldsAreRefused) {
  const std::string unregistered = NewDevice("device-new");
  const std::string uid = Player();
  const struct {
    const char* script;
    std::string uid;
    Fields fields;
    int code;
  } cases[] = {
      {ResumeScripts::kResumeScript, "987654", {}, AccountScripts::kCodeBadSession},
      {ResumeScripts::kResumeScript, unregistered, {}, AccountScripts::kCodeNotRegistered},
      {ResumeScripts::kJobLocationsScript,
       unregistered,
       {{"j", "1"}},
       AccountScripts::kCodeNotRegistered},
      {ResumeScripts::kJobLocationsScript, uid, {}, AccountScripts::kCodeBadFields},
      {ResumeScripts::kJobLocationsScript, uid, {{"j", "abc"}}, AccountScripts::kCodeBadFields},
      {ResumeScripts::kJobLocationsScript, uid, {{"j", "0"}}, AccountScripts::kCodeBadFields},
      {ResumeScripts::kJobLocationsScript, uid, {{"j", "999"}}, ResumeScripts::kCodeUnknownJob},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + std::to_string(c.code));
    ExpectRefused(Call(c.script, c.uid, c.fields), c.code, c.script);
  }
}

}  // namespace
