// The backpack's résumé view: its three orders, tiles in four columns laid
// out with a pause after the eighth and reused on a new order, the diploma
// total, what a tile shows, and the taps that open a job.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "game/common/ParameterPassing.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackJobItem.h"
#include "game/jobs/ResumeJob.h"
#include "game/jobs/ResumeJobPopup.h"
#include "game/jobs/ResumePopup.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

// The played flag shows up only in UserJobId: job 12 played carries 112, and a job never played
// carries 0. Earned is set apart from it, so a played job with earned false stands for a failed
// one.
ResumeJob Job(int64_t id, const std::string& name, bool earned, bool played, int level = 1,
              bool crown = false) {
  ResumeJob j;
  j.JobId = id;
  j.Name = name;
  j.Earned = earned;
  j.UserJobId = played ? id + 100 : 0;
  j.JobLevel = level;
  j.Crown = crown;
  return j;
}
// The job goes into Job1 and IsChain keeps its default, which is what NameOf and the tile go by to
// treat the row as a single job.
ResumeChainJob Single(const ResumeJob& job) {
  ResumeChainJob row;
  row.Job1 = job;
  return row;
}
// A level the chain lacks is passed as std::nullopt and stays empty in the row, which differs from
// a level that is there but was never played.
ResumeChainJob Chain(int64_t id, const std::string& name, std::optional<ResumeJob> j1,
                     std::optional<ResumeJob> j2, std::optional<ResumeJob> j3) {
  ResumeChainJob row;
  row.IsChain = true;
  row.JobChainId = id;
  row.Name = name;
  row.Job1 = std::move(j1);
  row.Job2 = std::move(j2);
  row.Job3 = std::move(j3);
  return row;
}
// A null reference counts as inactive. EXPECT_TRUE on this asks for an object that exists and is
// on, while EXPECT_FALSE also passes when the reference holds nothing.
bool Active(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

// A single row must have Job1 set, since its name is read through it without a check. A chain row
// is named by the chain, not by its levels.
std::string NameOf(const ResumeChainJob& row) { return row.IsChain ? row.Name : row.Job1->Name; }

TEST(BackpackResumeOrderTest, EachOrderPutsTheRowsAsItsKeysSay) {
  const std::vector<ResumeChainJob> rows = {
      // Levels 1 and 2 earned, level 3 never played.
      Chain(1, "Guides", Job(11, "G1", true, true, 1), Job(12, "G2", true, true, 2),
            Job(13, "G3", false, false, 3)),
      Single(Job(2, "Waiter", true, true)),
      Single(Job(3, "Baker", false, true, 1, true)),
      // No level 2: it counts as not earned and without a crown.
      Chain(4, "Actors", Job(41, "A1", true, true, 1), std::nullopt,
            Job(43, "A3", true, true, 3, true)),
      Single(Job(5, "Artist", false, false)),
  };
  // Order 1 puts the earned single job first. Guides and Actors both have two earned levels, yet
  // Guides leads against the alphabet, because its level 2 is earned and Actors has none. Artist
  // and Baker, neither earned, then go by name. Order 2 is by name alone. Order 3 puts the two
  // rows with a crown, Actors and Baker, before the rest and sorts each group by name. Orders 0
  // and 4 give an empty list, not the rows unsorted.
  const struct {
    int order;
    std::vector<std::string> names;
  } cases[] = {
      {1, {"Waiter", "Guides", "Actors", "Artist", "Baker"}},
      {2, {"Actors", "Artist", "Baker", "Guides", "Waiter"}},
      {3, {"Actors", "Baker", "Artist", "Guides", "Waiter"}},
      {0, {}},
      {4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    std::vector<std::string> names;
    for (const ResumeChainJob& row : OrderBackpackResume(rows, c.order))
      names.push_back(NameOf(row));
    EXPECT_EQ(names, c.names);
  }
}

// Entries are written as bare brace lists, so the order of these fields matters: {11, "C1", 1, 61,
// 1, 1} is an earned level 1 of chain 1 with user job 61. The defaults give a single job of level
// 1, never played and without a crown.
struct E {
  int64_t id;
  std::string name;
  int success = 0;
  int64_t userJob = 0;
  int level = 1;
  int64_t chain = 0;
  int crown = 0;
};

// The reply mixes its kinds on purpose of the reader: id and level go out as numbers, success and
// crown as text. Names are put in unescaped, so an entry's name must hold no quotes or
// backslashes.
std::string Reply(const std::vector<E>& entries) {
  std::string out = R"({"success":true,"code":0,"data":{"jobs":[)";
  for (size_t i = 0; i < entries.size(); ++i) {
    const E& e = entries[i];
    out += std::string(i ? "," : "") + R"({"id":)" + std::to_string(e.id) + R"(,"name":")" +
           e.name + R"(","job_level":)" + std::to_string(e.level) + R"(,"success":")" +
           std::to_string(e.success) + R"(","has_crown":")" + std::to_string(e.crown) + R"(")";
    // A zero leaves the key out of the entry altogether, so a job never played has no user_job_id
    // and a single job has neither a chain id nor a chain name.
    if (e.userJob > 0) out += R"(,"user_job_id":)" + std::to_string(e.userJob);
    if (e.chain > 0)
      out += R"(,"job_chain_id":)" + std::to_string(e.chain) + R"(,"chain_name":"Chain )" +
             std::to_string(e.chain) + R"(")";
    out += "}";
  }
  return out + "]}}";
}

class BackpackResumeTest : public testing_support::GameTest {
 protected:
  // The total's wording is registered here with its two placeholders, so the test can compare the
  // whole label, such as "12 of 13 diplomas", without the seeded texts.
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation(ResumePopup::kTotalTerm, "en", "[0] of [1] diplomas");
    engine::LocalizationManager::AddSource(std::move(src));
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    // The backpack's own items come back empty, so opening the popup finishes its item load and
    // leaves only the résumé's tiles to look at.
    Answer(BackpackController::kBackpackScript,
           R"({"success":true,"code":0,"data":{"backpack":{"owned_items_size":"0","size":"6",)"
           R"("image_url":""},"items":[]}})");
  }

  BackpackController* Open() {
    RunFor(0.5);
    PopupsManager::Instance()->ShowPopup(BackpackController::kSceneName, true, false, false, true);
    // The instance may not exist for the first frames, so it is checked before its loading flag.
    // The outcome of the wait is not returned: callers must check the pointer for null themselves.
    RunUntil([] {
      BackpackController* pack = BackpackController::Instance();
      return pack && !pack->loadingItems;
    });
    return BackpackController::Instance();
  }

  // The names are read from the labels on screen, in the order of JobTiles, so they test both the
  // sorting and what each tile was filled with.
  static std::vector<std::string> TileNames(const BackpackController* pack) {
    std::vector<std::string> names;
    for (BackpackJobItem* tile : pack->JobTiles()) names.push_back(tile->JobName->text);
    return names;
  }
};

TEST_F(BackpackResumeTest, ElevenRowsPauseAFrameAfterTheEighthAndANewOrderReusesTheTiles) {
  std::vector<E> entries;
  // One chain of three earned levels and ten single jobs, one failed: the
  // total counts every level.
  entries.push_back({11, "C1", 1, 61, 1, 1});
  // The three levels share chain id 1 and must fold into one row, which shows as "Chain 1" and not
  // as C1, C2 or C3.
  entries.push_back({12, "C2", 1, 62, 2, 1});
  entries.push_back({13, "C3", 1, 63, 3, 1});
  // The names run backwards from "J" for k = 0 to "A" for k = 9, so a layout that kept the reply's
  // order would fail. "J" is the failed job, and k = 3 gives "G" the only crown.
  for (int k = 0; k < 10; ++k)
    entries.push_back({100 + k, std::string(1, static_cast<char>('J' - k)), k == 0 ? 0 : 1, 200 + k,
                       1, 0, k == 3 ? 1 : 0});
  Answer(ResumePopup::kResumeScript, Reply(entries));
  BackpackController* pack = Open();
  ASSERT_NE(pack, nullptr);
  pack->EnableResume();
  EXPECT_TRUE(Active(pack->ResumeItems[0]));
  // The wait ends on the first frame that has a tile. Finding eight there shows that the first
  // eight are made within one frame, and loadingJobs must still be set during the pause.
  ASSERT_TRUE(RunUntil([&] { return !pack->RenderedJobs.empty(); }));
  EXPECT_EQ(pack->RenderedJobs.size(), 8u) << "no pause after the eighth tile";
  EXPECT_TRUE(pack->loadingJobs);
  // A new order while it lays out is ignored.
  pack->ReorderJobs(BackpackController::kByName);
  Frames(1);
  // One frame is enough for the remaining three: the chain and the ten single jobs make 11 rows.
  ASSERT_EQ(pack->RenderedJobs.size(), 11u);
  EXPECT_FALSE(pack->loadingJobs);
  // The request made during the pause must leave no trace, neither in the stored order nor as a
  // sort that starts later.
  EXPECT_EQ(pack->JobsOrder, BackpackController::kByDiplomas);
  // Thirteen jobs are counted, three chain levels and ten singles, and only "J" is not earned.
  // Counting rows would have given 11 as the total.
  EXPECT_EQ(pack->JobsCollectedText->text, "12 of 13 diplomas");

  // By diplomas, names breaking ties; the failed "J" last.
  const std::vector<BackpackJobItem*> tiles = pack->JobTiles();
  EXPECT_EQ(TileNames(pack), (std::vector<std::string>{"A", "B", "C", "Chain 1", "D", "E", "F", "G",
                                                       "H", "I", "J"}));
  const engine::Vector3 origin = pack->JobItemTemplate->transform()->localPosition();
  // The places are checked at the row breaks. Tile 4 starts the second row, tile 8 is the first
  // one after the pause, and tile 10 sits at column 2 of row 2: 5.94 to the right and 5.44 down
  // from the template.
  for (size_t n : {size_t{0}, size_t{3}, size_t{4}, size_t{8}, size_t{10}}) {
    SCOPED_TRACE(n);
    const engine::Vector3 at = tiles[n]->transform()->localPosition();
    EXPECT_NEAR(at.x, origin.x + static_cast<float>(n % 4) * 2.97f, 1e-4);
    EXPECT_NEAR(at.y, origin.y - static_cast<float>(n / 4) * 2.72f, 1e-4);
  }
  EXPECT_GT(pack->JobItemsMaxScroll, 0);

  pack->ReorderJobs(BackpackController::kByCrowns);
  ASSERT_TRUE(RunUntil([&] { return !pack->loadingJobs; }));
  EXPECT_EQ(pack->RenderedJobs.size(), 11u) << "a new order made new tiles";
  EXPECT_EQ(TileNames(pack)[0], "G") << "the crowned job leads by crowns";
  // "G" stood at index 7 in the first order, after A, B, C, Chain 1, D, E and F. The same tile
  // object must now lead, so tiles follow their rows instead of being filled anew by position.
  EXPECT_EQ(pack->JobTiles()[0], tiles[7]) << "the tile of that row was not reused";
}

TEST_F(BackpackResumeTest, ATileShowsItsDiplomasStampsAndCrowns) {
  BackpackJobItem* tile = BackpackJobItem::BuildTemplate(GameObject::Create("Grid")->transform());
  tile->gameObject()->SetActive(true);
  Frames(1);
  // Chain: level 1 earned, level 2 played and failed with a crown, no 3.
  tile->SetChainJob(Chain(1, "Guides", Job(11, "G1", true, true, 1),
                          Job(12, "G2", false, true, 2, true), std::nullopt));
  EXPECT_EQ(tile->JobName->text, "Guides");
  EXPECT_FALSE(Active(tile->JobDiplomas));
  EXPECT_TRUE(Active(tile->JobChainDiplomas));
  // The three rows are the success diplomas, the success stamps and the fail stamps, with one
  // column for each level. The failed level 2 gets a fail stamp and no diploma, and the missing
  // level 3 gets nothing in any row.
  const bool chainShown[][3] = {{true, false, false}, {true, false, false}, {false, true, false}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Active(tile->JobChainSuccessDiplomas[k]), chainShown[0][k]);
    EXPECT_EQ(Active(tile->ChainSuccessStamps[k]), chainShown[1][k]);
    EXPECT_EQ(Active(tile->ChainFailStamps[k]), chainShown[2][k]);
  }
  EXPECT_FALSE(Active(tile->JobChainCrown1));
  // The crown goes by the level's own flag, so it shows on level 2 although that level was failed.
  EXPECT_TRUE(Active(tile->JobChainCrown2));
  EXPECT_FALSE(Active(tile->JobChainCrown3));

  // The fail diploma is on for the job's level even when the job is earned, with the success
  // diploma shown as well. A job never played shows no stamp. Level 4 has no diploma among the
  // three, yet its success stamp still appears.
  const struct {
    const char* name;
    ResumeJob job;
    int failDiploma;  // the level whose fail diploma shows; 0 for none
    bool successDiploma, successStamp, failStamp;
  } cases[] = {
      {"earned", Job(2, "Waiter", true, true, 2, true), 2, true, true, false},
      {"failed", Job(3, "Baker", false, true, 3), 3, false, false, true},
      {"never played", Job(4, "Artist", false, false, 1), 1, false, false, false},
      {"a fourth level", Job(5, "Odd", true, true, 4), 0, false, true, false},
  };
  // One tile runs through the cases, starting from the chain row above, so each case also checks
  // that what the row before it switched on is switched off again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tile->SetChainJob(Single(c.job));
    EXPECT_TRUE(Active(tile->JobDiplomas));
    EXPECT_FALSE(Active(tile->JobChainDiplomas));
    ASSERT_TRUE(tile->Job);
    EXPECT_EQ(tile->Job->JobId, c.job.JobId);
    for (size_t k = 0; k < 3; ++k) {
      // Arrays count from 0 and levels from 1: for failDiploma 2 only k = 1 matches, and for 0 no
      // k does.
      const bool ofLevel = static_cast<int>(k) + 1 == c.failDiploma;
      EXPECT_EQ(Active(tile->JobFailDiplomas[k]), ofLevel) << k;
      EXPECT_EQ(Active(tile->JobSuccessDiplomas[k]), ofLevel && c.successDiploma) << k;
    }
    EXPECT_EQ(Active(tile->SuccessStamp), c.successStamp);
    EXPECT_EQ(Active(tile->FailStamp), c.failStamp);
    EXPECT_EQ(Active(tile->JobCrown), c.job.Crown);
  }
}

TEST_F(BackpackResumeTest, AChainsBodyPulsesItsDiplomasWhileItsLevelsAndSingleJobsOpenTheirJob) {
  BackpackJobItem* tile = BackpackJobItem::BuildTemplate(GameObject::Create("Grid")->transform());
  tile->gameObject()->SetActive(true);
  Frames(1);
  tile->SetChainJob(Chain(1, "Guides", Job(11, "G1", true, true, 1), Job(12, "G2", false, true, 2),
                          std::nullopt));
  RunFor(0.5);
  tile->JobClicked();
  RunFor(0.05);
  // The scale is read 0.05 seconds into the pulse, while it is still above 1, and again half a
  // second later, when it must be back at its rest size.
  EXPECT_GT(tile->JobChainDiplomas->transform()->localScale().x, 1.0f) << "no pulse";
  RunFor(0.5);
  EXPECT_NEAR(tile->JobChainDiplomas->transform()->localScale().x, 1.0f, 1e-3);
  EXPECT_EQ(GameObject::Find(ResumeJobPopup::kSceneName), nullptr);
  tile->JobChainClicked(3);  // a level the chain lacks
  // A number outside the three levels must be ignored just like a level that is empty.
  tile->JobChainClicked(5);
  Frames(3);
  EXPECT_EQ(GameObject::Find(ResumeJobPopup::kSceneName), nullptr);

  // The job id is that of the level tapped, 12, and not the chain's id 1. job_played follows
  // UserJobId, which is 112 for G2, while job_success follows Earned, so a failed level sends 1
  // and 0.
  const struct {
    const char* name;
    std::function<void()> tap;
    Bundle bundle;
  } taps[] = {
      {"level 2 of the chain",
       [&] { tile->JobChainClicked(2); },
       {{"job_id", "12"},
        {"job_level", "2"},
        {"job_played", "1"},
        {"job_success", "0"},
        {"job_name", "G2"}}},
      {"a single job",
       [&] {
         // The tile is turned from a chain into a single job first, because the same JobClicked on
         // a chain only pulses.
         tile->SetChainJob(Single(Job(7, "Waiter", true, true, 1)));
         tile->JobClicked();
       },
       {{"job_id", "7"},
        {"job_level", "1"},
        {"job_played", "1"},
        {"job_success", "1"},
        {"job_name", "Waiter"}}},
  };
  for (const auto& t : taps) {
    SCOPED_TRACE(t.name);
    // Parameters left from an earlier tap would otherwise pass for this one's. The comparison
    // below is of the whole bundle, so an extra key fails too.
    for (const auto& [key, value] : t.bundle) ParameterPassing::ClearParameter(key);
    t.tap();
    EXPECT_EQ(ParameterPassing::GetParameterBundle().value_or(Bundle{}), t.bundle);
    engine::Ref<GameObject> popup;
    ASSERT_TRUE(RunUntil([&] {
      popup = GameObject::Find(ResumeJobPopup::kSceneName);
      return static_cast<bool>(popup);
    }));
    // The popup is closed only once clicks are no longer blocked. Afterwards the reference itself
    // tells when the object is gone, so the next case cannot find the old popup.
    RunUntil([] { return !PopupsManager::Instance()->blockClicks; });
    if (popup) PopupsManager::Instance()->ClosePopup(popup.get());
    ASSERT_TRUE(RunUntil([&] { return !popup; }));
    RunFor(0.5);
  }
}

TEST_F(BackpackResumeTest, AnUnreadableResumeLaysOutNothingAndTheViewLoadsAgainNextTime) {
  Answer(ResumePopup::kResumeScript, R"({"success":true,"code":0,"data":{"jobs":"none"}})");
  BackpackController* pack = Open();
  ASSERT_NE(pack, nullptr);
  pack->EnableResume();
  // A reply whose jobs are text and not a list must still end the loading, or the view could not
  // load again.
  ASSERT_TRUE(RunUntil([&] { return !pack->loadingJobs; }));
  EXPECT_TRUE(pack->JobTiles().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, ResumePopup::kResumeScript));
  pack->EnableBackpack();
  Answer(ResumePopup::kResumeScript, Reply({{1, "Waiter", 1, 5}}));
  pack->EnableResume();
  // loadingJobs was also false after the failed load, so the wait asks for tiles as well.
  ASSERT_TRUE(RunUntil([&] { return !pack->loadingJobs && !pack->JobTiles().empty(); }));
  EXPECT_EQ(TimesPosted(ResumePopup::kResumeScript), 2);
  EXPECT_EQ(TileNames(pack), (std::vector<std::string>{"Waiter"}));
  // Shown again with rows, it keeps them.
  pack->EnableBackpack();
  // The count stays at two, the failed load and the retry: a view that has rows does not post
  // again.
  pack->EnableResume();
  Frames(3);
  EXPECT_EQ(TimesPosted(ResumePopup::kResumeScript), 2);
}

}  // namespace
