// The résumé's records: reading "get_resume.php", the sort orders, and the
// locations text of a job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/jobs/ResumeJob.h"

using namespace game;

namespace {

ResumeJob Job(int64_t id, const std::string& name, bool earned, bool played, bool crown = false,
              int level = 1) {
  ResumeJob j;
  j.JobId = id;
  j.Name = name;
  j.Earned = earned;
  // A nonzero UserJobId is what marks a job as played, so a played job gets its id plus 100 (job 2
  // gets 102) and an unplayed one gets 0.
  j.UserJobId = played ? id + 100 : 0;
  j.Crown = crown;
  j.JobLevel = level;
  return j;
}

// A chain by which of its levels were earned, all played.
ResumeChainJob Chain(int64_t id, const std::string& name, bool e1, bool e2, bool e3,
                     bool crown2 = false) {
  // The level ids are ten times the chain id plus the level, so chain 7 holds jobs 71, 72 and 73
  // and no two chains share a job id. The optional crown goes on level 2, which lets a test check
  // that a crown above the first level counts for the chain.
  ResumeChainJob c;
  c.JobChainId = id;
  c.Name = name;
  c.Job1 = Job(id * 10 + 1, name + " 1", e1, true, false, 1);
  c.Job2 = Job(id * 10 + 2, name + " 2", e2, true, crown2, 2);
  c.Job3 = Job(id * 10 + 3, name + " 3", e3, true, false, 3);
  return c;
}

// Chains by name, jobs by name and id, in the order shown.
std::vector<std::string> Shown(const std::vector<ResumeList>& lists) {
  // Flattens the lists into one sequence, with the chains of a list ahead of its jobs. Jobs carry
  // their id because two of them may share a name. The borders between lists are lost, so a
  // comparison checks the order shown and not how the entries were grouped.
  std::vector<std::string> out;
  for (const ResumeList& list : lists) {
    for (const ResumeChainJob& c : list.Chains) out.push_back(c.Name);
    for (const ResumeJob& j : list.Jobs) out.push_back(j.Name + "#" + std::to_string(j.JobId));
  }
  return out;
}

// The same input goes through all four orders. By diploma, a chain counts as earned once its level
// 1 is earned, so Bakery stands with the earned ones and Alps with the others. The expected result
// is then earned chains, earned jobs, other chains, other jobs; the reversed order swaps the two
// halves but keeps the ranking inside them.
TEST(ResumeOrderTest, EachOrderListsChainsAndJobsAsItsRuleSays) {
  std::vector<ResumeChainJob> chains = {
      Chain(1, "Zoo", true, true, true),          // all three earned
      Chain(2, "Bakery", true, false, false),     // level 1 only
      Chain(3, "Alps", false, false, false),      // level 1 not earned
      Chain(4, "Mill", true, true, false, true),  // levels 1 and 2, a crown
  };
  // Built with all three levels earned and then stripped of the third, so two earned levels remain
  // and it ties with Mill. The diploma orders expect Mill first, which is the order of the input
  // and not of the names.
  ResumeChainJob incomplete = Chain(5, "Incomplete", true, true, true);
  incomplete.Job3.reset();
  chains.push_back(incomplete);
  const std::vector<ResumeJob> jobs = {
      Job(1, "Beta", true, true),        Job(2, "Alpha", false, true),  // sorts first, not earned
      Job(3, "Gamma", true, true, true), Job(4, "Delta", false, false),
      Job(15, "Alpha", false, false),  // equal name: keeps the reply's order
  };
  // The chain without its third level ranks as levels 1 and 2 earned.
  const struct {
    // By crown, Mill leads the chains through its level 2 and Gamma leads the jobs; the rest
    // follow by name. Chains still come before jobs there, as they do by name, whether earned or
    // not.
    ResumePopupOrder order;
    std::vector<std::string> shown;
  } cases[] = {
      {ResumePopupOrder::Diploma,
       {"Zoo", "Mill", "Incomplete", "Bakery", "Beta#1", "Gamma#3", "Alps", "Alpha#2", "Alpha#15",
        "Delta#4"}},
      // The other chains and jobs first, then the earned ones.
      {ResumePopupOrder::DiplomaReversed,
       {"Alps", "Alpha#2", "Alpha#15", "Delta#4", "Zoo", "Mill", "Incomplete", "Bakery", "Beta#1",
        "Gamma#3"}},
      {ResumePopupOrder::Name,
       {"Alps", "Bakery", "Incomplete", "Mill", "Zoo", "Alpha#2", "Alpha#15", "Beta#1", "Delta#4",
        "Gamma#3"}},
      {ResumePopupOrder::Crown,
       {"Mill", "Alps", "Bakery", "Incomplete", "Zoo", "Gamma#3", "Alpha#2", "Alpha#15", "Beta#1",
        "Delta#4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    EXPECT_EQ(Shown(OrderResume(chains, jobs, c.order)), c.shown);
  }
}

// Earned levels decide first: Three has 3, Two has 2, while One and Unplayed have 1 each. That tie
// goes to the chain whose first level was played.
TEST(ResumeOrderTest, EarnedChainsRankByHowFarTheyGotThenByTheirFirstLevelPlayed) {
  ResumeChainJob unplayedFirst = Chain(7, "Unplayed", true, false, false);
  // Level 1 stays earned and loses just its played mark, so this chain differs from One in nothing
  // else that ranks. It is also put first in the input, so a sort that merely kept the input order
  // on a tie would fail.
  unplayedFirst.Job1->UserJobId = 0;
  const std::vector<ResumeChainJob> chains = {
      unplayedFirst,
      Chain(8, "One", true, false, false),
      Chain(9, "Two", true, true, false),
      Chain(6, "Three", true, true, true),
  };
  EXPECT_EQ(Shown(OrderResume(chains, {}, ResumePopupOrder::Diploma)),
            (std::vector<std::string>{"Three", "Two", "One", "Unplayed"}));
}

// Wraps the fields as they are, without checking them, so a test can leave out a field or spoil
// its value.
std::string Entry(const std::string& fields) { return "{" + fields + "}"; }
std::string Reply(const std::vector<std::string>& entries) {
  std::string out = R"({"success":true,"code":0,"data":{"jobs":[)";
  // The comma goes before each entry but the first; an empty list still gives valid JSON with an
  // empty "jobs" array.
  for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
  return out + "]}}";
}

// The entries mix quoted and plain numbers on purpose, since both forms have to read alike. Level
// 3 of the chain also arrives before level 2, so a slot must be chosen by job_level and not by
// arrival.
TEST(ResumeReadTest, ChainsFillTheirLevelSlotsAndEveryEntryCountsInTheTotals) {
  const Json reply = Json::parse(Reply({
      Entry(R"("id":"5","job_level":"1","name":"Forum guide","success":"1","has_crown":"0",)"
            R"("user_job_id":"42","job_chain_id":"1","chain_name":"Guides")"),
      Entry(R"("id":6,"job_level":1,"success":0,"has_crown":1,"user_job_id":null)"),
      Entry(R"("id":9,"job_level":3,"name":"Colosseum","success":"0","has_crown":"0",)"
            R"("job_chain_id":1,"chain_name":"ignored")"),
      // A fourth level of a chain is dropped, and still counted.
      Entry(R"("id":10,"job_level":4,"success":"1","has_crown":"0","job_chain_id":1)"),
      Entry(R"("id":11,"job_level":2,"success":"1","has_crown":"0","job_chain_id":1)"),
  }));
  const auto data = ResumeData::Read(reply);
  ASSERT_TRUE(data);
  // All five entries count, including the dropped fourth level. Entries 5, 10 and 11 have success
  // 1, which makes three earned.
  EXPECT_EQ(data->Total, 5);
  EXPECT_EQ(data->Earned, 3);
  // Entry 6 is the one without a chain id, so it alone lands among the single jobs. Its null user
  // job reads as 0, meaning not played, and its missing name as an empty text. The size is
  // asserted first because the lines below index the list.
  ASSERT_EQ(data->Jobs.size(), 1u);
  EXPECT_EQ(data->Jobs[0].JobId, 6);
  EXPECT_EQ(data->Jobs[0].UserJobId, 0);
  EXPECT_FALSE(data->Jobs[0].Played());
  EXPECT_TRUE(data->Jobs[0].Crown);
  EXPECT_EQ(data->Jobs[0].Name, "");
  ASSERT_EQ(data->JobChains.size(), 1u);
  const ResumeChainJob& chain = data->JobChains[0];
  // The name comes from the first entry of the chain; the differing chain_name of entry 9 does not
  // replace it.
  EXPECT_EQ(chain.Name, "Guides");
  // IsChain stays false although all three slots are filled, so it can't stand in for Complete().
  EXPECT_FALSE(chain.IsChain);
  ASSERT_TRUE(chain.Complete());
  EXPECT_EQ(chain.Job1->JobId, 5);
  EXPECT_EQ(chain.Job1->UserJobId, 42);
  EXPECT_TRUE(chain.Job1->Earned);
  EXPECT_EQ(chain.Job2->JobId, 11);
  EXPECT_EQ(chain.Job3->JobId, 9);
}

TEST(ResumeReadTest, AReplyOfAnotherShapeOrAnUnreadableEntryIsNoResume) {
  // The smallest entry that reads. The last two cases append one bad optional field to it, so the
  // failure can come from nothing else.
  const std::string good = R"("id":1,"job_level":1,"success":1,"has_crown":0)";
  const struct {
    const char* name;
    std::string reply;
  } cases[] = {
      {"a list", "[]"},
      {"no data", R"({"success":true})"},
      {"data a list", R"({"success":true,"data":[]})"},
      {"no jobs", R"({"success":true,"data":{}})"},
      {"jobs an object", R"({"success":true,"data":{"jobs":{}}})"},
      {"an entry not an object", Reply({"1"})},
      {"no id", Reply({Entry(R"("job_level":1,"success":1,"has_crown":0)")})},
      {"id not a number", Reply({Entry(R"("id":"x","job_level":1,"success":1,"has_crown":0)")})},
      {"no level", Reply({Entry(R"("id":1,"success":1,"has_crown":0)")})},
      {"success not a number",
       Reply({Entry(R"("id":1,"job_level":1,"success":"yes","has_crown":0)")})},
      {"no crown", Reply({Entry(R"("id":1,"job_level":1,"success":1)")})},
      {"user job not a number", Reply({Entry(good + R"(,"user_job_id":"x")")})},
      {"chain not a number", Reply({Entry(good + R"(,"job_chain_id":"x")")})},
  };
  // One bad entry fails the whole read; no partial résumé comes back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ResumeData::Read(Json::parse(c.reply)));
  }
  // The counterpart to the failures: the bare entry is accepted, so name, user job and chain may
  // be absent, though a user job or chain that is present must be a number.
  EXPECT_TRUE(ResumeData::Read(Json::parse(Reply({Entry(good)}))));
}

TEST(ResumeLocationsTest, TheLocationsTextJoinsTheNamesWithAnAndInsideTheTerm) {
  const std::string world = "the whole world";
  // Reads the locations and renders them in one go, with the joined names taking the place of [0]
  // in the term.
  const auto text = [&](const std::string& locations) {
    const auto read = ReadJobLocations(
        Json::parse(R"({"success":true,"data":{"locations":[)" + locations + "]}}"), world);
    EXPECT_TRUE(read);
    // A failed read has already been reported above; returning an empty text avoids reading an
    // empty optional and lets the remaining cases run.
    return read ? LocationsText(*read, world, "Available in [0]", "and") : "";
  };
  // The whole world alone is shown bare, without the term, but next to another place it is joined
  // like any name. A location of an unknown type keeps its place in the list with an empty name,
  // hence the two spaces before "and" in the last case.
  const struct {
    const char* name;
    std::string locations;
    std::string shown;
  } cases[] = {
      {"one", R"({"pointer_type":"LOCATION","location_name":"Paris"})", "Available in Paris"},
      {"two",
       R"({"pointer_type":"LOCATION","location_name":"P"},)"
       R"({"pointer_type":"COUNTRY","country_name":"R"})",
       "Available in P and R"},
      {"three",
       R"({"pointer_type":"CONTINENT","continent_name":"Asia"},)"
       R"({"pointer_type":"COUNTRY","country_name":"Peru"},)"
       R"({"pointer_type":"LOCATION","location_name":"Rome"})",
       "Available in Asia, Peru and Rome"},
      {"whole world alone", R"({"pointer_type":"WORLD"})", world},
      {"whole world and more",
       R"({"pointer_type":"WORLD"},{"pointer_type":"LOCATION","location_name":"Rome"})",
       "Available in the whole world and Rome"},
      {"another type has no name",
       R"({"pointer_type":"PLANET","location_name":"Mars"},)"
       R"({"pointer_type":"LOCATION","location_name":"Rome"})",
       "Available in  and Rome"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(c.locations), c.shown);
  }
  // A reply without "locations" and a location that is not an object both fail the read, rather
  // than giving an empty list.
  EXPECT_FALSE(ReadJobLocations(Json::parse(R"({"success":true,"data":{}})"), world));
  EXPECT_FALSE(
      ReadJobLocations(Json::parse(R"({"success":true,"data":{"locations":[1]}})"), world));
}

}  // namespace
