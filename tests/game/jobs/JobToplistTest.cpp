// The friends' job toplists against the loopback backend: the vertical list
// that waits for its host and animates the player's climb, the cards of the
// selected-job card and of the post-job popup, when each scrolls, and what
// bad or missing replies leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobToplistConnected.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/JobToplistFriendItem.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/SelectedJobToplist.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/PopupsManager.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kScript = JobToplistFriends::kJobScript;
// The player as the social stand-in logs him in, and his friends as the
// backend's seed has them.
constexpr const char* kMe = "10001234567";
const std::vector<std::string> kSeeded = {"20001000001", "20001000002", "20001000003",
                                          "20001000004", "20001000005"};
// A player with an account and a result whom the network does not list as
// his friend, though the client names him.
constexpr const char* kStranger = "30001000001";
// A start-city job four seeded friends played.
constexpr int64_t kJob = 5;
constexpr double kLimit = 20;

std::string Rows(int n, const std::string& badDiploma = "") {
  std::string rows;
  for (int i = 0; i < n; ++i) {
    const std::string id = i == 1 ? kMe : "5000" + std::to_string(i);
    const std::string diploma = !badDiploma.empty() && i == n - 1 ? badDiploma : "\"1\"";
    if (i) rows += ",";
    rows += R"({"facebook_id":")";
    rows += id;
    rows += R"(","name":"Friend )";
    rows += std::to_string(i);
    rows += R"(","earned":")";
    rows += std::to_string(100 - i);
    rows += R"(","has_received_diploma":)";
    rows += diploma;
    rows += "}";
  }
  return R"({"success":true,"code":0,"data":[)" + rows + "]}";
}

class JobToplistTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    uid_ = GiveDevice();
    // A player links his account only once registered.
    ASSERT_TRUE(RegisterInStartCity());
    FirebaseManager::EnsureCreated();
    CurrencyManager::SetTrekvaleDay(20);
    CameraHandler::BuildRig();
    Answer(CurrencyManager::kAddCoinsScript, R"({"success":true,"code":0})");
    // The city wakes the social network as the game starts.
    FacebookMethods::ActivateApp();
    ASSERT_TRUE(RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
    engine::PlayerPrefs::SetInt(JobToplistController::kConnectedPref, 1);
    auto& social = platform::SocialNetworkStandIn::Current();
    for (const std::string& id : kSeeded) social.friends.push_back({id, "Seeded", "", false});
    social.friends.push_back({kStranger, "Sly", "", false});
    Frames(1);
  }

  int64_t Account() {
    return server()
        .Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
        .at(0)
        .at("account_id")
        .get<int64_t>();
  }
  // A saved play of the job for the player, as the result popup leaves it.
  void Played(int64_t job, int64_t earned, bool diploma) {
    server().Db().Execute(
        "INSERT INTO job_starts (account_id, job_id, city_id, energy, started_at, state, "
        "earnings, saved_at) VALUES (?, ?, 6, 1, 0, 1, ?, 0)",
        {Account(), job, earned});
    server().Db().Execute(
        "INSERT INTO user_jobs (account_id, job_id, city_id, hired_at, played, success) VALUES "
        "(?, ?, 6, 0, 1, ?)",
        {Account(), job, diploma ? 1 : 0});
  }
  // The stranger: linked, with the best result of the job.
  void StrangerPlayed() {
    auto& db = server().Db();
    db.Execute("INSERT INTO accounts (created_at, updated_at) VALUES (0, 0)");
    const int64_t account =
        db.Query("SELECT MAX(id) AS id FROM accounts").at(0).at("id").get<int64_t>();
    db.Execute(
        "INSERT INTO social_links (network, external_id, account_id, first_name, linked_at) "
        "VALUES ('facebook', ?, ?, 'Sly', 0)",
        {kStranger, account});
    db.Execute(
        "INSERT INTO job_starts (account_id, job_id, city_id, energy, started_at, state, "
        "earnings, saved_at) VALUES (?, ?, 6, 1, 0, 1, 999, 0)",
        {account, kJob});
  }

  // A vertical list of the job under a host, shown; loading waits for
  // AllowLoad.
  JobToplistController* Vertical(int64_t job = kJob) {
    GameObject* host = GameObject::Create("ToplistHost");
    JobToplistController* toplist = JobToplistController::Build(host);
    toplist->JobId = job;
    toplist->gameObject()->SetActive(true);
    return toplist;
  }
  bool Drawn(JobToplistController* toplist) {
    return RunUntil([toplist] { return toplist->Connected && toplist->Connected->Drawn(); },
                    kLimit);
  }
  // The selected-job card showing the job, its toplist shown as the card
  // shows it.
  SelectedJobToplistConnected* OnCard(int64_t job = kJob) {
    JobSpinnerSelectedJobOverlay* card =
        JobSpinnerSelectedJobOverlay::Create(GameObject::Create("CardHost"), nullptr, nullptr);
    JobModel model;
    model.Id = job;
    card->Job = model;
    card->gameObject()->SetActive(true);
    card->Toplist->SetActive(true);
    return card->Toplist->GetComponentInChildren<SelectedJobToplistConnected>(true);
  }
  // The post-job popup on a saved result of the job, up to its toplist.
  SelectedJobToplistConnected* OnPostJob(int64_t job = kJob) {
    Answer(PostJobController::kSaveScript,
           R"({"success":true,"code":0,"data":{"id":)" + std::to_string(job) +
               R"(,"job_level":1,"earnings":30,"video_earnings":0,"wallet_earnings":0,)"
               R"("has_received_diploma":1,"wallet":null,"job_name":"Forum guide"}})");
    ParameterPassing::PutParameter("job_id", std::to_string(job));
    ParameterPassing::PutParameter("earned_cash", "30");
    ParameterPassing::PutParameter("received_diploma", "1");
    PopupsManager::Instance()->ShowPopup(PostJobController::kSceneName, true, true, true);
    SelectedJobToplistConnected* panel = nullptr;
    RunUntil(
        [&panel] {
          for (auto* p : engine::FindObjectsOfType<SelectedJobToplistConnected>())
            if (p->PostJob && p->gameObject()->activeInHierarchy()) panel = p;
          return panel != nullptr;
        },
        kLimit);
    return panel;
  }
  static bool CardsDrawn(SelectedJobToplistConnected* panel) { return panel && panel->Drawn(); }

  static std::vector<std::string> Ids(const std::vector<JobToplistFriendItem*>& rows) {
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (auto* row : rows) ids.push_back(row->Friend.FacebookId);
    return ids;
  }
  // The rows by the rank their texts show, first to last.
  static std::vector<JobToplistFriendItem*> ByShownRank(std::vector<JobToplistFriendItem*> rows) {
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) {
      return std::stoi(a->PositionText->text) < std::stoi(b->PositionText->text);
    });
    return rows;
  }

  std::string uid_;
};

// The whole road against the loopback backend: the list waits for its
// host, asks with the friends the network gives, draws the backend's
// ranking with the player highlighted, and the stranger gets no row.
TEST_F(JobToplistTest, VerticalListDrawsTheBackendsRankingOnceAllowed) {
  Played(kJob, 28, true);
  StrangerPlayed();
  JobToplistController* toplist = Vertical();
  RunFor(1);
  EXPECT_TRUE(toplist->IsLoading());
  EXPECT_FALSE(Posted(kScript)) << "the host has not allowed loading yet";
  toplist->AllowLoad = true;
  ASSERT_TRUE(Drawn(toplist)) << testing::PrintToString(ScriptsPosted());
  EXPECT_FALSE(toplist->IsLoading());

  const auto call = Calls(kScript).at(0);
  EXPECT_EQ(
      call.Field("f").value_or(""),
      "20001000001,20001000002,20001000003,20001000004,20001000005," + std::string(kStranger));
  EXPECT_EQ(call.Field("j").value_or(""), "5");

  JobToplistConnected* panel = toplist->Connected;
  const auto rows = panel->Rows();
  ASSERT_EQ(Ids(rows), (std::vector<std::string>{"20001000003", kMe, "20001000004", "20001000001",
                                                 "20001000002"}));
  const std::vector<bool> diplomas = {true, true, true, true, false};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->Friend.FacebookId);
    EXPECT_EQ(rows[i]->gameObject()->name(), "Friend (" + rows[i]->Friend.FacebookId + ")");
    EXPECT_EQ(rows[i]->PositionText->text, std::to_string(i + 1) + ".");
    EXPECT_EQ(rows[i]->Crown->activeSelf(), i == 0);
    EXPECT_EQ(rows[i]->MeBackground->activeSelf(), i == 1);
    EXPECT_EQ(rows[i]->Diploma->gameObject()->activeSelf(), diplomas[i]);
  }
  RunFor(1);
  for (size_t i = 0; i < static_cast<size_t>(JobToplistFriendItem::kSlidingRows); ++i)
    EXPECT_EQ(rows[i]->transform()->localPosition(), rows[i]->originalPosition)
        << "row " << i + 1 << " has slid in to its place";
  EXPECT_EQ(rows[0]->NameText->text, "Chiara Rossi");
  EXPECT_EQ(rows[1]->EarnedText->text, "28");
  EXPECT_TRUE(panel->ListScroll->enabled()) << "five rows scroll";
  ASSERT_TRUE(panel->Myself());
  EXPECT_EQ(panel->Myself()->Earned, 28);
  ASSERT_TRUE(JobToplistFriends::Cached());
  EXPECT_EQ(JobToplistFriends::Cached()->size(), 5u);
  EXPECT_TRUE(panel->LoadingTimeglass->GetBool(JobToplistConnected::kCloseParameter));
}

// The score update: the player climbs from 2 to 1 with the sound once, the
// old first closes its crown, the texts show bare ranks; a fall to a tie
// keeps the earlier order among equals and plays nothing.
TEST_F(JobToplistTest, ScoreUpdateReordersRowsAndSoundsOnlyOnAClimb) {
  Played(kJob, 28, true);
  JobToplistController* toplist = Vertical();
  toplist->AllowLoad = true;
  ASSERT_TRUE(Drawn(toplist));
  JobToplistConnected* panel = toplist->Connected;
  auto sound = AudioHandler::Instance()->jobToplistUpdatedSource;
  ASSERT_TRUE(sound);
  sound->Stop();
  const std::map<int, engine::Vector3> slots = panel->toplistPositions;

  panel->UpdateMyScore(40, true, 0.4f);
  RunFor(0.6);
  auto ranked = ByShownRank(panel->Rows());
  ASSERT_EQ(Ids(ranked), (std::vector<std::string>{kMe, "20001000003", "20001000004", "20001000001",
                                                   "20001000002"}));
  for (size_t k = 0; k < ranked.size(); ++k) {
    SCOPED_TRACE(ranked[k]->Friend.FacebookId);
    EXPECT_EQ(ranked[k]->PositionText->text, std::to_string(k + 1));
    EXPECT_FLOAT_EQ(ranked[k]->transform()->localPosition().y, slots.at(static_cast<int>(k)).y);
  }
  EXPECT_EQ(ranked[0]->EarnedText->text, "40");
  EXPECT_TRUE(ranked[0]->Crown->activeSelf());
  EXPECT_TRUE(ranked[1]->Crown->activeSelf()) << "the crown closes by its animation";
  EXPECT_TRUE(ranked[1]->Crown->GetComponent<engine::Animator>()->GetBool(
      JobToplistFriendItem::kCloseParameter));
  EXPECT_TRUE(sound->isPlaying()) << "a climb plays the toplist sound";
  EXPECT_EQ(JobToplistFriends::Cached()->front().FacebookId, kMe);
  EXPECT_EQ(JobToplistFriends::Cached()->front().Earned, 40);

  sound->Stop();
  panel->UpdateMyScore(26, true, 0.4f);
  RunFor(0.6);
  ranked = ByShownRank(panel->Rows());
  EXPECT_EQ(Ids(ranked), (std::vector<std::string>{"20001000003", "20001000004", kMe, "20001000001",
                                                   "20001000002"}))
      << "level with Ana, the player stays ahead of her as before";
  EXPECT_FALSE(sound->isPlaying()) << "a fall plays nothing";
  EXPECT_TRUE(ranked[0]->Crown->activeSelf());
  EXPECT_FALSE(ranked[0]->Crown->GetComponent<engine::Animator>()->GetBool(
      JobToplistFriendItem::kCloseParameter))
      << "the crown shows again at rank 1";
}

// When each list scrolls: the vertical list from 4 rows, the card's from 3
// cards, the post-job popup's from 5.
TEST_F(JobToplistTest, ListsScrollFromTheirOwnRowCounts) {
  struct Case {
    const char* host;
    int rows;
    bool scrolls;
  };
  const Case cases[] = {{"vertical", 3, false}, {"vertical", 4, true}, {"card", 2, false},
                        {"card", 3, true},      {"postjob", 4, false}, {"postjob", 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " " + std::to_string(c.rows));
    Answer(kScript, Rows(c.rows));
    ListScrollScript* scroll = nullptr;
    size_t drawn = 0;
    if (std::string(c.host) == "vertical") {
      JobToplistController* toplist = Vertical();
      toplist->AllowLoad = true;
      ASSERT_TRUE(Drawn(toplist));
      scroll = toplist->Connected->ListScroll;
      drawn = toplist->Connected->Rows().size();
    } else {
      SelectedJobToplistConnected* panel = std::string(c.host) == "card" ? OnCard() : OnPostJob();
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(RunUntil([panel] { return CardsDrawn(panel); }, kLimit));
      scroll = panel->ListScroll;
      drawn = panel->Cards().size();
    }
    EXPECT_EQ(drawn, static_cast<size_t>(c.rows));
    EXPECT_EQ(scroll->enabled(), c.scrolls);
    if (PopupsManager* popups = PopupsManager::Existing()) popups->CloseAllPopups();
    for (const char* name : {"ToplistHost", "CardHost"})
      if (GameObject* host = GameObject::Find(name)) engine::Destroy(host);
    RunFor(1);
  }
}

// The card's cards against the loopback backend: rank, the first word of
// the name, the score; the stranger gets none; closing the card empties
// its toplist.
TEST_F(JobToplistTest, CardShowsTheFirstWordOfEachName) {
  Played(kJob, 28, true);
  StrangerPlayed();
  SelectedJobToplistConnected* panel = OnCard();
  ASSERT_TRUE(RunUntil([panel] { return CardsDrawn(panel); }, kLimit))
      << testing::PrintToString(ScriptsPosted());
  std::vector<std::string> names, scores, objects;
  for (auto* card : panel->Cards()) {
    names.push_back(card->Name->text);
    scores.push_back(card->Score->text);
    objects.push_back(card->gameObject()->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"1. Chiara", "2. Alex", "3. Dev", "4. Ana", "5. Bo"}));
  EXPECT_EQ(scores, (std::vector<std::string>{"36", "28", "28", "26", "19"}));
  EXPECT_EQ(objects.at(1), "Friend (" + std::string(kMe) + ")");
  EXPECT_EQ(Calls(kScript).at(0).Field("j").value_or(""), "5");

  // Back to the wheel: the toplist hides at once and its cards go once the
  // card has closed.
  JobSpinnerSelectedJobOverlay* card = panel->SelectedJob;
  card->GrantRespin();
  EXPECT_FALSE(card->Toplist->activeSelf());
  RunFor(0.3);
  EXPECT_EQ(panel->Cards().size(), 5u);
  RunFor(0.4);
  EXPECT_TRUE(panel->Cards().empty());
  EXPECT_TRUE(panel->FriendTemplate) << "the template stays";
}

// A row whose diploma is no integer, or a reply without a list, is
// unusable: nothing is drawn on either list.
TEST_F(JobToplistTest, UnusableRepliesDrawNothing) {
  const std::string bad[] = {Rows(3, R"("yes")"), Rows(3, "1.5"), Rows(3, "null"),
                             R"({"success":true,"code":0,"data":{"rows":[]}})",
                             R"({"success":true,"code":0})"};
  for (const std::string& body : bad) {
    SCOPED_TRACE(body);
    Answer(kScript, body);
    const int before = TimesPosted(kScript);
    JobToplistController* toplist = Vertical();
    toplist->AllowLoad = true;
    SelectedJobToplistConnected* cards = OnCard();
    ASSERT_TRUE(RunUntil([&] { return TimesPosted(kScript) == before + 2; }, kLimit));
    ASSERT_TRUE(RunUntil([toplist] { return !toplist->IsLoading(); }, kLimit));
    RunFor(2);
    EXPECT_TRUE(toplist->Connected) << "a reply came: the panel stays";
    EXPECT_TRUE(toplist->Connected->Rows().empty());
    EXPECT_FALSE(toplist->Connected->Drawn());
    EXPECT_TRUE(cards->Cards().empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, JobToplistFriends::kUnusableReplyLog));
    for (const char* name : {"ToplistHost", "CardHost"})
      if (GameObject* host = GameObject::Find(name)) engine::Destroy(host);
    Frames(1);
  }
}

// No reply: the vertical list's connected panel goes, the card's list
// keeps waiting with its indicator.
TEST_F(JobToplistTest, MissingReplyDestroysTheConnectedPanel) {
  server().InjectFault(kScript, backend::Fault::Drop());
  JobToplistController* toplist = Vertical();
  toplist->AllowLoad = true;
  SelectedJobToplistConnected* cards = OnCard();
  ASSERT_TRUE(RunUntil([toplist] { return !toplist->Connected; }, kLimit));
  EXPECT_TRUE(toplist->gameObject()->activeSelf());
  EXPECT_FALSE(toplist->IsLoading());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, JobToplistConnected::kNoReplyLog));
  RunFor(1);
  EXPECT_TRUE(cards->Cards().empty());
  EXPECT_TRUE(cards->LoadingTimeglass->activeSelf());
}

// Loading from the cache: with no list kept the list loads and keeps none;
// with one kept it is drawn without asking.
TEST_F(JobToplistTest, LoadFromCacheReusesOnlyAKeptList) {
  Answer(kScript, Rows(4));
  JobToplistController* first = Vertical();
  first->LoadFromCache = true;
  first->AllowLoad = true;
  ASSERT_TRUE(Drawn(first));
  EXPECT_EQ(TimesPosted(kScript), 1);
  EXPECT_FALSE(JobToplistFriends::Cached()) << "a list loaded for the cache does not fill it";
  ASSERT_TRUE(first->Connected->Myself());

  JobToplistController* plain = Vertical();
  plain->AllowLoad = true;
  ASSERT_TRUE(Drawn(plain));
  ASSERT_TRUE(JobToplistFriends::Cached());
  JobToplistController* reuse = Vertical();
  reuse->LoadFromCache = true;
  reuse->AllowLoad = true;
  ASSERT_TRUE(Drawn(reuse));
  EXPECT_EQ(TimesPosted(kScript), 2) << "the kept list is drawn without a request";
  EXPECT_EQ(reuse->Connected->Rows().size(), 4u);
}

// A souvenir list asks its own script, draws the player at his earnings
// before this play and climbs to the new ones only when they are higher.
TEST_F(JobToplistTest, SouvenirListClimbsOnlyAboveThePreviousEarnings) {
  struct Case {
    int previous;
    const char* rankBefore;
    const char* rankAfter;
  };
  // The reply has the player second with 99, between 100 and 98.
  const Case cases[] = {{50, "4.", "2"}, {99, "2.", "2."}, {120, "1.", "1."}};
  Answer(JobToplistFriends::kSouvenirScript, Rows(4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.previous);
    JobToplistController* toplist = Vertical();
    toplist->souvenirJob = true;
    toplist->PreviousEarnings = c.previous;
    toplist->AllowLoad = true;
    ASSERT_TRUE(Drawn(toplist));
    auto mine = [toplist] {
      for (auto* row : toplist->Connected->Rows())
        if (row->Friend.FacebookId == kMe) return row;
      return static_cast<JobToplistFriendItem*>(nullptr);
    };
    ASSERT_TRUE(mine());
    EXPECT_EQ(mine()->PositionText->text, c.rankBefore);
    EXPECT_EQ(mine()->EarnedText->text, std::to_string(c.previous));
    RunFor(2.5);
    EXPECT_EQ(mine()->PositionText->text, c.rankAfter);
    engine::Destroy(GameObject::Find("ToplistHost"));
    Frames(1);
  }
  EXPECT_FALSE(Posted(kScript)) << "a souvenir list asks only its own script";
}

}  // namespace
