// The globe as a live display, on the loopback backend: full screen, the
// first reply's cities placed and its purchase silent, the tour through
// the cities, counts refreshed every 30 s whether the backend answers or
// not, a sound only for a new purchase, and no input taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <glm/glm.hpp>
#include <string>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeMonitor.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "platform/HostingPageStandIn.h"

using namespace game;
using testing_support::kNoon;

namespace {

constexpr int64_t kLisbon = 1;
constexpr int64_t kRome = 6;
constexpr int64_t kWashington = 34;
constexpr int64_t kNowhere = 999;  // a city the globe has no anchor for

// Lisbon and Rome with 3 players; Lisbon comes first on the globe.
constexpr const char* kFirstReply =
    R"({"success":true,"code":0,"data":{"locations":[{"id":1,"name":"Lisbon","current_users":0},)"
    R"({"id":"6","name":"Rome","current_users":"3"},{"id":999,"name":"Atlantis","current_users":2}],)"
    R"("users_now":"5","new_users_today":2,"last_purchase_id":42}})";

class GlobeMonitorTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    ASSERT_FALSE(GiveLoggedInPlayer(kNoon - 20 * 86400, 40).empty());
    GlobeScript::MONITOR.Set(true);
  }

  static GlobeScript* Globe() { return engine::FindObjectOfType<GlobeScript>(); }
  static GlobeMonitor* Monitor() { return engine::FindObjectOfType<GlobeMonitor>(); }
  static GlobeLocationScript* Anchor(int64_t id) { return Globe()->FindAnchor(id); }

  // The display loaded with its first reply; that one scripted when given.
  void Open(const char* firstReply = nullptr) {
    if (firstReply)
      server().InjectFault(GlobeMonitor::kScript, backend::Fault::Body(firstReply), 1);
    engine::SceneManager::LoadScene(GlobeScript::kSceneName);
    Frames(1);  // the scene before is gone
    ASSERT_TRUE(RunUntil([] { return Globe() && Globe()->Loaded; }, 10));
  }
  // Runs until the monitor has asked n times in all and every answer is in.
  void AwaitAsk(int n) {
    ASSERT_TRUE(RunUntil(
        [&] {
          return TimesPosted(GlobeMonitor::kScript) >= n && WwwManager::PendingCalls().empty();
        },
        GlobeMonitor::kRefreshSeconds + 5));
  }
  void Pay() {
    server().Db().Execute(
        "INSERT INTO shop_payments (account_id, currency, amount, paid_at) VALUES ((SELECT "
        "account_id FROM devices LIMIT 1), 'coins', 5, ?)",
        {kNoon});
  }
  static bool Sounded() { return Monitor()->NewPurchase->isPlaying(); }
  static std::string Text(const engine::Ref<engine::TextLabel>& label) { return label->text; }
};

TEST_F(GlobeMonitorTest, StartsFullScreenWithTheFirstRepliesCitiesAndCountsAndTakesNoInput) {
  ASSERT_NO_FATAL_FAILURE(Open(kFirstReply));
  const auto& page = platform::HostingPageStandIn::Current();
  EXPECT_TRUE(page.fullScreen());
  ASSERT_EQ(page.calls().Count(GlobeMonitor::kFullscreenCall), 1u);
  EXPECT_EQ(page.calls().Last(GlobeMonitor::kFullscreenCall)->args,
            (platform::CallArgs{{"0", "1"}}));
  EXPECT_FALSE(Globe()->GlobeUI->activeSelf());
  EXPECT_TRUE(Globe()->GlobeMonitorUI->activeSelf());
  EXPECT_FALSE(Posted(GlobeScript::kGlobeScript)) << "the monitor asks only for its counts";
  EXPECT_EQ(engine::GameObject::Find("PurchaseLoadingTimeglass(Clone)"), nullptr);

  for (const int64_t id : {kLisbon, kRome}) {
    GlobeLocationScript* anchor = Anchor(id);
    ASSERT_TRUE(anchor->Pinpoint && anchor->Location) << id;
    EXPECT_TRUE(anchor->Pinpoint->ButtonActive->enabled()) << id;
    EXPECT_FALSE(anchor->Pinpoint->Lock->activeSelf()) << id;
    EXPECT_FALSE(anchor->Location->Locked) << id;
  }
  EXPECT_EQ(Anchor(kRome)->Location->CurrentUsers, 3);
  EXPECT_EQ(Anchor(kWashington)->Pinpoint, nullptr) << "not in the reply";
  EXPECT_TRUE(
      Logged(engine::LogLevel::Error, GlobeScript::kNoAnchorLog + std::to_string(kNowhere)));

  GlobeMonitor* monitor = Monitor();
  EXPECT_EQ(Text(monitor->PlayersNowText), "Just nu: 5");
  EXPECT_EQ(Text(monitor->PlayersTodayText), "Nya idag: 2");
  EXPECT_EQ(Text(monitor->PlayersActiveTodayText), "Aktiva idag: 0") << "a missing count is 0";
  EXPECT_EQ(monitor->lastPurchaseId, 42);
  EXPECT_FALSE(Sounded()) << "the first purchase id is only the mark";

  // Before the tour turns it: a drag leaves the globe as it is.
  GlobeRotator* spin = nullptr;
  for (GlobeRotator* r : engine::FindObjectsOfType<GlobeRotator>())
    if (!r->RotateX) spin = r;
  ASSERT_NE(spin, nullptr);
  const engine::Quaternion before = spin->transform()->localRotation();
  engine::InputSystem& input = world().input();
  input.PointerDown({20, 20});
  for (int i = 1; i <= 5; ++i) {
    input.PointerMove({20 + 30 * i, 20});
    Frames(1);
  }
  input.PointerUp({170, 20});
  Frames(3);
  EXPECT_LT(glm::degrees(glm::angle(glm::inverse(before) * spin->transform()->localRotation())),
            0.01f);
  EXPECT_FALSE(GlobeLocationPopupScript::IsShowing());
}

TEST_F(GlobeMonitorTest, TheTourShowsEachPlacedCityInTurnAndStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(Open(kFirstReply));
  GlobeMonitor* monitor = Monitor();
  GlobeLocationPopupScript* panel = Globe()->Popup.get();
  RunFor(GlobeMonitor::kTourPauseSeconds - 0.5);
  EXPECT_EQ(monitor->showingId, 0);
  RunFor(1);
  EXPECT_EQ(monitor->showingId, kLisbon) << "the first anchor with a marker";
  RunFor(3.5);
  EXPECT_EQ(panel->CurrentPinpoint.get(), Anchor(kLisbon)->Pinpoint.get());
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << "shown on the monitor's interface";
  EXPECT_FALSE(panel->TravelNowButton->activeSelf()) << "nothing to buy on the display";
  EXPECT_FALSE(panel->UnlockButton->activeSelf());
  RunFor(2.5);  // 6 s after it was shown: closed
  EXPECT_EQ(monitor->showingId, 0);
  EXPECT_FALSE(GlobeLocationPopupScript::IsShowing());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  RunFor(2);
  EXPECT_EQ(monitor->showingId, kRome);
  RunFor(4);
  ASSERT_TRUE(panel->ComingSoonContainer->activeSelf());
  EXPECT_EQ(panel->ComingSoonContainer->GetComponentInChildren<engine::TextLabel>()->text,
            "3" + std::string(GlobeLocationPopupScript::kPlayersSuffix));
  RunFor(2 + GlobeMonitor::kBetweenCitiesSeconds);
  EXPECT_EQ(monitor->showingId, 0);
  RunFor(GlobeMonitor::kTourPauseSeconds);
  EXPECT_EQ(monitor->showingId, kLisbon) << "after the last city, again from the first";
}

TEST_F(GlobeMonitorTest, APurchaseSoundsOnlyForANewPurchaseId) {
  // No purchase yet: the first purchase ever still sounds.
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Monitor()->lastPurchaseId, 0);
  Pay();
  ASSERT_NO_FATAL_FAILURE(AwaitAsk(2));
  EXPECT_TRUE(Sounded());
  const int64_t first = Monitor()->lastPurchaseId;
  EXPECT_GT(first, 0);

  // A display opened after a purchase: silent for it and while it stays
  // the newest, then a sound for the next.
  server().ClearReceived();
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Monitor()->lastPurchaseId, first);
  EXPECT_FALSE(Sounded());
  ASSERT_NO_FATAL_FAILURE(AwaitAsk(2));
  EXPECT_FALSE(Sounded()) << "the same purchase";
  Pay();
  ASSERT_NO_FATAL_FAILURE(AwaitAsk(3));
  EXPECT_TRUE(Sounded());
  EXPECT_GT(Monitor()->lastPurchaseId, first);
}

TEST_F(GlobeMonitorTest, ARefreshUpdatesTheCountsAndLogsCitiesItCannotCount) {
  ASSERT_NO_FATAL_FAILURE(Open(kFirstReply));
  server().InjectFault(
      GlobeMonitor::kScript,
      backend::Fault::Body(
          R"({"success":true,"code":0,"data":{"locations":[{"id":6,"current_users":7},)"
          R"({"id":34,"name":"Washington","current_users":1},{"id":999,"current_users":1}],)"
          R"("users_now":"many","new_users_today":4,"active_users_today":9,"last_purchase_id":42}})"),
      1);
  ASSERT_NO_FATAL_FAILURE(AwaitAsk(2));
  EXPECT_EQ(Anchor(kRome)->Location->CurrentUsers, 7);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, std::string(GlobeMonitor::kUpdatedLog) + "Rome"));
  EXPECT_TRUE(
      Logged(engine::LogLevel::Error, GlobeMonitor::kNoRecordLog + std::to_string(kWashington)));
  EXPECT_EQ(Anchor(kWashington)->Pinpoint, nullptr) << "markers are placed once";
  EXPECT_TRUE(
      Logged(engine::LogLevel::Error, GlobeScript::kNoAnchorLog + std::to_string(kNowhere)));
  GlobeMonitor* monitor = Monitor();
  EXPECT_EQ(Text(monitor->PlayersNowText), "Just nu: 0") << "a count that is no number is 0";
  EXPECT_EQ(Text(monitor->PlayersTodayText), "Nya idag: 4");
  EXPECT_EQ(Text(monitor->PlayersActiveTodayText), "Aktiva idag: 9");
  EXPECT_FALSE(Sounded());
}

TEST_F(GlobeMonitorTest, RequestsKeepGoingEvery30SecondsWhileTheBackendIsSlow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Every later reply is held in the backend until the test lets it go;
  // the frames do not wait for it, so it is still out when they end.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  server().Handle(GlobeMonitor::kScript, [released](const backend::ScriptCall&) {
    released.wait();
    return backend::Reply::Text(R"({"success":true,"code":0,"data":{"locations":[]}})",
                                "application/json");
  });
  Frames(static_cast<int>((3 * GlobeMonitor::kRefreshSeconds + 5) / kFrame));
  int asks = 0;
  for (const auto& call : WwwManager::PendingCalls())
    if (call && WwwManager::ScriptName(call->url) == GlobeMonitor::kScript) ++asks;
  release.set_value();
  EXPECT_EQ(asks, 3) << "one unanswered, two waiting their turn";
}

}  // namespace
