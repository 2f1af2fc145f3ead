// The rows of a promotion's popup scene, a job's toplist of friends and the
// boost given to a player who may stop playing. A reply the step cannot use
// is told, nothing is shown or granted from it, a grant is never lost nor
// doubled, and the same step works once the backend answers again.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobToplistConnected.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/JobToplistFriend.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/CrossPromoPopup.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/PopupsManager.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;
// A promotion the backend knows.
constexpr const char* kTag = "harbour_hustle";

// The promotion's scene is asked when its popup opens; a reply without
// the scene opens nothing, and the next opening reaches the popup's bundle.
BAD_REPLY_DRIVER(CrossPromoPopup::kSceneScript) {
  const char* script = CrossPromoPopup::kSceneScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  const int bundles = test.TimesPosted(PopupsManager::kAssetBundleScript);
  test.Spoil(script, kind, std::nullopt);
  CrossPromoPopup::ShowTag(kTag);
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) >= 1; }, kLimit));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_EQ(test.TimesPosted(PopupsManager::kAssetBundleScript), bundles)
      << "no popup from the spoiled reply";
  // The way on: the next opening asks for the scene's bundle.
  const int asked = test.TimesPosted(script);
  CrossPromoPopup::ShowTag(kTag);
  EXPECT_TRUE(test.RunUntil(
      [&] { return test.TimesPosted(PopupsManager::kAssetBundleScript) > bundles; }, kLimit));
  EXPECT_EQ(test.TimesPosted(script), asked + 1);
  test.Settle();
  test.ExpectTotalsAsTheServers();
}

// A player logged in to the social network, with a friend who plays.
void SocialPlayer(BadReplyTest& test) {
  ASSERT_TRUE(test.RegisterInStartCity());
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  FirebaseManager::EnsureCreated();
  auto& social = platform::SocialNetworkStandIn::Current();
  social.user = {"fb-me", "Ada", "Row", "ada.row@example.com", ""};
  social.friends.push_back({"fb-friend", "Bea", "", false});
  FacebookMethods::ActivateApp();
  ASSERT_TRUE(test.RunUntil([] { return FacebookMethods::Initiated(); }, kLimit));
  engine::PlayerPrefs::SetInt(FacebookMethods::kConnectedPref, 1);
}

JobToplistController* JobList() {
  JobToplistController* toplist = JobToplistController::Build(GameObject::Create("ToplistHost"));
  toplist->JobId = 1;
  toplist->souvenirJob = false;
  toplist->gameObject()->SetActive(true);
  toplist->AllowLoad = true;
  return toplist;
}

// A job's toplist of friends: a list that cannot be used closes the
// indicator and is told; the next list draws.
BAD_REPLY_DRIVER(JobToplistFriends::kJobScript) {
  const char* script = JobToplistFriends::kJobScript;
  ASSERT_NO_FATAL_FAILURE(SocialPlayer(test));
  CameraHandler::BuildRig();
  const int before = test.TimesPosted(script);
  test.Spoil(script, kind, std::nullopt);
  JobToplistController* toplist = JobList();
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > before; }, kLimit));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(toplist->IsLoading());
  if (JobToplistConnected* panel = toplist->Connected.get()) {
    EXPECT_TRUE(panel->Rows().empty()) << "no rows from the spoiled reply";
    ASSERT_TRUE(panel->LoadingTimeglass);
    EXPECT_TRUE(panel->LoadingTimeglass->GetBool(JobToplistConnected::kCloseParameter))
        << "the loading indicator closes";
  }
  engine::Destroy(GameObject::Find("ToplistHost"));
  test.Frames(1);
  // The way on: the next list draws.
  JobToplistController* next = JobList();
  EXPECT_TRUE(
      test.RunUntil([next] { return next->Connected && next->Connected->Drawn(); }, kLimit));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

int64_t Boosts(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT COUNT(*) AS n FROM churn_boosts WHERE account_id = ?", {test.account_});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// The boost is granted by the backend: a reply the client cannot use is
// asked again under its request id, then told, and the totals are the
// backend's; asked again later, it is granted once and shown.
BAD_REPLY_DRIVER(CurrencyManager::kChurnBoostScript) {
  const char* script = CurrencyManager::kChurnBoostScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(script, kind, std::nullopt);
  CurrencyManager::LoadChurnBoost();
  test.Settle();
  test.Heal();
  EXPECT_GE(test.TimesPosted(script), 2) << "the grant is asked again";
  test.ExpectToldAndClosed(script);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(Boosts(test), 0);
  // Only the first try spoiled: its retry under the same request id is
  // answered, and the boost is granted once and shown.
  test.Spoil(script, kind, 1);
  CurrencyManager::LoadChurnBoost();
  test.Settle();
  test.Heal();
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "the retry was answered";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 100 + backend::RewardScripts::kChurnBoostCoins)
      << "the backend's boost, once";
  EXPECT_EQ(Boosts(test), 1);
  // Asked once more it is not due, and nothing changes.
  CurrencyManager::LoadChurnBoost();
  test.Settle();
  EXPECT_EQ(test.ServerTotals().coins, 100 + backend::RewardScripts::kChurnBoostCoins);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
