// The time-only end popup: its layout, the seconds a continue grants across
// calls, the tickets-only offer that resumes the game, the video flag it
// does not read, and the finish with the same results as the end popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndPopupTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/city/CityEvent.h"
#include "game/minigames/framework/BuyContinueScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/LoadingCover.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using namespace end_popup_test;
using engine::GameObject;

namespace {

// Ends a game through JobEndedPopup and follows what the player can do from there: continue for
// tickets, back out, or finish. End() opens the popup and waits for it, BuyOffer() goes on to the
// ticket offer, and CloseIt() clears the popup away before another round. Server replies are set
// with Answer() before the tap that asks for them. The outcome is read from the continues the game
// recorded, the amounts spent and the result keys left for the city.
class JobEndedTest : public EndPopupTest {
 protected:
  // Ends the game through the long form (seconds given) or the short one.
  JobEndedPopup* End(bool success, std::optional<int32_t> seconds, int32_t level = 1,
                     bool isGame = true) {
    GameObject* handler = GameObject::Find("GameHandler");
    // The optional keeps "no seconds given" apart from a given 0, since each goes through its own
    // overload. The fixed 9, 60 and 120 come back as job_id, user_job_id and earned cash in the
    // finish test, so change them together.
    if (seconds)
      JobEndedPopup::ShowPopup(handler, isGame, level, 9, 60, 120, success, *seconds);
    else
      JobEndedPopup::ShowPopup(handler, isGame, level, 9, 60, 120, success);
    // Null tells the caller that no popup came up in time, which is why the tests assert on the
    // result before using it.
    if (!RunUntil([] { return JobEndedPopup::Instance() != nullptr; }, 10)) return nullptr;
    RunFor(0.5);
    return JobEndedPopup::Instance();
  }
  void CloseIt() {
    JobEndedPopup::Instance()->GetComponent<Popup>()->Close(false);
    // The wait matters to loops: with the old instance still there, the next End() would be
    // satisfied at once and return the popup that is going away.
    RunUntil([] { return JobEndedPopup::Instance() == nullptr; }, 5);
  }
  BuyContinueScript* BuyOffer() {
    if (!Tap("ContinueButton")) return nullptr;
    BuyContinueScript* offer = nullptr;
    RunUntil(
        [&offer] {
          // Looked up afresh on each poll, because the offer appears some time after the tap and
          // may exist before it is ready.
          offer = engine::FindObjectOfType<BuyContinueScript>();
          return offer && offer->Ready();
        },
        10);
    // The result of RunUntil is dropped, so readiness is tested again here; an offer that was
    // found but did not become ready in time counts as none.
    return offer && offer->Ready() ? offer : nullptr;
  }
  static std::string ContinueText() {
    GameObject* button = GameObject::Find("ContinueButton");
    return button ? button->GetComponent<engine::TextLabel>()->text : "<none>";
  }
};

TEST_F(JobEndedTest, ShowsTheGameOrQuizTitleAndTheFailureOrEndedLayout) {
  // The failure layout needs both a game and a failure: the last row fails a quiz and still gets
  // the ended layout. For a failed game the level picks the diploma, so level 2 shows
  // "FailDiploma2".
  const struct {
    bool isGame;
    bool success;
    int32_t level;
    bool fail;
    const char* diploma;
  } cases[] = {{true, false, 1, true, "FailDiploma1"},
               {true, false, 2, true, "FailDiploma2"},
               {true, false, 3, true, "FailDiploma3"},
               {true, true, 2, false, nullptr},
               {false, false, 1, false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.isGame << c.success << c.level);
    JobEndedPopup* popup = End(c.success, 0, c.level, c.isGame);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TitleGame->activeSelf(), c.isGame);
    EXPECT_EQ(popup->TitleQuiz->activeSelf(), !c.isGame);
    EXPECT_EQ(popup->GameFailContainer->activeSelf(), c.fail);
    EXPECT_EQ(popup->EndedContainer->activeSelf(), !c.fail);
    EXPECT_EQ(popup->FailGameDiploma->gameObject()->activeSelf(), c.fail);
    if (c.diploma) {
      EXPECT_EQ(popup->FailGameDiploma->sprite->name, c.diploma);
    }
    CloseIt();
  }
}

// Seconds of 0 or the short form keep what an earlier call set, 10 at first.
TEST_F(JobEndedTest, AContinueGrantsTheLastSecondsSetAndTenAtFirst) {
  // The rows depend on their order, as each starts from the seconds the one before left behind.
  // The 15 has to follow the checks for 10, and the -4 shows that a negative value leaves the 15
  // in place too.
  const struct {
    std::optional<int32_t> seconds;
    const char* text;
  } calls[] = {{std::nullopt, "+10 seconds"}, {0, "+10 seconds"},
               {15, "+15 seconds"},           {0, "+15 seconds"},
               {std::nullopt, "+15 seconds"}, {-4, "+15 seconds"}};
  for (const auto& call : calls) {
    SCOPED_TRACE(call.text);
    ASSERT_NE(End(false, call.seconds), nullptr);
    EXPECT_EQ(ContinueText(), call.text);
    CloseIt();
  }
}

TEST_F(JobEndedTest, ABoughtContinueResumesTheGameWithItsSeconds) {
  ASSERT_NE(End(false, 15), nullptr);
  BuyContinueScript* offer = BuyOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->ItemDescription->text, "Continue with 15 more seconds");
  EXPECT_EQ(offer->ContinuePriceText->text, "3");

  // A refusal keeps the offer; the next purchase spends the same again.
  Answer(kSpend, R"({"success":true,"code":1,"data":3})");
  ASSERT_TRUE(Tap("BuyButton"));
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(kSpend) == 1; }, 10));
  // The refusal tells the shortfall in its own popup over the offer.
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NotEnoughTicketsPopup"); }, 10));
  RunFor(0.5);
  PopupsManager::Instance()->ClosePopup(engine::GameObject::Find("NotEnoughTicketsPopup"));
  // The offer has to be ready again before the second tap, or that tap could not start another
  // purchase.
  ASSERT_TRUE(RunUntil([offer] { return offer->Ready(); }, 10));
  EXPECT_TRUE(Game()->continues.empty());

  Answer(kSpend, R"({"success":true,"code":0,"data":{"tickets":1}})");
  ASSERT_TRUE(Tap("BuyButton"));
  ASSERT_TRUE(RunUntil([] { return Game()->continues.size() == 1; }, 10));
  EXPECT_EQ(Game()->continues[0], 15);
  EXPECT_EQ(Spends(), (std::vector<std::string>{"-3", "-3"}));
  // The game got its 15 seconds directly, and no purchase key is left among the results for a
  // later reader.
  EXPECT_EQ(Result("purchased_continue"), "<none>");
  EXPECT_TRUE(RunUntil([] { return JobEndedPopup::Instance() == nullptr; }, 5));
}

// This popup sells no video: a video flag left by another offer must not
// resume the game behind it.
TEST_F(JobEndedTest, AVideoFlagDoesNotResumeTheGame) {
  JobEndedPopup* popup = End(false, 10);
  ASSERT_NE(popup, nullptr);
  ParameterPassing::PutResult("watched_ad_continue", "1");
  ASSERT_NE(BuyOffer(), nullptr);
  world().input().PressBack();
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<BuyContinueScript>() == nullptr; }, 5));
  // Leaves time for a popup that polls the flag to act on it; the flag must still read "1"
  // afterwards, so it was not consumed either.
  RunFor(1);
  EXPECT_EQ(JobEndedPopup::Instance(), popup);
  EXPECT_FALSE(popup->GetComponent<Popup>()->isAside);
  EXPECT_TRUE(Game()->continues.empty());
  EXPECT_EQ(Result("watched_ad_continue"), "1");
}

TEST_F(JobEndedTest, ABadPriceRemovesTheOffer) {
  Answer(kPrice, PriceReply("null"));
  JobEndedPopup* popup = End(false, 10);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Tap("ContinueButton"));
  // Waiting for the price request first proves the offer got under way; without it the next wait
  // would pass before the offer had even loaded.
  ASSERT_TRUE(RunUntil([this] { return Posted(kPrice); }, 10));
  ASSERT_TRUE(
      RunUntil([] { return GameObject::Find(BuyContinueScript::kSceneName) == nullptr; }, 10));
  RunFor(1);
  EXPECT_EQ(JobEndedPopup::Instance(), popup);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, ContinuePrice::kBadPriceLog));
}

TEST_F(JobEndedTest, TheFinishWritesTheJobsResultOrOnlyTheEventsKeys) {
  for (bool event : {false, true}) {
    SCOPED_TRACE(event);
    // Both passes share the static results and event fields, so each pass clears or sets them all
    // before it plays.
    ParameterPassing::ClearResults();
    CityEvent::IsPlayingEvent() = event;
    CityEvent::IsPlayingRewardId() = event ? 44 : 0;
    CityEvent::CurrentEventId() = event ? 5 : 0;
    // The first pass ends in the city, so the game is loaded again to give End() a "GameHandler"
    // to find.
    engine::SceneManager::LoadScene(kGame);
    Frames(2);
    ASSERT_NE(End(true, 10), nullptr);
    ASSERT_TRUE(Tap("FinishButton"));
    ASSERT_TRUE(BackInCity());
    const struct {
      const char* key;
      std::string value;
    } expected[] = {
        {"post_job", event ? "<none>" : "1"},         {"earned_cash", event ? "<none>" : "120"},
        {"user_job_id", event ? "<none>" : "60"},     {"job_id", event ? "<none>" : "9"},
        {"received_diploma", event ? "<none>" : "1"}, {"earned", event ? "120" : "<none>"},
        {"event_reward_id", event ? "44" : "<none>"}, {"event_id", event ? "5" : "<none>"}};
    for (const auto& e : expected) EXPECT_EQ(Result(e.key), e.value) << e.key;
    // This check bites in the event pass, where the flag was set to true and the finish has to
    // clear it.
    EXPECT_FALSE(CityEvent::IsPlayingEvent());
    // The next job starts once the cover has lifted off the city, as in play.
    ASSERT_TRUE(RunUntil([] { return FastSceneLoadingScript::Instance() == nullptr; }, 20));
  }
}

TEST_F(JobEndedTest, WithoutTheJobKeysItLogsAndShowsTheQuizLayoutWithZeros) {
  ParameterPassing::ClearParameter("job_success");
  // Loads the popup's scene directly instead of through ShowPopup, so nothing puts the cleared key
  // back. Without it the popup takes the game for a quiz, and a quiz gets the ended layout.
  engine::SceneManager::LoadScene(JobEndedPopup::kSceneName, engine::LoadSceneMode::Additive);
  Frames(2);
  JobEndedPopup* popup = JobEndedPopup::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, JobEndedPopup::kMissingParametersLog));
  EXPECT_TRUE(popup->TitleQuiz->activeSelf());
  EXPECT_TRUE(popup->EndedContainer->activeSelf());
  EXPECT_EQ(popup->JobId, 0);
  EXPECT_EQ(popup->Earned, 0);
}

}  // namespace
