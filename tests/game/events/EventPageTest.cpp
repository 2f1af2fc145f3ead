// The city event from the HUD in Rome on the loopback backend: the button's
// time left, the page it opens, a mission started, played as a quiz and
// saved back, its claim, and the replies that must not pay or open.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityEvent.h"
#include "game/city/CityMenuItem.h"
#include "game/city/EventCityMenuButton.h"
#include "game/common/ParameterPassing.h"
#include "game/events/EventPage.h"
#include "game/net/WwwManager.h"
#include "game/quiz/QuestionController.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 30;
// The reward id of the event's first mission; the one after it has id 12.
constexpr int64_t kMission = 11;

class EventPageTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  // The base address has to be set before Initialize starts on the manifest, and the wait means
  // the tests begin with the manifest done.
  void SetUpWorld() override {
    CityEntry::SetUpWorld();
    engine::ContentBundles::SetBaseAddress(BaseUrl() + "bundles/" +
                                           LoadingSceneScript::ASSET_BUNDLE_SERVER_PATH);
    auto manifest = engine::ContentBundles::Initialize();
    EXPECT_TRUE(RunUntil([&] { return manifest->isDone(); }, kLimit));
  }

  // The world's clock is set first and the backend then kept on it, so a wait written as kNoon
  // plus some seconds means the same to both. The city is entered last, with the player and the
  // texts in place, and the HUD button must exist by then.
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    ASSERT_TRUE(LoadSeededTexts());
    EnterCity(CityArrival::FromStartScreen);
    ASSERT_NE(Button(), nullptr);
  }

  int64_t Account() {
    const auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0]["account_id"].get<int64_t>();
  }
  // No value means that the mission has no row at all, as against a stored 0. The column name is
  // pasted in because an SQL parameter can stand for a value but not for a name.
  std::optional<int64_t> Stored(const char* column) {
    const auto rows = server().Db().Query(
        std::string("SELECT ") + column +
            " AS v FROM user_event_rewards WHERE account_id = ? AND reward_id = ?",
        {Account(), kMission});
    if (rows.empty()) return std::nullopt;
    return rows[0]["v"].get<int64_t>();
  }
  // Writes the row of a mission already started, so it must run before OpenPage fetches the event.
  // The default nextPlayAt of 0 lies in the past, so there is nothing to wait for.
  void GiveProgress(int64_t result, int64_t nextPlayAt = 0) {
    server().Db().Execute(
        "INSERT INTO user_event_rewards (account_id, reward_id, result, started, next_play_at) "
        "VALUES (?, ?, ?, 1, ?)",
        {Account(), kMission, result, nextPlayAt});
  }
  static EventCityMenuButton* Button() { return EventCityMenuButton::Current(); }
  // A page on its way out counts as none, so a wait for Page() after a game finds the reopened
  // page and not the closing one.
  static EventPage* Page() {
    EventPage* page = engine::FindObjectOfType<EventPage>();
    return page && !page->closing ? page : nullptr;
  }
  static void Click(const engine::Ref<GameObject>& go) {
    ASSERT_TRUE(go && go->activeInHierarchy());
    go->SendMessage("Clicked");
  }
  // Null for a missing object and for a hidden one, so a null check covers both ways of not being
  // shown.
  static GameObject* Child(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy() ? go : nullptr;
  }
  EventPage* OpenPage() {
    Button()->Clicked();
    if (!RunUntil([] { return Page() != nullptr; }, kLimit)) return nullptr;
    RunFor(0.5);
    return Page();
  }
  // Answers every question of the quiz right until it ends.
  void AnswerTheQuizRight() {
    // Each round waits until answers may be clicked, clicks the right ones, then waits until
    // clicks are blocked again, so that a question isn't answered twice. The quiz can end during
    // either wait, hence the repeated IsShown checks. A question that doesn't become clickable in
    // time ends the loop.
    while (QuestionController::IsShown()) {
      QuestionController* quiz = QuestionController::Instance();
      const int number = quiz->currentQuestionNumber;
      if (!RunUntil([&] { return !QuestionController::IsShown() || quiz->mayClick; }, 60)) break;
      if (!QuestionController::IsShown()) break;
      const auto& answers = quiz->questions.at(static_cast<size_t>(number)).question.answers;
      for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i].correct) quiz->answerObjects[i]->SendMessage("Clicked");
      RunUntil([&] { return !QuestionController::IsShown() || !quiz->mayClick; }, 10);
    }
  }

  std::string uid_;
};

TEST_F(EventPageTest, TheHudButtonCountsDownToEnded) {
  struct Case {
    int64_t secondsLeft;
    const char* shown;
  };
  // 49 h is shown as days and hours, while 47 h, short of two days, stays in hours. Under an hour
  // it is minutes and seconds, so 3599 s reads 59m 59s.
  const Case cases[] = {
      {49 * 3600, "2d 1h"}, {47 * 3600, "47h 0m"}, {3599, "59m 59s"}, {0, "Ended"}};
  for (const Case& c : cases) {
    Button()->SetButton(1, "", c.secondsLeft, false);
    EXPECT_EQ(Button()->TimeText->text, c.shown) << c.secondsLeft;
  }
  Button()->SetButton(1, "", 2, false);
  RunFor(3);
  EXPECT_TRUE(Button()->Ended());
  EXPECT_EQ(Button()->TimeText->text, "Ended");
}

TEST_F(EventPageTest, AMissionIsStartedPlayedAndSavedBack) {
  EXPECT_TRUE(Button()->Template->Exclamation->activeSelf()) << "an unseen event";
  // Two quick taps fetch the event once.
  Button()->Clicked();
  // The second tap comes before a frame has run, while the first fetch is still open, and must be
  // dropped; otherwise two posts would be counted below.
  Button()->Clicked();
  ASSERT_TRUE(RunUntil([] { return Page() != nullptr; }, kLimit));
  EXPECT_EQ(TimesPosted(CityEvent::kGetEventScript), 1);
  EXPECT_FALSE(Button()->Template->Exclamation->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SEEN_SIMPLE_EVENT_1"), 1);
  RunFor(0.5);
  EventPage* page = Page();
  EXPECT_TRUE(EventPage::Showing());
  ASSERT_NE(PopupsManager::Instance(), nullptr);
  EXPECT_EQ(PopupsManager::Instance()->Popups.back().get(), page->gameObject());
  EXPECT_EQ(page->EventNameText->text, "Roman Holiday");
  EXPECT_EQ(page->Rewards->MissionText->text, "Mission 1");
  EXPECT_EQ(page->Rewards->UserResultText->text, "0/100 coins earned");
  ASSERT_NE(Child("EventRewardStartButton"), nullptr);
  EXPECT_EQ(Child("EventPlayButton"), nullptr);

  Child("EventRewardStartButton")->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return Child("EventPlayButton") != nullptr; }, kLimit));
  EXPECT_EQ(Stored("open"), 1);
  EXPECT_EQ(Child("EventRewardStartButton"), nullptr);

  Child("EventPlayButton")->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([] { return QuestionController::IsShown(); }, kLimit));
  // While the quiz runs, CityEvent holds the event and the mission it is played for. The playing
  // mark must be gone again once the page has reopened.
  EXPECT_TRUE(CityEvent::IsPlayingEvent());
  EXPECT_EQ(CityEvent::IsPlayingRewardId(), kMission);
  EXPECT_EQ(CityEvent::CurrentEventId(), 1);
  AnswerTheQuizRight();
  // The result check saves it, bounded by the server, and reopens the page.
  ASSERT_TRUE(RunUntil([] { return Page() != nullptr; }, 60));
  RunFor(0.5);
  EXPECT_FALSE(CityEvent::IsPlayingEvent());
  const auto saved = Stored("result");
  ASSERT_TRUE(saved.has_value());
  // Right answers throughout must at least meet the target of 100 shown above, and the saved value
  // may not pass 200.
  EXPECT_GE(*saved, 100);
  EXPECT_LE(*saved, 200);
  EXPECT_EQ(Stored("open"), 0);
  page = Page();
  EXPECT_FLOAT_EQ(page->Rewards->progress, 1.0f);
  EXPECT_EQ(page->Rewards->UserResultText->text, "Good job! Claim your reward.");
  EXPECT_NE(Child("ClaimFinger"), nullptr);
  EXPECT_EQ(Child("PlayAndShareContainer"), nullptr);
}

TEST_F(EventPageTest, AWaitingMissionShowsItsCountdownAndPlaysNothingEarly) {
  // The server's clock is the game's: the wait ends 90 s from now.
  GiveProgress(15, kNoon + 90);
  EventPage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(Child("EventWaitButton"), nullptr);
  EXPECT_EQ(Child("EventPlayButton"), nullptr);
  RunFor(1);
  // rfind from position 0 tests for a prefix. The seconds are left open because opening the page
  // and the pauses have used up some of the 90, which leaves one minute and a part of the next.
  EXPECT_EQ(page->WaitButtonText->text.rfind("Try again in 00:01:", 0), 0u)
      << page->WaitButtonText->text;
  // Played regardless, the refused start launches no game.
  page->Play();
  ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
  RunFor(1);
  EXPECT_FALSE(QuestionController::IsShown());
  EXPECT_FALSE(CityEvent::IsPlayingEvent());
  EXPECT_TRUE(EventPage::Showing());
  // Past the wait the play button comes back.
  RunFor(90);
  EXPECT_NE(Child("EventPlayButton"), nullptr);
  EXPECT_EQ(Child("EventWaitButton"), nullptr);
}

TEST_F(EventPageTest, AClaimPaysOnceAndARefusalShowsNoReward) {
  GiveProgress(120);
  EventPage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  GameObject* claim = Child("EventRewardClaimButton");
  ASSERT_NE(claim, nullptr);
  ASSERT_NE(Child("ClaimFinger"), nullptr);

  // A refusal: nothing shown as paid, the mission still claimable.
  server().InjectFault(CityEventReward::kClaimScript,
                       backend::Fault::Body(R"({"success":false,"code":6,"data":null})"), 1);
  // The fault covers a single reply, so the later taps on this same button get the server's own
  // answer.
  claim->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return !page->Rewards->claiming; }, kLimit));
  RunFor(1);
  EXPECT_EQ(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr);
  EXPECT_FALSE(page->Event.GetNextUnclaimedReward()->Claimed);
  EXPECT_EQ(page->Event.GetNextUnclaimedReward()->Id, kMission);
  EXPECT_NE(Child("ClaimFinger"), nullptr);
  EXPECT_EQ(Stored("claimed"), 0);

  // Two quick taps post one claim; the reward is shown once paid.
  const int before = TimesPosted(CityEventReward::kClaimScript);
  // Both taps come without a frame between them, so the claim begun by the first has to stop the
  // second, or the count would rise by two.
  claim->SendMessage("Clicked");
  claim->SendMessage("Clicked");
  ASSERT_TRUE(RunUntil([&] { return !page->Rewards->claiming; }, kLimit));
  EXPECT_EQ(TimesPosted(CityEventReward::kClaimScript), before + 1);
  EXPECT_EQ(Stored("claimed"), 1);
  EXPECT_NE(engine::FindObjectOfType<FastCurrencyReceived>(), nullptr);
  ASSERT_NE(page->Event.GetNextUnclaimedReward(), nullptr);
  EXPECT_EQ(page->Event.GetNextUnclaimedReward()->Id, 12);
  EXPECT_EQ(page->Rewards->MissionText->text, "Mission 2");
}

TEST_F(EventPageTest, AnUnreadableEventOpensNothingAndFreesTheButton) {
  // The reply is valid JSON and reports success, but rewards is text where a list belongs, so the
  // failure comes in reading the event.
  server().InjectFault(
      CityEvent::kGetEventScript,
      backend::Fault::Body(R"({"success":true,"code":0,"data":{"id":1,"rewards":"many"}})"), 1);
  Button()->Clicked();
  // clicked marks a fetch under way and holds off further taps; if it stayed set after a bad
  // reply, the button would be dead.
  ASSERT_TRUE(RunUntil([] { return !Button()->clicked; }, kLimit));
  RunFor(1);
  EXPECT_EQ(Page(), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, CityEvent::kUnusableLog));
  EXPECT_FALSE(PopupsManager::Instance()->LoadingTimeglass->activeSelf());
  // A refusal too: "success" false is no event.
  server().InjectFault(CityEvent::kGetEventScript,
                       backend::Fault::Body(R"({"success":false,"code":1,"data":{}})"), 1);
  Button()->Clicked();
  ASSERT_TRUE(RunUntil([] { return !Button()->clicked; }, kLimit));
  EXPECT_EQ(Page(), nullptr);
}

}  // namespace

TEST_F(EventPageTest, ThePageTakesThePressesOverTheCityAndItsMenu) {
  ASSERT_NE(OpenPage(), nullptr);
  GameObject* page = Page()->gameObject();
  // OverlapPoint gives one collider, taken as the one a press would reach. It may belong to a
  // child of the page, so its parents are walked up to the root; no hit counts as not on the page.
  auto onPage = [page](engine::Vector3 at) {
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({at.x, at.y});
    for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
      if (t->gameObject() == page) return true;
    return false;
  };
  // Every button of the city's menu lies under the page.
  GameObject* menu = GameObject::Find(CityMenuItem::kMenuObject);
  ASSERT_NE(menu, nullptr);
  for (engine::BoxCollider2D* box : menu->GetComponentsInChildren<engine::BoxCollider2D>())
    EXPECT_TRUE(onPage(box->transform()->position())) << box->gameObject()->name();
  // The page's own start button is what a press on it reaches.
  GameObject* start = Child("EventRewardStartButton");
  ASSERT_NE(start, nullptr);
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(
      {start->transform()->position().x, start->transform()->position().y});
  ASSERT_NE(hit, nullptr);
  // The page covers the city but must not swallow presses meant for its own buttons, so the hit
  // has to be the button itself.
  EXPECT_EQ(hit->gameObject(), start);
}
