// The job résumé popup: its layout, rows, star bar and sort buttons, the
// replies it cannot use, the job popup with where the job is offered, and
// the city menu's button that opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/jobs/BackpackResume.h"
#include "game/jobs/JobToplistConnected.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/JobToplistFriend.h"
#include "game/jobs/ResumeContent.h"
#include "game/jobs/ResumeJobPopup.h"
#include "game/jobs/ResumeJobScript.h"
#include "game/jobs/ResumePopup.h"
#include "game/jobs/ResumeSortButton.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/PassportStarProgressBar.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kLocations = "get_job_locations.php";

// Field order matters, as the tests fill this by position: {12, "L2", 1, 62, 2, 1} is job 12,
// earned, held as user job 62, level 2 of chain 1. The defaults describe a single level 1 job
// without diploma, crown or user job.
struct E {
  int64_t id;
  std::string name;
  int success = 0;
  int64_t userJob = 0;
  int level = 1;
  int64_t chain = 0;
  int crown = 0;
};

// The diploma and the crown are written as quoted numbers, ids and levels as plain ones, so the
// popup has to read both forms. A zero user job or chain leaves its keys out altogether, which is
// how a never played or single job looks in the reply. Names go in unescaped and must not contain
// quotes.
std::string Entry(const E& e) {
  std::string out = R"({"id":)" + std::to_string(e.id) + R"(,"name":")" + e.name +
                    R"(","job_level":)" + std::to_string(e.level) + R"(,"success":")" +
                    std::to_string(e.success) + R"(","has_crown":")" + std::to_string(e.crown) +
                    R"(")";
  if (e.userJob > 0) out += R"(,"user_job_id":)" + std::to_string(e.userJob);
  if (e.chain > 0)
    out += R"(,"job_chain_id":)" + std::to_string(e.chain) + R"(,"chain_name":"Chain )" +
           std::to_string(e.chain) + R"(")";
  return out + "}";
}

std::string Reply(const std::vector<E>& entries) {
  std::string out = R"({"success":true,"code":0,"data":{"jobs":[)";
  // The comma goes before each entry but the first, so an empty list gives a valid "jobs":[].
  for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + Entry(entries[i]);
  return out + "]}}";
}

// Takes the inner objects as ready text, already joined by commas; an empty text gives an empty
// but valid list.
std::string LocationsReply(const std::string& locations) {
  return R"({"success":true,"code":0,"data":{"locations":[)" + locations + "]}}";
}

// A reference that is null or whose object is gone counts as not active. Only the object's own
// switch is read, so a hidden parent does not make this false.
bool Active(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

// Open and OpenJob share one pattern: prepare the reply, note how many requests were posted, show
// the popup, then wait for a new request to be answered. Popups are held through engine::Ref,
// which turns null when the object is destroyed, so a popup that closes itself ends a wait instead
// of leaving a dangling pointer.
class ResumePopupTest : public testing_support::GameTest {
 protected:
  // The terms are given here with their [0] and [1] slots, so the tests can compare whole
  // sentences: 3 and 12 in "[0] of [1]" read "3 of 12".
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation(ResumePopup::kTotalTerm, "en", "[0] of [1]");
    src.SetTranslation(ResumeJobPopup::kAvailableInTerm, "en", "Available in [0]");
    src.SetTranslation(ResumeJobPopup::kWholeWorldTerm, "en", "the whole world");
    src.SetTranslation(ResumeJobPopup::kAndTerm, "en", "and");
    engine::LocalizationManager::AddSource(std::move(src));
  }
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    CameraHandler::BuildRig();
    Frames(1);
  }

  // Opens the résumé on the reply and runs until the reply was handled;
  // with `rendered`, until its rows are laid out and shown.
  ResumePopup* Open(const std::string& reply, bool rendered = true) {
    // An empty reply prepares nothing and leaves the request to the backend's own script, as the
    // test with the registered player needs.
    if (!reply.empty()) Answer(ResumePopup::kResumeScript, reply);
    RunFor(0.5);  // the stack drops a popup opened right after another
    // Counted before the popup is shown: replies of earlier rounds are in the total, and only a
    // rise above it proves that this popup has asked.
    const int posted = TimesPosted(ResumePopup::kResumeScript);
    PopupsManager::Instance()->ShowPopup(ResumePopup::kSceneName);
    engine::Ref<ResumePopup> popup;
    EXPECT_TRUE(RunUntil([&] {
      GameObject* root = GameObject::Find(ResumePopup::kSceneName);
      popup = root ? root->GetComponent<ResumePopup>() : nullptr;
      return popup.get() != nullptr;
    }));
    if (rendered) {
      EXPECT_TRUE(RunUntil([&] { return !popup || popup->loaded; }));
    } else {
      // A reply that cannot be used never sets loaded, so waiting for that flag would only run
      // out. The request's end is awaited instead, and five more frames let the popup act on the
      // answer.
      EXPECT_TRUE(RunUntil([&] {
        return TimesPosted(ResumePopup::kResumeScript) > posted &&
               WwwManager::PendingCalls().empty();
      }));
      Frames(5);
    }
    return popup.get();
  }

  void Close(ResumePopup* popup) {
    // The reference is taken before the click because the popup pointer may not be used once the
    // object is destroyed; the reference turning null is the sign that closing is complete.
    engine::Ref<GameObject> root(popup->gameObject());
    root->transform()->Find("CloseButton")->gameObject()->GetComponent<OnClickEvent>()->Clicked();
    EXPECT_TRUE(RunUntil([&] { return !root; }));
  }

  // A row carries either the single job script or the chain script, and its name is read from
  // whichever it has. The order is that of Rows(), from the top of the list down.
  static std::vector<std::string> RowNames(const ResumePopup* popup) {
    std::vector<std::string> out;
    for (GameObject* row : popup->Rows()) {
      if (auto* job = row->GetComponent<ResumeJobScript>()) out.push_back(job->NameText->text);
      if (auto* chain = row->GetComponent<ResumeChainJobScript>())
        out.push_back(chain->NameText->text);
    }
    return out;
  }

  // Closes the job popup once the stack takes closes again.
  void CloseJob(const engine::Ref<GameObject>& root) {
    // While blockClicks is set the stack does not take a close, and the popup would stay up into
    // the next round.
    RunUntil([] { return !PopupsManager::Instance()->blockClicks; });
    PopupsManager::Instance()->ClosePopup(root.get());
    EXPECT_TRUE(RunUntil([&] { return !root; }));
  }

  // Opens the job popup for the bundle as a tapped row does, and runs until
  // the locations reply was handled.
  engine::Ref<GameObject> OpenJob(const Bundle& bundle, const std::string& locationsReply) {
    Answer(kLocations, locationsReply);
    // Keys that the bundle does not name keep whatever an earlier round put there, so a test about
    // a missing key has to clear it first.
    for (const auto& [key, value] : bundle) ParameterPassing::PutParameter(key, value);
    RunFor(0.5);
    const int posted = TimesPosted(kLocations);
    PopupsManager::Instance()->ShowPopup(ResumeJobPopup::kSceneName);
    Frames(3);
    engine::Ref<GameObject> root(GameObject::Find(ResumeJobPopup::kSceneName));
    if (root)
      RunUntil([&] {
        // Without a usable job id the popup closes without any request, so its disappearance must
        // end the wait as well as an answered request.
        return !root || (TimesPosted(kLocations) > posted && WwwManager::PendingCalls().empty());
      });
    Frames(5);
    return root;
  }
};

TEST_F(ResumePopupTest, FiveSingleJobsTakeThreeRowsTheLastOnTheTemplatesSideShownASecondLater) {
  ResumePopup* popup =
      Open(Reply({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}), /*rendered=*/false);
  ASSERT_NE(popup, nullptr);
  // Laid out and shown, the rows wait a second before they appear.
  ASSERT_TRUE(RunUntil([&] { return Active(popup->Content); }));
  std::vector<GameObject*> rows = popup->Rows();
  ASSERT_EQ(rows.size(), 5u);
  // The rows already exist and are in place, but each is switched off until the delay is over;
  // loaded follows only then, which keeps sorting shut out in the meantime.
  for (GameObject* row : rows) EXPECT_FALSE(row->activeSelf());
  EXPECT_FALSE(popup->loaded);
  RunFor(1.1);
  ASSERT_TRUE(popup->loaded);
  for (GameObject* row : rows) EXPECT_TRUE(row->activeSelf());
  EXPECT_FALSE(Active(popup->JobTemplate));
  EXPECT_FALSE(Active(popup->JobChainTemplate));

  const engine::Vector3 at = popup->JobTemplate->transform()->localPosition();
  // Pairs stand 1.6 times the template's x out; the fifth alone on its side.
  const float x = 1.6f * at.x;
  // Two jobs share a row, mirrored about the middle, and each row lies 2.4 below the one before. A
  // and B stand at the template's height, C and D 2.4 lower, and E alone 4.8 lower with the
  // template's sign of x.
  const float expected[][2] = {
      {x, at.y}, {-x, at.y}, {x, at.y - 2.4f}, {-x, at.y - 2.4f}, {x, at.y - 4.8f}};
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(rows[k]->transform()->localPosition().x, expected[k][0], 1e-4);
    EXPECT_NEAR(rows[k]->transform()->localPosition().y, expected[k][1], 1e-4);
  }
  EXPECT_EQ(popup->i, 3);
  EXPECT_EQ(RowNames(popup), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_TRUE(popup->JobsContainer->enabled());
  // It scrolls as far as the lowest row lies below the origin.
  EXPECT_NEAR(popup->JobsContainer->MaxScroll, std::max(0.0f, -rows[4]->transform()->position().y),
              1e-4);
  EXPECT_GT(popup->JobsContainer->MaxScroll, 0);
}

TEST_F(ResumePopupTest, TheStarBarAndTotalCountTheDiplomas) {
  const struct {
    int earned;
    int total;
    bool bar;
    float fill;
    float width;
    // The fill is earned over total, 3 / 12 = 0.25, and the bar is 0.3 wide plus that share of
    // 4.67, here 1.4675. Without diplomas the 0.3 remains, so the bar never vanishes.
    const char* text;
  } cases[] = {{3, 12, true, 0.25f, 0.3f + 4.67f * 0.25f, "3 of 12"},
               {0, 2, true, 0, 0.3f, "0 of 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<E> entries;
    entries.reserve(static_cast<size_t>(c.total));
    // The first c.earned entries get a diploma. Each job has a user job of its own, so the ones
    // without a diploma count as played and failed.
    for (int k = 0; k < c.total; ++k)
      entries.push_back({k + 1, "Job " + std::to_string(k), k < c.earned ? 1 : 0, k + 50});
    ResumePopup* popup = Open(Reply(entries));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Active(popup->ProgressBarGreen), c.bar);
    EXPECT_FLOAT_EQ(popup->ProgressFill, c.fill);
    // The star bar draws that share of its width.
    auto* stars = popup->ProgressBar->GetComponent<PassportStarProgressBar>();
    ASSERT_NE(stars, nullptr);
    if (c.bar) {
      EXPECT_NEAR(stars->Fill->size.x, c.width, 1e-4);
    }
    EXPECT_EQ(popup->JobsCollectedText->text, c.text);
    Close(popup);
  }
}

TEST_F(ResumePopupTest, ChainsTakeARowEachAndALevelAChainLacksStaysEmpty) {
  // Chain 1 has one diploma and a level that was never played; chain 2 has two diplomas and no
  // entry at all for its third level.
  ResumePopup* popup = Open(Reply({
      {11, "Chain one 1", 1, 61, 1, 1},
      {12, "Chain one 2", 0, 62, 2, 1},
      {13, "Chain one 3", 0, 0, 3, 1},
      {21, "Half 1", 1, 71, 1, 2},  // no third level: not earned, not played
      {22, "Half 2", 1, 72, 2, 2},
      {5, "Single", 0, 0},
  }));
  ASSERT_NE(popup, nullptr);
  // Levels 1 and 2 earned rank above level 1 alone.
  ASSERT_EQ(RowNames(popup), (std::vector<std::string>{"Chain 2", "Chain 1", "Single"}));
  const std::vector<GameObject*> rows = popup->Rows();
  const float top = popup->JobTemplate->transform()->localPosition().y;
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(rows[k]->transform()->localPosition().x,
                popup->JobChainTemplate->transform()->localPosition().x, 1e-4);
    // A chain fills a whole row, so the step of 2.4 comes after each chain and not after each
    // pair; the single job that follows starts the third row, 4.8 below the top.
    EXPECT_NEAR(rows[k]->transform()->localPosition().y, top - 2.4f * static_cast<float>(k), 1e-4);
  }
  auto* half = rows[0]->GetComponent<ResumeChainJobScript>();
  // The side alternates from row to row, beginning on the left.
  EXPECT_TRUE(half->FromLeft);
  EXPECT_FALSE(rows[1]->GetComponent<ResumeChainJobScript>()->FromLeft);
  EXPECT_TRUE(Active(half->Levels[0].Root));
  EXPECT_TRUE(Active(half->Levels[1].Root));
  EXPECT_FALSE(Active(half->Levels[2].Root)) << "the missing level shows a slot";
  // The name is marked as a success only when all three levels are earned, and a missing level
  // counts as not earned.
  EXPECT_FALSE(Active(half->NameSuccessBackground));
  EXPECT_NEAR(rows[2]->transform()->localPosition().y, top - 4.8f, 1e-4);
  // One diploma from chain 1 and two from chain 2 make 3. The total is the six jobs in the reply;
  // the missing level is not counted, or it would read 7.
  EXPECT_EQ(popup->JobsCollectedText->text, "3 of 6");
}

// A chain with levels 1 and 2 earned and level 3 never played, an earned
// single job and a failed one: the diploma button turns the order round
// each time it is pressed on the diploma order.
TEST_F(ResumePopupTest, TheDiplomaButtonTogglesBetweenItsTwoDirections) {
  ResumePopup* popup = Open(Reply({{11, "L1", 1, 61, 1, 1},
                                   {12, "L2", 1, 62, 2, 1},
                                   {13, "L3", 0, 0, 3, 1},
                                   {2, "Earned", 1, 52},
                                   {3, "Failed", 0, 53}}));
  ASSERT_NE(popup, nullptr);
  const std::vector<std::string> byDiploma = {"Chain 1", "Earned", "Failed"};
  // Not the mirror image of the other order: the failed job moves to the front, but the chain
  // stays ahead of the earned single job.
  const std::vector<std::string> reversed = {"Failed", "Chain 1", "Earned"};
  EXPECT_EQ(RowNames(popup), byDiploma);
  const struct {
    const char* button;
    ResumePopupOrder order;
    std::vector<std::string> rows;
  } presses[] = {
      {"SortByDiploma", ResumePopupOrder::DiplomaReversed, reversed},
      {"SortByDiploma", ResumePopupOrder::Diploma, byDiploma},
      {"SortByName", ResumePopupOrder::Name, {"Chain 1", "Earned", "Failed"}},
      {"SortByDiploma", ResumePopupOrder::Diploma, byDiploma},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.button);
    GameObject::Find(p.button)->GetComponent<ResumeSortButton>()->Clicked();
    ASSERT_TRUE(RunUntil([&] { return popup->loaded; }));
    EXPECT_EQ(popup->SortOrder, p.order);
    EXPECT_EQ(RowNames(popup), p.rows);
  }
}

TEST_F(ResumePopupTest, TheSortButtonsReorderAfterTheSlideAndWaitForTheRenderToEnd) {
  // Zeta has the only diploma, Alpha was never played, and Mu was played, failed and has the only
  // crown. Each of the three orders therefore gives a different sequence.
  ResumePopup* popup = Open(Reply({{1, "Zeta", 1, 51}, {2, "Alpha"}, {3, "Mu", 0, 53, 1, 0, 1}}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->SortOrder, ResumePopupOrder::Diploma);
  EXPECT_EQ(RowNames(popup), (std::vector<std::string>{"Zeta", "Alpha", "Mu"}));

  GameObject::Find("SortByName")->GetComponent<ResumeSortButton>()->Clicked();
  // The flag drops within the click itself. That is what refuses the crown order pressed right
  // after it, so the list comes back sorted by name and not by whichever button came last.
  EXPECT_FALSE(popup->loaded);
  // A second order before the list is back is refused.
  GameObject::Find("SortByCrown")->GetComponent<ResumeSortButton>()->Clicked();
  RunFor(0.1);
  // It slides out to the left.
  EXPECT_LT(popup->JobsContainer->transform()->localPosition().x, -1);
  ASSERT_TRUE(RunUntil([&] { return popup->loaded; }));
  EXPECT_EQ(popup->SortOrder, ResumePopupOrder::Name);
  EXPECT_EQ(RowNames(popup), (std::vector<std::string>{"Alpha", "Mu", "Zeta"}));
  // The slide must end where it began; a leftover offset would add up with each new sorting.
  EXPECT_NEAR(popup->JobsContainer->transform()->localPosition().x, 0, 1e-3);

  // Goes through the backpack's script instead of a button, and the order has to reach the popup
  // all the same.
  popup->gameObject()->GetComponent<BackpackResume>()->SetSortOrder(ResumePopupOrder::Crown);
  ASSERT_TRUE(RunUntil([&] { return popup->loaded; }));
  // The crown leads and the others follow by name: Zeta's diploma does not lift it above Alpha.
  EXPECT_EQ(RowNames(popup), (std::vector<std::string>{"Mu", "Alpha", "Zeta"}));
  // The new rows draw at the list's order, above the stack's overlay.
  const auto* order = popup->JobsContainer->GetComponent<SetSortingOrder>();
  ASSERT_NE(order, nullptr);
  // The new rows get their drawing order in the frames after they are built, so it is read only
  // after a few have run.
  Frames(5);
  for (GameObject* row : popup->Rows())
    EXPECT_GE(row->GetComponent<engine::SpriteRenderer>()->sortingOrder, order->sortingOrder);
}

TEST_F(ResumePopupTest, AReplyOfAnotherShapeLeavesTheResumeHiddenAndClosable) {
  const struct {
    const char* name;
    std::string reply;
  } cases[] = {
      {"not JSON", "jobs!"},
      {"a list", "[1,2]"},
      {"no jobs", R"({"success":true,"code":0,"data":{}})"},
      {"jobs not a list", R"({"success":true,"code":0,"data":{"jobs":"none"}})"},
      {"an unreadable diploma",
       R"({"success":true,"code":0,"data":{"jobs":[{"id":1,"job_level":1,"success":"x","has_crown":0}]}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = TimesPosted(ResumePopup::kResumeScript);
    ResumePopup* popup = Open(c.reply, /*rendered=*/false);
    ASSERT_NE(popup, nullptr);
    // One request and no repeat, even for a body that is not JSON.
    EXPECT_EQ(TimesPosted(ResumePopup::kResumeScript), before + 1);
    // Longer than the second that rows wait before they appear, so a list that was merely late
    // would be noticed.
    RunFor(1.5);
    EXPECT_FALSE(Active(popup->Content));
    EXPECT_TRUE(popup->Rows().empty());
    EXPECT_FALSE(popup->loaded);
    // Re-sorting an empty résumé does nothing.
    popup->SetSortOrder(ResumePopupOrder::Name);
    // Sorting is refused while loaded is false, and with no rows that flag never rises, so the
    // order keeps its starting value. Closing still has to work.
    EXPECT_EQ(popup->SortOrder, ResumePopupOrder::Diploma);
    Close(popup);
  }
}

TEST_F(ResumePopupTest, AJobRowDrawsItsDiplomaAsThePlayerHoldsIt) {
  GameObject* root = GameObject::Create("Rows");
  // The jobs are filled by position as id, user job, level, name, diploma and crown. A user job of
  // 0 means never played: {3, 0, 1, "Baker", false, false} gets neither mark and is faded, while
  // Porter with user job 11 gets the fail mark at full strength. The diploma picture is named by
  // result and level, so a failed level 3 is "ResumeDiplomaFail3".
  const struct {
    const char* name;
    ResumeJob job;
    bool complete;
    bool successMark;
    bool failMark;
    const char* diploma;
    float alpha;
  } cases[] = {
      {"earned", {1, 10, 2, "Guide", true, true}, true, true, false, "ResumeDiplomaSuccess2", 1},
      {"played, failed",
       {2, 11, 3, "Porter", false, false},
       false,
       false,
       true,
       "ResumeDiplomaFail3",
       1},
      {"never played",
       {3, 0, 1, "Baker", false, false},
       false,
       false,
       false,
       "ResumeDiplomaFail1",
       kResumeUnplayedAlpha},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResumeJobScript* row = ResumeJobScript::Build(root->transform(), c.name);
    row->SetJob(c.job);
    EXPECT_EQ(row->NameText->text, c.job.Name);
    EXPECT_EQ(Active(row->Crown), c.job.Crown);
    EXPECT_EQ(Active(row->CompleteBackground), c.complete);
    EXPECT_EQ(Active(row->IncompleteBackground), !c.complete);
    EXPECT_EQ(Active(row->SuccessMark), c.successMark);
    EXPECT_EQ(Active(row->FailMark), c.failMark);
    ASSERT_TRUE(row->Diploma->sprite);
    EXPECT_EQ(row->Diploma->sprite->name, c.diploma);
    EXPECT_FLOAT_EQ(row->Alpha->alpha, c.alpha);
    EXPECT_TRUE(row->initiated);
  }
}

TEST_F(ResumePopupTest, AChainFadesWholeWhenItsFirstLevelWasNeverPlayedElseOnlyTheUnplayedLevel) {
  GameObject* root = GameObject::Create("Rows");
  // A played level gets user job 100 + level and an unplayed one 0, because Played() depends on
  // that id and not on a flag of its own.
  const auto job = [](int level, bool earned, bool played) {
    return ResumeJob{level, played ? 100 + level : 0, level, "L" + std::to_string(level), earned,
                     false};
  };
  const struct {
    const char* name;
    ResumeJob j1, j2, j3;
    float row;
    float levels[3];
    bool nameSuccess;
  } cases[] = {
      {"level 1 never played",
       job(1, false, false),
       job(2, false, false),
       job(3, false, false),
       kResumeUnplayedAlpha,
       {1, kResumeUnplayedAlpha, kResumeUnplayedAlpha},
       false},
      {"level 3 never played",
       job(1, true, true),
       job(2, false, true),
       job(3, false, false),
       1,
       {1, 1, kResumeUnplayedAlpha},
       false},
      {"all earned",
       job(1, true, true),
       job(2, true, true),
       job(3, true, true),
       1,
       {1, 1, 1},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResumeChainJob chain;
    chain.JobChainId = 4;
    chain.Name = "Guides";
    chain.Job1 = c.j1;
    chain.Job2 = c.j2;
    chain.Job3 = c.j3;
    ResumeChainJobScript* row = ResumeChainJobScript::Build(root->transform(), c.name);
    // The chain is copied together from the three levels first, as the row takes its marks, its
    // fades and the state of its name from them in one go.
    row->SetJob(chain, false);
    EXPECT_FALSE(row->FromLeft);
    EXPECT_EQ(row->NameText->text, "Guides");
    EXPECT_FLOAT_EQ(row->Alpha->alpha, c.row);
    for (size_t n = 0; n < 3; ++n) {
      SCOPED_TRACE(n + 1);
      EXPECT_FLOAT_EQ(row->Levels[n].Alpha->alpha, c.levels[n]);
      const ResumeJob& j = n == 0 ? c.j1 : n == 1 ? c.j2 : c.j3;
      EXPECT_EQ(Active(row->Levels[n].SuccessBackground), j.Earned);
      EXPECT_EQ(Active(row->Levels[n].FailedBackground), !j.Earned);
      // The red background and the fail mark are separate: each level without a diploma has the
      // background, but the mark needs a level that was actually played.
      EXPECT_EQ(Active(row->Levels[n].FailMark), j.Played() && !j.Earned);
      EXPECT_EQ(row->Levels[n].Diploma->sprite->name,
                std::string(j.Earned ? "ResumeDiplomaSuccess" : "ResumeDiplomaFail") +
                    std::to_string(n + 1));
    }
    EXPECT_EQ(Active(row->NameSuccessBackground), c.nameSuccess);
    EXPECT_EQ(Active(row->NameFailedBackground), !c.nameSuccess);
  }
}

TEST_F(ResumePopupTest, RowsDrawTheirContentOnlyInsideTheVisibleBand) {
  GameObject* root = GameObject::Create("Rows");
  ResumeJobScript* row = ResumeJobScript::Build(root->transform(), "Row");
  row->SetJob({1, 5, 1, "Guide", true, false});
  row->gameObject()->SetActive(true);
  const struct {
    float y;
    bool shown;
  } cases[] = {{0, true}, {5, true}, {5.01f, false}, {-5, true}, {-6, false}, {4.9f, true}};
  // The band reaches from -5 to 5 with both ends inside: 5 is shown and 5.01 is not. The last case
  // moves back to 4.9 after a hidden position, so the content must also be switched on again and
  // not just off.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    row->transform()->set_position({0, c.y, 0});
    // Moving the row changes nothing by itself; the band is checked when a frame runs.
    Frames(1);
    EXPECT_EQ(Active(row->Content), c.shown);
  }
}

TEST_F(ResumePopupTest, TappingAJobPutsItsKeysAndOpensItsPopup) {
  // Needed although the test only looks at the keys, because the popup opened by the tap asks for
  // the job's locations.
  Answer(kLocations, LocationsReply(R"({"pointer_type":"WORLD"})"));
  GameObject* root = GameObject::Create("Rows");
  ResumeJobScript* row = ResumeJobScript::Build(root->transform(), "Row");
  // The user job is 0, and that alone makes job_played "0" below.
  row->SetJob({7, 0, 2, "Porter", false, false});
  RunFor(0.5);
  row->Clicked();
  const auto bundle = ParameterPassing::GetParameterBundle();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->at("job_id"), "7");
  EXPECT_EQ(bundle->at("job_level"), "2");
  EXPECT_EQ(bundle->at("job_played"), "0");
  EXPECT_EQ(bundle->at("job_success"), "0");
  EXPECT_EQ(bundle->at("job_name"), "Porter");
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(ResumeJobPopup::kSceneName) != nullptr; }));

  ResumeChainJob chain;
  chain.Job1 = ResumeJob{31, 1, 1, "One", true, false};
  chain.Job2 = ResumeJob{32, 2, 2, "Two", true, false};
  chain.Job3 = ResumeJob{33, 0, 3, "Three", false, false};
  ResumeChainJobScript* chainRow = ResumeChainJobScript::Build(root->transform(), "Chain");
  chainRow->SetJob(chain, true);
  // Levels are numbered from 1 to 3 for a click. The numbers on either side, 0 and 4, must leave
  // the bundle as it was, so job_id is still the 7 of the row tapped before.
  for (const int other : {0, 4}) chainRow->Clicked(other);
  EXPECT_EQ(ParameterPassing::GetParameterBundle()->at("job_id"), "7");
  // Index 1 in Levels is level 2, so the button has to hand over Job2, with id 32. An index passed
  // on as a level would give job 31 instead.
  chainRow->Levels[1].Root->GetComponent<ResumeChainJobButtonScript>()->Clicked();
  const auto chained = ParameterPassing::GetParameterBundle();
  EXPECT_EQ(chained->at("job_id"), "32");
  EXPECT_EQ(chained->at("job_level"), "2");
  EXPECT_EQ(chained->at("job_played"), "1");
  EXPECT_EQ(chained->at("job_success"), "1");
  EXPECT_EQ(chained->at("job_name"), "Two");
}

TEST_F(ResumePopupTest, TheJobPopupShowsItsDiplomaWhereItIsOfferedAndItsName) {
  const struct {
    const char* played;
    const char* success;
    const char* diploma;
    bool successStamp;
    bool failStamp;
  } cases[] = {
      {"1", "1", "ResumeDiplomaSuccess2", true, false},
      {"1", "0", "ResumeDiplomaFail2", false, true},
      {"0", "0", "ResumeDiplomaFail2", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.played) + c.success);
    const int before = TimesPosted(kLocations);
    engine::Ref<GameObject> root =
        OpenJob({{"job_id", "12"},
                 {"job_level", "2"},
                 {"job_played", c.played},
                 {"job_success", c.success},
                 {"job_name", "Porter"}},
                LocationsReply(R"({"pointer_type":"LOCATION","location_name":"P"},)"
                               R"({"pointer_type":"LOCATION","location_name":"R"})"));
    ASSERT_TRUE(root);
    ASSERT_EQ(TimesPosted(kLocations), before + 1);
    EXPECT_EQ(Calls(kLocations).back().Field("j"), "12");
    auto* popup = root->GetComponent<ResumeJobPopup>();
    EXPECT_TRUE(Active(popup->Content));
    EXPECT_EQ(popup->NameText->text, "Porter");
    // Two places are joined by the "and" term and put into the slot of "Available in [0]".
    EXPECT_EQ(popup->LocationsText->text, "Available in P and R");
    EXPECT_EQ(popup->Diploma->sprite->name, c.diploma);
    EXPECT_EQ(Active(popup->SuccessStamp), c.successStamp);
    EXPECT_EQ(Active(popup->FailStamp), c.failStamp);
    // The toplist has the job and may load a second after the content shows.
    ASSERT_TRUE(popup->Toplist);
    EXPECT_EQ(popup->Toplist->JobId, 12);
    EXPECT_EQ(popup->Toplist->JobLevel, 2);
    // The toplist knows its job at once but may not ask for anything yet; permission follows a
    // second after the content appears.
    EXPECT_FALSE(popup->Toplist->AllowLoad);
    RunFor(1.1);
    EXPECT_TRUE(popup->Toplist->AllowLoad);
    // The reference has to be gone before the next round, or the lookup by name could find this
    // popup instead of the new one.
    CloseJob(root);
  }
}

TEST_F(ResumePopupTest, TheJobPopupsToplistAsksForTheJobsFriendsOnceThePopupAllowsIt) {
  // The order counts: a registered player first, then the social network started and ready, then
  // the connected preference and a friend, and only after that the popup. The toplist picks its
  // connected side when it opens.
  ASSERT_TRUE(RegisterInStartCity());
  FacebookMethods::ActivateApp();
  ASSERT_TRUE(RunUntil([] { return FacebookMethods::Initiated(); }, 20));
  engine::PlayerPrefs::SetInt(JobToplistController::kConnectedPref, 1);
  platform::SocialNetworkStandIn::Current().friends.push_back({"20001000001", "Ann", "", false});
  // Without job_played and job_success the popup still shows its content, so these two keys are
  // optional, unlike job_id.
  engine::Ref<GameObject> root =
      OpenJob({{"job_id", "5"}, {"job_level", "1"}, {"job_name", "Forum guide"}},
              LocationsReply(R"({"pointer_type":"LOCATION","location_name":"Rome"})"));
  ASSERT_TRUE(root);
  auto* popup = root->GetComponent<ResumeJobPopup>();
  ASSERT_TRUE(Active(popup->Content));
  EXPECT_TRUE(popup->Toplist->Connected->gameObject()->activeInHierarchy());
  // The popup is open and the toplist is in view, yet no request has gone out; the wait that
  // follows covers the second until AllowLoad is set.
  EXPECT_FALSE(Posted(JobToplistFriends::kJobScript));
  ASSERT_TRUE(RunUntil([this] { return Posted(JobToplistFriends::kJobScript); }, 20));
  EXPECT_EQ(Calls(JobToplistFriends::kJobScript).back().Field("j"), "5");
}

TEST_F(ResumePopupTest, TheJobPopupClosesOnARefusalOrWithoutAJobAndStaysHiddenOnAnUnreadableReply) {
  const Bundle job{{"job_id", "12"}, {"job_level", "1"}, {"job_name", "Porter"}};
  const struct {
    const char* name;
    Bundle bundle;
    std::string reply;
    bool open;
  } cases[] = {
      {"refused", job, R"({"success":false,"code":2})", false},
      {"no object", job, "[]", false},
      {"no job id", {{"job_level", "1"}}, LocationsReply(""), false},
      {"job id not a number", {{"job_id", "12x"}}, LocationsReply(""), false},
      {"no locations list", job, R"({"success":true,"code":0,"data":{}})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the case that lacks a job id would find the "12" of the case before it and open
    // normally.
    for (const char* key : {"job_id", "job_level", "job_name"})
      ParameterPassing::ClearParameter(key);
    engine::Ref<GameObject> root = OpenJob(c.bundle, c.reply);
    RunFor(0.5);
    // The reference converts to false once its object is destroyed, so this compares "still there"
    // with what the case expects.
    EXPECT_EQ(static_cast<bool>(root), c.open);
    if (root) {
      EXPECT_FALSE(Active(root->GetComponent<ResumeJobPopup>()->Content));
      CloseJob(root);
    }
  }
}

TEST_F(ResumePopupTest, ARegisteredPlayersResumeComesFromTheBackend) {
  const std::string uid = GiveLoggedInPlayer(1'700'000'000, 40);
  ASSERT_FALSE(uid.empty());
  auto& db = server().Db();
  // The player is known here only by the device's uid, while held jobs belong to an account, so
  // the account is looked up through the devices table.
  const int64_t account =
      db.Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
          .at(0)["account_id"]
          .get<int64_t>();
  // Won the Pizza baker, failed the Fountain guide, holds the Trattoria host.
  for (const auto& [jobId, played, success] :
       {std::tuple{6, 1, 1}, std::tuple{15, 1, 0}, std::tuple{16, 0, 0}})
    db.Execute(
        "INSERT INTO user_jobs (account_id, job_id, city_id, hired_at, played, success) "
        "VALUES (?, ?, 6, 0, ?, ?)",
        {account, int64_t{jobId}, int64_t{played}, int64_t{success}});
  // No reply is prepared, so the backend builds the list from the rows inserted above.
  ResumePopup* popup = Open("");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->JobsCollectedText->text, "1 of 3");
  // The diploma comes first; the other two follow by name, the failed job and the unplayed one
  // alike.
  ASSERT_EQ(RowNames(popup),
            (std::vector<std::string>{"Pizza baker", "Fountain guide", "Trattoria host"}));
  std::vector<GameObject*> rows = popup->Rows();
  EXPECT_TRUE(Active(rows[0]->GetComponent<ResumeJobScript>()->SuccessMark));
  EXPECT_TRUE(Active(rows[1]->GetComponent<ResumeJobScript>()->FailMark));
  // The fade proves that holding a job is not enough: with played at 0 the row is drawn as never
  // played.
  EXPECT_FLOAT_EQ(rows[2]->GetComponent<ResumeJobScript>()->Alpha->alpha, kResumeUnplayedAlpha);
}

TEST_F(ResumePopupTest, TheCityMenusButtonOpensTheResume) {
  GameObject* city = GameObject::Create("City");
  // The menu has to exist before the button is built, since the button is hung under "CityMenu"
  // and not directly under the city.
  GameObject::Create("CityMenu", city->transform());
  BuildResumeMenuButton(city);
  GameObject* button = GameObject::Find("ResumeButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->transform()->parent()->gameObject()->name(), "CityMenu");
  RunFor(0.5);
  button->GetComponent<OpenPopupButton>()->Clicked();
  EXPECT_TRUE(RunUntil([] { return GameObject::Find(ResumePopup::kSceneName) != nullptr; }));
}

}  // namespace
