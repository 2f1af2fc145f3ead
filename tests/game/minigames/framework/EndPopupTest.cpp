// The end popup of a job mini game and its continue offer: the layout a
// game's end gets, the result keys of the finish and where the player goes,
// the analytics event, the continue bought for tickets or granted by a
// video that resumes the game, and every way the offer can fail without
// leaving the player stuck.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "EndPopupTestSupport.h"
#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/city/CityEvent.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/minigames/framework/ContinuePrice.h"
#include "game/minigames/framework/JobResults.h"
#include "game/minigames/framework/LoadingCover.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/minigames/puzzle/ImageGameController.h"
#include "game/minigames/puzzle/SortGameController.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "platform/AdMediationStandIn.h"
#include "platform/SocialNetworkStandIn.h"

using namespace game;
using namespace end_popup_test;
using engine::GameObject;

namespace {

// ---- layout ----------------------------------------------------------------

struct LayoutCase {
  const char* name;
  End end;
  const char* title;
  const char* layout;
  const char* continueText;  // null: no continue offered
  const char* diploma;       // null: no missed diploma
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class EndPopupLayoutTest : public EndPopupTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(EndPopupLayoutTest, ShowsTheTitleLayoutAndContinueOfTheGamesEnd) {
  const LayoutCase& c = GetParam();
  MiniGameEndedPopup* popup = Open(c.end);
  ASSERT_NE(popup, nullptr);
  const struct {
    const char* name;
    engine::Ref<GameObject> object;
  } parts[] = {{"TitleGameTime", popup->TitleGameTime},
               {"TitleGameLives", popup->TitleGameLives},
               {"TitleQuiz", popup->TitleQuiz},
               {"EndedContainer", popup->EndedContainer},
               {"GameTimeFailContainer", popup->GameTimeFailContainer},
               {"GameLivesFailContainer", popup->GameLivesFailContainer}};
  for (const auto& part : parts) {
    const bool expected = std::string(part.name) == c.title || std::string(part.name) == c.layout;
    EXPECT_EQ(Active(part.object), expected) << part.name;
  }
  GameObject* button = GameObject::Find("ContinueButton");
  if (c.continueText) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponent<engine::TextLabel>()->text, c.continueText);
  } else {
    EXPECT_EQ(button, nullptr);
  }
  EXPECT_EQ(popup->FailGameDiploma->gameObject()->activeSelf(), c.diploma != nullptr);
  if (c.diploma) {
    EXPECT_EQ(popup->FailGameDiploma->sprite->name, c.diploma);
  }
  EXPECT_NE(GameObject::Find("FinishButton"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndPopupLayoutTest,
    testing::Values(
        LayoutCase{"TimedFail",
                   {10, 0, false, 1},
                   "TitleGameTime",
                   "GameTimeFailContainer",
                   "+10 seconds",
                   "FailDiploma1"},
        LayoutCase{"LivesFail",
                   {0, 3, false, 2},
                   "TitleGameLives",
                   "GameLivesFailContainer",
                   "+3 lives",
                   "FailDiploma2"},
        // A success offers no continue, also from a game that grants one.
        LayoutCase{
            "TimedSuccess", {10, 0, true, 3}, "TitleGameTime", "EndedContainer", nullptr, nullptr},
        LayoutCase{
            "LivesSuccess", {0, 3, true, 1}, "TitleGameLives", "EndedContainer", nullptr, nullptr},
        LayoutCase{
            "Quiz", {10, 0, false, 1, false}, "TitleQuiz", "EndedContainer", nullptr, nullptr},
        // A game that grants neither would sell a continue of nothing.
        LayoutCase{"GrantsNothing",
                   {0, 0, false, 3},
                   "TitleGameLives",
                   "GameLivesFailContainer",
                   nullptr,
                   "FailDiploma3"},
        LayoutCase{"OddLevel",
                   {10, 0, false, 7},
                   "TitleGameTime",
                   "GameTimeFailContainer",
                   "+10 seconds",
                   "FailDiploma1"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// ---- finish ----------------------------------------------------------------

struct FinishCase {
  const char* name;
  bool isGame;
  bool puzzle;
  bool event;
  bool success;
  bool loadsCity;
};
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class EndPopupFinishTest : public EndPopupTest, public testing::WithParamInterface<FinishCase> {};

TEST_P(EndPopupFinishTest, WritesTheResultAndGoesBackToTheCity) {
  const FinishCase& c = GetParam();
  ParameterPassing::ClearResults();
  if (c.puzzle) GameObject::Create("Puzzle")->AddComponent<SortGameController>();
  if (c.event) {
    CityEvent::IsPlayingEvent() = true;
    CityEvent::IsPlayingRewardId() = 44;
    CityEvent::CurrentEventId() = 5;
  }
  EnergyProgressCircle::WaitForPopups() = false;
  End end;
  end.isGame = c.isGame;
  end.success = c.success;
  ASSERT_NE(Open(end), nullptr);
  ASSERT_TRUE(Tap("FinishButton"));

  const std::string received = c.success ? "1" : "0";
  const struct {
    const char* key;
    std::string value;
  } expected[] = {{"post_job", c.event ? "<none>" : "1"},
                  {"earned_cash", c.event ? "<none>" : "120"},
                  {"user_job_id", c.event ? "<none>" : "60"},
                  {"job_id", c.event ? "<none>" : "9"},
                  {"received_diploma", c.event ? "<none>" : received},
                  {"earned", c.event ? "120" : "<none>"},
                  {"event_reward_id", c.event ? "44" : "<none>"},
                  {"event_id", c.event ? "5" : "<none>"}};
  for (const auto& e : expected) EXPECT_EQ(Result(e.key), e.value) << e.key;
  EXPECT_FALSE(CityEvent::IsPlayingEvent());
  EXPECT_EQ(CityEvent::IsPlayingRewardId(), 0);
  EXPECT_EQ(CityEvent::CurrentEventId(), 0);

  if (c.loadsCity) {
    ASSERT_TRUE(BackInCity());
    EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr);
    return;
  }
  // Played on top of the city, which stays and takes the result in place.
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 5));
  EXPECT_TRUE(EnergyProgressCircle::WaitForPopups());
  EXPECT_TRUE(RunUntil([this] { return Posted(CurrencyManager::kUserCurrencyScript); }, 10));
  EXPECT_NE(GameObject::Find("GameHandler"), nullptr);
  EXPECT_EQ(GameObject::Find("CityRoot"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Finishes, EndPopupFinishTest,
    testing::Values(FinishCase{"GameFailed", true, false, false, false, true},
                    FinishCase{"GameWon", true, false, false, true, true},
                    FinishCase{"CityEvent", true, false, true, true, true},
                    FinishCase{"OnTopOfTheCity", false, false, false, true, false},
                    FinishCase{"PuzzleInTheScene", false, true, false, false, true}),
    [](const testing::TestParamInfo<FinishCase>& info) { return info.param.name; });

// A second tap while the city loads must not write or load again.
TEST_F(EndPopupTest, TheFinishRunsOnce) {
  MiniGameEndedPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->EndGame();
  ParameterPassing::ClearResults();
  popup->EndGame();
  EXPECT_FALSE(ParameterPassing::GetResultBundle().has_value());
  EXPECT_TRUE(BackInCity());
}

TEST_F(EndPopupTest, WithoutTheJobKeysItLogsAndStillFinishesWithZeros) {
  ParameterPassing::ClearParameter("job_earned");
  engine::SceneManager::LoadScene(MiniGameEndedPopup::kSceneName, engine::LoadSceneMode::Additive);
  Frames(2);
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameEndedPopup::kMissingParametersLog));
  EXPECT_TRUE(Active(popup->TitleQuiz));
  EXPECT_TRUE(Active(popup->EndedContainer));
  popup->EndGame();
  EXPECT_EQ(Result("post_job"), "1");
  EXPECT_EQ(Result("job_id"), "0");
  EXPECT_EQ(Result("earned_cash"), "0");
  EXPECT_EQ(Result("received_diploma"), "0");
}

// Numbers that do not read leave 0, flags anything but 1 leave false.
TEST_F(EndPopupTest, UnreadableJobKeysReadAsZero) {
  const struct {
    const char* key;
    const char* value;
  } keys[] = {{"job_level", "two"},   {"job_job_id", "9x"},   {"job_user_job_id", ""},
              {"job_earned", "12.5"}, {"job_success", "yes"}, {"job_is_game", "1"}};
  for (const auto& k : keys) ParameterPassing::PutParameter(k.key, k.value);
  engine::SceneManager::LoadScene(MiniGameEndedPopup::kSceneName, engine::LoadSceneMode::Additive);
  Frames(2);
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->JobLevel, 0);
  EXPECT_EQ(popup->JobId, 0);
  EXPECT_EQ(popup->UserJobId, 0);
  EXPECT_EQ(popup->Earned, 0);
  EXPECT_FALSE(popup->Success);
  EXPECT_TRUE(popup->IsGame);
  EXPECT_FALSE(Logged(engine::LogLevel::Error, MiniGameEndedPopup::kMissingParametersLog));
}

// ---- the analytics event ---------------------------------------------------

// "target_score" and "time" come only from a controller that is a mini
// game's base.
TEST_F(EndPopupTest, EveryEndReportsTheGameOnce) {
  auto events = [] {
    std::vector<platform::SocialAppEvent> out;
    for (const auto& e : platform::SocialNetworkStandIn::Current().AppEvents())
      if (e.name == MiniGameEndedPopup::kEventName) out.push_back(e);
    return out;
  };
  using Params = std::vector<std::pair<std::string, std::string>>;
  End end;
  end.earned = 75;
  ASSERT_NE(Open(end), nullptr);
  Frames(3);
  auto sent = events();
  ASSERT_EQ(sent.size(), 1u);
  const Params plain{
      {"m_id", "9"}, {"m_type", kGame}, {"m_is_game", "1"}, {"score", "75"}, {"success", "0"}};
  EXPECT_EQ(sent[0].params, plain);

  MiniGameEndedPopup::Instance()->GetComponent<Popup>()->Close(false);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 5));
  auto* base = GameObject::Find("GameHandler")->AddComponent<MiniGameBehaviour>();
  base->MinSuccessSalary = 150;
  base->TimeAvailable = 30;
  end.success = true;
  end.earned = 160;
  ASSERT_NE(Open(end), nullptr);
  Frames(3);
  sent = events();
  ASSERT_EQ(sent.size(), 2u);
  const Params fromBase{{"m_id", "9"},    {"m_type", kGame}, {"m_is_game", "1"},
                        {"score", "160"}, {"success", "1"},  {"target_score", "150"},
                        {"time", "30"}};
  EXPECT_EQ(sent[1].params, fromBase);
}

// ---- continues -------------------------------------------------------------

struct ContinueCase {
  const char* name;
  End end;
  bool video;
  int32_t resumedWith;
  const char* shownText;  // the offer's visible description
};
void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class EndPopupContinueTest : public EndPopupTest,
                             public testing::WithParamInterface<ContinueCase> {};

// Bought or watched, a continue resumes the game with what the game asked
// a continue to grant, and the flags are gone afterwards.
TEST_P(EndPopupContinueTest, AGrantedContinueResumesTheGameAndClearsTheFlags) {
  const ContinueCase& c = GetParam();
  StartAds();
  ASSERT_NE(Open(c.end), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->ticketCostText->text, "3");
  const bool time = c.end.time > c.end.lives;
  EXPECT_EQ(Active(offer->timeObject), time);
  EXPECT_EQ(Active(offer->livesObject), !time);
  EXPECT_EQ((time ? offer->timeDescription : offer->livesDescription)->text, c.shownText);
  EXPECT_TRUE(Active(offer->AdButton));

  ASSERT_TRUE(Tap(c.video ? "AdButton" : "TicketsButton"));
  ASSERT_TRUE(RunUntil([] { return Game()->continues.size() == 1; }, 20));
  EXPECT_EQ(Game()->continues[0], c.resumedWith);
  EXPECT_EQ(Spends(), c.video ? std::vector<std::string>{} : std::vector<std::string>{"-3"});
  EXPECT_EQ(Result("purchased_continue"), "<none>");
  EXPECT_EQ(Result("watched_ad_continue"), "<none>");
  EXPECT_TRUE(RunUntil([] { return !MiniGameEndedPopup::Instance(); }, 5));
  EXPECT_EQ(TryAgainScript::instance(), nullptr);
  RunFor(2);
  EXPECT_EQ(Game()->continues.size(), 1u);

  // The game may end again: a new popup with the same continue.
  MiniGameEndedPopup* again = Open(c.end);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(Active(time ? again->GameTimeFailContainer : again->GameLivesFailContainer));
}

INSTANTIATE_TEST_SUITE_P(
    Continues, EndPopupContinueTest,
    testing::Values(
        ContinueCase{"TimeForTickets", {10, 0}, false, 10, "Continue with 10 more seconds"},
        ContinueCase{"TimeForAVideo", {10, 0}, true, 10, "Continue with 10 more seconds"},
        ContinueCase{"LivesForTickets", {0, 3}, false, 3, "Continue with 3 more lives"},
        ContinueCase{"LivesForAVideo", {0, 3}, true, 3, "Continue with 3 more lives"}),
    [](const testing::TestParamInfo<ContinueCase>& info) { return info.param.name; });

// The short form keeps the continue of the last full call.
TEST_F(EndPopupTest, TheShortFormKeepsTheLastContinue) {
  ASSERT_NE(Open({7, 0}), nullptr);
  MiniGameEndedPopup::Instance()->GetComponent<Popup>()->Close(false);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 5));
  MiniGameEndedPopup::ShowPopup(GameObject::Find("GameHandler"), true, 1, 9, 60, 30, false);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(MiniGameEndedPopup::GetContinueGameTime(), 7);
  EXPECT_EQ(MiniGameEndedPopup::GetContinueGameLives(), 0);
  EXPECT_EQ(GameObject::Find("ContinueButton")->GetComponent<engine::TextLabel>()->text,
            "+7 seconds");
}

// A refusal keeps the offer with its cover down; the next purchase spends
// the same price, not its negation or its double.
TEST_F(EndPopupTest, ARefusedSpendKeepsTheOfferAndTheNextSpendsTheSame) {
  ASSERT_NE(Open(), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  const int64_t tickets = CurrencyManager::Tickets();
  Answer(kSpend, R"({"success":true,"code":1,"data":3})");
  offer->Buy();
  // A tap while the spend is on its way buys nothing more.
  offer->Buy();
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(kSpend) == 1; }, 10));
  // The refusal tells the shortfall in its own popup over the offer.
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NotEnoughTicketsPopup"); }, 10));
  RunFor(0.5);
  PopupsManager::Instance()->ClosePopup(engine::GameObject::Find("NotEnoughTicketsPopup"));
  ASSERT_TRUE(RunUntil([offer] { return offer->Ready(); }, 10));
  EXPECT_EQ(TryAgainScript::instance(), offer);
  EXPECT_EQ(CurrencyManager::Tickets(), tickets);
  EXPECT_TRUE(Game()->continues.empty());

  Answer(kSpend, R"({"success":true,"code":0,"data":{"tickets":1}})");
  offer->Buy();
  ASSERT_TRUE(RunUntil([] { return Game()->continues.size() == 1; }, 10));
  EXPECT_EQ(Spends(), (std::vector<std::string>{"-3", "-3"}));
}

// The economy calls back false on any code but 0, so no answer leaves the
// cover up for ever.
TEST_F(EndPopupTest, AnUnknownSpendCodeOrNoReplyTakesTheCoverDown) {
  ASSERT_NE(Open(), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  Answer(kSpend, R"({"success":true,"code":7})");
  offer->Buy();
  ASSERT_TRUE(RunUntil([offer] { return offer->Ready(); }, 10));
  server().InjectFault(kSpend, backend::Fault::HttpError(500), 1);
  offer->Buy();
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(kSpend) == 2; }, 10));
  ASSERT_TRUE(RunUntil([offer] { return offer->Ready(); }, 20));
  EXPECT_EQ(TryAgainScript::instance(), offer);
  EXPECT_TRUE(Game()->continues.empty());
  EXPECT_EQ(Result("purchased_continue"), "<none>");
}

TEST_F(EndPopupTest, AFreeContinueIsGrantedWithoutASpend) {
  Answer(kPrice, PriceReply("0"));
  ASSERT_NE(Open(), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->ticketCostText->text, "0");
  offer->Buy();
  ASSERT_TRUE(RunUntil([] { return Game()->continues.size() == 1; }, 10));
  EXPECT_EQ(Game()->continues[0], 10);
  EXPECT_EQ(TimesPosted(kSpend), 0);
}

// Leaving the offer with the back key leaves the end popup as it was.
TEST_F(EndPopupTest, ClosingTheOfferLeavesTheEndPopupUnchanged) {
  MiniGameEndedPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(Offer(), nullptr);
  world().input().PressBack();
  ASSERT_TRUE(RunUntil([] { return TryAgainScript::instance() == nullptr; }, 5));
  RunFor(1);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), popup);
  EXPECT_TRUE(Active(popup->GameTimeFailContainer));
  EXPECT_TRUE(Game()->continues.empty());
  // The back key does not take the end popup itself away: the player
  // would be left in an ended game.
  world().input().PressBack();
  RunFor(1);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), popup);
  // The offer opens again.
  EXPECT_NE(Offer(), nullptr);
}

struct PriceCase {
  const char* name;
  std::string reply;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class EndPopupPriceTest : public EndPopupTest, public testing::WithParamInterface<PriceCase> {};

// A price that does not come or does not read removes the offer; the end
// popup is back on top as it was.
TEST_P(EndPopupPriceTest, ABadPriceRemovesTheOffer) {
  const PriceCase& c = GetParam();
  if (c.reply.empty())
    server().InjectFault(kPrice, backend::Fault::HttpError(500));
  else
    Answer(kPrice, c.reply);
  MiniGameEndedPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Tap("ContinueButton"));
  ASSERT_TRUE(RunUntil([this] { return Posted(kPrice); }, 10));
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(TryAgainScript::kSceneName) == nullptr; }, 10));
  RunFor(1);
  EXPECT_EQ(TryAgainScript::instance(), nullptr);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), popup);
  EXPECT_FALSE(popup->GetComponent<Popup>()->isAside);
  EXPECT_TRUE(Game()->continues.empty());
  EXPECT_EQ(TimesPosted(kSpend), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, EndPopupPriceTest,
    testing::Values(PriceCase{"NoReply", ""},
                    PriceCase{"Refused", R"({"success":false,"code":2,"data":{"tickets":3}})"},
                    PriceCase{"NoTickets", R"({"success":true,"code":0,"data":{}})"},
                    PriceCase{"NoData", R"({"success":true,"code":0})"},
                    PriceCase{"Text", PriceReply(R"("three")")},
                    PriceCase{"Fraction", PriceReply("3.5")},
                    PriceCase{"Negative", PriceReply("-3")},
                    PriceCase{"Beyond32Bits", PriceReply("4294967296")},
                    PriceCase{"Flag", PriceReply("true")}),
    [](const testing::TestParamInfo<PriceCase>& info) { return info.param.name; });

TEST(ContinuePriceTest, AWholeNumberAsTextIsAPrice) {
  EXPECT_EQ(ContinuePrice::Read(PriceReply(R"("3")")), 3);
  EXPECT_EQ(ContinuePrice::Read(PriceReply("12")), 12);
  EXPECT_EQ(ContinuePrice::Read(std::string(R"({"success":"1","data":{"tickets":5}})")), 5);
}

// ---- the video -------------------------------------------------------------

TEST_F(EndPopupTest, WithoutAVideoTheTicketsButtonStandsAloneInTheMiddle) {
  StartAds();
  Sdk().SetRewardedVideoLoaded(false);
  ASSERT_NE(Open(), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(Active(offer->AdButton));
  const engine::Vector3 at = offer->TicketsButton->transform()->localPosition();
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, -1.5f);
}

struct VideoCase {
  const char* name;
  platform::Answer show;
  bool adButtonStays;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class EndPopupVideoTest : public EndPopupTest, public testing::WithParamInterface<VideoCase> {};

// A video that closes without its reward or never shows takes the cover
// down and grants nothing; tickets can still be paid.
TEST_P(EndPopupVideoTest, AVideoWithoutARewardTakesTheCoverDown) {
  const VideoCase& c = GetParam();
  StartAds();
  Sdk().answers.rewardedShow = c.show;
  ASSERT_NE(Open(), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  offer->WatchAdContinue();
  EXPECT_TRUE(LoadingCover::Shown(offer->LoadingContainer));
  ASSERT_TRUE(RunUntil([offer] { return offer->Ready(); }, 20));
  RunFor(2);
  EXPECT_EQ(TryAgainScript::instance(), offer);
  EXPECT_FALSE(offer->LoadingContainer->activeSelf());
  EXPECT_EQ(Active(offer->AdButton), c.adButtonStays);
  EXPECT_EQ(Result("watched_ad_continue"), "<none>");
  EXPECT_TRUE(Game()->continues.empty());

  offer->Buy();
  ASSERT_TRUE(RunUntil([] { return Game()->continues.size() == 1; }, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Videos, EndPopupVideoTest,
    testing::Values(VideoCase{"ClosedEarly", platform::Answer::Cancel(), true},
                    VideoCase{"FailedToShow", platform::Answer::Fail(), false}),
    [](const testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

// A reward that comes after the close still grants the continue.
TEST_F(EndPopupTest, ARewardAfterTheCloseStillResumesTheGame) {
  StartAds();
  Sdk().rewardTiming = platform::RewardTiming::AfterClose;
  ASSERT_NE(Open({0, 2}), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  offer->WatchAdContinue();
  ASSERT_TRUE(RunUntil([] { return Game()->continues.size() == 1; }, 20));
  EXPECT_EQ(Game()->continues[0], 2);
  EXPECT_EQ(TimesPosted(kSpend), 0);
}

struct LateRewardCase {
  const char* name;
  bool beforeThePost;  // the reward comes before the spend is posted
  bool spendGoesThrough;
  std::vector<std::string> spends;
  bool bothLogged;
};
void PrintTo(const LateRewardCase& c, std::ostream* os) { *os << c.name; }

class EndPopupLateRewardTest : public EndPopupTest,
                               public testing::WithParamInterface<LateRewardCase> {};

// A video closes before its reward, the cover comes down and the player
// pays tickets; the reward that then comes grants one continue once the
// purchase is settled: a spend that went through is the purchase, a
// refused one leaves the video's, and one not yet posted is not posted.
TEST_P(EndPopupLateRewardTest, ARewardDuringAPurchaseGrantsOneContinue) {
  const LateRewardCase& c = GetParam();
  StartAds();
  Sdk().answers.rewardedShow = platform::Answer::Cancel();
  ASSERT_NE(Open(), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  offer->WatchAdContinue();
  ASSERT_TRUE(RunUntil([offer] { return offer->Ready(); }, 20));
  if (!c.spendGoesThrough) Answer(kSpend, R"({"success":true,"code":1,"data":3})");
  server().InjectFault(kSpend, backend::Fault::Delay(std::chrono::milliseconds(300)), 1);
  ASSERT_TRUE(Tap("TicketsButton"));
  ASSERT_FALSE(offer->Ready());
  if (!c.beforeThePost) {
    ASSERT_TRUE(RunUntil([this] { return TimesPosted(kSpend) == 1; }, 10));
  }
  // The late reward, as the ad wrapper hands it to the open offer.
  ASSERT_EQ(TryAgainScript::instance(), offer);
  offer->WatchedAd();
  ASSERT_TRUE(RunUntil([] { return Game()->continues.size() == 1; }, 10));
  RunFor(3);
  EXPECT_EQ(Game()->continues, std::vector<int32_t>{10});
  EXPECT_EQ(Spends(), c.spends);
  EXPECT_EQ(Logged(engine::LogLevel::Warning, TryAgainScript::kPaidAndRewardedLog), c.bothLogged);
  EXPECT_EQ(Result("purchased_continue"), "<none>");
  EXPECT_EQ(Result("watched_ad_continue"), "<none>");
  EXPECT_EQ(TryAgainScript::instance(), nullptr);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    LateRewards, EndPopupLateRewardTest,
    testing::Values(LateRewardCase{"BeforeTheSpendIsPosted", true, true, {}, false},
                    LateRewardCase{"DuringASpendThatGoesThrough", false, true, {"-3"}, true},
                    LateRewardCase{"DuringARefusedSpend", false, false, {"-3"}, false}),
    [](const testing::TestParamInfo<LateRewardCase>& info) { return info.param.name; });

// ---- on the backend ----------------------------------------------------------

class EndPopupBackendTest : public EndPopupTest {
 protected:
  void ScriptTheBackend() override {}
};

// The backend names the price and refuses a player without tickets, naming
// what he misses: the offer stays, its cover down, and nothing resumes.
TEST_F(EndPopupBackendTest, APlayerWithoutTicketsIsRefusedAndKeepsTheOffer) {
  ASSERT_NE(Open(), nullptr);
  TryAgainScript* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->ticketCostText->text, "3");
  const int64_t tickets = CurrencyManager::Tickets();
  offer->Buy();
  ASSERT_TRUE(RunUntil([this] { return TimesPosted(kSpend) == 1; }, 10));
  // The refusal tells the shortfall in its own popup over the offer.
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NotEnoughTicketsPopup"); }, 10));
  RunFor(0.5);
  PopupsManager::Instance()->ClosePopup(engine::GameObject::Find("NotEnoughTicketsPopup"));
  ASSERT_TRUE(RunUntil([offer] { return offer->Ready(); }, 10));
  EXPECT_EQ(Spends(), std::vector<std::string>{"-3"});
  EXPECT_EQ(CurrencyManager::Tickets(), tickets);
  EXPECT_TRUE(Game()->continues.empty());
  EXPECT_EQ(TryAgainScript::instance(), offer);
}

}  // namespace
