// The maker's cross-promotion against the loopback SDK service: the
// campaign list, its refresh rule and failure path, the tracking link, the
// promoted app and its cache, the cross-promotion popup's showing rule and
// download button, and the player id handed to the ad SDK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/common/DateTime.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/CrossPromoPopup.h"
#include "game/services/Kelm.h"
#include "game/services/KelmCPEManager.h"
#include "game/services/KelmCrosspromoApp.h"
#include "game/services/KelmUtils.h"
#include "game/services/KelmWww.h"
#include "game/services/QzSupersonicManager.h"
#include "platform/AdMediationStandIn.h"
#include "platform/SystemServicesStandIn.h"

using namespace game;
using ::testing::ElementsAre;

namespace {

// Start time in seconds for each test's world. With a fixed start, the refresh and showing rules
// do not depend on when the tests run.
constexpr int64_t kNoon = testing_support::NoonUtc(2026, 1, 1);

// One campaign object with the given id and priority.
std::string Campaign(int id, int priority) {
  // The install id is the id plus 100, so campaign 2 has install id 102 and a mix-up of the two
  // shows. The text is not escaped or checked, as only numbers are put in.
  return R"({"id":)" + std::to_string(id) + R"(,"install_id":)" + std::to_string(id + 100) +
         R"(,"priority":)" + std::to_string(priority) +
         R"(,"game_name":"G","game_icon_url":"https://i.example/g.png",)"
         R"("tracking_link":"https://t.example/?p=PLAYER_ID&c=CAMPAIGN_ID",)"
         R"("conversion_event":"e","completion_type":"LEVEL","completion_value":10,)"
         R"("reward_type":"COINS","reward_amount":500,"installed":true,"completed":false,)"
         R"("claimed":false})";
}

// Puts a comma before each entry but the first. Entries go in as they are, so a test can pass "7"
// to get a list whose element is not an object.
std::string List(const std::vector<std::string>& campaigns) {
  std::string body = R"({"success":true,"code":0,"data":[)";
  for (size_t i = 0; i < campaigns.size(); ++i) body += (i ? "," : "") + campaigns[i];
  return body + "]}";
}

// Requests go to the loopback service, which either answers from its seeded data or with a fault
// set for one call. Tests start a request, wait for its callback or for Settle(), and then compare
// the manager's list, the calls the service received and the addresses opened. The wall clock is
// moved by At(), so minutes pass without running frames for them.
class CrossPromoTest : public testing_support::GameTest {
 protected:
  void SetUpWorld() override {
    GameTest::SetUpWorld();
    world().clock().Set(kNoon);
  }

  KelmCPEManager* Manager() { return KelmCPEManager::Instance(); }

  // A request in progress is a living object with a KelmWww component, so none left means that
  // nothing is outstanding. It returns at once if nothing was sent. The ASSERT leaves only this
  // helper on a timeout; the calling test goes on, marked as failed.
  void Settle() {
    auto idle = [] {
      for (auto& o : engine::World::Current().objects())
        if (o->alive() && o->GetComponent<KelmWww>()) return false;
      return true;
    };
    ASSERT_TRUE(RunUntil(idle, 10));
  }

  int KelmPosted(const std::string& script) {
    int n = 0;
    for (auto& call : server().kelm().Received()) n += call.script == script;
    return n;
  }

  // The next campaign fetch answers with this body.
  void NextList(const std::string& body) {
    // The final 1 limits the fault to a single call, so a later fetch gets the service's own
    // answer again.
    server().kelm().InjectFault(KelmCPEManager::kCampaignsScript, backend::Fault::Body(body), 1);
  }

  // The optional keeps "no answer yet" apart from "answered with failure". If the wait runs out
  // the result is empty, which equals neither true nor false in the tests' comparisons.
  std::optional<bool> Fetch() {
    std::optional<bool> result;
    Manager()->GetCampaigns([&](bool ok) { result = ok; });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, 10));
    return result;
  }

  // Gives an empty vector both when there is no list and when the list has no entries. A test that
  // cares about the difference looks at Campaigns itself.
  std::vector<int64_t> Ids() {
    std::vector<int64_t> ids;
    if (Manager()->Campaigns)
      for (const auto& c : *Manager()->Campaigns) ids.push_back(c.Id);
    return ids;
  }

  // Sets the wall clock to that many minutes after noon.
  void At(int minutes) { world().clock().Set(kNoon + minutes * 60); }

  const std::vector<std::string>& Opened() {
    return platform::SystemServicesStandIn::Current().OpenedUrls();
  }
};

TEST_F(CrossPromoTest, CampaignsComeHighestPriorityFirstInTheServicesOrderAmongEquals) {
  // The priorities are 1, 5, 5 and 3. Campaigns 2 and 3 tie at 5 and must keep the order in which
  // they were sent, so the sort has to be stable: 2, 3, 4, 1.
  NextList(List({Campaign(1, 1), Campaign(2, 5), Campaign(3, 5), Campaign(4, 3)}));
  ASSERT_EQ(Fetch(), true);
  EXPECT_THAT(Ids(), ElementsAre(2, 3, 4, 1));
  const KelmCPECampaign& top = Manager()->Campaigns->front();
  EXPECT_EQ(top.InstallId, 102);
  EXPECT_EQ(top.CompletionType, "LEVEL");
  EXPECT_EQ(top.RewardAmount, 500);
  EXPECT_TRUE(top.Installed);
  EXPECT_FALSE(top.Completed);
}

TEST_F(CrossPromoTest, TheSeededServiceListsItsCampaignsWithThisDevicesInstalls) {
  Manager()->Refresh();
  ASSERT_TRUE(RunUntil([&] { return Manager()->Initialized; }, 10));
  EXPECT_THAT(Ids(), ElementsAre(102, 103, 101));
  EXPECT_EQ(KelmCPEManager::CampaignCount(), 3u);
  // The ids come from the service's own records here, and a zero would mean that a campaign
  // arrived without an install for this device.
  for (const auto& c : *Manager()->Campaigns) EXPECT_NE(c.InstallId, 0) << c.Id;
}

// In both cases there is a success at minute 0 and a second fetch at minute 6. If that one
// succeeds, minute 10 is only 4 minutes later and nothing is sent, leaving 2 calls. If it fails,
// the last success is still 10 minutes back, so a third call goes out.
TEST_F(CrossPromoTest, RefreshWaitsFiveMinutesAfterASuccessButRetriesAfterAFailure) {
  struct Case {
    const char* what;
    bool secondFails;  // the fetch at minute 6, after a success at minute 0
    int fetchesAtMinute10;
  } cases[] = {
      {"4 min after a success", false, 0},
      {"4 min after a failure, 10 min after a success", true, 1},
  };
  for (const auto& c : cases) {
    RestartWorld();
    // The service's list of received calls outlives a world restart, so it is cleared to let each
    // case count from zero.
    server().kelm().ClearReceived();
    At(0);
    Manager()->Refresh();
    ASSERT_TRUE(RunUntil([&] { return Manager()->Initialized; }, 10)) << c.what;
    // Kept to show below that a failed fetch does not move the time of the last refresh.
    const int64_t firstSuccess = Manager()->LastRefresh.Ticks();

    At(6);
    if (c.secondFails)
      server().kelm().InjectFault(KelmCPEManager::kCampaignsScript, backend::Fault::Drop(), 1);
    Manager()->Refresh();
    Settle();
    // A dropped request still counts as received, so the number is 2 whether or not the second
    // fetch succeeded.
    EXPECT_EQ(KelmPosted(KelmCPEManager::kCampaignsScript), 2) << c.what;
    if (c.secondFails) {
      EXPECT_EQ(Manager()->LastRefresh.Ticks(), firstSuccess) << c.what;
    }

    At(10);
    Manager()->Refresh();
    Settle();
    EXPECT_EQ(KelmPosted(KelmCPEManager::kCampaignsScript), 2 + c.fetchesAtMinute10) << c.what;
  }
}

TEST_F(CrossPromoTest, AnUnusableListKeepsTheOldOneAndSaysWhy) {
  NextList(List({Campaign(1, 1), Campaign(2, 2)}));
  // The list now holds 2 and 1 by priority. Each failure below must leave exactly this list in
  // place.
  ASSERT_EQ(Fetch(), true);
  // The faults go from the transport through the reply's outer members down to a single field. One
  // campaign with a field of the wrong type makes the whole list unusable; it is not skipped on
  // its own.
  struct Case {
    const char* what;
    backend::Fault fault;
  } cases[] = {
      {"not JSON", backend::Fault::MalformedBody()},
      {"dropped", backend::Fault::Drop()},
      {"a list", backend::Fault::Body("[1]")},
      {"refused", backend::Fault::Body(R"({"success":false,"code":3,"error":"x"})")},
      {"a code other than 0", backend::Fault::Body(R"({"success":true,"code":2,"data":[]})")},
      {"no code", backend::Fault::Body(R"({"success":true,"data":[]})")},
      {"data not a list", backend::Fault::Body(R"({"success":true,"code":0,"data":{"id":1}})")},
      {"a campaign not an object", backend::Fault::Body(List({"7"}))},
      {"a priority that is text", backend::Fault::Body(List({R"({"id":5,"priority":"high"})"}))},
      {"an id that is an object", backend::Fault::Body(List({R"({"id":{"a":1}})"}))},
      {"a name that is a number", backend::Fault::Body(List({R"({"id":5,"game_name":3})"}))},
      {"a flag that is 2", backend::Fault::Body(List({R"({"id":5,"installed":2})"}))},
  };
  for (const auto& c : cases) {
    // Clearing the log ties the error line to this case and not to an earlier one.
    world().log().Clear();
    server().kelm().InjectFault(KelmCPEManager::kCampaignsScript, c.fault, 1);
    EXPECT_EQ(Fetch(), false) << c.what;
    EXPECT_THAT(Ids(), ElementsAre(2, 1)) << c.what;
    EXPECT_TRUE(Logged(engine::LogLevel::Error, KelmCPEManager::kUnreadableLog)) << c.what;
  }
}

TEST_F(CrossPromoTest, AnOkReplyWithoutDataLeavesNoList) {
  NextList(List({Campaign(1, 1)}));
  ASSERT_EQ(Fetch(), true);
  // A code sent as the text "0" is accepted like the number. The reply is a success without data,
  // so unlike a failed fetch it removes the old list.
  NextList(R"({"success":true,"code":"0"})");
  EXPECT_EQ(Fetch(), true);
  EXPECT_FALSE(Manager()->Campaigns.has_value());
  // The count is empty and not 0, so callers can tell "no list" from "a list without campaigns".
  EXPECT_EQ(KelmCPEManager::CampaignCount(), std::nullopt);
}

TEST_F(CrossPromoTest, TrackingAddressReplacesEveryPlaceholder) {
  KelmCPECampaign c;
  c.Id = 42;
  // The player's mark occurs twice, in the path and in the query, and both must be replaced.
  c.TrackingLink = "https://t.example/PLAYER_ID/x?p=PLAYER_ID&c=CAMPAIGN_ID";
  EXPECT_EQ(c.TrackingAddress("u-7"), "https://t.example/u-7/x?p=u-7&c=42");
  // Here the inserted id is itself the mark. The search has to go on behind the inserted text;
  // starting over from the front would find it again without end.
  c.TrackingLink = "https://t.example/?p=PLAYER_ID";
  EXPECT_EQ(c.TrackingAddress("PLAYER_ID"), "https://t.example/?p=PLAYER_ID")
      << "an id holding the mark is not replaced again";
}

TEST_F(CrossPromoTest, ClickAndClaimReportTheirIdsAndTheServiceKeepsOneClaim) {
  // The device registered a game account, which the claim's reward goes to.
  const std::string uid = GiveDevice();
  // Links the device's row to an account name made of the device id, an underscore and the
  // advertising id. The uid is converted because GiveDevice() returns it as text.
  server().Db().Execute(
      "UPDATE devices SET real_uid = ? WHERE uid = ?",
      {KelmUtils::GetDeviceId().value_or("") + "_" + KelmUtils::GetAdvertisingIdentifier(),
       std::stoll(uid)});
  Manager()->Refresh();
  ASSERT_TRUE(RunUntil([&] { return Manager()->Initialized; }, 10));
  // A copy, because the fetch at the end of the test replaces the list and would leave a reference
  // pointing at an entry that is gone.
  const KelmCPECampaign done = Manager()->Campaigns->front();  // 102: completed
  ASSERT_TRUE(done.Completed);
  // A click reports the campaign's id, a claim its install id. Both travel in the same field, i,
  // so only the script tells them apart.
  KelmCPEManager::ClickedCampaign(done.Id);
  KelmCPEManager::ClaimedCampaign(done.InstallId);
  // The client does not hold back the repeated claim: both are sent, as the two entries in claimed
  // show.
  KelmCPEManager::ClaimedCampaign(done.InstallId);
  Settle();
  std::vector<std::string> clicked, claimed;
  for (auto& call : server().kelm().Received()) {
    if (call.script == KelmCPEManager::kClickedScript) clicked.push_back(*call.Field("i"));
    if (call.script == KelmCPEManager::kClaimScript) claimed.push_back(*call.Field("i"));
  }
  const std::string install = std::to_string(done.InstallId);
  EXPECT_THAT(clicked, ElementsAre("102"));
  EXPECT_THAT(claimed, ElementsAre(install, install));
  // Refresh() would send nothing this soon after a success, so the list is fetched directly. No
  // callback is needed, since Settle() waits for the answer.
  Manager()->GetCampaigns({});
  Settle();
  EXPECT_TRUE(Manager()->Campaigns->front().Claimed);
}

TEST_F(CrossPromoTest, ACityRefreshesTheCampaignsWhenItIsCreated) {
  GiveDevice();
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  Frames(2);
  // The count has a value only once a list has arrived, so this waits for the answer to the
  // request that the city started.
  ASSERT_TRUE(RunUntil([] { return KelmCPEManager::CampaignCount().has_value(); }, 10));
  EXPECT_EQ(KelmPosted(KelmCPEManager::kCampaignsScript), 1);
  EXPECT_EQ(KelmCPEManager::CampaignCount(), 3u);
  // A second city within five minutes asks nothing.
  engine::SceneManager::LoadScene(CityScene::kRomeScene);
  Frames(2);
  // Lets a request that should not exist finish before the calls are counted again.
  Settle();
  EXPECT_EQ(KelmPosted(KelmCPEManager::kCampaignsScript), 1);
}

TEST_F(CrossPromoTest, ThePromotedAppStaysCachedUntilClick) {
  std::vector<std::optional<KelmCrosspromoApp>> got;
  auto ask = [&] {
    Kelm::GetCrosspromoApp(
        [&](const std::optional<KelmCrosspromoApp>& app) { got.push_back(app); });
  };
  ask();
  Settle();
  // No Settle() follows this call, so the second entry in got can only come from a callback made
  // within the call, out of the cache.
  ask();
  ASSERT_EQ(got.size(), 2u) << "the cached app did not call back at once";
  EXPECT_EQ(KelmPosted(Kelm::kCrosspromoAppScript), 1);
  ASSERT_TRUE(got[1].has_value());
  EXPECT_EQ(got[1]->Name, "Harbour Hustle");
  EXPECT_EQ(got[1]->AppstoreUrl, "https://apps.example.com/app/harbour-hustle");

  // The click opens the Google Play address and not AppstoreUrl. It also empties the cache, which
  // is why the next ask() sends a second request.
  got[1]->Click();
  EXPECT_FALSE(Kelm::cachedCpApp().has_value());
  EXPECT_THAT(
      Opened(),
      ElementsAre("https://play.example.com/store/apps/details?id=com.example.harbourhustle"));
  ask();
  Settle();
  EXPECT_EQ(KelmPosted(Kelm::kCrosspromoAppScript), 2);
}

TEST_F(CrossPromoTest, OnlyWebStoreAddressesAreOpened) {
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://play.example.com/x", true},
      {"HTTP://play.example.com/x", true},
      {"intent://scan#Intent;scheme=zxing;end", false},
      {"javascript:alert(1)", false},
      {"file:///data/data/app/prefs.xml", false},
      {"market://details?id=x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    const size_t before = Opened().size();
    // The app is put straight into the cache, so no request is needed. The address under test is
    // the third member, the one that Click() opens.
    Kelm::cachedCpApp() = KelmCrosspromoApp{"n", "", c.url, ""};
    Kelm::cachedCpApp()->Click();
    // A refused address opens nothing, but the click still uses up the cached app.
    EXPECT_EQ(Opened().size(), before + (c.opened ? 1 : 0)) << c.url;
    EXPECT_FALSE(Kelm::cachedCpApp().has_value()) << c.url;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, KelmCrosspromoApp::kRefusedAddressLog));
}

TEST_F(CrossPromoTest, AnUnusableAppReplyGivesNoAppAndCachesNothing) {
  const char* bodies[] = {
      "not json",
      R"({"success":false,"code":4,"error":"no app"})",
      R"({"success":true,"code":1,"data":{"name":"x"}})",
      R"({"success":true,"code":0,"data":[]})",
      R"({"success":true,"code":0})",
      R"({"success":true,"code":0,"data":{"name":"x","google_play_url":7}})",
  };
  for (const char* body : bodies) {
    world().log().Clear();
    server().kelm().InjectFault(Kelm::kCrosspromoAppScript, backend::Fault::Body(body), 1);
    // The outer optional tells whether the callback ran, the inner one whether it brought an app.
    // With a single one, "no app" would look the same as no answer yet.
    std::optional<std::optional<KelmCrosspromoApp>> got;
    Kelm::GetCrosspromoApp([&](const std::optional<KelmCrosspromoApp>& app) { got = app; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }, 10)) << body;
    EXPECT_FALSE(got->has_value()) << body;
    EXPECT_FALSE(Kelm::cachedCpApp().has_value()) << body;
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Kelm: No app to promote")) << body;
  }
  // Missing members read as "".
  server().kelm().InjectFault(Kelm::kCrosspromoAppScript,
                              backend::Fault::Body(R"({"success":true,"code":0,"data":{}})"), 1);
  // One optional is enough here, as an app is expected. An answer without one would let the wait
  // run out and fail the test.
  std::optional<KelmCrosspromoApp> app;
  Kelm::GetCrosspromoApp([&](const std::optional<KelmCrosspromoApp>& a) { app = a; });
  ASSERT_TRUE(RunUntil([&] { return app.has_value(); }, 10));
  EXPECT_EQ(app->Name, "");
  EXPECT_EQ(app->GooglePlayUrl, "");
}

TEST_F(CrossPromoTest, ShowingIsAllowedByCountAndLastTime) {
  // No frames run in this test, so the time stored by the mark has the same ticks as now.
  const DateTime now = DateTime::Now();
  const std::string tag = "t1";
  EXPECT_TRUE(CrossPromoPopup::AllowCrossPromo(tag, now)) << "never shown";
  CrossPromoPopup::MarkCrossPromoShown(tag);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CROSSPROMO_COUNT_t1"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("CROSSPROMO_t1"), std::to_string(now.Ticks()));
  // The current time must be later than the stored one; equal is not enough. One second more
  // allows the next showing.
  EXPECT_FALSE(CrossPromoPopup::AllowCrossPromo(tag, now)) << "shown at that very time";
  EXPECT_TRUE(CrossPromoPopup::AllowCrossPromo(tag, now + TimeSpan::FromSeconds(1)));
  CrossPromoPopup::MarkCrossPromoShown(tag);
  CrossPromoPopup::MarkCrossPromoShown(tag);
  // The count is now 3. The latest possible time rules out the time rule as the reason for the
  // refusal.
  EXPECT_FALSE(CrossPromoPopup::AllowCrossPromo(tag, DateTime::MaxValue()))
      << "three showings are the most whatever the time";

  // A stored time that does not read in full as a number refuses the showing, although t2 has no
  // count. This covers plain text, trailing letters, a leading blank and a value too large for 64
  // bits.
  for (const char* stored : {"soon", "12x", " 5", "99999999999999999999"}) {
    engine::PlayerPrefs::SetString("CROSSPROMO_t2", stored);
    EXPECT_FALSE(CrossPromoPopup::AllowCrossPromo("t2", DateTime::MaxValue())) << stored;
  }
}

TEST_F(CrossPromoTest, ShowWithoutATagOpensNothing) {
  CrossPromoPopup::Show();
  // A few frames give a wrongly opened popup the chance to send its request before the check that
  // none was posted.
  Frames(5);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, CrossPromoPopup::kNoTagLog));
  EXPECT_FALSE(Posted(CrossPromoPopup::kSceneScript));
}

TEST_F(CrossPromoTest, DownloadGrantsOnceAndOpensTheStoreOnEveryPress) {
  GiveDevice();
  Player::Data().language = "sv";
  engine::GameObject* root =
      engine::Instantiate(engine::Resources::Load(CrossPromoPopup::kTemplatePath));
  auto* popup = root->GetComponent<CrossPromoPopup>();
  ASSERT_NE(popup, nullptr);
  // The fields are filled between creating the popup and its first frame, so its start-up work
  // already sees the links and the amount.
  popup->GameName = "Sky Tiles";
  popup->Tickets = 5;
  popup->AndroidLink = "https://play.example.com/x?hl=[LANGUAGE_CODE]";
  popup->IosLink = "https://apps.example.com/[LANGUAGE_CODE]/x";
  Frames(1);
  EXPECT_FALSE(popup->HeaderText->text.empty());

  // The first press goes through the button's own message, which also checks that the template
  // wires the button to the popup. The second calls Download() directly.
  root->transform()->Find("DownloadButton")->gameObject()->SendMessage("Clicked");
  EXPECT_TRUE(Opened().empty()) << "opened before the grant answered";
  ASSERT_TRUE(RunUntil([&] { return !Opened().empty(); }, 10));
  // By now the grant has been answered, so this press opens the store within a frame. The language
  // mark was replaced by sv in both links, though only the Android one is opened.
  popup->Download();
  Frames(1);
  EXPECT_THAT(Opened(),
              ElementsAre("https://play.example.com/x?hl=sv", "https://play.example.com/x?hl=sv"));
  EXPECT_EQ(popup->IosLink, "https://apps.example.com/sv/x");
  // Leaves time for a second grant to arrive, so a count of 1 means that the second press sent
  // none.
  RunFor(1);
  ASSERT_EQ(TimesPosted(CurrencyManager::kAddTicketsScript), 1);
  EXPECT_EQ(Calls(CurrencyManager::kAddTicketsScript)[0].Field("t"), "5");
}

TEST_F(CrossPromoTest, ThePlayerIdReachesTheAdSdkOnlyWhileItsWrapperRuns) {
  Kelm::ReportAppStarted();
  Settle();
  // The player id is known at this point, so the empty user id below is due to the missing wrapper
  // and not to a missing id.
  ASSERT_FALSE(Kelm::PlayerId().empty());
  EXPECT_EQ(platform::AdMediationStandIn::Current().UserId(), "") << "no wrapper yet";

  RestartWorld();
  QzSupersonicManager::Init();
  Frames(2);
  // Starting the wrapper alone passes no id on. It arrives with the answer to the app start report
  // that follows.
  ASSERT_EQ(platform::AdMediationStandIn::Current().UserId(), "");
  Kelm::ReportAppStarted();
  Settle();
  ASSERT_FALSE(Kelm::PlayerId().empty());
  EXPECT_EQ(platform::AdMediationStandIn::Current().UserId(), Kelm::PlayerId());
}

}  // namespace
