// The rows of the scripts whose reply the game does not use: analytics of
// the SDK service, the error report, the push token, the seen notice, the
// activity report and the referrer. A bad reply changes nothing the player
// sees beyond the request client's own popup, which closes; the SDK's
// requests show none at all. Nothing stays locked and the next request of
// the game is answered.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "BadReplies.h"
#include "backend/KelmService.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/KelmCPEManager.h"
#include "game/services/KelmWww.h"
#include "game/services/QzNotification.h"
#include "game/services/Trekvale.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;

namespace {

constexpr double kLimit = 10;

bool KelmIdle() {
  for (auto& o : engine::World::Current().objects())
    if (o->alive() && o->GetComponent<KelmWww>()) return false;
  return true;
}

int KelmTimesPosted(BadReplyTest& test, const std::string& script) {
  int n = 0;
  for (const auto& call : test.server().kelm().Received()) n += call.script == script ? 1 : 0;
  return n;
}

// The SDK service's scripts: posted, answered badly, and nothing shows.
void DriveSdk(BadReplyTest& test, const BadReply& kind, const char* script,
              const std::function<void()>& post) {
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  const int before = KelmTimesPosted(test, script);
  test.server().kelm().InjectFault(script, kind.fault(), std::nullopt);
  post();
  EXPECT_TRUE(test.RunUntil(KelmIdle, kLimit)) << "the request ends";
  test.Settle();
  test.server().kelm().ClearFaults();
  EXPECT_GT(KelmTimesPosted(test, script), before) << script << " was posted";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "analytics show nothing";
  // The game goes on: its next request is answered.
  ASSERT_NO_FATAL_FAILURE(test.Give(90, 9, 19));
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(Kelm::kLogEventScript) {
  DriveSdk(test, kind, Kelm::kLogEventScript, [] { Kelm::LogEvent("bad_reply_row"); });
}
BAD_REPLY_DRIVER(Kelm::kBatchLogEventsScript) {
  DriveSdk(test, kind, Kelm::kBatchLogEventsScript, [] { Kelm::BatchEvents({"a", "b"}); });
}
BAD_REPLY_DRIVER(Kelm::kRealtimeAdRevenueScript) {
  DriveSdk(test, kind, Kelm::kRealtimeAdRevenueScript,
           [] { Kelm::LogRealtimeAdRev(R"({"revenue":0.01})"); });
}
BAD_REPLY_DRIVER(Kelm::kSessionStartedScript) {
  DriveSdk(test, kind, Kelm::kSessionStartedScript, [] { Kelm::SessionStarted(); });
}
BAD_REPLY_DRIVER(Kelm::kSessionEndedScript) {
  DriveSdk(test, kind, Kelm::kSessionEndedScript, [] { Kelm::SessionEnded(); });
}
BAD_REPLY_DRIVER(Kelm::kAttributeUserScript) {
  DriveSdk(test, kind, Kelm::kAttributeUserScript,
           [] { Kelm::AttributeUser(R"({"network":"Organic"})"); });
}
BAD_REPLY_DRIVER(Kelm::kAttributeUserKochavaScript) {
  DriveSdk(test, kind, Kelm::kAttributeUserKochavaScript,
           [] { Kelm::KochavaAttributeUser(R"({"network":"Organic"})"); });
}

// The game backend's scripts whose reply is ignored: the request client's
// popup for a reply it cannot read is the only word, and it closes; `quiet`
// scripts show not even that.
void DriveIgnored(BadReplyTest& test, const BadReply& kind, const char* script,
                  const std::function<void()>& post, bool quiet = false) {
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  const int before = test.TimesPosted(script);
  test.Spoil(script, kind, std::nullopt);
  post();
  test.Settle();
  test.Heal();
  EXPECT_GT(test.TimesPosted(script), before) << script << " was posted";
  if (quiet) {
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "nothing shows";
  } else {
    // Closes when there is one; a reply that reads as an object shows none.
    test.AnswerErrorPopup();
    EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "one popup, closed";
  }
  ASSERT_NO_FATAL_FAILURE(test.Give(90, 9, 19));
  test.ExpectTotalsAsTheServers();
}

// The error report is posted when a reply could not be read: a bad reply to
// the report itself opens no popup and sends no report of the report.
BAD_REPLY_DRIVER(WwwManager::kErrorReportScript) {
  const char* script = WwwManager::kErrorReportScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 20));
  test.Spoil(script, kind, std::nullopt);
  WwwManager::DoPost(WwwManager::API_URL() + script, FormFields{{"script_name", "x.php"}}, {},
                     {.errorReportCall = true});
  test.Settle();
  test.Heal();
  EXPECT_GE(test.TimesPosted(script), 1);
  EXPECT_LE(test.TimesPosted(script), 2) << "no report of the report";
  EXPECT_EQ(SimplePopupHandler::SimplePopupInstance(), nullptr) << "nothing shows";
  ASSERT_NO_FATAL_FAILURE(test.Give(90, 9, 19));
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(FirebaseManager::kSaveTokenScript) {
  DriveIgnored(test, kind, FirebaseManager::kSaveTokenScript, [] {
    WwwManager::DoPostJson(WwwManager::API_URL() + FirebaseManager::kSaveTokenScript,
                           FormFields{{"t", "token-1"}}, [](const std::optional<Json>&) {});
  });
}

BAD_REPLY_DRIVER(Trekvale::kUnregisterFirebaseScript) {
  std::optional<bool> answered;
  DriveIgnored(test, kind, Trekvale::kUnregisterFirebaseScript,
               [&] { Trekvale::UnregisterFirebase([&](bool ok) { answered = ok; }); });
  EXPECT_TRUE(answered.has_value()) << "the caller hears of it";
  const std::string name = kind.name;
  if (answered && !kind.transport && name != "DataNull" && name != "WrongType") {
    EXPECT_FALSE(*answered) << "nothing said it was dropped";
  }
}

// The record of the invitations sent to friends: its caller hears whether
// the backend kept it.
BAD_REPLY_DRIVER(Trekvale::kSentRequestsScript) {
  std::optional<bool> kept;
  DriveIgnored(test, kind, Trekvale::kSentRequestsScript,
               [&] { Trekvale::StoreRequests("req-1", "fb-2", 1, [&](bool ok) { kept = ok; }); });
  EXPECT_TRUE(kept.has_value()) << "the caller hears of it";
  const std::string name = kind.name;
  if (kept && !kind.transport && name != "DataNull" && name != "WrongType") {
    EXPECT_FALSE(*kept) << "nothing said it was kept";
  }
}

BAD_REPLY_DRIVER(QzNotification::kSeenScript) {
  DriveIgnored(test, kind, QzNotification::kSeenScript, [] {
    QzNotification n;
    n.Id = 7;
    n.Seen();
  });
}

BAD_REPLY_DRIVER(TrekvaleManager::kReferrerScript) {
  DriveIgnored(test, kind, TrekvaleManager::kReferrerScript, [] {
    TrekvaleManager::AttributionReceived(R"({"tracker_token":"q7k2m9x","click_label":"row"})");
  });
}

// The activity report holds the taps while it runs; a bad reply lets go.
BAD_REPLY_DRIVER(TrekvaleManager::kActivityScript) {
  engine::PlayerPrefs::SetInt(CityKeys::kAllowDailyRewardsPref, 1);
  const std::string last = engine::PlayerPrefs::GetString(TrekvaleManager::kLastActivityPref, "");
  DriveIgnored(test, kind, TrekvaleManager::kActivityScript, [] {
    TrekvaleManager::Init();
    ASSERT_NE(TrekvaleManager::Instance(), nullptr);
    TrekvaleManager::Instance()->LogActivity();
  });
  EXPECT_FALSE(TrekvaleManager::LoggingActivity()) << "the taps are let go";
  if (std::string(kind.name) != "DataNull" && std::string(kind.name) != "WrongType") {
    EXPECT_EQ(engine::PlayerPrefs::GetString(TrekvaleManager::kLastActivityPref, ""), last)
        << "an unread report is not taken as made";
  }
}

}  // namespace

namespace {

BAD_REPLY_DRIVER(Kelm::kSavePlayerScript) {
  DriveSdk(test, kind, Kelm::kSavePlayerScript, [] { Kelm::ReportAppStarted(); });
}

BAD_REPLY_DRIVER(KelmCPEManager::kClickedScript) {
  DriveSdk(test, kind, KelmCPEManager::kClickedScript, [] { KelmCPEManager::ClickedCampaign(3); });
}

BAD_REPLY_DRIVER(KelmCPEManager::kClaimScript) {
  DriveSdk(test, kind, KelmCPEManager::kClaimScript, [] { KelmCPEManager::ClaimedCampaign(4); });
}

// The campaigns and the app to promote are extras of the Pad and the city:
// a fetch that fails leaves them out, says so to its caller, and shows
// nothing.
BAD_REPLY_DRIVER(KelmCPEManager::kCampaignsScript) {
  std::optional<bool> fetched;
  DriveSdk(test, kind, KelmCPEManager::kCampaignsScript,
           [&] { KelmCPEManager::Instance()->GetCampaigns([&](bool ok) { fetched = ok; }); });
  EXPECT_TRUE(fetched.has_value()) << "the caller hears of it";
  EXPECT_EQ(KelmCPEManager::CampaignCount().value_or(0), 0u) << "no campaigns from a bad reply";
}

BAD_REPLY_DRIVER(Kelm::kCrosspromoAppScript) {
  Kelm::cachedCpApp().reset();
  bool called = false;
  std::optional<KelmCrosspromoApp> app;
  DriveSdk(test, kind, Kelm::kCrosspromoAppScript, [&] {
    Kelm::GetCrosspromoApp([&](const std::optional<KelmCrosspromoApp>& got) {
      called = true;
      app = got;
    });
  });
  EXPECT_TRUE(called) << "the caller hears of it";
  EXPECT_FALSE(app.has_value()) << "no app from a bad reply";
}

}  // namespace
