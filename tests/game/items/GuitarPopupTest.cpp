// The street guitar on the real backend and the virtual clock: the wait's
// texts, the claim through the full-screen reveal, the ad stand-in's video
// taking the server's minutes off the running countdown, the refused early
// claim, and the city marker rising with the wait.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "GameTest.h"
#include "backend/GuitarScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/items/GuitarPinpointScript.h"
#include "game/items/GuitarPopupScript.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "platform/AdMediationStandIn.h"

using namespace game;

namespace {

constexpr int64_t kNow = 1709546400;  // 2024-03-04 10:00 UTC
constexpr int64_t kDay = 86400;
// The wait is taken from the backend's first rung, so the tests follow the ladder when its times
// change.
constexpr int64_t kWait = backend::GuitarScripts::kLadder[0].waitSeconds;

TEST(GuitarTimeLeftText, ShowsHoursMinutesAndSecondsWithinADay) {
  // The hours wrap after a day: 90000 seconds are 86400 + 3600 and read as one hour. Fractions are
  // cut off, so 59.9 is still 59, and a time below zero reads as zero.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{5400, "01:30:00"},  {59, "00:00:59"}, {90000, "01:00:00"},
               {59.9f, "00:00:59"}, {0, "00:00:00"},  {-3, "00:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(GuitarPopupScript::TimeLeftText(c.seconds), c.text);
}

TEST(GuitarPinpointMarker, RisesWithTheProgressClampedToItsEnds) {
  // The marker moves in a straight line between its ends. Halfway, y is (-0.81 + 1.03) / 2 = 0.11
  // and z is -0.67 / 2 = -0.335. Progress beyond 0 or 1 stays at the nearer end.
  const struct {
    float progress;
    engine::Vector3 at;
  } cases[] = {{0.5f, {0, 0.11f, -0.335f}},
               {0, {0, -0.81f, -0.67f}},
               {1, {0, 1.03f, 0}},
               {1.7f, {0, 1.03f, 0}},
               {-2, {0, -0.81f, -0.67f}}};
  for (const auto& c : cases) {
    const engine::Vector3 at = GuitarPinpointScript::MarkerAt(c.progress);
    EXPECT_NEAR(at.y, c.at.y, 1e-5) << c.progress;
    EXPECT_NEAR(at.z, c.at.z, 1e-5) << c.progress;
  }
}

class GuitarPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(LoadSeededTexts());
    // The clock is set before the backend is tied to it and before the player is made, so that
    // ready times and the popup's countdown are measured from kNow.
    world().clock().Set(kNow);
    KeepBackendOnWorldClock();
    GiveLoggedInPlayer(kNow - 20 * kDay, 40);
    FirebaseManager::EnsureCreated();
    // The newest account is the player just given, and its id keys the direct database reads and
    // writes below.
    account_ = server()
                   .Db()
                   .Query("SELECT id FROM accounts ORDER BY id DESC LIMIT 1")
                   .at(0)["id"]
                   .get<int64_t>();
  }
  static GuitarPopupScript* Guitar() { return engine::FindObjectOfType<GuitarPopupScript>(); }
  GuitarPopupScript* Open() {
    PopupsManager::Instance()->ShowPopup(GuitarPopupScript::kSceneName);
    EXPECT_TRUE(RunUntil([] { return Guitar() && Guitar()->loaded; }, 10));
    return Guitar();
  }
  int64_t Coins() {
    const auto rows =
        server().Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {account_});
    // An account without a wallet row counts as having no coins.
    return rows.empty() ? 0 : rows[0]["coins"].get<int64_t>();
  }
  // Taps through the reveal until the popup has read the guitar again.
  void Reveal() {
    // The overlay must already be up when this is called, since the wait also ends when none is
    // found. An assertion in a helper leaves only the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(RunUntil(
        [] {
          auto* overlay = engine::FindObjectOfType<FullScreenClaimController>();
          if (overlay && overlay->Ready()) overlay->ClaimClick();
          return !overlay;
        },
        20));
    ASSERT_TRUE(RunUntil([] { return Guitar()->WaitingButton->activeSelf(); }, 10));
  }
  int64_t account_ = 0;
};

TEST_F(GuitarPopupTest, AReadyCaseIsClaimedThroughItsRevealAndAWaitBegins) {
  GuitarPopupScript* guitar = Open();
  ASSERT_NE(guitar, nullptr);
  // No guitar case was put in the database for this player, and the first one is ready at once.
  EXPECT_TRUE(guitar->ReadyButton->activeSelf());
  EXPECT_TRUE(guitar->ReadyFinger->activeSelf());
  EXPECT_EQ(guitar->nextItemId, backend::GuitarScripts::kLadder[1].item);
  const int64_t before = Coins();
  guitar->Claim();
  EXPECT_TRUE(guitar->GetComponent<Popup>()->DisableClosing) << "the popup locks while claiming";
  ASSERT_NO_FATAL_FAILURE(Reveal());
  EXPECT_EQ(Coins(), before + backend::GuitarScripts::kLadder[0].coins);
  EXPECT_FALSE(guitar->GetComponent<Popup>()->DisableClosing);
  EXPECT_NEAR(guitar->claimTimeLeft, static_cast<float>(kWait), 2);
  EXPECT_EQ(GuitarPinpointScript::Progress(), 0);
  Frames(2);
  // Only the hour is compared, since the minutes and seconds depend on how many frames have run.
  EXPECT_EQ(guitar->Countdown->text.substr(0, 3), "02:");

  // A claim before the wait ends is refused: no reveal stays, no coins.
  guitar->Claim();
  // The end of claiming is waited for first, and the extra second gives a reveal time to go away.
  // The coins must still show a single claim.
  ASSERT_TRUE(RunUntil([guitar] { return !guitar->claiming; }, 10));
  RunFor(1);
  EXPECT_EQ(engine::FindObjectOfType<FullScreenClaimController>(), nullptr);
  EXPECT_EQ(Coins(), before + backend::GuitarScripts::kLadder[0].coins);
  EXPECT_FALSE(guitar->GetComponent<Popup>()->DisableClosing);
}

TEST_F(GuitarPopupTest, TheStandInsVideoTakesTheServersMinutesOffTheCountdown) {
  platform::AdMediationStandIn::Current().ConfigurePlacement(QzSupersonicManager::kGuitarTime,
                                                             "minutes", 15);
  QzSupersonicManager::Init();
  Frames(3);
  GuitarPopupScript* guitar = Open();
  ASSERT_NE(guitar, nullptr);
  // The video is offered only during a wait, so a case is claimed first to start one.
  guitar->Claim();
  ASSERT_NO_FATAL_FAILURE(Reveal());
  ASSERT_TRUE(guitar->WaitingVideoButton->activeSelf());
  // The label names the remote setting; the backend takes its own minutes.
  EXPECT_NE(guitar->VideoMinutesText->text.find("15"), std::string::npos);
  const float before = guitar->claimTimeLeft;
  guitar->Remove15Min();
  // The limit of 800 seconds lies below the 900 the server takes off but far above what the
  // countdown could lose by itself within the 40 seconds allowed. Only the reward can meet it.
  ASSERT_TRUE(RunUntil(
      [&] {
        return TimesPosted(GuitarPopupScript::kRemoveGuitarTimeScript) == 1 &&
               guitar->claimTimeLeft < before - 800;
      },
      40));
  EXPECT_NEAR(guitar->claimTimeLeft, before - 900, 40);
}

TEST_F(GuitarPopupTest, ACountdownThatRunsOutShowsTheReadyButtonAfterItsAnimation) {
  // The case is written as one that started kWait ago less five seconds, so a full wait has five
  // seconds left to run.
  server().Db().Execute(
      "INSERT INTO guitar_cases (account_id, started_at, ready_at) VALUES (?, ?, ?)",
      {account_, kNow - kWait + 5, kNow + 5});
  GuitarPopupScript* guitar = Open();
  ASSERT_NE(guitar, nullptr);
  EXPECT_TRUE(guitar->WaitingButton->activeSelf());
  EXPECT_FALSE(guitar->ReadyButton->activeSelf());
  // Both are needed: the time running out and the countdown having finished with its last text.
  ASSERT_TRUE(
      RunUntil([guitar] { return guitar->claimTimeLeft <= 0 && guitar->countdownDone; }, 10));
  EXPECT_EQ(guitar->Countdown->text, "00:00:00");
  EXPECT_TRUE(guitar->panelClosed);
  EXPECT_FALSE(guitar->ReadyButton->activeSelf()) << "the ready animation runs first";
  RunFor(1.2);
  EXPECT_TRUE(guitar->ReadyButton->activeSelf());
  EXPECT_FALSE(guitar->WaitingButton->activeSelf());
  // The panel closes for the animation and is open again once the ready button shows.
  EXPECT_FALSE(guitar->panelClosed);
}

}  // namespace
