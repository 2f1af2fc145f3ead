// The community's job lists and comments: rows in their groups under
// their headers, their counts, the pause after every fifth row, rows shown
// together once laid out, the no-jobs message and scroll limit, rebuilding
// on each opening, the finished jobs from their own reply with its
// refusals, resuming a listed job, and the quoted comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityCommentListItem.h"
#include "game/quiz/community/CommunityCommentsView.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityFinishedJobs.h"
#include "game/quiz/community/CommunityJobListItem.h"
#include "game/quiz/community/CommunityResumeJobButton.h"
#include "game/quiz/community/CommunityUnfinishedJobs.h"
#include "game/ui/ListScrollScript.h"

using namespace game;
using engine::GameObject;

namespace {

// Every queued request has had its reply handled.
bool NoRequestWaiting() {
  // A handled entry stays in the queue as one that converts to false, so the queue need not be
  // empty. An empty queue gives true as well, even before a request has been made, so callers
  // first wait for the post they mean.
  const auto& queue = WwwManager::PendingCalls();
  return std::none_of(queue.begin(), queue.end(),
                      [](const auto& r) { return static_cast<bool>(r); });
}

// One job as the backend lists it. The same shape fills all four lists, but rows read it
// differently: an unfinished job shows its questions against the minimum, the others show approved
// against questions.
struct Job {
  int id;
  std::string name;
  int questions;
  int approved;
};

nlohmann::json Jobs(const std::vector<Job>& jobs) {
  // Starting from an explicit array makes an empty vector come out as [] and not as null, which a
  // reader expecting a list could not take for one.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& j : jobs)
    list.push_back({{"job_id", j.id},
                    {"job_name", j.name},
                    {"number_of_questions", j.questions},
                    {"approved_questions", j.approved}});
  return list;
}

// The start view's reply in the form the hub accepts: success true, code 0 and the data. With the
// default minimum, an unfinished job of 4 questions reads "4/10".
std::string StartData(const std::vector<Job>& unfinished, const std::vector<Job>& declined,
                      int minimum = 10) {
  return nlohmann::json{{"success", true},
                        {"code", 0},
                        {"data",
                         {{"community_settings", {{"minimum_questions", minimum}}},
                          {"unfinished_jobs", Jobs(unfinished)},
                          {"declined_jobs", Jobs(declined)}}}}
      .dump();
}

// The reply behind the finished view. It is fetched apart from the start data, so a test that
// opens that view has to set this answer too.
std::string Finished(const std::vector<Job>& waiting, const std::vector<Job>& approved) {
  return nlohmann::json{
      {"success", true},
      {"code", 0},
      {"data", {{"waiting_for_control", Jobs(waiting)}, {"approved_jobs", Jobs(approved)}}}}
      .dump();
}

// Consecutive ids with equal counts: Numbered(6, 1, 10, 3) gives "Job 1" to "Job 6", each with 10
// questions of which 3 are approved. An n of zero gives an empty list.
std::vector<Job> Numbered(int n, int firstId, int questions, int approved) {
  std::vector<Job> jobs;
  jobs.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    jobs.push_back({firstId + i, "Job " + std::to_string(firstId + i), questions, approved});
  return jobs;
}

// What a row shows, in list order: a header's text, or a job's name and
// count.
struct Row {
  std::string name;
  std::string text;
  // Compares name and text, which lets a whole list be checked in one EXPECT_EQ on vectors, order
  // included.
  bool operator==(const Row&) const = default;
};

// GoogleTest finds this operator through Row's namespace and prints readable rows when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << r.name << " [" << r.text << "]";
}

// SetUp stops short of loading the scene, because each test first chooses its start data and hands
// it to Open. The pointers below are null until then. Helpers that use ASSERT return only from
// themselves, so tests wrap Open in ASSERT_NO_FATAL_FAILURE to stop as well.
class CommunityListTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
  }
  // Opens the scene on this start data and waits until the hub has read it.
  void Open(const std::string& startData) {
    // Set before the scene loads, so that the hub's first request already meets this reply.
    Answer(CommunityController::kStartViewScript, startData);
    engine::SceneManager::LoadScene(CommunityController::kSceneName);
    ASSERT_TRUE(
        RunUntil([] { return engine::FindObjectOfType<CommunityController>() != nullptr; }));
    // These pointers belong to the scene just loaded. A test that restarts the world has to call
    // Open again before using them.
    hub_ = engine::FindObjectOfType<CommunityController>();
    unfinished_ = hub_->UnfinishedJobsView->GetComponent<CommunityUnfinishedJobs>();
    finished_ = hub_->FinishedJobsView->GetComponent<CommunityFinishedJobs>();
    comments_ = hub_->CommentsView->GetComponent<CommunityCommentsView>();
    ASSERT_TRUE(unfinished_ && finished_ && comments_);
    ASSERT_TRUE(StartDataRead(1));
  }
  // The count is the total of start data posts so far, not those since the last call: Open uses up
  // 1, and each return to the start view adds one. The post is awaited first because an idle queue
  // would otherwise pass before the request exists.
  bool StartDataRead(int times) {
    const bool posted = RunUntil(
        [this, times] { return TimesPosted(CommunityController::kStartViewScript) >= times; });
    return posted && RunUntil(NoRequestWaiting);
  }
  // Sends the click message straight to the named object, with no pointer position or collider
  // involved. A missing object gives false, so the caller's ASSERT_TRUE ends the test instead of a
  // null pointer.
  static bool Click(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    if (!o) return false;
    o->SendMessage("Clicked");
    return true;
  }
  // Takes the parents' state into account, and counts an unset reference as not shown.
  static bool Shown(const engine::Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  // Copies the child pointers in sibling order, which is the order the expected rows are written
  // in.
  static std::vector<GameObject*> Children(GameObject* container) {
    std::vector<GameObject*> out;
    out.reserve(static_cast<size_t>(container->transform()->childCount()));
    for (int i = 0; i < container->transform()->childCount(); ++i)
      out.push_back(container->transform()->GetChild(i)->gameObject());
    return out;
  }
  // Tells the kind of a row by its component. Job and comment items are tried before the bare
  // label, so an object carrying both reads as its item and not as a header. A child with none of
  // the three is left out, which is why some tests check childCount as well.
  static std::vector<Row> Rows(GameObject* container) {
    std::vector<Row> rows;
    for (GameObject* o : Children(container)) {
      if (auto* job = o->GetComponent<CommunityJobListItem>())
        rows.push_back({job->JobName->text, job->FinishedQuestions->text});
      else if (auto* comment = o->GetComponent<CommunityCommentListItem>())
        rows.push_back({"comment", comment->Comment->text});
      else if (auto* label = o->GetComponent<engine::TextLabel>())
        rows.push_back({o->name(), label->text});
    }
    return rows;
  }
  // Looks at each row's own flag, not at its parents, so the result is about the rows even if the
  // view around them is hidden. An empty container gives true for either value.
  static bool AllShown(GameObject* container, bool shown) {
    for (GameObject* o : Children(container))
      if (o->activeSelf() != shown) return false;
    return true;
  }
  // Reads the wording from the template, so the tests check that a header is a copy of it without
  // fixing the text themselves.
  static std::string Header(const engine::Ref<GameObject>& header) {
    return header->GetComponent<engine::TextLabel>()->text;
  }

  // Borrowed from the scene and never deleted here.
  CommunityController* hub_ = nullptr;
  CommunityUnfinishedJobs* unfinished_ = nullptr;
  CommunityFinishedJobs* finished_ = nullptr;
  CommunityCommentsView* comments_ = nullptr;
};

// Follows one list through its stages: the first rows, the rest a frame later, everything laid out
// but inactive, then shown at once with scrolling back on.
TEST_F(CommunityListTest, SixDeclinedJobsMakeOneHeaderAndSixRowsWithAPauseAfterTheFifthRow) {
  ASSERT_NO_FATAL_FAILURE(Open(StartData({}, Numbered(6, 1, 10, 3))));
  GameObject* list = unfinished_->ListItemsContainer.get();
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  EXPECT_TRUE(Shown(hub_->GoToStartViewButton));
  // Scrolling stays off while rows are still being added and comes back only when they are shown.
  EXPECT_FALSE(unfinished_->ScrollContainer->enabled());
  // The header and four job rows come at once; the rest a frame later.
  EXPECT_EQ(list->transform()->childCount(), 5);
  // The header and jobs 1 to 4 made the first five children. This frame lets jobs 5 and 6 follow,
  // which gives 1 + 6 = 7.
  Frames(1);
  ASSERT_EQ(list->transform()->childCount(), 7);
  std::vector<Row> expected{{"RejectedHeader(Clone)", Header(unfinished_->RejectedHeader)}};
  for (int id = 1; id <= 6; ++id) expected.push_back({"Job " + std::to_string(id), "3/10"});
  EXPECT_EQ(Rows(list), expected);
  EXPECT_FALSE(Shown(unfinished_->NoJobsContainer));
  // Inactive while laid out, then shown together.
  EXPECT_TRUE(AllShown(list, false));
  // Still hidden after 0.2 seconds and shown after 0.1 more, so the delay before showing has to
  // end between the two checks.
  RunFor(0.2);
  EXPECT_TRUE(AllShown(list, false));
  RunFor(0.1);
  EXPECT_TRUE(AllShown(list, true));
  EXPECT_TRUE(unfinished_->ScrollContainer->enabled());
  // Rows stack 1.1 apart from the template's height.
  const float top = unfinished_->UnfinishedJobTemplate->transform()->localPosition().y;
  const auto children = Children(list);
  // The header counts as a row here: it sits at top, job 1 at top - 1.1 and job 6 at top - 6.6.
  for (size_t i = 0; i < children.size(); ++i)
    EXPECT_NEAR(children[i]->transform()->localPosition().y, top - 1.1f * static_cast<float>(i),
                1e-4f);
  // Seven rows take the places 0 to 6, so the next free height is top - 7.7. The scroll limit is
  // that height with its sign turned.
  EXPECT_NEAR(unfinished_->ScrollContainer->MaxScroll, -(top - 1.1f * 7), 1e-4f);
}

// Each case builds a list from start data alone and compares names, counts and group order. A
// declined job is measured against its own questions, as in "9/11", while an unfinished one is
// measured against the minimum, as in "4/12".
TEST_F(CommunityListTest, RowsReadTheirCountsInTheirGroups) {
  const struct {
    const char* name;
    std::vector<Job> unfinished;
    std::vector<Job> declined;
    int minimum;
    std::vector<Row> rows;  // headers named by their template
  } cases[] = {
      {"declined: approved of all",
       {},
       {{1, "Ferry", 10, 3}},
       10,
       {{"RejectedHeader(Clone)", ""}, {"Ferry", "3/10"}}},
      {"unfinished: written of the minimum",
       {{2, "Tram", 4, 0}},
       {},
       10,
       {{"UnfinishedJobHeader(Clone)", ""}, {"Tram", "4/10"}}},
      {"the start data's minimum",
       {{2, "Tram", 4, 0}},
       {},
       12,
       {{"UnfinishedJobHeader(Clone)", ""}, {"Tram", "4/12"}}},
      {"declined before unfinished",
       {{2, "Tram", 4, 0}},
       {{1, "Ferry", 11, 9}},
       10,
       {{"RejectedHeader(Clone)", ""},
        {"Ferry", "9/11"},
        {"UnfinishedJobHeader(Clone)", ""},
        {"Tram", "4/10"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp ran once for the whole test, so each further case needs its own world and its own
    // device before the scene can be opened again.
    RestartWorld();
    GiveDevice();
    ASSERT_NO_FATAL_FAILURE(Open(StartData(c.unfinished, c.declined, c.minimum)));
    ASSERT_TRUE(Click("UnfinishedJobsButton"));
    // Long enough for the frame's pause and for the delay before the rows are shown.
    RunFor(0.5);
    auto rows = Rows(unfinished_->ListItemsContainer.get());
    // Only the header's kind and place matter here, so its wording is blanked to match the table.
    // The search for "Header" is good enough because no job name in the cases contains it.
    for (auto& r : rows)
      if (r.name.find("Header") != std::string::npos) r.text.clear();
    EXPECT_EQ(rows, c.rows);
  }
}

// With nothing to list there is no header either: the container stays empty, the limit is exactly
// 0 instead of one worked out from row heights, and scrolling is still switched on at the end.
TEST_F(CommunityListTest, NoJobsShowTheMessageWithoutRowsOrScroll) {
  ASSERT_NO_FATAL_FAILURE(Open(StartData({}, {})));
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  RunFor(0.5);
  EXPECT_TRUE(Shown(unfinished_->NoJobsContainer));
  EXPECT_EQ(unfinished_->ListItemsContainer->transform()->childCount(), 0);
  EXPECT_EQ(unfinished_->ScrollContainer->MaxScroll, 0);
  EXPECT_TRUE(unfinished_->ScrollContainer->enabled());
}

// Goes from no jobs to one job and then opens the same list again, which covers both the message
// going away and old rows being removed.
TEST_F(CommunityListTest, EachOpeningRebuildsTheListFromTheLatestStartData) {
  ASSERT_NO_FATAL_FAILURE(Open(StartData({}, {})));
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  RunFor(0.5);
  ASSERT_TRUE(Shown(unfinished_->NoJobsContainer));

  // A job started and left: the start view asks again on the way back.
  Answer(CommunityController::kStartViewScript, StartData({{9, "Night bus", 2, 0}}, {}));
  // Going back makes the hub post for the start data again, so the new answer had to be in place
  // before this click.
  ASSERT_TRUE(Click("GoToStartViewButton"));
  // Opening the list before this second reply has been read would build it from the old, empty
  // data.
  ASSERT_TRUE(StartDataRead(2));
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  RunFor(0.5);
  EXPECT_FALSE(Shown(unfinished_->NoJobsContainer));
  EXPECT_EQ(
      Rows(unfinished_->ListItemsContainer.get()),
      (std::vector<Row>{{"UnfinishedJobHeader(Clone)", Header(unfinished_->UnfinishedJobHeader)},
                        {"Night bus", "2/10"}}));

  // Opened again, the old rows make way for the new ones.
  ASSERT_TRUE(Click("GoToStartViewButton"));
  ASSERT_TRUE(StartDataRead(3));
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  RunFor(0.5);
  // One header and one job. Rows left over from the opening before would make it 4.
  EXPECT_EQ(unfinished_->ListItemsContainer->transform()->childCount(), 2);
}

// Follows a job id from the start data into the row's button, from there into the request, and at
// last into the writer's current job.
TEST_F(CommunityListTest, AListedJobsResumeButtonOpensTheWriterOnIt) {
  ASSERT_NO_FATAL_FAILURE(Open(StartData({{77, "Harbour", 1, 0}}, {})));
  Answer(CommunityResumeJobButton::kScript,
         R"({"success": true, "code": 0, "data": [{"id": 5, "question": "Q?",
             "correct_alternative": "a", "wrong_alternative1": "b", "wrong_alternative2": "c",
             "wrong_alternative3": "d", "status": 0}]})");
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  RunFor(0.5);
  GameObject* list = unfinished_->ListItemsContainer.get();
  CommunityJobListItem* row = nullptr;
  // Skips the header, which has no job item. Only one job is listed, so the item found is the one
  // for job 77.
  for (GameObject* o : Children(list))
    if (auto* item = o->GetComponent<CommunityJobListItem>()) row = item;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ContinueButton->JobId, 77);
  EXPECT_EQ(row->ContinueButton->JobName, "Harbour");
  EXPECT_EQ(row->ContinueButton->NumberOfQuestions, 1);
  EXPECT_TRUE(row->ContinueButton->gameObject()->activeInHierarchy());
  // Goes to this row's own button directly, without a search by name.
  row->ContinueButton->SendMessage("Clicked");
  ASSERT_TRUE(
      RunUntil([this] { return hub_->ContentCreating->gameObject()->activeInHierarchy(); }));
  // The request names the job by its id, sent as text in the field "ji".
  EXPECT_EQ(Calls(CommunityResumeJobButton::kScript).front().Field("ji"), "77");
  EXPECT_EQ(hub_->ContentCreating->CurrentJob.JobId, 77);
  EXPECT_EQ(hub_->ContentCreating->NameTitle->text, "Harbour");
  // One stored question of a minimum of ten: the writer opens on slot 2.
  EXPECT_EQ(hub_->ContentCreating->currentQuestionNumber, 2);
}

// Here the view waits for a request of its own, while the unfinished list is built from data the
// hub already holds. The waiting jobs come first, then the approved ones, each group under its
// header.
TEST_F(CommunityListTest, FinishedJobsShowWhenTheirReplyIsInWaitingOnesFirst) {
  ASSERT_NO_FATAL_FAILURE(Open(StartData({}, {})));
  Answer(CommunityFinishedJobs::kScript,
         Finished({{3, "Museum", 10, 4}, {4, "Bridge", 12, 0}}, {{5, "Castle", 10, 10}}));
  ASSERT_TRUE(Click("FinishedJobsButton"));
  // Checked right after the click, before the reply can be handled: the view is still hidden, but
  // the way back is already offered.
  EXPECT_FALSE(Shown(hub_->FinishedJobsView));
  EXPECT_TRUE(Shown(hub_->GoToStartViewButton));
  ASSERT_TRUE(RunUntil([this] { return Shown(hub_->FinishedJobsView); }));
  RunFor(0.5);
  EXPECT_EQ(
      Rows(finished_->ListItemsContainer.get()),
      (std::vector<Row>{{"UnderReviewJobsHeader(Clone)", Header(finished_->UnderReviewJobsHeader)},
                        {"Museum", "4/10"},
                        {"Bridge", "0/12"},
                        {"FinishedJobsHeader(Clone)", Header(finished_->FinishedJobsHeader)},
                        {"Castle", "10/10"}}));
  EXPECT_FALSE(Shown(finished_->NoJobsContainer));
  // The template only serves as a pattern for the rows and must not appear as a job itself.
  EXPECT_FALSE(finished_->FinishedJobTemplate->gameObject()->activeSelf());
  // Every row sits at the finished template's x and z, with its scale.
  const auto like = finished_->FinishedJobTemplate->transform();
  // Headers are checked along with the jobs. The comparison is exact because the values should be
  // taken over unchanged, not calculated.
  for (GameObject* o : Children(finished_->ListItemsContainer.get())) {
    EXPECT_EQ(o->transform()->localPosition().x, like->localPosition().x);
    EXPECT_EQ(o->transform()->localPosition().z, like->localPosition().z);
    EXPECT_EQ(o->transform()->localScale(), like->localScale());
  }
}

// Every case first opens a good list and then the reply under test, so that an empty container
// afterwards shows that old rows were removed and not merely that none were added.
TEST_F(CommunityListTest, AnUnusableFinishedJobsReplyLeavesTheViewHiddenAndEmpty) {
  const struct {
    const char* name;
    std::string body;
    // False for a reply that must be refused. An empty data object is usable: missing lists count
    // as empty ones, so the view opens with its no-jobs message.
    bool usable;
  } cases[] = {
      {"refused", R"({"success": false, "code": 0, "data": {}})", false},
      {"code 2", R"({"success": true, "code": 2, "data": {}})", false},
      {"no data", R"({"success": true, "code": 0})", false},
      {"data no object", R"({"success": true, "code": 0, "data": [1]})", false},
      {"list no list", R"({"success": true, "code": 0, "data": {"approved_jobs": 3}})", false},
      {"job no object", R"({"success": true, "code": 0, "data": {"approved_jobs": [7]}})", false},
      {"lists missing", R"({"success": true, "code": 0, "data": {}})", true},
  };
  ASSERT_NO_FATAL_FAILURE(Open(StartData({}, {})));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A list from before, which the next opening removes in any case.
    Answer(CommunityFinishedJobs::kScript, Finished({{3, "Museum", 10, 4}}, {}));
    hub_->ShowStartMenu();
    ASSERT_TRUE(Click("FinishedJobsButton"));
    ASSERT_TRUE(RunUntil([this] { return Shown(hub_->FinishedJobsView); }));
    RunFor(0.5);
    // The header and "Museum". Without this check the later count of 0 could pass on a list that
    // was never filled.
    ASSERT_EQ(finished_->ListItemsContainer->transform()->childCount(), 2);

    Answer(CommunityFinishedJobs::kScript, c.body);
    // Cleared after the good opening, so that a warning found below comes from this case's reply.
    world().log().Clear();
    // Posts add up over the cases, so the wait below compares with the count taken here and not
    // with a fixed number.
    const int before = TimesPosted(CommunityFinishedJobs::kScript);
    hub_->ShowStartMenu();
    ASSERT_TRUE(Click("FinishedJobsButton"));
    ASSERT_TRUE(
        RunUntil([this, before] { return TimesPosted(CommunityFinishedJobs::kScript) > before; }));
    // The view cannot be the signal, since a refused reply never shows it. The test waits for the
    // request to be handled instead.
    ASSERT_TRUE(RunUntil(NoRequestWaiting));
    RunFor(0.5);
    EXPECT_EQ(finished_->ListItemsContainer->transform()->childCount(), 0);
    EXPECT_EQ(Shown(hub_->FinishedJobsView), c.usable);
    EXPECT_TRUE(Shown(hub_->GoToStartViewButton));
    // Checks both directions: a refused reply has to log the warning, and a usable one must not.
    EXPECT_EQ(Logged(engine::LogLevel::Warning, CommunityFinishedJobs::kNoListLog), !c.usable);
    if (c.usable) {
      EXPECT_TRUE(Shown(finished_->NoJobsContainer));
    }
  }
}

// Passes comments straight to the hub, without a request, and checks the quotes, literal markup
// and replacement of earlier rows.
TEST_F(CommunityListTest, CommentsAreQuotedRowsShownAsTyped) {
  ASSERT_NO_FATAL_FAILURE(Open(StartData({}, {})));
  // The empty comment still gets a row, which holds just the two quotation marks.
  const std::vector<std::string> said{"Too easy", "<b>Wrong</b> answer", ""};
  hub_->ShowCommentsPopup(said);
  EXPECT_TRUE(Shown(hub_->CommentsView));
  EXPECT_TRUE(Shown(hub_->ContentCreating->gameObject()));
  RunFor(0.6);
  GameObject* list = comments_->ListItemsContainer.get();
  EXPECT_EQ(Rows(list), (std::vector<Row>{{"comment", "\"Too easy\""},
                                          {"comment", "\"<b>Wrong</b> answer\""},
                                          {"comment", "\"\""}}));
  for (GameObject* o : Children(list)) {
    // ParsedText equal to text means that no tag was taken as formatting: the player's <b> stays
    // visible, as typed.
    const engine::TextLabel* label = o->GetComponent<CommunityCommentListItem>()->Comment.get();
    EXPECT_EQ(label->ParsedText(), label->text);
  }
  EXPECT_TRUE(AllShown(list, true));

  // Other comments replace them; none leave no rows.
  hub_->ShowCommentsPopup({"Fine"});
  RunFor(0.6);
  EXPECT_EQ(Rows(list), (std::vector<Row>{{"comment", "\"Fine\""}}));
  hub_->ShowCommentsPopup({});
  RunFor(0.6);
  EXPECT_EQ(list->transform()->childCount(), 0);
  // With no rows the container has to rest at its starting height, not at a position left from a
  // longer list.
  EXPECT_EQ(comments_->ScrollContainer->transform()->localPosition().y, 0);
}

}  // namespace

namespace {

// The lists against the backend's own scripts: a job the player writes is
// listed as unfinished until it holds the minimum, then as waiting.
class CommunityListScriptsTest : public CommunityListTest {
 protected:
  // A fixed time, so that the backend's clock does not depend on the day the test runs.
  static constexpr int64_t kNoon = testing_support::NoonUtc(2026, 1, 1);
  void SetUp() override {
    // A logged-in player in place of the parent's bare device.
    testing_support::GameTest::SetUp();  // NOLINT(bugprone-parent-virtual-call)
    ASSERT_FALSE(GiveLoggedInPlayer(kNoon, 50).empty());
  }
  // Works like Open but sets no answer, so the start data comes from the backend's script. It
  // leaves comments_ null, so tests on this fixture must not use that pointer.
  void OpenScene() {
    engine::SceneManager::LoadScene(CommunityController::kSceneName);
    ASSERT_TRUE(
        RunUntil([] { return engine::FindObjectOfType<CommunityController>() != nullptr; }));
    hub_ = engine::FindObjectOfType<CommunityController>();
    unfinished_ = hub_->UnfinishedJobsView->GetComponent<CommunityUnfinishedJobs>();
    finished_ = hub_->FinishedJobsView->GetComponent<CommunityFinishedJobs>();
    ASSERT_TRUE(StartDataRead(1));
  }
  // Posts as the client does and waits for the reply's data.
  std::optional<Json> Post(const std::string& script, FormFields fields) {
    std::optional<Json> got;
    bool done = false;
    WwwManager::DoPostJson(WwwManager::API_URL() + script, std::move(fields),
                           [&](const std::optional<Json>& reply) {
                             got = reply;
                             done = true;
                           });
    if (!RunUntil([&done] { return done; })) return std::nullopt;
    return got;
  }
  // The numbering starts at 0 on every call, so a second call for the same job repeats the first
  // texts and relies on the backend accepting them.
  void WriteQuestions(int jobId, int n) {
    for (int i = 0; i < n; ++i) {
      const std::string k = std::to_string(i);
      const auto reply = Post("post_new_job_question.php", {{"ji", std::to_string(jobId)},
                                                            {"question", "Question " + k + "?"},
                                                            {"correct", "yes " + k},
                                                            {"wrong1", "no " + k},
                                                            {"wrong2", "never " + k},
                                                            {"wrong3", "maybe " + k},
                                                            {"question_id", "-1"}});
      ASSERT_TRUE(CommunityReplyAccepted(reply)) << i;
    }
  }
};

// Takes one job through the real scripts: 4 questions keep it in the unfinished list, 6 more bring
// it to the minimum of 10, and it then moves to the waiting group.
TEST_F(CommunityListScriptsTest, AWrittenJobIsUnfinishedUntilTheMinimumThenWaitsForReview) {
  ASSERT_NO_FATAL_FAILURE(OpenScene());
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  RunFor(0.5);
  EXPECT_TRUE(Shown(unfinished_->NoJobsContainer));

  // The tags in the name have to come back unchanged from the backend and appear in the row's
  // text.
  const auto job = Post("post_new_job.php", {{"jn", "Ferry <b>tour</b>"}});
  ASSERT_TRUE(CommunityReplyAccepted(job));
  // The reply's data is the new job's id itself, which the questions below are posted to. The
  // check after it stops the test if no usable id came back.
  const int jobId = CommunityWholeNumber(JsonReader::Find(*job, "data"));
  ASSERT_GT(jobId, 0);
  ASSERT_NO_FATAL_FAILURE(WriteQuestions(jobId, 4));
  // The job was written by direct posts, which the hub knows nothing about. Only the return to the
  // start view makes it ask for the lists again.
  ASSERT_TRUE(Click("GoToStartViewButton"));
  ASSERT_TRUE(StartDataRead(2));
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  RunFor(0.5);
  EXPECT_FALSE(Shown(unfinished_->NoJobsContainer));
  EXPECT_EQ(
      Rows(unfinished_->ListItemsContainer.get()),
      (std::vector<Row>{{"UnfinishedJobHeader(Clone)", Header(unfinished_->UnfinishedJobHeader)},
                        {"Ferry <b>tour</b>", "4/10"}}));

  // 4 + 6 = 10 reaches the minimum exactly, so this also tests the boundary.
  ASSERT_NO_FATAL_FAILURE(WriteQuestions(jobId, 6));
  ASSERT_TRUE(Click("GoToStartViewButton"));
  ASSERT_TRUE(StartDataRead(3));
  ASSERT_TRUE(Click("FinishedJobsButton"));
  ASSERT_TRUE(RunUntil([this] { return Shown(hub_->FinishedJobsView); }));
  RunFor(0.5);
  EXPECT_EQ(
      Rows(finished_->ListItemsContainer.get()),
      (std::vector<Row>{{"UnderReviewJobsHeader(Clone)", Header(finished_->UnderReviewJobsHeader)},
                        {"Ferry <b>tour</b>", "0/10"}}));
  // Opens the unfinished list once more to show that the job moved over and is not listed in both
  // places.
  ASSERT_TRUE(Click("GoToStartViewButton"));
  ASSERT_TRUE(StartDataRead(4));
  ASSERT_TRUE(Click("UnfinishedJobsButton"));
  RunFor(0.5);
  EXPECT_TRUE(Shown(unfinished_->NoJobsContainer));
}

}  // namespace
