// The dart job played whole against the loopback backend, the way a player
// plays it: from the launch keys through the intro and countdown, throws
// dragged at each ring, time running out, continues bought for tickets (one
// refused on the way) and one granted by a video, to quitting with the
// diploma's salary and the post-job popup in the city. And a city event's
// dart job, which ends with the event's keys only.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DartGameSupport.h"
#include "JobTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/city/CityEvent.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/action/dart/Dart.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/GameTimerScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "platform/AdMediationStandIn.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

Vector3 Board(float dx, float dy) { return DartController::kBoardCentre + Vector3{dx, dy, 0}; }

class DartJobTest : public job_test::JobTest<dart_test::DartGameTest> {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    // The economy's notice of too few tickets belongs to another part of the
    // game; a plain popup stands in for it.
    engine::SceneManager::Register(CurrencyManager::kNotEnoughTicketsPopup, [](engine::Scene&) {
      GameObject::Create(CurrencyManager::kNotEnoughTicketsPopup)->AddComponent<Popup>();
    });
  }
  template <class T>
  bool TapFirst() {
    T* c = engine::FindObjectOfType<T>();
    return c && TapThroughCamera(c->gameObject());
  }
  // The intro's start button, its hide animation and the countdown.
  bool StartFromIntro() {
    if (!TapFirst<MiniGameStartButton>()) return false;
    return RunUntil([this] { return game_->canClick; }, 6);
  }
  void CloseNotEnoughTickets() {
    ASSERT_TRUE(
        RunUntil([] { return GameObject::Find(CurrencyManager::kNotEnoughTicketsPopup); }, 5));
    RunFor(1);
    PopupsManager::Instance()->ClosePopup();
    ASSERT_TRUE(
        RunUntil([] { return !GameObject::Find(CurrencyManager::kNotEnoughTicketsPopup); }, 5));
    // The offer moves back in.
    RunFor(1);
  }
  int Cash() const { return game_->CashCounter->CashAmount; }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }
  // From the end popup to the continue offer with its price.
  bool OpenOffer() {
    RunFor(1);
    if (!Tap("ContinueButton")) return false;
    return RunUntil(
        [] {
          TryAgainScript* offer = TryAgainScript::instance();
          return offer && offer->Ready() && offer->ticketsPrice == kPrice;
        },
        10);
  }
  // Play is on again: ten seconds on the clock, the salary kept.
  void ExpectResumed(int cash) {
    ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 5));
    GameTimerScript* timer = game_->CashCounter->GameTimer;
    EXPECT_FALSE(game_->canClick) << "input waits for the countdown";
    EXPECT_EQ(timer->timerText->text, "10");
    ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 5));
    EXPECT_NEAR(timer->timeLeft, 10, 0.2);
    EXPECT_EQ(Cash(), cash);
  }
};

TEST_F(DartJobTest, ADartJobFromItsLaunchKeysThroughTwoBoughtContinuesAndAVideoToThePostJobPopup) {
  ASSERT_NE(Load("15", "150"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Dart player");
  ASSERT_TRUE(StartFromIntro());

  // Each ring once, dragged: 15, 7, 3, 1 and a miss.
  const struct {
    Vector3 at;
    int cash;
  } throws[] = {{Board(0, 0.05f), 15},
                {Board(0.15f, 0), 22},
                {Board(-1.0f, 0), 25},
                {Board(0, 2.0f), 26},
                {Board(0, 2.6f), 26}};
  for (const auto& t : throws) {
    ThrowAt(t.at);
    EXPECT_EQ(Cash(), t.cash);
  }
  RunFor(2.5);
  // The inner dart landed 0.16 from the bullseye and knocked it off; the
  // miss fell by itself; the other three stay.
  EXPECT_EQ(ActiveDarts().size(), 3u);
  // A release exactly 0.1 from the centre, on the bullseye's line, is a miss:
  // no pay, and the dart falls, knocking off none.
  game_->ThrowDart(Board(0.1f, 0), true);
  RunFor(2.5);
  EXPECT_EQ(Cash(), 26);
  EXPECT_EQ(ActiveDarts().size(), 3u);
  // A dart 0.3 from the middle ring's knocks that one off and stays.
  ThrowAt(Board(-1.3f, 0));
  EXPECT_EQ(Cash(), 29);
  RunFor(2.5);
  EXPECT_EQ(ActiveDarts().size(), 3u);
  // Bullseyes for the rest of the clock's first round.
  for (int i = 0; i < 4; ++i) ThrowAt(Board(0, 0));
  EXPECT_EQ(Cash(), 89);

  // Time up: the end popup, failed, with a continue of 10 s.
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_FALSE(game_->canClick);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 89);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);

  // First continue: 3 tickets.
  SetTickets(5);
  ASSERT_TRUE(OpenOffer());
  ASSERT_TRUE(Tap("TicketsButton"));
  ExpectResumed(89);
  EXPECT_EQ(ServerTickets(), 2);
  ThrowAt(Board(0, 0));
  EXPECT_EQ(Cash(), 104);

  // Second: refused with 2 tickets, the offer stays; with 3 it spends 3.
  ASSERT_TRUE(EndPopupOpen());
  ASSERT_TRUE(OpenOffer());
  TryAgainScript* offer = TryAgainScript::instance();
  ASSERT_TRUE(Tap("TicketsButton"));
  ASSERT_TRUE(RunUntil([this] { return TimesPosted("add_tickets.php") == 2; }, 5));
  // The economy's own notice of too few tickets comes over the offer; once
  // it is closed the offer is there as before.
  CloseNotEnoughTickets();
  ASSERT_TRUE(RunUntil([offer] { return offer->Ready(); }, 5));
  EXPECT_EQ(TryAgainScript::instance(), offer);
  EXPECT_NE(MiniGameEndedPopup::Instance(), nullptr);
  EXPECT_EQ(ServerTickets(), 2);
  SetTickets(3);
  ASSERT_TRUE(Tap("TicketsButton"));
  ExpectResumed(104);
  EXPECT_EQ(ServerTickets(), 0);
  for (const auto& call : Calls("add_tickets.php")) EXPECT_EQ(call.Field("t"), "-3");
  ThrowAt(Board(0, 0));
  EXPECT_EQ(Cash(), 119);

  // Third: a video.
  auto& ads = platform::AdMediationStandIn::Current();
  ads.watch = platform::AfterSeconds(2);
  QzSupersonicManager::Init();
  ASSERT_TRUE(EndPopupOpen());
  ASSERT_TRUE(OpenOffer());
  ASSERT_TRUE(QzSupersonicManager::IsJobRewardedVideoAvailable());
  ASSERT_TRUE(Tap("AdButton"));
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 20));
  ExpectResumed(119);

  // Two more bullseyes make the diploma's 150 with the outer ring's 1.
  ThrowAt(Board(0, 0));
  ThrowAt(Board(0, 0));
  ThrowAt(Board(0, 2.0f));
  ASSERT_EQ(Cash(), 150);

  // Quit at 150 of 150: the diploma, and the city's post-job popup.
  ASSERT_TRUE(TapThroughCamera(engine::GameObject::Find("JobExitButton")));
  ASSERT_TRUE(RunUntil([] { return ExitGamePopupScript::Showing(); }, 5));
  RunFor(0.5);
  ASSERT_TRUE(Tap("YesButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("150"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  // What the popup was opened with, from the quit's result.
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), "150");
  EXPECT_EQ(shown.at("received_diploma"), "1");
  EXPECT_EQ(shown.at("job_id"), "77");
}

TEST_F(DartJobTest, ACityEventsDartJobEndsWithTheEventsThreeKeysOnly) {
  CityEvent::IsPlayingEvent() = true;
  CityEvent::IsPlayingRewardId() = 31;
  CityEvent::CurrentEventId() = 4;
  ASSERT_NE(Load("15", "150"), nullptr);
  ASSERT_TRUE(StartFromIntro());
  ThrowAt(Board(0, 0));
  ASSERT_TRUE(EndPopupOpen());
  RunFor(1);
  MiniGameEndedPopup::Instance()->EndGame();
  const auto results = ParameterPassing::GetResultBundle();
  ASSERT_TRUE(results.has_value());
  EXPECT_EQ(*results, (Bundle{{"earned", "15"}, {"event_reward_id", "31"}, {"event_id", "4"}}));
  EXPECT_FALSE(CityEvent::IsPlayingEvent());
}

}  // namespace
