// The rows of the player's record and his friends: the user-data record's
// load and save, the friends who walk the city and the souvenir's friends'
// toplist. A reply the step cannot use is told; nothing is taken from it,
// a save not confirmed is sent again, no loading indicator stays up, and
// the same step works once the backend answers again.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/WalkingPersonScript.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/jobs/JobToplistConnected.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/JobToplistFriend.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/CityHUD.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;

// A reply that says "success" with code 0 and carries no data object.
bool SaysSuccess(const BadReply& kind) {
  return std::string(kind.name) == "DataNull" || std::string(kind.name) == "WrongType";
}

UserDataManager* Manager() { return UserDataManager::Instance(); }

bool Load(BadReplyTest& test) {
  UserDataManager::Init();
  return test.RunUntil([] { return !Manager()->pendingInit; }, kLimit);
}

std::optional<std::string> StoredRecord(BadReplyTest& test) {
  const auto rows = test.server().Db().Query("SELECT record FROM user_data WHERE account_id = ?",
                                             {test.account_});
  if (rows.empty()) return std::nullopt;
  return rows[0]["record"].get<std::string>();
}

// The record is loaded once a session; a load that could not be used takes
// nothing, writes nothing, and the next start of the city loads it.
BAD_REPLY_DRIVER(UserDataManager::kLoadScript) {
  const char* script = UserDataManager::kLoadScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  const std::string record = R"({"Piggybank":{"Amount":1200},"Pass":null,"Trips":null})";
  test.server().Db().Execute(
      "INSERT INTO user_data (account_id, record, saved_at) VALUES (?, ?, 0)",
      {test.account_, record});
  test.Spoil(script, kind, std::nullopt);
  ASSERT_TRUE(Load(test));
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(UserDataManager::Initialized()) << "nothing loaded from the spoiled reply";
  EXPECT_EQ(UserDataManager::AdditionalData(), nullptr);
  // Features that change the record change nothing while none is loaded.
  UserDataManager::SetDirty(true);
  test.Settle();
  EXPECT_EQ(StoredRecord(test), record) << "the stored record is not overwritten";
  // The way on: the next load takes the stored record.
  ASSERT_TRUE(Load(test));
  EXPECT_TRUE(UserDataManager::Initialized());
  ASSERT_NE(UserDataManager::GetPiggybankData(), nullptr);
  EXPECT_EQ(UserDataManager::GetPiggybankData()->Amount, 1200);
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

// A write whose reply is not the backend's "done" keeps the record dirty,
// and the next write sends it whole.
BAD_REPLY_DRIVER(UserDataManager::kSaveScript) {
  const char* script = UserDataManager::kSaveScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  ASSERT_TRUE(Load(test));
  ASSERT_TRUE(UserDataManager::Initialized());
  const auto before = StoredRecord(test);
  UserDataManager::ResetPassData(2);
  test.Spoil(script, kind, std::nullopt);
  UserDataManager::SetDirty(true);
  test.Settle();
  test.Heal();
  EXPECT_EQ(StoredRecord(test), before) << "the spoiled write stored nothing";
  if (SaysSuccess(kind)) {
    // The backend's own "done" carries no data either: it is taken.
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  } else {
    test.ExpectToldAndClosed(script);
    EXPECT_TRUE(Manager()->IsDirty) << "the record is sent again";
  }
  // The way on: the next write stores the record as the client holds it.
  UserDataManager::ResetPassData(3);
  Manager()->SaveAdditionalData(true);
  test.Settle();
  EXPECT_FALSE(Manager()->IsDirty);
  EXPECT_EQ(StoredRecord(test), UserDataManager::AdditionalData()->ToJson().dump());
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

void SocialPlayer(BadReplyTest& test) {
  // At night: by day the start city's onboarding opens its first job over
  // the city, which keeps the HUD away whatever the friends' list does.
  test.server().accounts().SetClock([] { return testing_support::kNoon + 12 * 3600; });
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

bool CityStarted(BadReplyTest& test) {
  return test.RunUntil(
      [] {
        return CityController::Instance() && CityController::Instance()->initiated &&
               CityHUD::Instance() && !CityHUD::Instance()->hidden;
      },
      kLimit);
}

// The friends who play walk the city; a list that cannot be used is told
// and the city goes on without them.
BAD_REPLY_DRIVER(CityController::kCityFriendsScript) {
  const char* script = CityController::kCityFriendsScript;
  ASSERT_NO_FATAL_FAILURE(SocialPlayer(test));
  const int before = test.TimesPosted(script);
  test.Spoil(script, kind, std::nullopt);
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  ASSERT_TRUE(CityStarted(test));
  ASSERT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > before; }, kLimit))
      << "the city asks for the friends";
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(CityHUD::Instance()->hidden) << "the city goes on";
  for (auto* walker : engine::FindObjectsOfType<WalkingPersonScript>())
    EXPECT_FALSE(walker->AssignedFacebook) << "nobody walks as a friend from the spoiled list";
  // The way on: the next visit of the city asks again and is answered.
  const int asked = test.TimesPosted(script);
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  ASSERT_TRUE(CityStarted(test));
  EXPECT_TRUE(test.RunUntil([&] { return test.TimesPosted(script) > asked; }, kLimit));
  test.Settle();
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

JobToplistController* SouvenirList() {
  JobToplistController* toplist = JobToplistController::Build(GameObject::Create("ToplistHost"));
  toplist->JobId = 1;
  toplist->souvenirJob = true;
  toplist->gameObject()->SetActive(true);
  toplist->AllowLoad = true;
  return toplist;
}

// The souvenir's toplist of friends: a list that cannot be used closes the
// indicator and is told; the next list draws.
BAD_REPLY_DRIVER(JobToplistFriends::kSouvenirScript) {
  const char* script = JobToplistFriends::kSouvenirScript;
  ASSERT_NO_FATAL_FAILURE(SocialPlayer(test));
  CurrencyManager::SetTrekvaleDay(20);
  CameraHandler::BuildRig();
  const int before = test.TimesPosted(script);
  test.Spoil(script, kind, std::nullopt);
  JobToplistController* toplist = SouvenirList();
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
  JobToplistController* next = SouvenirList();
  EXPECT_TRUE(
      test.RunUntil([next] { return next->Connected && next->Connected->Drawn(); }, kLimit));
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr);
  test.ExpectTotalsAsTheServers();
}

}  // namespace
