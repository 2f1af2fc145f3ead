// The rows of job lists: a wheel band's job of the day, the category's job
// list, and where a résumé job is offered. A reply that cannot be used is
// told, nothing of it is kept (today's job is cached only when usable), the
// caller hears of it or the popup closes, and the next ask brings the jobs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BadReplies.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/ParameterPassing.h"
#include "game/jobs/JobCategoryModel.h"
#include "game/jobs/ResumeJobPopup.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr int64_t kCategory = 5;

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

BAD_REPLY_DRIVER(JobCategoryModel::kJobInCategoryScript) {
  const char* script = JobCategoryModel::kJobInCategoryScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(
        R"({"success":true,"code":"0","data":{"id":"9","local_name":"Guide"}})",
        backend::kJsonType);
  });
  engine::PlayerPrefs::DeleteKey(JobCategoryModel::CacheKey(kCategory));
  auto ask = [&test]() -> std::optional<std::optional<JobModel>> {
    std::optional<std::optional<JobModel>> got;
    JobCategoryModel::GetJobInCategory(kCategory,
                                       [&got](const std::optional<JobModel>& job) { got = job; });
    if (!test.RunUntil([&got] { return got.has_value(); }, 15)) return std::nullopt;
    test.Settle();
    return got;
  };

  test.Spoil(script, kind, std::nullopt);
  const auto spoiled = ask();
  test.Heal();
  ASSERT_TRUE(spoiled.has_value()) << "the band never hears back";
  EXPECT_FALSE(spoiled->has_value());
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(JobCategoryModel::CacheKey(kCategory)))
      << "a reply without a job was kept for the day";
  test.ExpectTotalsAsTheServers();

  // The way on: the next ask brings today's job and keeps it.
  const auto healed = ask();
  ASSERT_TRUE(healed.has_value() && healed->has_value());
  EXPECT_EQ((*healed)->Id, 9);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(JobCategoryModel::CacheKey(kCategory)));
  EXPECT_EQ(ErrorPopup(), nullptr);
}

BAD_REPLY_DRIVER(JobCategoryModel::kJobsScript) {
  const char* script = JobCategoryModel::kJobsScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(R"({"success":true,"code":0,"data":[{"id":5},{"id":9}]})",
                                backend::kJsonType);
  });
  auto category = JobCategoryModel::Parse(Json::parse(R"({"id": 1, "name": "Guides"})"));
  ASSERT_TRUE(category);
  // Every answer the caller hears, kept beyond one ask: a filled list
  // answers at once and again when its refresh comes.
  using Answer = std::optional<std::vector<int64_t>>;
  auto answers = std::make_shared<std::vector<Answer>>();
  auto ask = [&test, &category, answers]() -> std::optional<Answer> {
    const size_t before = answers->size();
    category->GetJobs([answers](const std::vector<JobModel>* jobs) {
      if (!jobs) {
        answers->emplace_back();
        return;
      }
      std::vector<int64_t> ids;
      for (const auto& job : *jobs) ids.push_back(job.Id);
      answers->emplace_back(ids);
    });
    test.RunUntil([&category] { return !category->fetchingJobs; }, 15);
    test.Settle();
    if (answers->size() == before) return std::nullopt;
    return answers->back();
  };

  test.Spoil(script, kind, std::nullopt);
  const auto spoiled = ask();
  test.Heal();
  ASSERT_TRUE(spoiled.has_value()) << "the caller never hears back";
  EXPECT_FALSE(spoiled->has_value());
  EXPECT_FALSE(category->fetchingJobs) << "the next ask would do nothing";
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();

  // The way on: the next ask brings the list.
  const auto healed = ask();
  ASSERT_TRUE(healed.has_value() && healed->has_value());
  EXPECT_EQ(**healed, (std::vector<int64_t>{5, 9}));
  EXPECT_EQ(ErrorPopup(), nullptr);
}

// The résumé's job popup cannot read where its job is offered: told, it
// shows nothing and closes (by itself, or as the player closes it), and the
// next opening shows the locations.
BAD_REPLY_DRIVER(ResumeJobPopup::kJobLocationsScript) {
  const char* script = ResumeJobPopup::kJobLocationsScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(
        R"({"success":true,"code":0,"data":{"locations":[{"pointer_type":"WORLD"}]}})",
        backend::kJsonType);
  });
  auto open = [&test]() -> engine::Ref<engine::GameObject> {
    test.RunFor(0.5);
    for (const auto& [key, value] : Bundle{{ResumeJobPopup::kJobIdKey, "12"},
                                           {ResumeJobPopup::kJobLevelKey, "1"},
                                           {ResumeJobPopup::kJobNameKey, "Porter"}})
      ParameterPassing::PutParameter(key, value);
    PopupsManager::Instance()->ShowPopup(ResumeJobPopup::kSceneName);
    test.Frames(3);
    engine::Ref<engine::GameObject> root(engine::GameObject::Find(ResumeJobPopup::kSceneName));
    test.Settle();
    test.RunFor(1);
    return root;
  };
  auto shown = [](const engine::Ref<engine::GameObject>& root) {
    auto* popup = root ? root->GetComponent<ResumeJobPopup>() : nullptr;
    return popup && popup->Content && popup->Content->activeSelf();
  };

  test.Spoil(script, kind, std::nullopt);
  engine::Ref<engine::GameObject> root = open();
  test.Heal();
  EXPECT_FALSE(shown(root)) << "locations shown from a reply without them";
  test.ExpectToldAndClosed(script);
  if (root) {
    // The player closes the empty popup.
    test.RunUntil([] { return !PopupsManager::Instance()->blockClicks; }, 5);
    PopupsManager::Instance()->ClosePopup(root.get());
    EXPECT_TRUE(test.RunUntil([&root] { return !root; }, 5)) << "the popup cannot be closed";
  }
  test.ExpectTotalsAsTheServers();

  // The way on: the next opening shows where the job is offered.
  root = open();
  EXPECT_TRUE(shown(root));
  EXPECT_EQ(ErrorPopup(), nullptr);
}

}  // namespace
