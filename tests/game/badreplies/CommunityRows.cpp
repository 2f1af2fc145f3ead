// The community's rows: the start data the hub reads when it opens, the
// list of the player's finished jobs and the naming of a new job. A reply the view cannot use is
// told; the hub keeps its entry buttons (or the way back to them) and the same step works once the
// backend answers again.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityCreateJob.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityFinishedJobs.h"
#include "game/ui/GeneralInputTextField.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
bool Shown(const engine::Ref<GameObject>& o) { return Shown(o.get()); }

void Click(const std::string& name) {
  GameObject* o = GameObject::Find(name);
  ASSERT_NE(o, nullptr) << name;
  o->SendMessage("Clicked");
}

CommunityController* OpenHub(BadReplyTest& test) {
  engine::SceneManager::LoadScene(CommunityController::kSceneName);
  if (!test.RunUntil([] { return engine::FindObjectOfType<CommunityController>() != nullptr; },
                     kLimit))
    return nullptr;
  return engine::FindObjectOfType<CommunityController>();
}

// An unfinished job of the player's, which the start data lists.
void UnfinishedJob(BadReplyTest& test) {
  test.server().Db().Execute(
      "INSERT INTO community_jobs (account_id, name, created_at) VALUES (?, 'Trains', 0)",
      {test.account_});
}

BAD_REPLY_DRIVER(CommunityController::kStartViewScript) {
  const char* script = CommunityController::kStartViewScript;
  ASSERT_TRUE(test.RegisterInStartCity()) << "the community is for registered players";
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  UnfinishedJob(test);
  test.Spoil(script, kind, std::nullopt);
  CommunityController* hub = OpenHub(test);
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) >= 1; }, kLimit));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(hub->UnfinishedJobsNumber, 0) << "no badge from the spoiled reply";
  EXPECT_TRUE(Shown(hub->StartView)) << "the entry buttons stay";
  EXPECT_TRUE(Shown(hub->CityButton)) << "the way back to the city stays";
  // The way on: the start view read again lists the job.
  hub->ShowStartMenu();
  test.Settle();
  EXPECT_EQ(hub->UnfinishedJobsNumber, 1);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(CommunityFinishedJobs::kScript) {
  const char* script = CommunityFinishedJobs::kScript;
  ASSERT_TRUE(test.RegisterInStartCity()) << "the community is for registered players";
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  CommunityController* hub = OpenHub(test);
  ASSERT_NE(hub, nullptr);
  test.Settle();
  test.Spoil(script, kind, std::nullopt);
  ASSERT_NO_FATAL_FAILURE(Click("FinishedJobsButton"));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(Shown(hub->FinishedJobsView)) << "no list from the spoiled reply";
  EXPECT_TRUE(Shown(hub->GoToStartViewButton)) << "the way back to the start view";
  // The way on: back to the start view, and the list opens.
  hub->ShowStartMenu();
  test.Settle();
  ASSERT_NO_FATAL_FAILURE(Click("FinishedJobsButton"));
  EXPECT_TRUE(test.RunUntil([&] { return Shown(hub->FinishedJobsView); }, kLimit));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

int64_t Jobs(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT COUNT(*) AS n FROM community_jobs WHERE account_id = ?", {test.account_});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// The naming view of a new job, the name typed as a player types it.
void NameJob(BadReplyTest& test, CommunityController* hub) {
  hub->ShowStartMenu();
  test.Settle();
  ASSERT_NO_FATAL_FAILURE(Click("CreateButton"));
  ASSERT_NO_FATAL_FAILURE(Click("CreateJobButton"));
  GameObject* button = GameObject::Find("CreateNewJobButton");
  ASSERT_NE(button, nullptr);
  auto* namer = button->GetComponent<CommunityCreateJob>();
  ASSERT_TRUE(namer && namer->JobNameField);
  namer->JobNameField->ResetField();
  namer->JobNameField->gameObject()->SendMessage("Clicked");
  test.Frames(1);
  test.world().input().TypeText("Trains");
  test.Frames(1);
  namer->JobNameField->SetSelected(false);
  button->SendMessage("Clicked");
  test.Settle();
}

BAD_REPLY_DRIVER(CommunityCreateJob::kScript) {
  const char* script = CommunityCreateJob::kScript;
  ASSERT_TRUE(test.RegisterInStartCity()) << "the community is for registered players";
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  CommunityController* hub = OpenHub(test);
  ASSERT_NE(hub, nullptr);
  test.Settle();
  test.Spoil(script, kind, std::nullopt);
  ASSERT_NO_FATAL_FAILURE(NameJob(test, hub));
  test.Heal();
  EXPECT_GE(test.TimesPosted(script), 1);
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(Shown(hub->ContentCreating ? hub->ContentCreating->gameObject() : nullptr))
      << "no writer for a job the backend did not make";
  EXPECT_TRUE(Shown(hub->GoToStartViewButton)) << "the way back to the start view";
  EXPECT_EQ(Jobs(test), 0);
  // The way on: back to the start view, and the job is named again.
  ASSERT_NO_FATAL_FAILURE(NameJob(test, hub));
  EXPECT_TRUE(test.RunUntil(
      [&] { return Shown(hub->ContentCreating ? hub->ContentCreating->gameObject() : nullptr); },
      kLimit));
  EXPECT_EQ(Jobs(test), 1) << "one job made";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
